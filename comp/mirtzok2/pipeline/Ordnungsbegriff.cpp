#include "comp/mirtzok2/pipeline/Ordnungsbegriff.h"

#include "util/StringUtils.h"
#include "util/utf8str/Utf8Str.h"

#include <cstring>

namespace mirt::zok2 {

namespace {

// Ends with the empty text.
const char* const kNamensWoerter[] = {
#define MIRT_NAMENSWORT(text) text,
#include "comp/mirtzok2/pipeline/NormalizeNameWoerter.def"
    ""};

bool istKonsonant(char c) { return c >= 'A' && c <= 'Z' && std::strchr("AEIOU", c) == nullptr; }
bool istVokal(char c) { return c != '\0' && std::strchr("AEIOU", c) != nullptr; }

}  // namespace

std::string normalizeName(std::string text, std::size_t laenge) {
    text = util::utf8str::toUpper(text);
    for (const char* const* wort = kNamensWoerter; **wort != '\0'; ++wort) text = util::replaceAll(text, *wort, " ");
    for (char32_t weg : {U' ', U'-', U'.'}) text = util::utf8str::removeAll(text, weg);
    text = util::replaceAll(text, "SCH", "Y");

    std::string code;
    for (char c : text)
        if (istKonsonant(c)) code += c;
    if (code.size() < laenge)
        for (auto it = text.rbegin(); it != text.rend(); ++it)
            if (istVokal(*it)) code += *it;
    if (code.size() < laenge) code.append(laenge - code.size(), 'X');
    code.resize(laenge);
    return code;
}

}  // namespace mirt::zok2
