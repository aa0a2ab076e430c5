/*
 * Connects the validator interface to the rules engine. A full or partial run first makes sure the
 * meta model and the rule set exist, then builds a validation command for this one call and lets
 * it drive the rule set. The prepared members are shared by all later calls, which is why they are
 * mutable and set only inside the once-guard.
 */
#include "validator/KRValidator_mirt_q35_2022.h"

#include "kalvorrules/runtime/ValidationCommand.h"
#include "validator/api/R_mirt_q35_2022.h"
#include "validator/meta/Meta_mirt_q35_2022.h"

#include <exception>

namespace mirt_q35_2022 {

namespace {

// Runs the command's call; an exception is written to the logger (when it
// has the error level on) and rethrown unchanged.
template <class Lauf>
void protokolliert(const char* operation, kalvorrules_48_0::ILogger* logger, Lauf lauf) {
    try {
        lauf();
    } catch (const std::exception& e) {
        // The level is asked before the text is put together, and a null logger only drops the
        // message; the rethrow below happens either way and keeps the exception's dynamic type.
        if (logger != nullptr && logger->isErrorEnabled())
            logger->error(std::string("Unerwarteter Fehler in Validator_mirt_q35_2022::") + operation +
                          "(): " + e.what());
        throw;
    } catch (...) {
        if (logger != nullptr && logger->isErrorEnabled())
            logger->error(std::string("Unbekannte exception in Validator_mirt_q35_2022::") + operation + "().");
        throw;
    }
}

}  // namespace

// Only the pointer is kept and later passed on to the rule set, so tables given here must outlive
// the validator.
KRValidator_mirt_q35_2022::KRValidator_mirt_q35_2022(const DispatchTabellen* tabellen) : tabellen_(tabellen) {}
// Defined here because the header only forward-declares R_mirt_q35_2022, and the unique_ptr needs
// the complete type to delete it.
KRValidator_mirt_q35_2022::~KRValidator_mirt_q35_2022() = default;

void KRValidator_mirt_q35_2022::bereite() const {
    // The steps that can throw come first. The two plain assignments follow once the rule set
    // exists, so a failed attempt leaves all three members null for the next one.
    einmal_.ausfuehren([this] {
        Meta_mirt_q35_2022* meta = &Meta_mirt_q35_2022::getInstance();
        const kalvorrules_48_0::IMetaDataValidierung* metaDaten = &meta->getMetaDataValidierung();
        regelwerk_ = std::make_unique<R_mirt_q35_2022>(meta, tabellen_);
        meta_ = meta;
        metaDaten_ = metaDaten;
    });
}

void KRValidator_mirt_q35_2022::checkAll(kalvorrules_48_0::IDaten* daten,
                                         const kalvorrules_48_0::Applikationsbedingungen& bedingungen,
                                         kalvorrules_48_0::IErgebnis* ergebnis,
                                         const kalvorrules_48_0::ValidierungsModus& modus,
                                         kalvorrules_48_0::ILogger* logger) const {
    // Stands outside protokolliert: an exception of the preparation reaches the caller without a
    // log line.
    bereite();
    protokolliert("checkAll", logger, [&] {
        kalvorrules_48_0::ValidationCommand befehl(regelwerk_.get(), modus, metaDaten_, logger);
        befehl.validiere(daten, bedingungen, ergebnis);
    });
}

void KRValidator_mirt_q35_2022::check(kalvorrules_48_0::IDaten* daten,
                                      const std::set<kalvorrules_48_0::IIdentifier*>& felder,
                                      const kalvorrules_48_0::Applikationsbedingungen& bedingungen,
                                      kalvorrules_48_0::IErgebnis* ergebnis,
                                      const kalvorrules_48_0::ValidierungsModus& modus,
                                      kalvorrules_48_0::ILogger* logger) const {
    bereite();
    protokolliert("check", logger, [&] {
        kalvorrules_48_0::ValidationCommand befehl(regelwerk_.get(), modus, metaDaten_, logger);
        befehl.teilValidiere(daten, felder, bedingungen, ergebnis);
    });
}

kalvorrules_48_0::IMetaDatenartVZApp* KRValidator_mirt_q35_2022::getMeta() const {
    bereite();
    return meta_;
}

boost::any KRValidator_mirt_q35_2022::getInformation(const std::string& key) const {
    return Meta_mirt_q35_2022::getInformation(key);
}

const R_mirt_q35_2022* KRValidator_mirt_q35_2022::getRegelwerk() const {
    // The rule set is null until prepared. The returned pointer stays owned by the validator and
    // ends with it.
    bereite();
    return regelwerk_.get();
}

}  // namespace mirt_q35_2022
