#pragma once

// The form's validator: full and partial runs of the rules engine over a
// declaration, the form's meta model and its information by key.
//
// A validator prepares itself once, on the first checkAll, check or
// getMeta: it takes the form's meta model and creates its own rule set.
// Concurrent first callers wait for the preparation; one that throws leaves
// the validator unprepared, and the next call tries again. getInformation
// needs no preparation.

#include "kalvorrules/meta/EinmalAusfuehrung.h"
#include "kalvorrules/runtime/EngineInterfaces.h"

#include <boost/any.hpp>

#include <memory>
#include <set>
#include <string>

namespace kalvorrules_48_0 {
class IMetaDataValidierung;
}  // namespace kalvorrules_48_0

namespace mirt_q35_2022 {

class Meta_mirt_q35_2022;
class R_mirt_q35_2022;
struct DispatchTabellen;

class KRValidator_mirt_q35_2022 : public kalvorrules_48_0::IKRValidator {
public:
    // Prepares nothing. The rule set it creates runs the given dispatch
    // tables (null: the generated tables of this build).
    explicit KRValidator_mirt_q35_2022(const DispatchTabellen* tabellen = nullptr);
    ~KRValidator_mirt_q35_2022() override;

    // A run through the engine's validation command: the formal check, then
    // as the mode allows the participant checks and the rules of the mode's
    // rule kind (checkAll), or only the rules of the given fields (check).
    // An exception of the run is logged at the error level, when the
    // logger has it on, and rethrown unchanged.
    void checkAll(kalvorrules_48_0::IDaten* daten, const kalvorrules_48_0::Applikationsbedingungen& bedingungen,
                  kalvorrules_48_0::IErgebnis* ergebnis, const kalvorrules_48_0::ValidierungsModus& modus,
                  kalvorrules_48_0::ILogger* logger) const override;
    void check(kalvorrules_48_0::IDaten* daten, const std::set<kalvorrules_48_0::IIdentifier*>& felder,
               const kalvorrules_48_0::Applikationsbedingungen& bedingungen, kalvorrules_48_0::IErgebnis* ergebnis,
               const kalvorrules_48_0::ValidierungsModus& modus, kalvorrules_48_0::ILogger* logger) const override;
    // The form's meta model, valid as long as the process.
    kalvorrules_48_0::IMetaDatenartVZApp* getMeta() const override;
    // The form's information by key (Meta_mirt_q35_2022::getInformation);
    // std::runtime_error for a key it does not know.
    boost::any getInformation(const std::string& key) const override;

    // The validator's own rule set (prepares).
    const R_mirt_q35_2022* getRegelwerk() const;
    bool istVorbereitet() const { return einmal_.istErledigt(); }

private:
    void bereite() const;

    const DispatchTabellen* tabellen_;
    mutable kalvorrules_48_0::EinmalAusfuehrung einmal_;
    mutable Meta_mirt_q35_2022* meta_ = nullptr;
    mutable const kalvorrules_48_0::IMetaDataValidierung* metaDaten_ = nullptr;
    mutable std::unique_ptr<R_mirt_q35_2022> regelwerk_;
};

}  // namespace mirt_q35_2022
