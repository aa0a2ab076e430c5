#pragma once

// Temporary directories and the text of a PDF (by poppler's pdftotext).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/Befehl.h"
#include "tests/support/TempVerzeichnis.h"

namespace printtest {

using TempDir = mirt_test::TempVerzeichnis;

// The text of a PDF in physical layout, "" when pdftotext cannot read it.
inline std::string pdfText(const std::string& file) {
    mirt_test::Befehlslauf lauf = mirt_test::fuehreAus("pdftotext -layout -enc UTF-8 '" + file + "' - 2>/dev/null");
    return lauf.status == 0 ? std::move(lauf.ausgabe) : std::string();
}

// A word of a PDF's text with its page (from 1) and its box in points from
// the page's top left corner, as pdftotext -bbox reads them.
struct Wortbox {
    int seite;
    double x0, y0, x1, y1;
    std::string wort;
};

inline std::vector<Wortbox> pdfWoerter(const std::string& file) {
    const mirt_test::Befehlslauf lauf = mirt_test::fuehreAus("pdftotext -bbox -enc UTF-8 '" + file + "' - 2>/dev/null");
    std::vector<Wortbox> out;
    if (lauf.status != 0) return out;
    static const std::regex wort(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    int seite = 0;
    for (std::sregex_iterator it(lauf.ausgabe.begin(), lauf.ausgabe.end(), wort), end; it != end; ++it) {
        const std::smatch& m = *it;
        if (!m[1].matched) {
            ++seite;
            continue;
        }
        out.push_back({seite, std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), m[5]});
    }
    return out;
}

// The texts in the order given occur in this order in text.
inline bool inOrder(const std::string& text, std::initializer_list<std::string> parts) {
    std::size_t pos = 0;
    for (const std::string& part : parts) {
        pos = text.find(part, pos);
        if (pos == std::string::npos) return false;
        pos += part.size();
    }
    return true;
}

}  // namespace printtest
