#pragma once

// Temporary directories and the text of a PDF (by poppler's pdftotext).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>

#include "tests/support/Befehl.h"
#include "tests/support/TempVerzeichnis.h"

namespace printtest {

using TempDir = mirt_test::TempVerzeichnis;

// The text of a PDF in physical layout, "" when pdftotext cannot read it.
inline std::string pdfText(const std::string& file) {
    mirt_test::Befehlslauf lauf = mirt_test::fuehreAus("pdftotext -layout -enc UTF-8 '" + file + "' - 2>/dev/null");
    return lauf.status == 0 ? std::move(lauf.ausgabe) : std::string();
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
