// Build tool: writes the form's print template and embeds it compressed.
//
//   mirt_druckvorlage_build FRAME.xml OUTXML OUTCPP
//
// The template is the hand-written frame with its marker line replaced by
// the running data of the seven form parts, generated from the form's
// tables: per form part a vordruck, per section a block (a
// wiederholungsblock for a repeated one), each with its heading, then the
// section's fields in table order and after them its sub-sections. The
// headings and the field labels come from Beschriftungen.def, which must
// hold a row for every printed field and a heading for every section.
// Header fields and pseudo-fields are not printed. The template is written
// to OUTXML and, compressed with zlib, to OUTCPP with both sizes.
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "kalvorrules/meta/MetaRecords.h"
#include "ubar_q35/tools/Einbetten.h"
#include "validator/meta/Q35Tabellen.h"

namespace {

using namespace kalvorrules_48_0;
using mirt::ubar_q35::tools::compress;
using mirt::ubar_q35::tools::readFile;
using mirt::ubar_q35::tools::writeByteArray;
using mirt::ubar_q35::tools::writeFile;
using mirt_q35_2022::kQ35Container;
using mirt_q35_2022::kQ35FeldTabellen;

constexpr const char* kMarker = "<!-- @VORDRUCKE@ -->";

// Type codes of the field records that the formatters need told.
constexpr std::uint32_t kTypJaNein = 5;
constexpr std::uint32_t kTypEnumGeschlossen = 7;
constexpr std::uint32_t kTypEnumOffen = 8;
constexpr std::uint32_t kTypEnumTabelle = 9;

// The form parts in print order, with the title of their first page.
struct Vordruck {
    const char* name;
    const char* titel;
};
constexpr Vordruck kVordrucke[] = {
    {"UBAR", "Gewinnermittlung UBAR 2022"},
    {"AVUBAR", "Anlage AVUBAR 2022"},
    {"SZ", "Anlage SZ 2022"},
    {"SE", "Anlage SE 2022"},
    {"AVSE", "Anlage AVSE 2022"},
    {"ER", "Anlage ER 2022"},
    {"LuF", "Anlage LuF 2022"},
};

// Headings of the per-participant parts; the block variable attendant puts
// the participant's number in.
const std::map<std::string, std::string> kBeteiligtenUeberschriften = {
    {"/SE", "Anlage SE (Beteiligter Nummer $Beteiligter.Wert$)"},
    {"/AVSE", "Anlage AVSE 2022 (Beteiligter Nummer $Beteiligter.Wert$)"},
    {"/ER", "Anlage ER 2022 (Beteiligter Nummer $Beteiligter.Wert$)"},
};

// One row of the text table: a heading key or a field path, and its text.
struct Textzeile {
    const char* schluessel;
    const char* text;
};

constexpr Textzeile kBereichZeilen[] = {
#define MIRT_BEREICH(teil, text) {teil, text},
#define MIRT_FELDTEXT(pfad, text)
#define MIRT_FELDTEXT_ABGELEITET(pfad, text)
#include "ubar_q35/druckvorlage/Beschriftungen.def"
#undef MIRT_BEREICH
#undef MIRT_FELDTEXT
#undef MIRT_FELDTEXT_ABGELEITET
};

constexpr Textzeile kFeldZeilen[] = {
#define MIRT_BEREICH(teil, text)
#define MIRT_FELDTEXT(pfad, text) {pfad, text},
#define MIRT_FELDTEXT_ABGELEITET(pfad, text) {pfad, text},
#include "ubar_q35/druckvorlage/Beschriftungen.def"
#undef MIRT_BEREICH
#undef MIRT_FELDTEXT
#undef MIRT_FELDTEXT_ABGELEITET
};

template <std::size_t N>
std::map<std::string, std::string> tabelle(const Textzeile (&zeilen)[N], const char* was) {
    std::map<std::string, std::string> out;
    for (const Textzeile& z : zeilen) {
        if (*z.text == '\0') throw std::runtime_error(std::string("empty ") + was + ": " + z.schluessel);
        if (!out.emplace(z.schluessel, z.text).second)
            throw std::runtime_error(std::string("two rows for the ") + was + " of " + z.schluessel);
    }
    return out;
}

// Text and attribute values from the form's tables.
std::string escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string parentOf(const std::string& pfad) { return pfad.substr(0, pfad.rfind('/')); }

std::size_t depthOf(const std::string& pfad) {
    std::size_t n = 0;
    for (char c : pfad) n += c == '/';
    return n;
}

// The printed fields of one section, in table order.
struct Bereich {
    const MetaContainerRecord* record = nullptr;
    std::vector<const MetaFeldRecord*> felder;
    std::vector<std::string> kinder;
};

class Generator {
public:
    Generator() : bereichTexte_(tabelle(kBereichZeilen, "heading")), feldtexte_(tabelle(kFeldZeilen, "label")) {
        for (const MetaContainerRecord* c = kQ35Container; c->path != nullptr; ++c) {
            bereiche_[c->path].record = c;
            const std::string eltern = parentOf(c->path);
            if (!eltern.empty()) bereiche_.at(eltern).kinder.push_back(c->path);
        }
        for (const MetaFeldRecord* const* t = kQ35FeldTabellen; *t != nullptr; ++t) {
            for (const MetaFeldRecord* f = *t; f->pfadName != nullptr; ++f) {
                const std::string pfad = f->pfadName;
                if (pfad.find("/_") != std::string::npos) continue;  // pseudo-fields
                pfade_.insert(pfad);
                auto b = bereiche_.find(parentOf(pfad));
                if (b == bereiche_.end()) throw std::runtime_error("field outside every section: " + pfad);
                b->second.felder.push_back(f);
            }
        }
        for (const auto& [pfad, text] : feldtexte_)
            if (pfade_.count(pfad) == 0) throw std::runtime_error("labelled field not in the form: " + pfad);
    }

    std::string laufdaten() {
        for (const Vordruck& v : kVordrucke) {
            const std::string wurzel = std::string("/") + v.name;
            if (bereiche_.count(wurzel) == 0) throw std::runtime_error("form part missing: " + wurzel);
            out_ << "    <vordruck name=\"" << v.name << "\" vorlageRef=\"neuerVordruck\">\n"
                 << "      <textvariable varname=\"vordruck.titel\">" << escape(v.titel) << "</textvariable>\n";
            bereich(wurzel, 3);
            out_ << "    </vordruck>\n";
        }
        for (const auto& [teil, text] : bereichTexte_)
            if (benutzt_.count(teil) == 0) throw std::runtime_error("heading of no section: " + teil);
        return out_.str();
    }

private:
    void bereich(const std::string& pfad, int einzug) {
        const Bereich& b = bereiche_.at(pfad);
        const std::size_t tiefe = depthOf(pfad);
        const std::string in(static_cast<std::size_t>(einzug) * 2, ' ');
        const bool wiederholt = b.record->maxIndex > 1;
        const std::string element = wiederholt ? "wiederholungsblock" : "block";
        out_ << in << '<' << element;
        if (wiederholt) out_ << " kontext=\"" << escape(pfad) << "\" max=\"" << b.record->maxIndex << '"';
        out_ << " name=\"" << escape(pfad) << "\" uid=\"" << (wiederholt ? 'w' : 'b') << ++uid_
             << "\" vorlageRef=\"blockEbene_" << tiefe << "\">\n";

        auto beteiligte = kBeteiligtenUeberschriften.find(pfad);
        if (beteiligte != kBeteiligtenUeberschriften.end()) {
            heading(in, "ueberschrift_beteiligter", beteiligte->second, true);
        } else if (tiefe > 1) {
            const std::string ref = wiederholt ? "ueberschrift_wiederholung"
                                               : "ueberschrift_" + std::to_string(std::min<std::size_t>(tiefe - 1, 4));
            heading(in, ref, headingOf(pfad), false);
        }
        for (const MetaFeldRecord* f : b.felder) feld(in, *f);
        for (const std::string& kind : b.kinder) bereich(kind, einzug + 1);
        out_ << in << "</" << element << ">\n";
    }

    // The heading of a section: the row whose key is the longest tail of its
    // path ("Einz", "Grundstueck/Andere").
    std::string headingOf(const std::string& pfad) {
        for (std::size_t ab = pfad.find('/', 1); ab != std::string::npos; ab = pfad.find('/', ab + 1)) {
            auto it = bereichTexte_.find(pfad.substr(ab + 1));
            if (it != bereichTexte_.end()) {
                benutzt_.insert(it->first);
                return it->second;
            }
        }
        throw std::runtime_error("section without a heading: " + pfad);
    }

    void heading(const std::string& in, const std::string& ref, const std::string& text, bool ersetzen) {
        out_ << in << "  <statischerinhalt vorlageRef=\"" << ref << '"' << (ersetzen ? " ersetzen=\"true\"" : "") << ">"
             << "<textvariable varname=\"block.text\">" << escape(text) << "</textvariable></statischerinhalt>\n";
    }

    void feld(const std::string& in, const MetaFeldRecord& f) {
        const std::string zeile = f.vordruckZeilennummer != nullptr ? f.vordruckZeilennummer : "";
        auto label = feldtexte_.find(f.pfadName);
        if (label == feldtexte_.end())
            throw std::runtime_error(std::string("printed field without a label: ") + f.pfadName);
        std::string text = label->second;
        if (!zeile.empty() && zeile != "0") text = "Zeile " + zeile + ": " + text;
        out_ << in << "  <feld id=\"" << escape(f.pfadName) << "\" vorlageRef=\"feld\" zeilennummer=\"" << escape(zeile)
             << '"';
        if (f.typCode == kTypJaNein) out_ << " jaWert=\"1\"";
        // An index field (the participant's number) is a key, printed as such.
        if (f.indexField) out_ << " alsSchluessel=\"ja\"";
        if (f.typCode == kTypEnumGeschlossen || f.typCode == kTypEnumOffen || f.typCode == kTypEnumTabelle)
            out_ << " oberflaechenwertDrucken=\"ja\"";
        out_ << "><textvariable varname=\"feldtext\">" << escape(text) << "</textvariable></feld>\n";
    }

    const std::map<std::string, std::string> bereichTexte_;
    const std::map<std::string, std::string> feldtexte_;
    std::map<std::string, Bereich> bereiche_;
    std::set<std::string> pfade_;
    std::set<std::string> benutzt_;
    std::ostringstream out_;
    int uid_ = 0;
};

}  // namespace

int main(int argc, char** argv) try {
    if (argc != 4) throw std::runtime_error("usage: mirt_druckvorlage_build FRAME.xml OUTXML OUTCPP");
    std::string vorlage = readFile(argv[1]);
    const std::size_t marke = vorlage.find(kMarker);
    if (marke == std::string::npos || vorlage.find(kMarker, marke + 1) != std::string::npos)
        throw std::runtime_error("the frame needs the marker " + std::string(kMarker) + " exactly once");
    const std::size_t zeilenende = vorlage.find('\n', marke);
    vorlage.replace(marke, zeilenende == std::string::npos ? std::string::npos : zeilenende + 1 - marke,
                    Generator().laufdaten());
    writeFile(argv[2], vorlage);

    const std::string gepackt = compress(vorlage);
    std::ostringstream cpp;
    cpp << "// The form's print template, zlib-compressed. Generated by mirt_druckvorlage_build; do not edit.\n"
        << "#include \"ubar_q35/Druckvorlage.h\"\n\n"
        << "namespace mirt::ubar_q35 {\n\n"
        << "const unsigned char kDruckvorlage[] = ";
    writeByteArray(cpp, gepackt);
    cpp << ";\nconst std::size_t kDruckvorlageGepackt = " << gepackt.size() << "u;\n"
        << "const std::size_t kDruckvorlageEntpackt = " << vorlage.size() << "u;\n\n"
        << "}  // namespace mirt::ubar_q35\n";
    writeFile(argv[3], cpp.str());
    return 0;
} catch (const std::exception& e) {
    std::cerr << "mirt_druckvorlage_build: " << e.what() << '\n';
    return 1;
}
