#pragma once

// Deliveries of the real form for the end-to-end measurements and tests: an
// envelope with one data block whose payload has the main form UBAR with
// list rows, the asset list AVUBAR, and N participants each in SE, AVSE and
// ER, plus the Vorsatz. Fields, their element layout and their formats come
// from the committed tables (validator/meta/Q35Tabellen.h); every value is
// valid for its format. A value depends only on the participant, the field
// and the row, never on N, so participant p reads the same in every size.

#include "kalvorrules/meta/DatumFormatRecords.h"
#include "kalvorrules/meta/FormatRecords.h"
#include "kalvorrules/meta/MetaRecords.h"
#include "mirtapi/plugin2/Request.h"
#include "validator/meta/Namespaces.h"
#include "validator/meta/Q35Tabellen.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace mirt_test::q35 {

struct Umfang {
    int beteiligte = 100;
    // Fields chosen in each part (spread over the part); a field in a list
    // gets `zeilen` rows.
    int felderUBAR = 90;
    int felderAVUBAR = 25;
    int felderSE = 16;
    int felderAVSE = 6;
    int felderER = 6;
    int zeilen = 3;
};

class Lieferungsgenerator {
public:
    Lieferungsgenerator() {
        namespace kr = kalvorrules_48_0;
        for (const kr::MetaContainerRecord* c = mirt_q35_2022::kQ35Container; c->path != nullptr; ++c) {
            Knoten& k = knoten_[c->path];
            k.name = letzterTeil(c->path);
            k.liste = c->maxIndex > 1 && c->maxIndex < 99999;
            const std::string pfad = c->path;
            const std::size_t ende = pfad.rfind('/');
            if (ende == 0) {
                teile_.push_back(&k);
            } else {
                knoten_.at(pfad.substr(0, ende)).kinder.push_back(&k);
            }
        }
        for (const kr::MetaFeldRecord* const* t = mirt_q35_2022::kQ35FeldTabellen; *t != nullptr; ++t) {
            for (const kr::MetaFeldRecord* f = *t; f->pfadName != nullptr; ++f) {
                const std::string pfad = f->pfadName;
                Knoten& eltern = knoten_.at(pfad.substr(0, pfad.rfind('/')));
                eltern.felder.push_back(f);
                if (geeignet(*f)) {
                    kandidaten_[pfad.substr(0, pfad.find('/', 1))].push_back(f);
                }
            }
        }
    }

    // The whole delivery (envelope, header, payload) as UTF-8 text.
    std::string lieferung(const Umfang& u) const {
        const std::set<const kalvorrules_48_0::MetaFeldRecord*> gewaehlt = waehle(u);
        std::string d = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Kalvor xmlns=\"";
        d += mirt::plugin2::iface::kTransferNamespace;
        d += "\" version=\"11\">\n"
             "<TransferHeader version=\"11\"><Verfahren>KalvorErklaerung</Verfahren><DatenArt>UBAR</DatenArt>"
             "<Vorgang>send-Auth</Vorgang><Testmerker>700000004</Testmerker><HerstellerID>74931</HerstellerID>"
             "<DatenLieferant>Kanzlei Beispiel, Musterstr. 1, 80331 M\xC3\xBCnchen</DatenLieferant>"
             "</TransferHeader>\n<DatenTeil><Nutzdatenblock><NutzdatenHeader version=\"11\">"
             "<NutzdatenTicket>UBAR-2022-E2E</NutzdatenTicket><Empfaenger id=\"F\">9198</Empfaenger><Hersteller>"
             "<ProduktName>Beispiel-Steuersoftware</ProduktName><ProduktVersion>2022.1</ProduktVersion></Hersteller>"
             "<DatenLieferant>Kanzlei Beispiel</DatenLieferant></NutzdatenHeader>\n<Nutzdaten><Q35 xmlns=\"";
        d += mirt_q35_2022::kDatenNamespace;
        d += "\" version=\"2022\">\n";
        for (const Knoten* teil : teile_) {
            if (teil->name == "Vorsatz") {
                d += kVorsatz;
            } else if (teil->name == "SE" || teil->name == "AVSE" || teil->name == "ER") {
                for (int p = 1; p <= u.beteiligte; ++p) {
                    schreibe(*teil, gewaehlt, p, 1, u.zeilen, d);
                }
            } else {
                schreibe(*teil, gewaehlt, 0, 1, u.zeilen, d);
            }
        }
        d += "</Q35></Nutzdaten></Nutzdatenblock></DatenTeil></Kalvor>\n";
        return d;
    }

private:
    using Feld = kalvorrules_48_0::MetaFeldRecord;

    struct Knoten {
        std::string name;
        bool liste = false;
        std::vector<const Feld*> felder;
        std::vector<Knoten*> kinder;
    };

    static constexpr const char* kVorsatz =
        "<Vorsatz><Unterfallart>77</Unterfallart><Vorgang>01</Vorgang><StNr>9198012345670</StNr>"
        "<Zeitraum>2022</Zeitraum><AbsName>Kanzlei Beispiel</AbsName><AbsStr>Musterstr. 1</AbsStr>"
        "<AbsPlz>80331</AbsPlz><AbsOrt>M\xC3\xBCnchen</AbsOrt><Copyright>Beispiel-Steuersoftware</Copyright>"
        "<OrdNrArt>S</OrdNrArt></Vorsatz>\n";

    static std::string letzterTeil(const std::string& pfad) { return pfad.substr(pfad.rfind('/') + 1); }

    // Fields the generator fills: delivered by the sender (not transient, not
    // inserted by the plug-in), no index field, and a type it makes values for.
    static bool geeignet(const Feld& f) {
        if (f.transientField || f.indexField || std::strcmp(f.eingefuegtKennzeichen, "J") == 0) return false;
        std::string probe;
        return wert(f, 1, 1, probe);
    }

    // `anzahl` of the part's fields, spread evenly over its field order; the
    // participant's name fields of SE always.
    std::set<const Feld*> waehle(const Umfang& u) const {
        std::set<const Feld*> s;
        const std::pair<const char*, int> teile[] = {{"/UBAR", u.felderUBAR}, {"/AVUBAR", u.felderAVUBAR},
                                                     {"/SE", u.felderSE},     {"/AVSE", u.felderAVSE},
                                                     {"/ER", u.felderER}};
        for (const auto& [teil, anzahl] : teile) {
            const auto it = kandidaten_.find(teil);
            if (it == kandidaten_.end()) continue;
            const std::vector<const Feld*>& k = it->second;
            for (int i = 0; i < anzahl && i < static_cast<int>(k.size()); ++i) {
                s.insert(k[static_cast<std::size_t>(i) * k.size() / static_cast<std::size_t>(anzahl)]);
            }
        }
        for (const Feld* f : knoten_.at("/SE/Bet").felder) {
            if (f->typCode == 1 && geeignet(*f)) s.insert(f);
        }
        return s;
    }

    bool hatGewaehlte(const Knoten& k, const std::set<const Feld*>& gewaehlt) const {
        for (const Feld* f : k.felder) {
            if (gewaehlt.count(f) != 0) return true;
        }
        for (const Knoten* c : k.kinder) {
            if (hatGewaehlte(*c, gewaehlt)) return true;
        }
        return false;
    }

    // One element of the container `k` (each row of a list), its chosen
    // fields first, then its sub-containers; a participant part starts with
    // the participant number.
    void schreibe(const Knoten& k, const std::set<const Feld*>& gewaehlt, int beteiligter, int zeile, int zeilen,
                  std::string& d) const {
        if (!hatGewaehlte(k, gewaehlt)) return;
        const int bis = k.liste ? zeilen : 1;
        for (int z = 1; z <= bis; ++z) {
            const int r = k.liste ? z : zeile;
            d += '<';
            d += k.name;
            d += '>';
            for (const Feld* f : k.felder) {
                if (f->indexField && beteiligter > 0) {
                    element(letzterTeil(f->pfadName), std::to_string(beteiligter), d);
                } else if (gewaehlt.count(f) != 0) {
                    std::string text;
                    wert(*f, beteiligter, r, text);
                    element(letzterTeil(f->pfadName), text, d);
                }
            }
            for (const Knoten* c : k.kinder) {
                schreibe(*c, gewaehlt, beteiligter, r, zeilen, d);
            }
            d += "</";
            d += k.name;
            d += ">\n";
        }
    }

    static void element(const std::string& name, const std::string& text, std::string& d) {
        d += '<';
        d += name;
        d += '>';
        for (char c : text) {
            if (c == '&') {
                d += "&amp;";
            } else if (c == '<') {
                d += "&lt;";
            } else {
                d += c;
            }
        }
        d += "</";
        d += name;
        d += '>';
    }

    static std::uint32_t streue(std::uint32_t x) {
        x ^= x >> 16;
        x *= 0x45d9f3bu;
        x ^= x >> 16;
        return x;
    }

    // A valid value of `f` for the participant (0: none) and row into `text`;
    // false when the generator has none for the field's format.
    static bool wert(const Feld& f, int beteiligter, int zeile, std::string& text) {
        namespace kr = kalvorrules_48_0;
        const std::uint32_t s =
            streue(f.feldnummer * 7919u + static_cast<std::uint32_t>(beteiligter) * 104729u +
                   static_cast<std::uint32_t>(zeile) * 31u);
        std::string w;
        switch (f.typCode) {
            case 0: {
                const auto& z = *static_cast<const kr::ZahlFormatRecord*>(f.format);
                const int stellen = z.anzahlVorkommastellen < 0 || z.anzahlVorkommastellen > 5
                                        ? 5
                                        : z.anzahlVorkommastellen;
                std::uint32_t unten = 1;
                for (int i = 1; i < stellen && i < 3; ++i) unten *= 10;
                std::uint32_t oben = 1;
                for (int i = 0; i < stellen; ++i) oben *= 10;
                w = std::to_string(unten + s % (oben - unten));
                if (z.anzahlNachkommastellen > 0) {
                    w += ',';
                    for (int i = 0; i < z.anzahlNachkommastellen; ++i) w += static_cast<char>('0' + (s >> (4 * i)) % 10);
                }
                if (z.negativErlaubt && s % 5 == 0) w.insert(0, 1, '-');
                // Bounds below the generated range and lengths the value misses
                // leave the field out.
                if (*z.minWert != '\0' || (*z.maxWert != '\0' && std::atof(z.maxWert) < 100000.0) ||
                    (z.minLaenge >= 0 && static_cast<int>(w.size()) < z.minLaenge) ||
                    (z.maxLaenge >= 0 && static_cast<int>(w.size()) > z.maxLaenge)) {
                    return false;
                }
                break;
            }
            case 1: {
                const auto& t = *static_cast<const kr::StringFormatRecord*>(f.format);
                if (*t.muster != '\0') {
                    static const std::map<std::string, std::string> festeWerte = {
                        {"([0]{1}[1-9]{1}[0-9]{3})|([1-9]{1}[0-9]{4})", "80331"},
                        {"77", "77"},
                        {"[0-9]+", "2022"},
                        {"[0-9]{5}", "80331"},
                        {"([A-Z]|[0-9]){3}", "A1B"},
                        {"S|O", "S"}};
                    const auto it = festeWerte.find(t.muster);
                    if (it == festeWerte.end()) return false;
                    w = it->second;
                } else {
                    w = (s % 3 == 0 ? "B\xC3\xBCro " : "Posten ") + std::to_string(s % 1000);
                    if (t.maxLaenge >= 0 && static_cast<int>(w.size()) > t.maxLaenge) w = "Pos " + std::to_string(s % 100);
                    if (t.minLaenge > static_cast<int>(w.size())) return false;
                }
                break;
            }
            case 2: {
                const auto& d = *static_cast<const kr::DatumFormatRecord*>(f.format);
                const std::string tag = std::to_string(10 + s % 18);
                const std::string monat = std::to_string(1 + (s >> 8) % 9);
                w = tag + ".0" + monat + ".";
                if (std::strcmp(d.format, "dd.MM.yyyy") == 0) {
                    w += "2022";
                } else if (std::strcmp(d.format, "dd.MM.") != 0) {
                    return false;
                }
                break;
            }
            case 4:
                w = static_cast<const kr::JaFormatRecord*>(f.format)->wertWahr;
                break;
            case 5: {
                const auto& j = *static_cast<const kr::JaNeinFormatRecord*>(f.format);
                w = s % 2 == 0 ? j.wertWahr : j.wertFalsch;
                break;
            }
            case 6: {
                const std::string typ = static_cast<const kr::VordefiniertFormatRecord*>(f.format)->typName;
                if (typ == "Steuernummer") {
                    w = "9198012345670";
                } else if (typ == "Bundesfinanzamtsnummer") {
                    w = "9198";
                } else if (typ == "EMail") {
                    w = "kanzlei@beispiel.de";
                } else {
                    return false;
                }
                break;
            }
            case 7: {
                const char* const* werte = static_cast<const kr::EnumerationFormatRecord*>(f.format)->werte;
                std::uint32_t n = 0;
                while (werte[n] != nullptr) ++n;
                if (n == 0) return false;
                w = werte[s % n];
                break;
            }
            default:
                return false;
        }
        text = std::move(w);
        return true;
    }

    std::map<std::string, Knoten> knoten_;
    std::vector<Knoten*> teile_;
    std::map<std::string, std::vector<const Feld*>> kandidaten_;
};

}  // namespace mirt_test::q35
