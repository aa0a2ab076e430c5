#pragma once

// What the tests of the validator's runs share: dispatch tables over the
// generated lists whose every entry runs a given test rule, the timing
// lines of a recording logger read back as (key, instance), a rule
// controller over runtime data filled by hand, and declarations of the real
// form with a value in any group instance.

#include "kalvorrules/meta/IFormatDefinition.h"
#include "kalvorrules/meta/IMetaDataValidierung.h"
#include "kalvorrules/meta/IMetaEntity.h"
#include "kalvorrules/runtime/DatenImpl.h"
#include "kalvorrules/runtime/ErgebnisFacade.h"
#include "kalvorrules/runtime/MainValidatorController.h"
#include "kalvorrules/runtime/RtExternalIdentifier.h"
#include "kalvorrules/runtime/RuntimeData.h"
#include "kalvorrules/runtime/ValidationLogger.h"
#include "kalvorrules/runtime/ValidierungsModus.h"
#include "tests/kalvorrules_run/AufzeichnenderLogger.h"
#include "validator/DispatchTabellen.h"
#include "validator/TeilTabellen.h"
#include "validator/meta/Meta_mirt_q35_2022.h"
#include "validator/meta/Q35Tabellen.h"

#include <cstdint>
#include <deque>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace mirt_q35_2022::test {

using kalvorrules_48_0::test::AufzeichnenderLogger;

inline void keineRegel(R_mirt_q35_2022*, kalvorrules_48_0::MainValidatorController*, const std::vector<int>*) {}

inline const kalvorrules_48_0::IMetaDataValidierung& metaDaten() {
    return Meta_mirt_q35_2022::getInstance().getMetaDataValidierung();
}

// The generated lists with every entry, built or not, running `regel`
// (`ersetze` gives single rules another one); `teil` files rules under a
// field in the tables of partial runs.
class Testtabellen {
public:
    explicit Testtabellen(RuleFn regel = &keineRegel) : regel_(regel) {}

    Testtabellen& ersetze(const std::string& name, RuleFn regel) {
        ersetzt_[name] = regel;
        return *this;
    }
    // The rules of a field: entries named "name" with the key "mvk_name".
    Testtabellen& teil(bool hinweis, std::int32_t feldnummer, std::vector<std::string> namen) {
        (hinweis ? teilHinweis_ : teilFehler_)[feldnummer] = std::move(namen);
        return *this;
    }

    const DispatchTabellen& tabellen() {
        const DispatchTabellen& g = generierteTabellen();
        t_ = g;
        for (std::size_t l = 0; l < kAnzahlListen; ++l) {
            t_.alle[l] = kopie(g.alle[l]);
            t_.fehler[l] = kopie(g.fehler[l]);
            t_.hinweis[l] = kopie(g.hinweis[l]);
        }
        t_.beteiligte = kopie(g.beteiligte);
        for (VorabListe& v : t_.vorab) v.regeln = kopie(v.regeln);
        return t_;
    }

    // The generated field-to-rule tables with the fields of `teil`.
    const TeilTabellen& teilTabellen() {
        const TeilTabellen& g = generierteTeilTabellen();
        tt_ = g;
        for (std::size_t b = 0; b < kAnzahlFehlerBereiche; ++b) tt_.fehler[b] = bereich(g.fehler[b], teilFehler_);
        tt_.hinweis = bereich(g.hinweis, teilHinweis_);
        return tt_;
    }

private:
    RegelListe kopie(const RegelListe& liste) {
        std::vector<RegelEintrag>& e = speicher_.emplace_back(liste.begin(), liste.end());
        for (RegelEintrag& r : e) {
            const auto it = ersetzt_.find(r.name);
            r.fn = it != ersetzt_.end() ? it->second : regel_;
        }
        return RegelListe{e.data(), e.size()};
    }
    TeilBereich bereich(const TeilBereich& b, const std::map<std::int32_t, std::vector<std::string>>& namen) {
        std::vector<RegelListe>& zeilen = teilZeilen_.emplace_back();
        for (std::int32_t f = b.erstesFeld; f <= b.letztesFeld; ++f) {
            const auto it = namen.find(f);
            zeilen.push_back(it == namen.end() ? kopie(b.zeilen[f - b.erstesFeld]) : liste(it->second));
        }
        return TeilBereich{b.erstesFeld, b.letztesFeld, zeilen.data()};
    }
    RegelListe liste(const std::vector<std::string>& namen) {
        std::vector<RegelEintrag>& e = speicher_.emplace_back();
        for (const std::string& n : namen) {
            const std::string& name = namen_.emplace_back(n);
            const std::string& key = namen_.emplace_back("mvk_" + n);
            const auto it = ersetzt_.find(n);
            e.push_back({it != ersetzt_.end() ? it->second : regel_, name.c_str(), &key});
        }
        return RegelListe{e.data(), e.size()};
    }

    RuleFn regel_;
    std::map<std::string, RuleFn> ersetzt_;
    std::map<std::int32_t, std::vector<std::string>> teilFehler_, teilHinweis_;
    // Deques: what they hold stays where it is while they grow.
    std::deque<std::vector<RegelEintrag>> speicher_;
    std::deque<std::vector<RegelListe>> teilZeilen_;
    std::deque<std::string> namen_;
    DispatchTabellen t_{};
    TeilTabellen tt_{};
};

// A rule's timing line read back: the key and the instance number (1 where
// the line names none).
struct Zeit {
    std::string key;
    int instanz;
    bool operator==(const Zeit& o) const { return key == o.key && instanz == o.instanz; }
};

inline std::ostream& operator<<(std::ostream& os, const Zeit& z) { return os << z.key << "(" << z.instanz << ")"; }

inline std::vector<Zeit> zeiten(const AufzeichnenderLogger& logger) {
    std::vector<Zeit> z;
    for (const auto& [stufe, text] : logger.zeilen) {
        if (stufe != AufzeichnenderLogger::Info || text.compare(0, 4, "mvk_") != 0) continue;
        const std::size_t ende = text.find_first_of("(:");
        int instanz = 1;
        if (text[ende] == '(') instanz = std::stoi(text.substr(ende + 1));
        z.push_back({text.substr(0, ende), instanz});
    }
    return z;
}

// Declarations of the real form: for a group instance, one formally valid
// value of the first field of the group that takes one of a few values.
class Q35Daten {
public:
    Q35Daten& gruppe(const std::string& name, int n) {
        const Beispiel& b = beispiel(name);
        daten.addWert(kalvorrules_48_0::RtExternalIdentifier(b.feld, indizes(b, n), -2), b.wert);
        return *this;
    }

    // The instance n of the group as the runtime data record it: the field
    // of `gruppe` at instance n, all other indices 1.
    static kalvorrules_48_0::RtInternalIdentifier instanz(const std::string& name, int n, int usb = -2) {
        const Beispiel& b = beispiel(name);
        return kalvorrules_48_0::RtInternalIdentifier(b.feld, indizes(b, n), usb);
    }

    kalvorrules_48_0::DatenImpl daten;

private:
    struct Beispiel {
        std::string feld;
        std::vector<std::int32_t> maxIndices;
        std::string wert;
    };

    static std::vector<int> indizes(const Beispiel& b, int n) {
        std::vector<int> i(b.maxIndices.size(), 1);
        i[0] = n;
        return i;
    }

    // Predefined types check more than the meta field does.
    static constexpr int kVordefiniert = 6;

    static const Beispiel& beispiel(const std::string& gruppe) {
        static std::map<std::string, Beispiel> gefunden;
        auto it = gefunden.find(gruppe);
        if (it != gefunden.end()) return it->second;
        const std::string praefix = "/" + gruppe + "/";
        for (const kalvorrules_48_0::MetaFeldRecord* const* t = kQ35FeldTabellen; *t; ++t) {
            for (const kalvorrules_48_0::MetaFeldRecord* f = *t; f->pfadName != nullptr; ++f) {
                if (std::string(f->pfadName).compare(0, praefix.size(), praefix) != 0) continue;
                const kalvorrules_48_0::IFormatDefinition* format = metaDaten().getFormatDefinition(f->uniqueName);
                if (format == nullptr || format->getTypCode() == kVordefiniert) continue;
                for (const char* wert : {"1", "100", "Text", "2022"}) {
                    try {
                        metaDaten().getMetaFeld(f->uniqueName)->getWertParams("Validierung", {std::string(wert)});
                    } catch (const std::exception&) {
                        continue;
                    }
                    const std::vector<std::int32_t> max = metaDaten().getFeldMaxIndices(f->uniqueName);
                    if (max.empty() || max[0] == 0) continue;
                    return gefunden.emplace(gruppe, Beispiel{f->uniqueName, max, wert}).first->second;
                }
            }
        }
        throw std::logic_error("no field of " + gruppe + " takes a test value");
    }
};

// A rule controller over runtime data of the real form that the test fills
// with `instanz`; timing lines go to `logger`.
struct Kontext {
    Kontext() : daten(&metaDaten(), &modus, nullptr) {}

    // The group's instance n, recorded as a value would record it.
    Kontext& instanz(const std::string& gruppe, int n, int usb = -2) {
        daten.registriereInstanz(Q35Daten::instanz(gruppe, n, usb));
        return *this;
    }

    kalvorrules_48_0::ValidierungsModus modus;
    kalvorrules_48_0::RuntimeData daten;
    kalvorrules_48_0::ErgebnisFacade ergebnis;
    AufzeichnenderLogger logger;
    kalvorrules_48_0::ValidationLogger vlogger{&logger};
    kalvorrules_48_0::MainValidatorController controller{&ergebnis, &daten, &vlogger, &modus, &metaDaten(), nullptr};
};

}  // namespace mirt_q35_2022::test
