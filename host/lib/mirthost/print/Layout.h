#pragma once

#include <functional>
#include <string>
#include <vector>

#include "mirthost/print/Pdf.h"

namespace mirthost {
namespace print {

// One piece of a row of the running data: a text column with its lines, or
// a rectangle; placed from the row's top left corner, in millimetres.
struct Zeilenteil {
    double x = 0, y = 0, breite = 0, hoehe = 0;
    TextStil stil;
    bool rechteck = false;
    bool rahmen = false;  // a text column drawn with a frame
    std::string ausrichtung;
    std::vector<std::string> zeilen;

    double zeilenhoehe() const { return zeilenhoeheFuer(stil); }
    static double zeilenhoeheFuer(const TextStil& s) { return s.fontgroesse * 1.2 * 25.4 / 72.0; }
};

// The pages of the running data: the margins, the cursor of the flow and
// where its rows go. A row that does not fit below the cursor begins a new
// page; a row higher than a whole page is split between its lines onto as
// many pages as it needs. Nothing of the flow lies below the bottom margin.
class Seitenfluss {
public:
    // Draws one line of a text column with its top left corner at (x, y).
    using Textzeile = std::function<void(const Zeilenteil&, const std::string& zeile, double x, double y)>;

    explicit Seitenfluss(PdfDocument& pdf) : pdf_(pdf) {}

    void setRaender(double oben, double unten, double links, double rechts);
    double randOben() const { return randOben_; }
    double randUnten() const { return randUnten_; }
    double randLinks() const { return randLinks_; }
    double randRechts() const { return randRechts_; }
    // The width between the left and the right margin.
    double spalte() const { return PdfDocument::kBreite - randLinks_ - randRechts_; }

    // Runs on each page the flow continues on, once the page is open: not on
    // the first page, nor on one a row opens with "neueSeite".
    void setFortsetzung(std::function<void()> f) { fortsetzung_ = std::move(f); }

    // A page of its own; the flow starts at the top margin.
    void neueSeite();
    // The flow goes on on a new page (with the continuation).
    void umbrechen();
    // The current page holds running data.
    bool hatFluss() const { return !fluss_.empty() && fluss_.back(); }
    // Page `seite` (from 0) holds no running data.
    bool leer(int seite) const;
    // A height fits below the cursor on the current page.
    bool passt(double hoehe) const { return cursor_ + hoehe <= unten() + kToleranz; }

    // Places a row of parts whose whole height is `hoehe`: space before it
    // (none at the top of a page), the parts, space after it. `neueSeite`
    // begins a new page unless the current one is still empty.
    void zeile(const std::vector<Zeilenteil>& teile, double hoehe, double davor, double danach, bool neueSeite,
               const Textzeile& text);

private:
    static constexpr double kToleranz = 1e-6;
    double unten() const { return PdfDocument::kHoehe - randUnten_; }
    // Draws what of the row lies in [versatz, versatz + raum) with the row's
    // top at `oben - versatz`; answers the offset where the next page must
    // begin, or a negative value when the row is done.
    double zeichneAbschnitt(const std::vector<Zeilenteil>& teile, double oben, double versatz, bool erzwingen,
                            const Textzeile& text);

    PdfDocument& pdf_;
    double randOben_ = 20, randUnten_ = 20, randLinks_ = 20, randRechts_ = 15;
    double cursor_ = 20;
    std::vector<bool> fluss_;
    std::function<void()> fortsetzung_;
};

}  // namespace print
}  // namespace mirthost
