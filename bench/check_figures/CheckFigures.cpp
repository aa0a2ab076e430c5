// The figures of a whole check in one run, for generated deliveries of a
// partnership (tests/validator_e2e/Q35Lieferung.h) with 1, 100, 500, 1,000
// and 2,000 participants:
//   - as processes, paired run by run: `mirthost check FILE --hints` (with
//     the schema validation the plug-in asks for), the same with
//     --no-validate, and a bare Xerces SAX2 pass with the utility reader's
//     features and a counting handler (mirt_sax_pass); the median wall time
//     of each, the check's ratio to the bare pass, the peak RSS of each
//     process (wait4, from a small process of its own: mirt_messlauf) and
//     per byte of input;
//   - the ratio 2,000 : 1,000 of each;
//   - in process, the stages of the plug-in: reading (envelope and payload),
//     the formal check with the loading into the runtime data, the rules
//     (the validator's checkAll less its formal check), the write-back;
//   - two large deliveries, each as processes like the others: 102
//     participants with 99 rows in each of their ten lists (100,982 `Einz`
//     rows), and one participant whose partnership name is a text of
//     50,000,000 bytes; their peak RSS against the bound 50 MB + 5 x the
//     file, and what the check answers for them (the long name draws a
//     schema error, and without the validation the formal error on its
//     length);
//   - 2,000 participants that all carry one key against the same with their
//     own keys, and the ratio of the two.
// Figures, not a test: nothing here fails on a time. Usage:
//   bench_check_figures [--runs N] [--sizes 1,100,...] [--large rows,value,keys|none]
//                       [--host BUILD_DIR]
// --host runs the processes with the mirthost and plug-in of another build
// (BUILD_DIR/bin/mirthost, BUILD_DIR/lib/libubar_q35_2022.so), to set two
// builds side by side; the stages in process are this build's.

#include "bench/support/Messung.h"
#include "kalvorrules/meta/CheckCommand.h"
#include "tests/validator_e2e/Q35Durchlauf.h"
#include "tests/validator_e2e/Q35Lieferung.h"

#include <unistd.h>

#include <xercesc/util/PlatformUtils.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

namespace kr = kalvorrules_48_0;
using Uhr = std::chrono::steady_clock;
using namespace mirt_test::q35;
using namespace mirt_bench;

// The mirthost command and plug-in the processes run.
std::string gHost = MIRT_MIRTHOST_PATH;
std::string gPlugin = MIRT_PLUGIN_PATH;

struct Prozess {
    double ms = 0;
    double rssMb = 0;
    int exit = -1;
};

// Runs the program with its arguments (output to /dev/null) through
// mirt_messlauf, a small process of its own whose child's peak RSS is the
// program's alone (a child started straight from this large process would
// be charged with this process's peak); wall time, peak RSS, exit status.
Prozess starte(const std::vector<std::string>& argumente) {
    std::string befehl = MIRT_MESSLAUF_PATH;
    for (const std::string& a : argumente) befehl += " '" + a + "'";
    Prozess p;
    FILE* f = popen(befehl.c_str(), "r");
    long kb = 0;
    if (f == nullptr || std::fscanf(f, "%lf %ld %d", &p.ms, &kb, &p.exit) != 3) {
        std::cerr << "bench_check_figures: cannot run " << befehl << '\n';
        std::exit(2);
    }
    pclose(f);
    p.rssMb = static_cast<double>(kb) / 1024.0;  // kilobytes on Linux
    return p;
}

std::string ms(double wert) { return wert < 10 ? fest(wert, 1) + " ms" : tausend(std::llround(wert)) + " ms"; }

std::string groesse(std::size_t bytes) {
    if (bytes < 1000000) return fest(static_cast<double>(bytes) / 1000.0, 1) + " KB";
    return fest(static_cast<double>(bytes) / 1e6, 2) + " MB";
}

// "N of M rules built" as mirthost info reports it.
std::string regelStand() {
    const std::string befehl = gHost + " info --plugin " + gPlugin + " 2>/dev/null";
    std::string zeile, stand = "unknown";
    if (FILE* f = popen(befehl.c_str(), "r")) {
        char b[4096];
        while (std::fgets(b, sizeof b, f) != nullptr) {
            zeile = b;
            if (zeile.find("rules built") != std::string::npos) {
                stand = zeile.substr(0, zeile.find_last_not_of("\r\n") + 1);
            }
        }
        pclose(f);
    }
    return stand;
}

struct Zeile {
    int beteiligte = 0;
    std::size_t bytes = 0;
    Prozess sax, check, ohne;
    double lesen = 0, formal = 0, pruefung = 0, schreiben = 0;
    std::size_t werte = 0, befunde = 0;
};

// The answer of one `mirthost check --json` run: the result line's code and
// the findings by error id ("wertZuLang 1"), schema errors as "schema".
std::string antwort(const std::vector<std::string>& argumente) {
    std::string befehl;
    for (const std::string& a : argumente) befehl += (befehl.empty() ? "'" : " '") + a + "'";
    befehl += " --json 2>/dev/null";
    std::string text;
    if (FILE* f = popen(befehl.c_str(), "r")) {
        char b[65536];
        std::size_t n = 0;
        while ((n = std::fread(b, 1, sizeof b, f)) > 0) text.append(b, n);
        pclose(f);
    }
    std::vector<std::pair<std::string, int>> arten;
    const auto zaehle = [&arten](const std::string& art) {
        for (auto& a : arten) {
            if (a.first == art) {
                ++a.second;
                return;
            }
        }
        arten.emplace_back(art, 1);
    };
    std::string code = "?";
    std::size_t anfang = 0;
    while (anfang < text.size()) {
        std::size_t ende = text.find('\n', anfang);
        if (ende == std::string::npos) ende = text.size();
        const std::string_view zeile(text.data() + anfang, ende - anfang);
        const auto feld = [&zeile](std::string_view name) -> std::string {
            const std::size_t i = zeile.find(name);
            if (i == std::string_view::npos) return "";
            const std::size_t a = i + name.size();
            const std::size_t e = zeile.find_first_of("\",}", a);
            return std::string(zeile.substr(a, e == std::string_view::npos ? std::string_view::npos : e - a));
        };
        if (zeile.rfind("{\"kind\":\"schemaError\"", 0) == 0) {
            zaehle("schema error");
        } else if (zeile.find("\"errorId\":\"") != std::string_view::npos) {
            zaehle(feld("\"errorId\":\""));
        } else if (zeile.rfind("{\"kind\":\"result\"", 0) == 0) {
            code = feld("\"code\":");
        }
        anfang = ende + 1;
    }
    std::string s = code;
    for (std::size_t i = 0; i < arten.size(); ++i) {
        s += (i == 0 ? ": " : ", ") + arten[i].first + (arten[i].second > 1 ? " x" + tausend(arten[i].second) : "");
    }
    return s;
}

// One of the large deliveries.
struct Gross {
    std::string name;
    std::size_t bytes = 0;
    long long zeilen = 0;  // `Einz` rows
    Prozess sax, check, ohne;
    std::string antwortCheck, antwortOhne;
};

Gross missGross(const std::string& name, const Umfang& u, int vorgabe, const std::string& verzeichnis) {
    Gross g;
    g.name = name;
    const std::string datei = verzeichnis + "/gross_" + name + ".xml";
    {
        const std::string text = Lieferungsgenerator().lieferung(u);
        g.bytes = text.size();
        for (std::size_t i = text.find("<Einz>"); i != std::string::npos; i = text.find("<Einz>", i + 6)) ++g.zeilen;
        std::ofstream(datei, std::ios::binary) << text;
    }
    const int runs = vorgabe > 0 ? vorgabe : 3;
    std::vector<double> sax, check, ohne;
    long kbSax = 0, kbCheck = 0, kbOhne = 0;
    for (int i = 0; i < runs; ++i) {
        g.check = starte({gHost, "check", datei, "--hints", "--plugin", gPlugin});
        g.sax = starte({MIRT_SAX_PASS_PATH, datei});
        g.ohne = starte({gHost, "check", datei, "--hints", "--no-validate", "--plugin", gPlugin});
        check.push_back(g.check.ms);
        sax.push_back(g.sax.ms);
        ohne.push_back(g.ohne.ms);
        kbCheck = std::max(kbCheck, std::lround(g.check.rssMb * 1024));
        kbSax = std::max(kbSax, std::lround(g.sax.rssMb * 1024));
        kbOhne = std::max(kbOhne, std::lround(g.ohne.rssMb * 1024));
    }
    g.check.ms = median(check);
    g.sax.ms = median(sax);
    g.ohne.ms = median(ohne);
    // The highest peak of the runs.
    g.check.rssMb = static_cast<double>(kbCheck) / 1024.0;
    g.sax.rssMb = static_cast<double>(kbSax) / 1024.0;
    g.ohne.rssMb = static_cast<double>(kbOhne) / 1024.0;
    g.antwortCheck = antwort({gHost, "check", datei, "--hints", "--plugin", gPlugin});
    g.antwortOhne = antwort({gHost, "check", datei, "--hints", "--no-validate", "--plugin", gPlugin});
    std::remove(datei.c_str());
    return g;
}

// 2,000 participants that all carry one key against the same with their own
// keys, paired run by run (`mirthost check --hints`).
struct Schluessel {
    std::size_t bytes = 0;
    double eigene = 0, einer = 0;
    std::string antwortEigene, antwortEiner;
};

Schluessel missSchluessel(int vorgabe, const std::string& verzeichnis) {
    Schluessel s;
    Umfang u;
    u.beteiligte = 2000;
    const std::string eigene = verzeichnis + "/schluessel_eigene.xml";
    const std::string einer = verzeichnis + "/schluessel_einer.xml";
    {
        const std::string text = Lieferungsgenerator().lieferung(u);
        s.bytes = text.size();
        std::ofstream(eigene, std::ios::binary) << text;
        u.einSchluessel = true;
        std::ofstream(einer, std::ios::binary) << Lieferungsgenerator().lieferung(u);
    }
    const int runs = vorgabe > 0 ? vorgabe : 5;
    std::vector<double> a, b;
    for (int i = 0; i < runs; ++i) {
        a.push_back(starte({gHost, "check", eigene, "--hints", "--plugin", gPlugin}).ms);
        b.push_back(starte({gHost, "check", einer, "--hints", "--plugin", gPlugin}).ms);
    }
    s.eigene = median(a);
    s.einer = median(b);
    s.antwortEigene = antwort({gHost, "check", eigene, "--hints", "--plugin", gPlugin});
    s.antwortEiner = antwort({gHost, "check", einer, "--hints", "--plugin", gPlugin});
    std::remove(eigene.c_str());
    std::remove(einer.c_str());
    return s;
}

int laeufeFuer(int beteiligte, int vorgabe) {
    if (vorgabe > 0) return vorgabe;
    return beteiligte <= 100 ? 9 : beteiligte <= 500 ? 7 : beteiligte <= 1000 ? 5 : 3;
}

Zeile miss(int beteiligte, int vorgabe, const std::string& verzeichnis) {
    Zeile z;
    z.beteiligte = beteiligte;
    Umfang u;
    u.beteiligte = beteiligte;
    const std::string text = Lieferungsgenerator().lieferung(u);
    z.bytes = text.size();
    const std::string datei = verzeichnis + "/lieferung_" + std::to_string(beteiligte) + ".xml";
    std::ofstream(datei, std::ios::binary) << text;

    const int runs = laeufeFuer(beteiligte, vorgabe);
    std::vector<double> sax, check, ohne;
    for (int i = 0; i < runs; ++i) {
        z.check = starte({gHost, "check", datei, "--hints", "--plugin", gPlugin});
        z.sax = starte({MIRT_SAX_PASS_PATH, datei});
        z.ohne = starte({gHost, "check", datei, "--hints", "--no-validate", "--plugin", gPlugin});
        check.push_back(z.check.ms);
        sax.push_back(z.sax.ms);
        ohne.push_back(z.ohne.ms);
    }
    z.check.ms = median(check);
    z.sax.ms = median(sax);
    z.ohne.ms = median(ohne);

    // In process: each stage on its own, the earlier ones done once before.
    z.lesen = stufe(runs, [&] {
        mirthost::VerarbeitungsAuftrag auftrag(text);
        z.werte = lese(auftrag).getWerte().size();
    });
    mirthost::VerarbeitungsAuftrag auftrag(text);
    mirt::zok2::ZOKDaten& block = lese(auftrag);
    z.formal = stufe(runs, [&] {
        kr::ErgebnisFacade ergebnis;
        pruefeFormal(block, ergebnis);
    });
    static const mirt_q35_2022::KRValidator_mirt_q35_2022 validator;
    validator.getRegelwerk();
    z.pruefung = stufe(runs, [&] {
        kr::ErgebnisFacade ergebnis;
        pruefe(validator, block, ergebnis);
        z.befunde = ergebnis.getEintraege().size();
    });
    std::string aus;
    z.schreiben = stufe(runs, [&] { schreibe(auftrag, aus); });
    std::remove(datei.c_str());
    return z;
}

}  // namespace

int main(int argc, char** argv) {
    int vorgabe = 0;
    std::vector<int> liste{1, 100, 500, 1000, 2000};
    bool zeilenGross = true, wertGross = true, schluesselGross = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            vorgabe = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--sizes") == 0 && i + 1 < argc) {
            liste = groessen(argv[++i]);
        } else if (std::strcmp(argv[i], "--large") == 0 && i + 1 < argc) {
            const std::string auswahl = std::string(",") + argv[++i] + ",";
            zeilenGross = auswahl.find(",rows,") != std::string::npos;
            wertGross = auswahl.find(",value,") != std::string::npos;
            schluesselGross = auswahl.find(",keys,") != std::string::npos;
            if (!zeilenGross && !wertGross && !schluesselGross && auswahl != ",none,") {
                std::cerr << "bench_check_figures: --large takes a list of rows, value and keys, or none\n";
                return 2;
            }
        } else if (std::strcmp(argv[i], "--host") == 0 && i + 1 < argc) {
            const std::string build = argv[++i];
            gHost = build + "/bin/mirthost";
            gPlugin = build + "/lib/libubar_q35_2022.so";
        } else {
            std::cerr << "usage: bench_check_figures [--runs N] [--sizes 1,100,500,...] [--large rows,value,keys|none] "
                         "[--host BUILD_DIR]\n";
            return 2;
        }
    }
    char vorlage[] = "/tmp/mirt_check_figures_XXXXXX";
    if (mkdtemp(vorlage) == nullptr) {
        std::cerr << "bench_check_figures: no temporary directory\n";
        return 2;
    }
    xercesc::XMLPlatformUtils::Initialize();
    std::vector<Zeile> zeilen;
    for (int n : liste) zeilen.push_back(miss(n, vorgabe, vorlage));
    std::vector<Gross> grosse;
    if (zeilenGross) {
        // Ten lists of 99 rows per participant (the most a list holds).
        Umfang u;
        u.beteiligte = 102;
        u.zeilen = 99;
        grosse.push_back(missGross("rows", u, vorgabe, vorlage));
    }
    if (wertGross) {
        Umfang u;
        u.beteiligte = 1;
        u.grosserWert = 50000000;
        grosse.push_back(missGross("value", u, vorgabe, vorlage));
    }
    Schluessel schluessel;
    if (schluesselGross) schluessel = missSchluessel(vorgabe, vorlage);
    rmdir(vorlage);

    std::cout << "mirthost check of generated partnership deliveries (" << gHost << ", " << regelStand()
              << "; median of paired runs)\n\n"
                 "| participants | file | bare SAX2 pass | mirthost check | ratio | check --no-validate | ratio | "
                 "SAX peak RSS | check peak RSS | check RSS / file | exit |\n"
                 "|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (const Zeile& z : zeilen) {
        std::cout << "| " << tausend(z.beteiligte) << " | " << groesse(z.bytes) << " | " << ms(z.sax.ms) << " | "
                  << ms(z.check.ms) << " | " << fest(z.check.ms / z.sax.ms, 1) << " | " << ms(z.ohne.ms) << " | "
                  << fest(z.ohne.ms / z.sax.ms, 1) << " | " << fest(z.sax.rssMb, 1) << " MB | "
                  << fest(z.check.rssMb, 1) << " MB | "
                  << fest(z.check.rssMb * 1048576.0 / static_cast<double>(z.bytes), 1) << " | " << z.check.exit
                  << " |\n";
    }
    const Zeile* tausender = nullptr;
    const Zeile* zweitausender = nullptr;
    for (const Zeile& z : zeilen) {
        if (z.beteiligte == 1000) tausender = &z;
        if (z.beteiligte == 2000) zweitausender = &z;
    }
    if (tausender != nullptr && zweitausender != nullptr) {
        std::cout << "\n2,000 : 1,000 participants: mirthost check "
                  << fest(zweitausender->check.ms / tausender->check.ms, 2) << ", check --no-validate "
                  << fest(zweitausender->ohne.ms / tausender->ohne.ms, 2) << ", bare SAX2 pass "
                  << fest(zweitausender->sax.ms / tausender->sax.ms, 2) << ", file "
                  << fest(static_cast<double>(zweitausender->bytes) / static_cast<double>(tausender->bytes), 2) << '\n';
    }
    std::cout << "\nIn process (the plug-in's stages, median):\n\n"
                 "| participants | values | findings | read | formal check | rules | write-back |\n"
                 "|---|---|---|---|---|---|---|\n";
    for (const Zeile& z : zeilen) {
        std::cout << "| " << tausend(z.beteiligte) << " | " << tausend(static_cast<long long>(z.werte)) << " | "
                  << z.befunde << " | " << ms(z.lesen) << " | " << ms(z.formal) << " | "
                  << ms(std::max(0.0, z.pruefung - z.formal)) << " | " << ms(z.schreiben) << " |\n";
    }
    std::cout << "\nrules: the validator's checkAll less the formal check it runs first; exit: mirthost's exit "
                 "status (0 clean, 1 the finding on more than 500 participants)\n";
    if (!grosse.empty()) {
        std::cout
            << "\nLarge deliveries (median time of paired runs, highest peak RSS; bound: 50 MB + 5 x the file):\n\n"
               "| delivery | file | bare SAX2 pass | mirthost check | check --no-validate | SAX peak RSS | "
               "check peak RSS | RSS / file | --no-validate peak RSS | RSS / file | bound | answer | "
               "answer --no-validate |\n"
               "|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
        for (const Gross& g : grosse) {
            const double datei = static_cast<double>(g.bytes);
            const double grenze = 50.0 + 5.0 * datei / 1048576.0;
            const auto rss = [&](const Prozess& p) {
                return fest(p.rssMb, 1) + " MB" + (p.rssMb <= grenze ? "" : " (over)");
            };
            const std::string was = g.name == "rows" ? tausend(g.zeilen) + " Einz rows" : "one 50 MB value";
            std::cout << "| " << was << " | " << groesse(g.bytes) << " | " << ms(g.sax.ms) << " | " << ms(g.check.ms)
                      << " | " << ms(g.ohne.ms) << " | " << fest(g.sax.rssMb, 1) << " MB | " << rss(g.check) << " | "
                      << fest(g.check.rssMb * 1048576.0 / datei, 1) << " | " << rss(g.ohne) << " | "
                      << fest(g.ohne.rssMb * 1048576.0 / datei, 1) << " | " << fest(grenze, 1) << " MB | "
                      << g.antwortCheck << " | " << g.antwortOhne << " |\n";
        }
        std::cout << "\nanswer: the result code, then the findings by error id\n";
    }
    if (schluesselGross) {
        std::cout << "\n2,000 participants (" << groesse(schluessel.bytes)
                  << "), mirthost check, median of paired runs: "
                  << "own keys " << ms(schluessel.eigene) << " (" << schluessel.antwortEigene << "), one repeated key "
                  << ms(schluessel.einer) << " (" << schluessel.antwortEiner << "); repeated : own "
                  << fest(schluessel.einer / schluessel.eigene, 2) << '\n';
    }
    xercesc::XMLPlatformUtils::Terminate();
    return 0;
}
