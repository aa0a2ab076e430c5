#pragma once

// The process-wide map from country code to the check of the national part
// of a VAT identification number: 29 entries (the member states, "GB" and
// "XI"; Greece under "EL" only), built completely on the first call and
// never changed afterwards.

#include "kalvorrules/verifier/UstIdNrValidator.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kalvorrules_48_0 {

class UstIdNrValidatorRegistry {
public:
    static const UstIdNrValidatorRegistry& getInstance();

    // The check registered under exactly this code (case-sensitive, no
    // trimming), or null. Owned by the registry until the library is
    // unloaded.
    const IUstIdNrValidator* getValidator(const std::string& laenderkennzeichen) const;
    // The registered codes in ascending order.
    std::vector<std::string> getLaenderkennzeichen() const;

    UstIdNrValidatorRegistry(const UstIdNrValidatorRegistry&) = delete;
    UstIdNrValidatorRegistry& operator=(const UstIdNrValidatorRegistry&) = delete;

private:
    UstIdNrValidatorRegistry();

    std::map<std::string, std::unique_ptr<IUstIdNrValidator>> validatoren_;
};

}  // namespace kalvorrules_48_0
