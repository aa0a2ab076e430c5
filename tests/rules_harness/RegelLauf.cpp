/*
 * Feeds an XML fragment to the engine's reader, validates the resulting data with either the
 * listed rule functions or the form's own rule set, and boils findings and log lines down to short
 * texts. lauf() ties this together: the reader fills daten_, the command works on it, findings
 * land in ergebnis_ and log lines in logger. Settings count only if made before lauf(), and the
 * query functions read what it left. Nothing here empties those members between two calls of
 * lauf().
 */
#include "tests/rules_harness/RegelLauf.h"

#include "comp/mirtzok2/adapters/ZokSteuerungsInformation.h"
#include "kalvorrules/runtime/KXMLReader.h"
#include "kalvorrules/meta/IFormatDefinition.h"
#include "kalvorrules/meta/IMetaDataValidierung.h"
#include "kalvorrules/runtime/MainValidatorController.h"
#include "kalvorrules/runtime/RuntimeData.h"
#include "kalvorrules/runtime/ValidationCommand.h"
#include "validator/meta/Meta_mirt_q35_2022.h"
#include "validator/meta/Namespaces.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include <set>
#include <stdexcept>

namespace mirt_q35_2022::test {

using namespace kalvorrules_48_0;

std::uint32_t AufzeichnendesErgebnis::getFehlerAnzahl() const {
    std::uint32_t n = 0;
    for (const Befund& b : befunde) {
        n += b.art == Befund::Fehler ? 1 : 0;
    }
    return n;
}

// Calls the given rules with the controller and the rule set of the form.
class RegelLauf::Regelwerk : public IValidatorIntern {
public:
    using Werte = std::vector<std::pair<RtExternalIdentifier, std::string>>;

    // Holds references only, so the lists must outlive the run; lauf() passes members of
    // RegelLauf, and the keys go straight into schluesselNach_.
    Regelwerk(const std::vector<Aufruf>& aufrufe, const Werte& ungeprueft, std::vector<std::string>& schluessel)
        : aufrufe_(aufrufe), ungeprueft_(ungeprueft), schluessel_(schluessel) {}

    void checkBeteiligte(RuntimeController*) override {}
    void checkRegelart(RuntimeController* controller, const ValidierungsModus&) override { rufe(controller); }
    // The given fields are ignored: every listed rule is called, with the restriction stored in
    // its Aufruf.
    void checkTeilvalidierung(RuntimeController* controller, const ValidierungsModus&,
                              const std::map<std::string, RtInternalIdentifier>&) override {
        rufe(controller);
    }

private:
    void rufe(RuntimeController* controller) {
        auto* kontext = static_cast<MainValidatorController*>(controller);
        // Must precede the loop, or the rules would still see the payload's placeholder values.
        lade(*kontext->getRuntimeData());
        for (const Aufruf& a : aufrufe_) {
            a.regel(&regelsatz_, kontext, &a.einschraenkung);
            // Read directly after the call, before the next rule can change it. A rule that throws
            // leaves no entry and ends the loop.
            schluessel_.push_back(kontext->getRegelKey());
        }
    }

    // The values given without the formal check, in their stored form.
    void lade(RuntimeData& daten) const {
        const IMetaDataValidierung& meta = *daten.getMeta();
        for (const auto& [feld, wert] : ungeprueft_) {
            const RtInternalIdentifier intern = RtInternalIdentifier::fromExternal(feld, meta);
            const IFormatDefinition* format = meta.getFormatDefinition(intern.getFeldname());
            // Without a format or a display setting the text is stored unconverted.
            daten.addWert(intern, wert,
                          format != nullptr && daten.getDarstellung() != nullptr
                              ? format->konvertiere(wert, *daten.getDarstellung(), false, nullptr)
                              : wert);
        }
    }

    const std::vector<Aufruf>& aufrufe_;
    const Werte& ungeprueft_;
    std::vector<std::string>& schluessel_;
    R_mirt_q35_2022 regelsatz_{&Meta_mirt_q35_2022::getInstance()};
};

std::string RegelLauf::Daten::toKennungstext(const IIdentifier& id) const {
    // An empty text means no failure is set. The text is not cleared, so every call throws, unlike
    // the sink's single throw.
    if (!fehler.empty()) {
        throw std::runtime_error(fehler);
    }
    return DatenImpl::toKennungstext(id);
}

RegelLauf::RegelLauf() {
    // Xerces counts Initialize and Terminate, so several RegelLauf objects may live at once, each
    // with its own pair.
    xercesc::XMLPlatformUtils::Initialize();
    heute(2023, 5, 15);
}

RegelLauf::~RegelLauf() { xercesc::XMLPlatformUtils::Terminate(); }

RegelLauf& RegelLauf::heute(int jahr, int monat, int tag) {
    // Boost throws on an impossible date such as 30 February.
    modus.zeitpunkt = boost::posix_time::ptime(
        boost::gregorian::date(static_cast<unsigned short>(jahr), static_cast<unsigned short>(monat),
                               static_cast<unsigned short>(tag)),
        boost::posix_time::hours(12));
    return *this;
}

RegelLauf& RegelLauf::lauf() {
    const std::string payload =
        std::string("<Q35 xmlns=\"") + kDatenNamespace + "\" version=\"2022\">" + inhalt_ + "</Q35>";
    {
        // The reader and its context end with this block, before validation starts. Reader
        // deviations are collected and do not stop the run.
        const KXMLReader leser("Q35", "", false, "", false, false);
        mirt::zok2::ZokSteuerungsInformation steuerung;
        KXMLLeseKontext kontext;
        kontext.steuerungsInformation = &steuerung;
        kontext.daten = &daten_;
        leser.read(payload, &kontext, &logger, &einlesefehler_);
    }
    Meta_mirt_q35_2022& meta = Meta_mirt_q35_2022::getInstance();
    Regelwerk regelwerk(aufrufe_, ungeprueft_, schluesselNach_);
    R_mirt_q35_2022 formular(&meta);
    // With the form's rule set, the listed rules and the ungeprueft values have no effect, since
    // only Regelwerk uses them.
    IValidatorIntern* regeln = formular_ ? static_cast<IValidatorIntern*>(&formular) : &regelwerk;
    ValidationCommand befehl(regeln, modus, &meta.getMetaDataValidierung(), &logger);
    if (teilweise_) {
        std::set<IIdentifier*> felder;
        for (RtExternalIdentifier& f : gegeben_) {
            // The pointers refer into gegeben_, which must not change during the run. The set
            // compares addresses, so a field given twice stays in twice.
            felder.insert(&f);
        }
        befehl.teilValidiere(&daten_, felder, {}, &ergebnis_);
    } else {
        befehl.validiere(&daten_, {}, &ergebnis_);
    }
    return *this;
}

std::vector<std::string> RegelLauf::gelaufen() const {
    std::vector<std::string> aus;
    for (const auto& [stufe, text] : logger.zeilen) {
        if (stufe == kalvorrules_48_0::test::AufzeichnenderLogger::Info && text.compare(0, 4, "mvk_") == 0) {
            // Cuts at the first "(" or ":", so "mvk_X(1)" gives "mvk_X"; with neither, the whole
            // text is kept.
            aus.push_back(text.substr(0, text.find_first_of("(:")));
        }
    }
    return aus;
}

std::vector<std::string> gelaufenMit(const RegelLauf& lauf, const std::string& vorsilbe) {
    std::vector<std::string> aus;
    for (const std::string& k : lauf.gelaufen()) {
        // The 4 is the length of "mvk_". An empty prefix matches every key.
        if (k.compare(0, 4 + vorsilbe.size(), "mvk_" + vorsilbe) == 0) {
            aus.push_back(k.substr(4));
        }
    }
    return aus;
}

std::vector<std::string> gelaufenVon(const RegelLauf& lauf, const std::vector<std::string>& namen) {
    std::vector<std::string> aus;
    // The run sets the order, not namen; a rule that ran twice appears twice.
    for (const std::string& k : lauf.gelaufen()) {
        for (const std::string& n : namen) {
            if (k == "mvk_" + n) {
                aus.push_back(n);
            }
        }
    }
    return aus;
}

std::string einzZeilen(int n, const std::string& felder) {
    std::string s;
    for (int r = 1; r <= n; ++r) {
        s += "<Einz>" + felder + "</Einz>";
    }
    return s;
}

std::vector<Befund> RegelLauf::befundeVon(const std::string& regelId) const {
    std::vector<Befund> aus;
    for (const Befund& b : befunde()) {
        if (b.regelId == regelId) {
            aus.push_back(b);
        }
    }
    return aus;
}

std::string kurz(const Befund& b) {
    // Indexed by Befund::Art, so the order must match that enum.
    static const char* const arten[] = {"Fehler", "Hinweis", "Info"};
    std::string s = std::string(arten[b.art]) + " " + b.regelId + " " + b.feld + "(";
    for (std::size_t i = 0; i < b.indizes.size(); ++i) {
        s += (i > 0 ? "," : "") + std::to_string(b.indizes[i]);
    }
    return s + ")";
}

std::vector<std::string> kurz(const std::vector<Befund>& befunde) {
    std::vector<std::string> aus;
    for (const Befund& b : befunde) {
        aus.push_back(kurz(b));
    }
    return aus;
}

std::vector<std::string> regelBefunde(const RegelLauf& lauf) {
    std::vector<std::string> aus;
    for (const Befund& b : lauf.befunde()) {
        // Told apart by rule key, not by rule id.
        if (b.regelKey != "formalePruefung") {
            aus.push_back(kurz(b));
        }
    }
    return aus;
}

}  // namespace mirt_q35_2022::test
