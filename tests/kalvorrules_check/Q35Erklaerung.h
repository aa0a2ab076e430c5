#pragma once

// A synthetic, formally valid declaration of the real form: participants of
// the appendix SE, each with its key and further values, and values of the
// main form, repeated rows filled where the form has them. Each field gets
// the first of a few candidate values that its meta field accepts.

#include "kalvorrules/meta/IFormatDefinition.h"
#include "kalvorrules/meta/IMetaDataValidierung.h"
#include "kalvorrules/meta/IMetaEntity.h"
#include "kalvorrules/runtime/DatenImpl.h"
#include "kalvorrules/runtime/RtExternalIdentifier.h"
#include "validator/meta/Meta_mirt_q35_2022.h"
#include "validator/meta/Q35Tabellen.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace kalvorrules_48_0::test {

class Q35Erklaerung {
public:
    Q35Erklaerung() {
        for (const MetaFeldRecord* const* t = mirt_q35_2022::kQ35FeldTabellen; *t; ++t) {
            for (const MetaFeldRecord* f = *t; f->pfadName != nullptr; ++f) {
                const std::string pfad = f->pfadName;
                if (pfad.compare(0, 4, "/SE/") == 0) {
                    nimmAuf(f->uniqueName, se_);
                } else if (pfad.compare(0, 6, "/UBAR/") == 0) {
                    nimmAuf(f->uniqueName, ubar_);
                }
            }
        }
    }

    static const IMetaDataValidierung& meta() {
        return mirt_q35_2022::Meta_mirt_q35_2022::getInstance().getMetaDataValidierung();
    }

    // `beteiligte` participants with the key and `jeBeteiligtem` - 1 further
    // values each, and `hauptwerte` values of the main form.
    void fuelle(DatenImpl& daten, int beteiligte, int jeBeteiligtem, int hauptwerte) const {
        for (int p = 1; p <= beteiligte; ++p) {
            daten.addWert(RtExternalIdentifier("Beteiligter_2", {p, 1}, -2), std::to_string(p));
            verteile(daten, se_, p, jeBeteiligtem - 1);
        }
        verteile(daten, ubar_, 1, hauptwerte);
    }

private:
    struct Feld {
        std::string name;
        std::vector<std::int32_t> maxIndices;
        std::string wert;
        bool mitZeilen;
    };

    void nimmAuf(const std::string& name, std::vector<Feld>& felder) {
        if (name == "Beteiligter_2") {
            return;
        }
        const IMetaFeld* feld = meta().getMetaFeld(name);
        const IFormatDefinition* format = meta().getFormatDefinition(name);
        if (format == nullptr) {
            return;
        }
        static const std::vector<std::vector<std::string>> kandidaten = {
            {"100,00", "100", "12"},               // number
            {"Text", "Text mit Umlaut \xC3\xA4"},  // text
            {"01.01.2022", "31.12."},              // date
            {},                                    // date range
            {"1"},                                 // yes
            {"1", "2"},                            // yes/no
            {},                                    // predefined
        };
        const int typ = format->getTypCode();
        if (typ < 0 || typ >= static_cast<int>(kandidaten.size())) {
            return;
        }
        for (const std::string& wert : kandidaten[static_cast<std::size_t>(typ)]) {
            try {
                feld->getWertParams("Validierung", {wert});
            } catch (const std::runtime_error&) {
                continue;
            }
            Feld f{name, meta().getFeldMaxIndices(name), wert, false};
            for (std::int32_t m : f.maxIndices) {
                f.mitZeilen = f.mitZeilen || (m > 1 && m < 99999);
            }
            felder.push_back(std::move(f));
            return;
        }
    }

    // `anzahl` values of the fields in turn: row 1 of every field, then row
    // 2 of the fields with rows, and so on.
    static void verteile(DatenImpl& daten, const std::vector<Feld>& felder, int kontext, int anzahl) {
        int gesetzt = 0;
        for (int zeile = 1; gesetzt < anzahl; ++zeile) {
            const int vorher = gesetzt;
            for (const Feld& f : felder) {
                if (gesetzt == anzahl) {
                    break;
                }
                if (zeile > 1 && !f.mitZeilen) {
                    continue;
                }
                std::vector<int> indizes;
                for (std::int32_t m : f.maxIndices) {
                    indizes.push_back(m == 99999 ? kontext : m > 1 ? zeile : 1);
                }
                daten.addWert(RtExternalIdentifier(f.name, std::move(indizes), -2), f.wert);
                ++gesetzt;
            }
            if (gesetzt == vorher || zeile > 99) {
                throw std::logic_error("the form has too few fields for the declaration asked for");
            }
        }
    }

    std::vector<Feld> se_;
    std::vector<Feld> ubar_;
};

}  // namespace kalvorrules_48_0::test
