#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "mirtapi/print2/PrintEngine.h"
#include "mirthost/print/Layout.h"
#include "mirthost/print/Pdf.h"
#include "mirthost/print/Template.h"

namespace mirthost {
namespace print {

// A failure of the engine itself; ends createPdf with its code.
struct EngineFailure {
    int code;
    std::string reason;
};

// A line to the host logger, when there is one.
void hostLog(int level, const std::string& text);

// Numbers in attribute values: a decimal (leading blanks allowed), or the
// fallback; a whole integer, or false.
double number(const std::string& text, double fallback);
bool integer(const std::string& text, long long& out);

// Page ranges of "druckbereich": "1", "1-", "2-", "1-1", "-3", "leere", comma separated.
bool inRange(const std::string& range, int page, bool pageEmpty);

// The layouts of a template and what they draw: lines of the running data
// through the page flow, the page frame of the outputs at the end, texts
// with the variables of the current context and the page counters, which
// are filled in once the page count is known.
class Zeichner {
public:
    Zeichner(PdfDocument& pdf, Seitenfluss& fluss, mirt::print2::FormatState& state,
             mirt::print2::ObjectFactory& factory);

    // The template's layouts by id and its registered element names.
    void setVorlagen(const std::map<std::string, const Element*>& layouts, const std::set<std::string>& registriert) {
        layouts_ = &layouts;
        registered_ = &registriert;
    }

    // Draws the layout of that id in the current context.
    void zeichne(const std::string& ref);

    // Space before the next row of the flow, on top of its own.
    double platzDavor() const { return extraSpace_; }
    void setPlatzDavor(double platz) { extraSpace_ = platz; }

    // Appended to the first text the flow draws from now on (once).
    void haengeAn(std::string anhang) { anhang_ = std::move(anhang); }

    // "${name}" takes the variable's value, "\${" stands for a literal "${";
    // the page counters stay for the end.
    std::string expand(const std::string& text) const;

    // The outputs drawn on every page of their range, then the page counters.
    void seitenrahmen(const std::vector<const Element*>& ausgaben);
    // Where the page frame's rows anchored at their foot (verankerung
    // "unten": ypos is where their last line ends, more lines grow upwards)
    // begin at the highest, in millimetres from the page's top; the page's
    // height when there is none. The outputs are laid out with their
    // conditions and variables as they stand, for every page alike, and
    // nothing is drawn.
    double fussOben(const std::vector<const Element*>& ausgaben);

private:
    void zeichneElement(const Element& e);
    void zeichneVorlage(const Element& v);
    bool condition(const Element& b);
    void zeile(const Element& zeile, const std::vector<const Element*>& teile);
    // One output of the page frame in a context with its variables.
    void zeichneAusgabe(const Element& ausgabe);
    void freierText(const Element& e);
    std::string resolve(const std::string& inhalt) const;
    std::string variable(const std::string& name) const;
    TextStil stil(const Element& e) const;
    void text(double x, double y, double breite, const std::string& ausrichtung, const TextStil& stil,
              const std::string& text, double winkel);
    // The start of a text that fits `breite` with an ellipsis after it.
    std::string gekuerzt(const std::string& inhalt, double breite, const TextStil& stil) const;

    // A text with page counters, drawn when the page total is known.
    struct LateText {
        int seite;
        double x, y, breite;
        std::string ausrichtung;
        TextStil stil;
        std::string text;
        double winkel;
    };

    PdfDocument& pdf_;
    Seitenfluss& fluss_;
    mirt::print2::FormatState& state_;
    mirt::print2::ObjectFactory& factory_;
    const std::map<std::string, const Element*>* layouts_ = nullptr;
    const std::set<std::string>* registered_ = nullptr;
    // Laying out the page frame for fussOben: nothing is drawn.
    bool fussMessen_ = false;
    double fussOben_ = 0;
    // The page frame: rows placed from the page's top, in its page range.
    bool absolute_ = false;
    double extraSpace_ = 0;
    std::string anhang_;
    std::vector<LateText> late_;
};

}  // namespace print
}  // namespace mirthost
