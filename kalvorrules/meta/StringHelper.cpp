/*
 * Trims, tests, splits, joins, replaces and compares byte strings without any state between calls.
 * Inputs stay unchanged; the split that takes a vector appends to it, and the shorter overloads
 * delegate to the fuller ones. Character sets are matched byte by byte, so a non-ASCII character
 * in a set would also match single bytes of other characters.
 */
#include "kalvorrules/meta/StringHelper.h"

#include <algorithm>
#include <cstdlib>

namespace kalvorrules_48_0 {

std::string trim(const std::string& text, const std::string& zeichen) {
    const std::size_t ende = text.find_last_not_of(zeichen);
    // Nothing but `zeichen`, or an empty text. Past this point a kept byte exists, so the search
    // from the left cannot fail: " ab " gives ende 2, anfang 1 and length 2.
    if (ende == std::string::npos) {
        return std::string();
    }
    const std::size_t anfang = text.find_first_not_of(zeichen);
    return text.substr(anfang, ende - anfang + 1);
}

std::string trim(const std::string& text) {
    static const std::string leerraum(" \t\n\v\f\r");
    return trim(text, leerraum);
}

// Vertical tab and form feed are not removed here, unlike in trim(text), so "\v" is not blank.
bool isBlank(const std::string& text) {
    std::string rest = trim(text, " ");
    rest = trim(rest, "\t");
    rest = trim(rest, "\n");
    rest = trim(rest, "\r");
    return rest.empty();
}

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool endsWith(const std::string& text, const std::string& suffix) {
    // The size test comes first because the subtraction would wrap for a longer suffix. An empty
    // suffix always matches; the date code relies on that for formats without a separator.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool beginntMitLeerzeichen(const std::string& text) {
    return !text.empty() && (text.front() == ' ' || text.front() == '\t');
}

bool endetMitLeerzeichen(const std::string& text) {
    return !text.empty() && (text.back() == ' ' || text.back() == '\t');
}

std::size_t countChar(const std::string& text, char zeichen) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), zeichen));
}

bool isNullOrEmpty(const std::string& text) { return text.empty() || text == "null"; }

void split(const std::string& text, char trenner, std::vector<std::string>& teile) {
    std::size_t anfang = 0;
    for (;;) {
        const std::size_t pos = text.find(trenner, anfang);
        if (pos == std::string::npos) {
            // The rest after the last separator. For "a." anfang equals the size, which is still a
            // valid start and gives a final empty piece.
            teile.emplace_back(text, anfang);
            return;
        }
        teile.emplace_back(text, anfang, pos - anfang);
        anfang = pos + 1;
    }
}

std::vector<std::string> split(const std::string& text, char trenner) {
    std::vector<std::string> teile;
    split(text, trenner, teile);
    return teile;
}

// Undoes split with the same separator, empty pieces included; an empty list gives "".
std::string join(const std::vector<std::string>& teile, const std::string& trenner) {
    std::string ergebnis;
    for (std::size_t i = 0; i < teile.size(); ++i) {
        if (i != 0) {
            ergebnis += trenner;
        }
        ergebnis += teile[i];
    }
    return ergebnis;
}

std::string join(const std::vector<std::string>& teile, char trenner) { return join(teile, std::string(1, trenner)); }

std::string replaceAll(const std::string& text, const std::string& suche, const std::string& ersatz) {
    // find would report an empty search text at every position without moving on, and the loop
    // would not end.
    if (suche.empty()) {
        return text;
    }
    std::string ergebnis;
    ergebnis.reserve(text.size());
    std::size_t anfang = 0;
    for (;;) {
        const std::size_t pos = text.find(suche, anfang);
        if (pos == std::string::npos) {
            ergebnis.append(text, anfang, std::string::npos);
            return ergebnis;
        }
        ergebnis.append(text, anfang, pos - anfang);
        ergebnis += ersatz;
        // Continues behind the whole occurrence: "aaa" with "aa" replaced by "b" gives "ba".
        anfang = pos + suche.size();
    }
}

std::string replaceChars(const std::string& text, const std::string& zeichen, const std::string& ersatz) {
    std::string ergebnis;
    ergebnis.reserve(text.size());
    for (char c : text) {
        if (zeichen.find(c) != std::string::npos) {
            ergebnis += ersatz;
        } else {
            ergebnis += c;
        }
    }
    return ergebnis;
}

std::string replaceChar(const std::string& text, char zeichen, char ersatz) {
    std::string ergebnis(text);
    std::replace(ergebnis.begin(), ergebnis.end(), zeichen, ersatz);
    return ergebnis;
}

std::string stripFirstAndLast(const std::string& text) {
    if (text.size() < 2) {
        return std::string();
    }
    return text.substr(1, text.size() - 2);
}

std::string toLower(const std::string& text) {
    std::string ergebnis(text);
    for (char& c : ergebnis) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return ergebnis;
}

int vergleicheOhneGrossKlein(const std::string& a, const std::string& b) {
    // Upper-casing decides the order against the characters between 'Z' and 'a': "a_" comes after
    // "ab", because '_' (95) is above 'B' (66).
    auto gross = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 'a' && u <= 'z' ? static_cast<unsigned char>(u - 'a' + 'A') : u;
    };
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = gross(a[i]);
        const unsigned char y = gross(b[i]);
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    if (a.size() == b.size()) {
        return 0;
    }
    return a.size() < b.size() ? -1 : 1;
}

// Text without a leading number gives 0, "12.05" gives 12, and values out of range are clamped to
// the limits of long.
long toLong(const std::string& text) { return std::strtol(text.c_str(), nullptr, 10); }

}  // namespace kalvorrules_48_0
