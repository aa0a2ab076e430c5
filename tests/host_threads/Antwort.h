#pragma once
// What the tests of this folder read and compare of a check through the
// plug-in's data processing service: an example's text, and the answer as
// one text (result events with their findings, the counts, the
// written-back blocks), without the tele number each run draws anew.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "mirthost/Request.h"

namespace mirt_test::host_threads {

inline std::string beispiel(const std::string& name) {
    std::ifstream in(std::string(MIRT_SOURCE_DIR) + "/examples/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The written-back text without the tele numbers' values.
inline std::string ohneTeleNummer(std::string xml) {
    static const std::string kAuf = "<TeleNummer>", kZu = "</TeleNummer>";
    for (std::size_t p = xml.find(kAuf); p != std::string::npos; p = xml.find(kAuf, p + 1)) {
        const std::size_t a = p + kAuf.size(), e = xml.find(kZu, a);
        if (e != std::string::npos) xml.replace(a, e - a, "(tele)");
    }
    return xml;
}

// The result events in order, the finding counts and the written-back
// blocks of one request.
inline void schreibeAntwort(std::ostream& a, const mirthost::ErgebnisListe& ergebnisse,
                            const mirthost::VerarbeitungsAuftrag& auftrag) {
    for (const mirthost::ResultEvent& e : ergebnisse.events()) {
        const mirthost::Finding& f = e.finding;
        const bool tele = e.kind == mirthost::ResultEvent::kTeleNummer;
        a << e.kind << ' ' << e.ticket << ' ' << e.code << ' ' << (tele ? "(tele)" : e.value) << ' ' << f.kind << ' '
          << f.feldkennung << ' ' << f.index << ' ' << f.ersterIndex << ' ' << f.usb << ' ' << f.regel << ' '
          << f.fehlerId << ' ' << f.text << '\n';
    }
    a << "findings " << ergebnisse.getFehlerAnzahl() << ' ' << ergebnisse.hinweisAnzahl() << '\n';
    if (auftrag.hasOutputXml) a << ohneTeleNummer(auftrag.outputXml);
}

}  // namespace mirt_test::host_threads
