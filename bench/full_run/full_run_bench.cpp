// The full validation of a generated partnership delivery (tests/
// validator_e2e/Q35Lieferung.h: per participant SE, AVSE and ER with three
// rows per list) with 500 and 1,000 participants, in process:
//   - the validator's checkAll over the read block (the formal check, the
//     participant checks and every rule of the lists this build holds), the
//     median of its runs;
//   - the rule calls of one run, counted from the dispatch tables: the
//     participant rules and the declaration level once, each group's list
//     once per instance the runtime data record for that group (the walk the
//     group runs make), built rules only; the mean time per call, of the
//     whole validation and of the rules alone (checkAll less its formal
//     check);
//   - a bare Xerces SAX2 pass over the same bytes (the utility reader's
//     features, a handler that only counts) and the validation's ratio to it;
//   - the ratio 1,000 : 500 of each.
// Figures, not a test: nothing here fails on a time. Usage:
//   bench_full_run [--runs N] [--sizes 500,1000]
// scripts/full_run_delivery.sh writes the same delivery to a file for a
// look at it or a run of mirthost check.

#include "bench/support/Messung.h"
#include "bench/support/SaxPass.h"
#include "kalvorrules/meta/CheckCommand.h"
#include "tests/validator_e2e/Q35Durchlauf.h"
#include "tests/validator_e2e/Q35Lieferung.h"
#include "util/xml/XmlReader.h"
#include "validator/DispatchTabellen.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace kr = kalvorrules_48_0;
namespace q35 = mirt_q35_2022;
using Uhr = std::chrono::steady_clock;
using namespace mirt_test::q35;
using namespace mirt_bench;

std::string ms(double wert) { return fest(wert, wert < 10 ? 2 : 1) + " ms"; }

std::size_t gebaut(const q35::RegelListe& liste) {
    std::size_t n = 0;
    for (const q35::RegelEintrag& r : liste) n += r.fn != nullptr ? 1 : 0;
    return n;
}

// The rule calls of one full run over the runtime data: the walk of the
// group runs (validator/Gruppenlaeufe.cpp) over the dispatch tables.
std::size_t regelAufrufe(const kr::RuntimeData& daten) {
    const q35::DispatchTabellen& t = q35::generierteTabellen();
    std::size_t aufrufe = gebaut(t.beteiligte) + gebaut(t.alle[q35::kErklaerung]);
    for (const q35::Gruppe& g : q35::kGruppen) {
        std::size_t instanzen = 0;
        for (const int n : daten.getKontextnummern(g.name)) instanzen += (n >= 1 && n <= g.grenze) ? 1 : 0;
        aufrufe += instanzen * gebaut(t.alle[g.liste]);
    }
    return aufrufe;
}

std::size_t regelnGebaut() {
    const q35::DispatchTabellen& t = q35::generierteTabellen();
    std::size_t n = gebaut(t.beteiligte);
    for (const q35::RegelListe& l : t.alle) n += gebaut(l);
    return n;
}

std::size_t regelnGelistet() {
    const q35::DispatchTabellen& t = q35::generierteTabellen();
    std::size_t n = t.beteiligte.anzahl;
    for (const q35::RegelListe& l : t.alle) n += l.anzahl;
    return n;
}

struct Zeile {
    int beteiligte = 0;
    std::size_t bytes = 0;
    unsigned long long elemente = 0;
    std::size_t aufrufe = 0, befunde = 0, formaleFehler = 0;
    double sax = 0, lesen = 0, formal = 0, voll = 0;
};

int laeufeFuer(int beteiligte, int vorgabe) {
    if (vorgabe > 0) return vorgabe;
    return beteiligte <= 500 ? 9 : beteiligte <= 1000 ? 7 : 5;
}

Zeile miss(int beteiligte, int vorgabe) {
    Zeile z;
    z.beteiligte = beteiligte;
    Umfang u;
    u.beteiligte = beteiligte;
    const std::string text = Lieferungsgenerator().lieferung(u);
    z.bytes = text.size();
    const int runs = laeufeFuer(beteiligte, vorgabe);

    z.sax = stufe(runs, [&] { z.elemente = saxPass(text).elemente; });
    z.lesen = stufe(runs, [&] {
        mirthost::VerarbeitungsAuftrag auftrag(text);
        lese(auftrag);
    });

    mirthost::VerarbeitungsAuftrag auftrag(text);
    mirt::zok2::ZOKDaten& block = lese(auftrag);
    {
        // The instances the group runs walk, from the runtime data the
        // formal check loads.
        kr::ErgebnisFacade ergebnis;
        pruefeFormal(block, ergebnis,
                     [&](kr::CheckCommand& befehl) { z.aufrufe = regelAufrufe(befehl.getRuntimeData()); });
        z.formaleFehler = ergebnis.getEintraege().size();
    }
    z.formal = stufe(runs, [&] {
        kr::ErgebnisFacade ergebnis;
        pruefeFormal(block, ergebnis);
    });
    static const q35::KRValidator_mirt_q35_2022 validator;
    validator.getRegelwerk();
    z.voll = stufe(runs, [&] {
        kr::ErgebnisFacade ergebnis;
        pruefe(validator, block, ergebnis);
        z.befunde = ergebnis.getEintraege().size();
    });
    return z;
}

double jeAufrufUs(double msWert, std::size_t aufrufe) {
    return aufrufe == 0 ? 0 : msWert * 1000.0 / static_cast<double>(aufrufe);
}

}  // namespace

int main(int argc, char** argv) {
    int vorgabe = 0;
    std::vector<int> liste{500, 1000};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            vorgabe = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--sizes") == 0 && i + 1 < argc) {
            liste = groessen(argv[++i]);
        } else {
            std::cerr << "usage: bench_full_run [--runs N] [--sizes 500,1000,...]\n";
            return 2;
        }
    }
    xercesc::XMLPlatformUtils::Initialize();
    std::vector<Zeile> zeilen;
    try {
        for (int n : liste) zeilen.push_back(miss(n, vorgabe));
    } catch (const std::exception& e) {
        std::cerr << "bench_full_run: " << e.what() << '\n';
        return 1;
    } catch (const xercesc::SAXParseException&) {
        std::cerr << "bench_full_run: the generated delivery is not well-formed\n";
        return 1;
    }

    std::cout << "Full validation of generated partnership deliveries (SE, AVSE and ER per participant, three rows "
                 "per list; "
              << regelnGebaut() << " of " << regelnGelistet() << " listed rules built; median of runs)\n\n"
              << "| participants | file | rule calls | bare SAX2 pass | read | formal check | full validation | "
                 "per rule call | rules alone per call | validation : SAX | formal errors | findings |\n"
                 "|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (const Zeile& z : zeilen) {
        std::cout << "| " << tausend(z.beteiligte) << " | " << fest(static_cast<double>(z.bytes) / 1e6, 2) << " MB | "
                  << tausend(static_cast<long long>(z.aufrufe)) << " | " << ms(z.sax) << " | " << ms(z.lesen) << " | "
                  << ms(z.formal) << " | " << ms(z.voll) << " | " << fest(jeAufrufUs(z.voll, z.aufrufe), 3) << " us | "
                  << fest(jeAufrufUs(std::max(0.0, z.voll - z.formal), z.aufrufe), 3) << " us | "
                  << fest(z.voll / z.sax, 1) << " | " << z.formaleFehler << " | " << z.befunde << " |\n";
    }
    const Zeile* fuenfhundert = nullptr;
    const Zeile* tausender = nullptr;
    for (const Zeile& z : zeilen) {
        if (z.beteiligte == 500) fuenfhundert = &z;
        if (z.beteiligte == 1000) tausender = &z;
    }
    if (fuenfhundert != nullptr && tausender != nullptr) {
        std::cout << "\n1,000 : 500 participants: full validation " << fest(tausender->voll / fuenfhundert->voll, 2)
                  << ", rule calls "
                  << fest(static_cast<double>(tausender->aufrufe) / static_cast<double>(fuenfhundert->aufrufe), 2)
                  << ", bare SAX2 pass " << fest(tausender->sax / fuenfhundert->sax, 2) << ", file "
                  << fest(static_cast<double>(tausender->bytes) / static_cast<double>(fuenfhundert->bytes), 2) << '\n';
    }
    std::cout << "\nfull validation: the validator's checkAll over the read block (formal check, participant checks, "
                 "every built rule); rule calls: the built rules of the dispatch tables, each group's list once per "
                 "instance; rules alone: checkAll less the formal check; findings: 1 above 500 participants (the "
                 "bound on their number)\n";
    xercesc::XMLPlatformUtils::Terminate();
    return 0;
}
