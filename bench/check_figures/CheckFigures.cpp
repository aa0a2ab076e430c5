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
//     own keys, and the ratio of the two; without the validation the same
//     and 4,000 participants with one key (paired run by run: repeated :
//     own, repeated 4,000 : 2,000), with their instructions (callgrind, all
//     threads) unless --instructions none;
//   - beside the median of each, the check's ratio to the bare pass over the
//     pairs of runs: median (lowest-highest);
//   - for the smallest delivery (up to 100 participants), the instructions
//     of mirthost check (its main thread, then the validation's thread) and
//     of the bare pass, counted by callgrind when valgrind is installed
//     (--instructions none leaves them out);
//   - the peak RSS of each delivery's check against the bound 50 MB + 5 x
//     the file: the check, the check with its validation held late
//     (MIRTHOST_VALIDATION_LATE: it begins once the plug-in has read the
//     delivery) and --no-validate;
//   - refused deliveries (--refused MB,..., default 15,60; none leaves them
//     out): one participant whose one list holds rows up to that size (the
//     schemas allow 99), the check against the same check validating first
//     (--print, the validation alone), paired run by run, and the peak RSS
//     of the check, with the validation held late, with --no-validate and
//     of the validation alone against the bound;
//   - what --output adds at 500 participants, in instructions (callgrind,
//     --output-cost auto|none) as bare passes, on the main thread and over
//     all threads;
//   - N checks at once (--concurrent N, default 15; 0 leaves it out): N
//     `mirthost check --hints` processes of the clean 500-participant delivery
//     started together, the wall time until the last has ended against one
//     check alone, paired run by run (median and range of the ratio).
// Figures, not a test: nothing here fails on a time. Usage:
//   bench_check_figures [--runs N] [--sizes 1,100,...] [--large rows,value,keys|none]
//                       [--instructions auto|none] [--concurrent N] [--refused MB,...|none]
//                       [--output-cost auto|none] [--host BUILD_DIR]
// --host runs the processes with the mirthost and plug-in of another build
// (BUILD_DIR/bin/mirthost, BUILD_DIR/lib/libubar_q35_2022.so), to set two
// builds side by side; the stages in process are this build's.

#include "bench/support/Messung.h"
#include "kalvorrules/meta/CheckCommand.h"
#include "tests/validator_e2e/Q35Durchlauf.h"
#include "tests/validator_e2e/Q35Lieferung.h"

#include <sys/stat.h>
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
// With `anzahl` above 1, that many copies start at once: the wall time until
// the last has ended, the highest peak RSS and exit status.
Prozess starte(const std::vector<std::string>& argumente, int anzahl = 1, bool spaet = false) {
    // The validation held back until the plug-in has read the delivery, the
    // latest it can begin: its text and grammars come on top of the read data.
    std::string befehl = spaet ? std::string("MIRTHOST_VALIDATION_LATE=1 ") + MIRT_MESSLAUF_PATH : MIRT_MESSLAUF_PATH;
    if (anzahl > 1) befehl += " -n " + std::to_string(anzahl);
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

// The ratios of paired runs: "median (lowest-highest)".
std::string verhaeltnis(const std::vector<double>& zaehler, const std::vector<double>& nenner) {
    std::vector<double> v;
    for (std::size_t i = 0; i < zaehler.size() && i < nenner.size(); ++i) v.push_back(zaehler[i] / nenner[i]);
    if (v.empty()) return "-";
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    return fest(median(v), 2) + " (" + fest(*lo, 2) + "-" + fest(*hi, 2) + ")";
}

// The bound of a check's peak RSS: 50 MB + 5 x the delivery.
double grenzeMb(std::size_t bytes) { return 50.0 + 5.0 * static_cast<double>(bytes) / 1048576.0; }

std::string rssGegen(double mb, std::size_t bytes) {
    return fest(mb, 1) + " MB" + (mb <= grenzeMb(bytes) ? "" : " (over)");
}

struct Zeile {
    int beteiligte = 0;
    std::size_t bytes = 0;
    Prozess sax, check, ohne;
    // Highest peak RSS of the runs: the check, with the validation held
    // late, and --no-validate.
    double rssCheck = 0, rssSpaet = 0, rssOhne = 0;
    std::string verhaeltnisCheck, verhaeltnisOhne;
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
    Prozess sax, check, ohne, spaet;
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
    long kbSax = 0, kbCheck = 0, kbOhne = 0, kbSpaet = 0;
    for (int i = 0; i < runs; ++i) {
        kbSpaet = std::max(
            kbSpaet,
            std::lround(starte({gHost, "check", datei, "--hints", "--plugin", gPlugin}, 1, true).rssMb * 1024));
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
    g.spaet.rssMb = static_cast<double>(kbSpaet) / 1024.0;
    g.antwortCheck = antwort({gHost, "check", datei, "--hints", "--plugin", gPlugin});
    g.antwortOhne = antwort({gHost, "check", datei, "--hints", "--no-validate", "--plugin", gPlugin});
    std::remove(datei.c_str());
    return g;
}

// One participant whose list Ueberlassung_WG holds rows until the delivery
// has `bytes` bytes (the schemas allow 99): refused by the schemas. Its
// check against the same check validating first (--print, which refuses it
// before the plug-in sees it: the validation alone), paired run by run;
// peak RSS also with the validation held late and with --no-validate.
struct Abgelehnt {
    std::size_t bytes = 0;
    long long zeilen = 0;
    double check = 0, allein = 0, sax = 0;
    std::string verhaeltnis;
    double rssCheck = 0, rssSpaet = 0, rssOhne = 0, rssAllein = 0;
    std::string antwortCheck, antwortOhne;
};

std::string abgelehnteLieferung(std::size_t bytes, long long& zeilen) {
    Umfang u;
    u.beteiligte = 1;
    std::string text = Lieferungsgenerator().lieferung(u);
    const std::string anfang = "<Ueberlassung_WG>";
    const std::size_t a = text.find(anfang) + anfang.size();
    const std::size_t b = text.find("<Sum>", a);
    std::string rest = text.substr(b);
    text.resize(a);
    zeilen = 0;
    while (text.size() + rest.size() < bytes) {
        ++zeilen;
        text += "<Einz><E6300018>Miete " + std::to_string(zeilen) + "</E6300018><E6300019>1615,35</E6300019></Einz>\n";
    }
    return text + rest;
}

Abgelehnt missAbgelehnt(std::size_t bytes, int vorgabe, const std::string& verzeichnis) {
    Abgelehnt r;
    const std::string datei = verzeichnis + "/abgelehnt.xml";
    const std::string pdf = verzeichnis + "/abgelehnt.pdf";
    {
        const std::string text = abgelehnteLieferung(bytes, r.zeilen);
        r.bytes = text.size();
        std::ofstream(datei, std::ios::binary) << text;
    }
    const int runs = vorgabe > 0 ? vorgabe : 3;
    std::vector<double> check, allein, sax;
    for (int i = 0; i < runs; ++i) {
        const Prozess c = starte({gHost, "check", datei, "--hints", "--plugin", gPlugin});
        const Prozess a = starte({gHost, "check", datei, "--hints", "--print", pdf, "--plugin", gPlugin});
        const Prozess x = starte({MIRT_SAX_PASS_PATH, datei});
        check.push_back(c.ms);
        allein.push_back(a.ms);
        sax.push_back(x.ms);
        r.rssCheck = std::max(r.rssCheck, c.rssMb);
        r.rssAllein = std::max(r.rssAllein, a.rssMb);
        r.rssSpaet =
            std::max(r.rssSpaet, starte({gHost, "check", datei, "--hints", "--plugin", gPlugin}, 1, true).rssMb);
        r.rssOhne =
            std::max(r.rssOhne, starte({gHost, "check", datei, "--hints", "--no-validate", "--plugin", gPlugin}).rssMb);
    }
    r.check = median(check);
    r.allein = median(allein);
    r.sax = median(sax);
    r.verhaeltnis = verhaeltnis(check, allein);
    r.antwortCheck = antwort({gHost, "check", datei, "--hints", "--plugin", gPlugin});
    r.antwortOhne = antwort({gHost, "check", datei, "--hints", "--no-validate", "--plugin", gPlugin});
    std::remove(datei.c_str());
    std::remove(pdf.c_str());
    return r;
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
        z.rssCheck = std::max(z.rssCheck, z.check.rssMb);
        z.rssOhne = std::max(z.rssOhne, z.ohne.rssMb);
        if (i < 3)
            z.rssSpaet =
                std::max(z.rssSpaet, starte({gHost, "check", datei, "--hints", "--plugin", gPlugin}, 1, true).rssMb);
        check.push_back(z.check.ms);
        sax.push_back(z.sax.ms);
        ohne.push_back(z.ohne.ms);
    }
    z.check.ms = median(check);
    z.sax.ms = median(sax);
    z.ohne.ms = median(ohne);
    z.verhaeltnisCheck = verhaeltnis(check, sax);
    z.verhaeltnisOhne = verhaeltnis(ohne, sax);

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

// The instructions of one process as callgrind counts them, per thread in
// the order the threads started (whatever the process's exit status); empty
// when valgrind cannot run it.
std::vector<long long> befehle(const std::vector<std::string>& argumente, const std::string& verzeichnis) {
    const std::string ablage = verzeichnis + "/callgrind";
    if (mkdir(ablage.c_str(), 0700) != 0) return {};
    std::string befehl = "valgrind --tool=callgrind --separate-threads=yes --callgrind-out-file=" + ablage + "/cg";
    for (const std::string& a : argumente) befehl += " '" + a + "'";
    befehl += " >/dev/null 2>&1";
    std::vector<long long> zahlen;
    (void)std::system(befehl.c_str());
    // cg-01 the main thread, cg-02 the next, ...
    for (int faden = 1; faden < 100; ++faden) {
        char name[16];
        std::snprintf(name, sizeof name, "/cg-%02d", faden);
        const std::string pfad = ablage + name;
        std::ifstream f(pfad);
        if (!f) break;
        std::string zeile;
        long long n = -1;
        while (std::getline(f, zeile))
            if (zeile.rfind("totals:", 0) == 0) n = std::atoll(zeile.c_str() + 7);
        zahlen.push_back(n);
        std::remove(pfad.c_str());
    }
    std::remove((ablage + "/cg").c_str());
    rmdir(ablage.c_str());
    return zahlen;
}

// 2,000 participants that all carry one key against the same with their own
// keys, paired run by run (`mirthost check --hints`), and without the
// validation (--no-validate) beside them 4,000 participants with one key;
// with `zaehlen`, the instructions of the three checks without the
// validation (callgrind, all threads).
struct Schluessel {
    std::size_t bytes = 0;
    double eigene = 0, einer = 0;
    double ohneEigene = 0, ohneEiner = 0, ohneEiner4000 = 0;
    std::string einerZuEigenen, doppelteZahl;
    std::string antwortEigene, antwortEiner, antwortEiner4000;
    long long befehleEigene = -1, befehleEiner = -1, befehleEiner4000 = -1;
};

long long alleFaeden(const std::vector<long long>& zahlen) {
    long long n = 0;
    for (long long x : zahlen) {
        if (x < 0) return -1;
        n += x;
    }
    return zahlen.empty() ? -1 : n;
}

Schluessel missSchluessel(int vorgabe, bool zaehlen, const std::string& verzeichnis) {
    Schluessel s;
    Umfang u;
    u.beteiligte = 2000;
    const std::string eigene = verzeichnis + "/schluessel_eigene.xml";
    const std::string einer = verzeichnis + "/schluessel_einer.xml";
    const std::string einer4000 = verzeichnis + "/schluessel_einer_4000.xml";
    {
        const std::string text = Lieferungsgenerator().lieferung(u);
        s.bytes = text.size();
        std::ofstream(eigene, std::ios::binary) << text;
        u.einSchluessel = true;
        std::ofstream(einer, std::ios::binary) << Lieferungsgenerator().lieferung(u);
        u.beteiligte = 4000;
        std::ofstream(einer4000, std::ios::binary) << Lieferungsgenerator().lieferung(u);
    }
    const auto ohne = [](const std::string& datei) {
        return std::vector<std::string>{gHost, "check", datei, "--hints", "--no-validate", "--plugin", gPlugin};
    };
    const int runs = vorgabe > 0 ? vorgabe : 5;
    std::vector<double> a, b, c, d, e;
    for (int i = 0; i < runs; ++i) {
        a.push_back(starte({gHost, "check", eigene, "--hints", "--plugin", gPlugin}).ms);
        b.push_back(starte({gHost, "check", einer, "--hints", "--plugin", gPlugin}).ms);
        c.push_back(starte(ohne(eigene)).ms);
        d.push_back(starte(ohne(einer)).ms);
        e.push_back(starte(ohne(einer4000)).ms);
    }
    s.eigene = median(a);
    s.einer = median(b);
    s.ohneEigene = median(c);
    s.ohneEiner = median(d);
    s.ohneEiner4000 = median(e);
    s.einerZuEigenen = verhaeltnis(d, c);
    s.doppelteZahl = verhaeltnis(e, d);
    s.antwortEigene = antwort({gHost, "check", eigene, "--hints", "--plugin", gPlugin});
    s.antwortEiner = antwort({gHost, "check", einer, "--hints", "--plugin", gPlugin});
    s.antwortEiner4000 = antwort(ohne(einer4000));
    if (zaehlen && std::system("valgrind --version >/dev/null 2>&1") == 0) {
        s.befehleEigene = alleFaeden(befehle(ohne(eigene), verzeichnis));
        s.befehleEiner = alleFaeden(befehle(ohne(einer), verzeichnis));
        s.befehleEiner4000 = alleFaeden(befehle(ohne(einer4000), verzeichnis));
    }
    std::remove(eigene.c_str());
    std::remove(einer.c_str());
    std::remove(einer4000.c_str());
    return s;
}

struct Befehle {
    int beteiligte = -1;
    std::vector<long long> check, ohne, sax;
};

Befehle zaehleBefehle(int beteiligte, const std::string& verzeichnis) {
    Befehle b;
    if (std::system("valgrind --version >/dev/null 2>&1") != 0) return b;
    b.beteiligte = beteiligte;
    Umfang u;
    u.beteiligte = beteiligte;
    const std::string datei = verzeichnis + "/befehle.xml";
    std::ofstream(datei, std::ios::binary) << Lieferungsgenerator().lieferung(u);
    b.check = befehle({gHost, "check", datei, "--hints", "--plugin", gPlugin}, verzeichnis);
    b.ohne = befehle({gHost, "check", datei, "--hints", "--no-validate", "--plugin", gPlugin}, verzeichnis);
    b.sax = befehle({MIRT_SAX_PASS_PATH, datei}, verzeichnis);
    std::remove(datei.c_str());
    return b;
}

// What --output adds to a check of the clean 500-participant delivery, in
// instructions (callgrind): the check with and without it, and the bare pass.
struct Ausgabe {
    bool gezaehlt = false;
    std::vector<long long> ohne, mit, sax;
};

Ausgabe zaehleAusgabe(const std::string& verzeichnis) {
    Ausgabe a;
    if (std::system("valgrind --version >/dev/null 2>&1") != 0) return a;
    Umfang u;
    u.beteiligte = 500;
    const std::string datei = verzeichnis + "/ausgabe.xml";
    const std::string aus = verzeichnis + "/ausgabe_aus.xml";
    std::ofstream(datei, std::ios::binary) << Lieferungsgenerator().lieferung(u);
    a.ohne = befehle({gHost, "check", datei, "--hints", "--plugin", gPlugin}, verzeichnis);
    a.mit = befehle({gHost, "check", datei, "--hints", "--output", aus, "--plugin", gPlugin}, verzeichnis);
    a.sax = befehle({MIRT_SAX_PASS_PATH, datei}, verzeichnis);
    a.gezaehlt = !a.ohne.empty() && !a.mit.empty() && !a.sax.empty() && a.sax[0] > 0;
    std::remove(datei.c_str());
    std::remove(aus.c_str());
    return a;
}

long long summe(const std::vector<long long>& v) {
    long long n = 0;
    for (long long x : v) n += x;
    return n;
}

// "main (then other thread)"; "not counted" when callgrind gave nothing.
std::string befehlsText(const std::vector<long long>& zahlen) {
    if (zahlen.empty() || zahlen[0] < 0) return "not counted";
    std::string t = tausend(zahlen[0]);
    for (std::size_t i = 1; i < zahlen.size(); ++i) t += (i == 1 ? " (then " : ", ") + tausend(zahlen[i]);
    return zahlen.size() > 1 ? t + " on its other thread)" : t;
}

// N checks of one delivery at once against one alone, paired run by run.
struct Gleichzeitig {
    int anzahl = 0;
    std::size_t bytes = 0;
    double allein = 0, alle = 0;
    std::string verhaeltnis;
    double rssMb = 0;
    int exit = -1;
};

Gleichzeitig missGleichzeitig(int anzahl, int vorgabe, const std::string& verzeichnis) {
    Gleichzeitig g;
    g.anzahl = anzahl;
    Umfang u;
    u.beteiligte = 500;
    const std::string datei = verzeichnis + "/gleichzeitig_500.xml";
    {
        const std::string text = Lieferungsgenerator().lieferung(u);
        g.bytes = text.size();
        std::ofstream(datei, std::ios::binary) << text;
    }
    const std::vector<std::string> argumente{gHost, "check", datei, "--hints", "--plugin", gPlugin};
    const int runs = vorgabe > 0 ? vorgabe : 7;
    std::vector<double> allein, alle;
    for (int i = 0; i < runs; ++i) {
        allein.push_back(starte(argumente).ms);
        const Prozess p = starte(argumente, anzahl);
        alle.push_back(p.ms);
        g.rssMb = std::max(g.rssMb, p.rssMb);
        g.exit = std::max(g.exit, p.exit);
    }
    g.allein = median(allein);
    g.alle = median(alle);
    g.verhaeltnis = verhaeltnis(alle, allein);
    std::remove(datei.c_str());
    return g;
}

}  // namespace

int main(int argc, char** argv) {
    int vorgabe = 0;
    std::vector<int> liste{1, 100, 500, 1000, 2000};
    bool zeilenGross = true, wertGross = true, schluesselGross = true, zaehlen = true;
    int gleichzeitig = 15;
    std::vector<int> abgelehntMb{15, 60};
    bool ausgabeZaehlen = true;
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
        } else if (std::strcmp(argv[i], "--instructions") == 0 && i + 1 < argc) {
            const std::string wert = argv[++i];
            if (wert != "auto" && wert != "none") {
                std::cerr << "bench_check_figures: --instructions takes auto or none\n";
                return 2;
            }
            zaehlen = wert == "auto";
        } else if (std::strcmp(argv[i], "--concurrent") == 0 && i + 1 < argc) {
            char* ende = nullptr;
            const long n = std::strtol(argv[++i], &ende, 10);
            if (*ende != '\0' || n < 0 || n > 256) {
                std::cerr << "bench_check_figures: --concurrent takes 0 to 256\n";
                return 2;
            }
            gleichzeitig = static_cast<int>(n);
        } else if (std::strcmp(argv[i], "--refused") == 0 && i + 1 < argc) {
            const std::string wert = argv[++i];
            abgelehntMb = wert == "none" ? std::vector<int>() : groessen(wert.c_str());
        } else if (std::strcmp(argv[i], "--output-cost") == 0 && i + 1 < argc) {
            const std::string wert = argv[++i];
            if (wert != "auto" && wert != "none") {
                std::cerr << "bench_check_figures: --output-cost takes auto or none\n";
                return 2;
            }
            ausgabeZaehlen = wert == "auto";
        } else if (std::strcmp(argv[i], "--host") == 0 && i + 1 < argc) {
            const std::string build = argv[++i];
            gHost = build + "/bin/mirthost";
            gPlugin = build + "/lib/libubar_q35_2022.so";
        } else {
            std::cerr
                << "usage: bench_check_figures [--runs N] [--sizes 1,100,500,...] [--large rows,value,keys|none] "
                   "[--instructions auto|none] [--concurrent N] [--refused MB,...|none] [--output-cost auto|none] "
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
    if (schluesselGross) schluessel = missSchluessel(vorgabe, zaehlen, vorlage);
    Befehle zahlen;
    if (zaehlen && !liste.empty()) {
        const int kleinste = *std::min_element(liste.begin(), liste.end());
        if (kleinste <= 100) zahlen = zaehleBefehle(kleinste, vorlage);
    }
    Gleichzeitig mehrere;
    if (gleichzeitig > 0) mehrere = missGleichzeitig(gleichzeitig, vorgabe, vorlage);
    std::vector<Abgelehnt> abgelehnte;
    for (int mb : abgelehntMb)
        abgelehnte.push_back(missAbgelehnt(static_cast<std::size_t>(mb) * 1000000, vorgabe, vorlage));
    Ausgabe ausgabe;
    if (ausgabeZaehlen) ausgabe = zaehleAusgabe(vorlage);
    rmdir(vorlage);

    std::cout << "mirthost check of generated partnership deliveries (" << gHost << ", " << regelStand()
              << "; median of paired runs)\n\n"
                 "| participants | file | bare SAX2 pass | mirthost check | ratio of pairs | check --no-validate | "
                 "ratio of pairs | SAX peak RSS | check peak RSS | check RSS / file | exit |\n"
                 "|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (const Zeile& z : zeilen) {
        std::cout << "| " << tausend(z.beteiligte) << " | " << groesse(z.bytes) << " | " << ms(z.sax.ms) << " | "
                  << ms(z.check.ms) << " | " << z.verhaeltnisCheck << " | " << ms(z.ohne.ms) << " | "
                  << z.verhaeltnisOhne << " | " << fest(z.sax.rssMb, 1) << " MB | " << fest(z.check.rssMb, 1)
                  << " MB | " << fest(z.check.rssMb * 1048576.0 / static_cast<double>(z.bytes), 1) << " | "
                  << z.check.exit << " |\n";
    }
    std::cout << "\nPeak RSS against the bound 50 MB + 5 x the file (highest of the runs; validation held late: "
                 "MIRTHOST_VALIDATION_LATE, the validation begins once the plug-in has read the delivery):\n\n"
                 "| participants | file | bound | check | validation held late | --no-validate "
                 "|\n|---|---|---|---|---|---|\n";
    for (const Zeile& z : zeilen) {
        std::cout << "| " << tausend(z.beteiligte) << " | " << groesse(z.bytes) << " | " << fest(grenzeMb(z.bytes), 1)
                  << " MB | " << rssGegen(z.rssCheck, z.bytes) << " | " << rssGegen(z.rssSpaet, z.bytes) << " | "
                  << rssGegen(z.rssOhne, z.bytes) << " |\n";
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
    std::cout << "\nratio of pairs: the check's time over the bare pass's of the same pair of runs, median "
                 "(lowest-highest); rules: the validator's checkAll less the formal check it runs first; exit: "
                 "mirthost's exit status (0 clean, 1 the finding on more than 500 participants)\n";
    if (zahlen.beteiligte >= 0) {
        const auto verhaeltnisZu = [&zahlen](const std::vector<long long>& v) {
            if (v.empty() || v[0] < 0 || zahlen.sax.empty() || zahlen.sax[0] <= 0) return std::string("-");
            return fest(static_cast<double>(v[0]) / static_cast<double>(zahlen.sax[0]), 2);
        };
        std::cout << "\nInstructions (callgrind), " << tausend(zahlen.beteiligte)
                  << (zahlen.beteiligte == 1 ? " participant" : " participants") << ": mirthost check "
                  << befehlsText(zahlen.check) << ", check --no-validate " << befehlsText(zahlen.ohne)
                  << ", bare SAX2 pass " << befehlsText(zahlen.sax) << "; main thread : bare pass "
                  << verhaeltnisZu(zahlen.check) << ", --no-validate " << verhaeltnisZu(zahlen.ohne) << '\n';
    }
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
        std::cout
            << "\nanswer: the result code, then the findings by error id; with the validation held late, peak RSS:";
        for (const Gross& g : grosse)
            std::cout << " " << (g.name == "rows" ? "rows " : "value ") << rssGegen(g.spaet.rssMb, g.bytes);
        std::cout << '\n';
    }
    if (schluesselGross) {
        std::cout << "\n2,000 participants (" << groesse(schluessel.bytes)
                  << "), mirthost check, median of paired runs: "
                  << "own keys " << ms(schluessel.eigene) << " (" << schluessel.antwortEigene << "), one repeated key "
                  << ms(schluessel.einer) << " (" << schluessel.antwortEiner << "); repeated : own "
                  << fest(schluessel.einer / schluessel.eigene, 2) << '\n'
                  << "--no-validate, median of paired runs: own keys " << ms(schluessel.ohneEigene)
                  << ", one repeated key " << ms(schluessel.ohneEiner) << ", 4,000 participants with one key "
                  << ms(schluessel.ohneEiner4000) << " (" << schluessel.antwortEiner4000 << "); repeated : own "
                  << schluessel.einerZuEigenen << ", repeated 4,000 : 2,000 " << schluessel.doppelteZahl << '\n';
        if (schluessel.befehleEigene > 0 && schluessel.befehleEiner > 0 && schluessel.befehleEiner4000 > 0) {
            std::cout
                << "--no-validate, instructions (callgrind, all threads): own keys "
                << tausend(schluessel.befehleEigene) << ", one repeated key " << tausend(schluessel.befehleEiner)
                << ", 4,000 participants with one key " << tausend(schluessel.befehleEiner4000) << "; repeated : own "
                << fest(static_cast<double>(schluessel.befehleEiner) / static_cast<double>(schluessel.befehleEigene), 2)
                << ", repeated 4,000 : 2,000 "
                << fest(static_cast<double>(schluessel.befehleEiner4000) / static_cast<double>(schluessel.befehleEiner),
                        2)
                << '\n';
        }
    }
    if (gleichzeitig > 0) {
        std::cout << "\n"
                  << mehrere.anzahl << " checks at once of the clean 500-participant delivery ("
                  << groesse(mehrere.bytes) << "), mirthost check --hints, median of paired runs: one alone "
                  << ms(mehrere.allein) << ", " << mehrere.anzahl << " at once " << ms(mehrere.alle)
                  << " (until the last ended; highest peak RSS " << fest(mehrere.rssMb, 1) << " MB, exit "
                  << mehrere.exit << "); at once : alone " << mehrere.verhaeltnis << '\n';
    }
    if (!abgelehnte.empty()) {
        std::cout << "\nRefused deliveries: one list of many rows (the schemas allow 99), median of paired runs; "
                     "validation alone: the same check validating first (--print), which refuses it before the "
                     "plug-in runs; peak RSS the highest of the runs:\n\n"
                     "| rows | file | bare SAX2 pass | mirthost check | validation alone | check : validation alone | "
                     "bound | check RSS | validation held late | --no-validate | validation alone RSS | answer | "
                     "answer --no-validate |\n|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
        for (const Abgelehnt& r : abgelehnte) {
            std::cout << "| " << tausend(r.zeilen) << " | " << groesse(r.bytes) << " | " << ms(r.sax) << " | "
                      << ms(r.check) << " | " << ms(r.allein) << " | " << r.verhaeltnis << " | "
                      << fest(grenzeMb(r.bytes), 1) << " MB | " << rssGegen(r.rssCheck, r.bytes) << " | "
                      << rssGegen(r.rssSpaet, r.bytes) << " | " << rssGegen(r.rssOhne, r.bytes) << " | "
                      << fest(r.rssAllein, 1) << " MB | " << r.antwortCheck << " | " << r.antwortOhne << " |\n";
        }
    }
    if (ausgabe.gezaehlt) {
        const double sax = static_cast<double>(ausgabe.sax[0]);
        std::cout << "\n--output at 500 participants (callgrind): main thread " << tausend(ausgabe.ohne[0])
                  << " without, " << tausend(ausgabe.mit[0]) << " with; added "
                  << fest(static_cast<double>(ausgabe.mit[0] - ausgabe.ohne[0]) / sax, 3)
                  << " bare passes on the main thread, "
                  << fest(static_cast<double>(summe(ausgabe.mit) - summe(ausgabe.ohne)) / sax, 3)
                  << " over all threads (bare pass " << tausend(ausgabe.sax[0]) << ")\n";
    }
    xercesc::XMLPlatformUtils::Terminate();
    return 0;
}
