// The catalogue text, written from the generated records of Fehlertexte.def.

#include "kalvorrules/meta/DefaultFehlerLookup.h"

#include <cstdio>
#include <string>

namespace kalvorrules_48_0 {

namespace {

enum class IdArt { Keine, RuntimeFormalError, FeldTypVordefiniert };
// Fehlt leaves the member out of the JSON object, Null writes it as null, and Text writes a quoted
// string.
enum class MitgliedArt { Fehlt, Null, Text };

// text is a null pointer unless art is Text, so art must be checked before text is read.
struct Mitglied {
    MitgliedArt art;
    const char* text;
};

// The records are initialised by position, so the member order here must match the order in
// FEHLER_DATENSATZ.
struct FehlerDatensatz {
    IdArt idArt;
    std::int32_t id;
    Mitglied fieldtype;
    Mitglied errorKey;
    Mitglied description;
    Mitglied errorText;
};

struct ParameterDatensatz {
    Mitglied name;
    Mitglied replacement;
};

// The id macros expand to two initialisers, so the single id argument of FEHLER_DATENSATZ fills
// both idArt and id.
#define RUNTIME_FORMAL_ERROR_ID(name) IdArt::RuntimeFormalError, IFormaleFehlerConstants::name
#define FELDTYP_ID(name) IdArt::FeldTypVordefiniert, IFeldtypVordefiniertFehlerIds::name
#define KEINE_ID IdArt::Keine, 0
#define TEXT(t) \
    Mitglied { MitgliedArt::Text, t }
#define JSON_NULL \
    Mitglied { MitgliedArt::Null, nullptr }
#define FEHLT \
    Mitglied { MitgliedArt::Fehlt, nullptr }

// The record file is included twice, each time with one of the two record macros expanding to
// nothing. This pass keeps the error records, the next one the parameters, so the file must remain
// includable more than once.
#define FEHLER_DATENSATZ(id, fieldtype, errorKey, description, errorText) \
    FehlerDatensatz{id, fieldtype, errorKey, description, errorText},
#define PARAMETER_DATENSATZ(name, replacement)
constexpr FehlerDatensatz kFehlerDatensaetze[] = {
#include "kalvorrules/meta/Fehlertexte.def"
};
#undef FEHLER_DATENSATZ
#undef PARAMETER_DATENSATZ

#define FEHLER_DATENSATZ(id, fieldtype, errorKey, description, errorText)
#define PARAMETER_DATENSATZ(name, replacement) ParameterDatensatz{name, replacement},
constexpr ParameterDatensatz kParameterDatensaetze[] = {
#include "kalvorrules/meta/Fehlertexte.def"
};
#undef FEHLER_DATENSATZ
#undef PARAMETER_DATENSATZ

#undef RUNTIME_FORMAL_ERROR_ID
#undef FELDTYP_ID
#undef KEINE_ID
#undef TEXT
#undef JSON_NULL
#undef FEHLT

// Appends the text as a quoted JSON string and expects a terminated, non-null pointer.
void schreibeJsonText(std::string& aus, const char* text) {
    aus += '"';
    for (const char* p = text; *p != '\0'; ++p) {
        // Without the unsigned type, bytes from 0x80 up could be negative, pass the
        // control-character test below and be escaped. As it is, the bytes of a UTF-8 umlaut are
        // copied unchanged.
        const unsigned char c = static_cast<unsigned char>(*p);
        switch (c) {
            case '"':
                aus += "\\\"";
                break;
            case '\\':
                aus += "\\\\";
                break;
            case '\b':
                aus += "\\b";
                break;
            case '\f':
                aus += "\\f";
                break;
            case '\n':
                aus += "\\n";
                break;
            case '\r':
                aus += "\\r";
                break;
            case '\t':
                aus += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char puffer[8];
                    std::snprintf(puffer, sizeof puffer, "\\u%04x", c);
                    aus += puffer;
                } else {
                    aus += static_cast<char>(c);
                }
        }
    }
    aus += '"';
}

// One member line; `erstes` tells whether a comma must end the line before.
void schreibeMitglied(std::string& aus, bool& erstes, const char* einzug, const char* name, const Mitglied& wert) {
    // Leaves erstes untouched, so the next member written still counts as the first and gets no
    // leading comma.
    if (wert.art == MitgliedArt::Fehlt) {
        return;
    }
    aus += erstes ? "\n" : ",\n";
    erstes = false;
    aus += einzug;
    aus += '"';
    aus += name;
    aus += "\": ";
    if (wert.art == MitgliedArt::Null) {
        aus += "null";
    } else {
        schreibeJsonText(aus, wert.text);
    }
}

// Shares erstes with schreibeMitglied, so the comma is right whether or not a record has an id.
// The number is written without quotes.
void schreibeId(std::string& aus, bool& erstes, const char* einzug, const FehlerDatensatz& satz) {
    if (satz.idArt == IdArt::Keine) {
        return;
    }
    aus += erstes ? "\n" : ",\n";
    erstes = false;
    aus += einzug;
    aus += satz.idArt == IdArt::RuntimeFormalError ? "\"runtimeFormalError\": " : "\"feldTypVordefiniertFehlerId\": ";
    aus += std::to_string(satz.id);
}

const char* const kSatzEinzug = "    ";
const char* const kMitgliedEinzug = "      ";

// The records of one array, each as an object of its members.
template <typename Satz, std::size_t N, typename Mitglieder>
void schreibeSaetze(std::string& aus, const Satz (&saetze)[N], Mitglieder schreibeMitglieder) {
    // Commas are tracked on two levels: ersterSatz separates the objects of the array, while
    // erstes starts anew for the members of each object.
    bool ersterSatz = true;
    for (const Satz& satz : saetze) {
        aus += ersterSatz ? "\n" : ",\n";
        ersterSatz = false;
        aus += kSatzEinzug;
        aus += '{';
        bool erstes = true;
        schreibeMitglieder(satz, erstes);
        aus += '\n';
        aus += kSatzEinzug;
        aus += '}';
    }
}

}  // namespace

std::string DefaultFehlerLookup::erzeugeFehlertexteJson() {
    std::string aus;
    // Only a size hint that saves reallocations; a longer text still grows the string.
    aus.reserve(64 * 1024);
    aus += "\n{\n  \"formalErrors\": [";
    // The member names must match those initFehlertexte reads: the two ids, errorKey and
    // errorText. It does not read fieldtype and description.
    schreibeSaetze(aus, kFehlerDatensaetze, [&aus](const FehlerDatensatz& satz, bool& erstes) {
        schreibeId(aus, erstes, kMitgliedEinzug, satz);
        schreibeMitglied(aus, erstes, kMitgliedEinzug, "fieldtype", satz.fieldtype);
        schreibeMitglied(aus, erstes, kMitgliedEinzug, "errorKey", satz.errorKey);
        schreibeMitglied(aus, erstes, kMitgliedEinzug, "description", satz.description);
        schreibeMitglied(aus, erstes, kMitgliedEinzug, "errorText", satz.errorText);
    });
    // The loader reads only "formalErrors", so the parameters have no effect on the lookup maps.
    aus += "\n  ],\n  \"parameters\": [";
    schreibeSaetze(aus, kParameterDatensaetze, [&aus](const ParameterDatensatz& satz, bool& erstes) {
        schreibeMitglied(aus, erstes, kMitgliedEinzug, "name", satz.name);
        schreibeMitglied(aus, erstes, kMitgliedEinzug, "replacement", satz.replacement);
    });
    aus += "\n  ]\n}\n";
    return aus;
}

}  // namespace kalvorrules_48_0
