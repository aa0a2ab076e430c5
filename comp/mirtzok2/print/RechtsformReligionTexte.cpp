// The legal form and religion texts of BasicIteratorAttendant.

#include "comp/mirtzok2/services/Logger.h"
#include "comp/mirtzok2/print/BasicIteratorAttendant.h"
#include "util/NumberText.h"
#include "util/StringConversion.h"

namespace mirt::print2 {

namespace {

#define MIRT_SCHLUESSEL_UNBEKANNT(text) constexpr const char* kSchluesselUnbekannt = text;
#define MIRT_RELIGION_AB_JAHR(year) constexpr int kReligionNeueTexteAb = year;
#include "comp/mirtzok2/print/RechtsformReligion.def"
#undef MIRT_SCHLUESSEL_UNBEKANNT
#undef MIRT_RELIGION_AB_JAHR

struct Rechtsform {
    int schluessel;
    const char* text;
};

constexpr Rechtsform kRechtsformen[] = {
#define MIRT_RECHTSFORM(key, text) {key, text},
#include "comp/mirtzok2/print/RechtsformReligion.def"
#undef MIRT_RECHTSFORM
};

// Before kReligionNeueTexteAb: `vorSchwelle` before the year `schwelle`,
// `abSchwelle` from it (the same text when the key has no such year).
struct Religion {
    const char* schluessel;
    int schwelle;
    const char* vorSchwelle;
    const char* abSchwelle;
    const char* neu;
};

constexpr Religion kReligionen[] = {
#define MIRT_RELIGION(key, threshold, beforeThreshold, sinceThreshold, sinceYear) \
    {key, threshold, beforeThreshold, sinceThreshold, sinceYear},
#include "comp/mirtzok2/print/RechtsformReligion.def"
#undef MIRT_RELIGION
};

// Religion field name -> the name of its free-religion field.
struct FreieReligion {
    const char* feld;
    const char* freiesFeld;
};

constexpr FreieReligion kFreieReligionen[] = {
#define MIRT_FREIE_RELIGION(name, partner) {name, partner},
#include "comp/mirtzok2/print/RechtsformReligion.def"
#undef MIRT_FREIE_RELIGION
};

constexpr const char* kSonstigeReligion = "10";

const Religion* religion(const std::string& schluessel) {
    for (const Religion& r : kReligionen)
        if (schluessel == r.schluessel) return &r;
    return nullptr;
}

const char* religionText(const Religion& r, int vz) {
    if (vz >= kReligionNeueTexteAb) return r.neu;
    return vz >= r.schwelle ? r.abSchwelle : r.vorSchwelle;
}

std::string freiesReligionsfeld(const std::string& name) {
    for (const FreieReligion& f : kFreieReligionen)
        if (name == f.feld) return f.freiesFeld;
    return std::string();
}

}  // namespace

std::string BasicIteratorAttendant::getRechtsformText(BaseIntrusivePtr<DataField> field) {
    const std::string wert = field->getWert();
    // isInteger trims, toIntOrDefault does not: " 35" is no key.
    if (!util::isInteger(wert)) return kSchluesselUnbekannt;
    const int schluessel = util::toIntOrDefault(wert, 0);
    for (const Rechtsform& r : kRechtsformen)
        if (r.schluessel == schluessel) return r.text;
    return kSchluesselUnbekannt;
}

std::string BasicIteratorAttendant::getReligionText(FormatState* state, BaseIntrusivePtr<DataField> field, int vz) {
    BaseIntrusivePtr<DataSetServiceMIRTDataImpl> service;
    if (!getDataSetService(state, service)) return std::string();
    const std::string schluessel = field->getWert();
    std::string name = field->getId();
    const std::size_t schraegstrich = name.rfind('/');
    if (schraegstrich != std::string::npos) name.erase(0, schraegstrich + 1);
    auto* logger = zok2::getLogger();
    logger->log(1, "Veranlagerungszeitraum fuer Religion: " + util::toString<int>(vz));
    const std::string freiesFeld = freiesReligionsfeld(name);
    logger->log(1, "Religionskey wird ersetzt");
    const Religion* r = religion(schluessel);
    if (schluessel == kSonstigeReligion) {
        logger->log(1, "freieReligionField gelesen.");
        BaseIntrusivePtr<DataField> freieReligion;
        // A field without a partner is looked up under the empty name.
        if (service->getDataField(freiesFeld, freieReligion) && freieReligion) return freieReligion->getWert();
    }
    return r != nullptr ? religionText(*r, vz) : kSchluesselUnbekannt;
}

}  // namespace mirt::print2
