#pragma once

#include <functional>
#include <memory>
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

// What a page the flow continues on opens with: the heading of the part
// that a row belongs to, as the walk of the template knows it.
struct Fortsetzungskopf {
    virtual ~Fortsetzungskopf() = default;
};

// The pages of the running data: the margins, the cursor of the flow and
// where its rows go. A row that does not fit below the cursor begins a new
// page; a row higher than a whole page is split between its lines onto as
// many pages as it needs. Nothing of the flow lies below the bottom margin.
// A row of rules right under another row of rules is left out.
//
// A row may keep the rows after it on its page ("zusammenMit" N: with the
// next N rows of its block that keep no row after them themselves, so that
// a heading stays with the first lines of its content and a row kept with
// the next stays with it). A row may keep the rest of its block's own rows
// as well ("blockZusammen" N: its rows up to the block's end or its first
// inner block, when at most N of them keep none; a list item or a short
// group stays whole with its label): once more rows come, or when they are
// higher than a page, it keeps only its "zusammenMit" rows and the chain is
// formed anew as if it had kept no more. Such a chain of rows is
// held until it is complete, then placed whole below the cursor when it
// fits, else whole at the top of the next page. A chain higher than a page
// begins with its head (its rows up to its first row that keeps none, which
// is split when the head is higher than a page) where the head fits, and
// its other rows are chained anew.
class Seitenfluss {
public:
    // Draws one line of a text column with its top left corner at (x, y).
    using Textzeile = std::function<void(const Zeilenteil&, const std::string& zeile, double x, double y)>;
    using Kopf = std::shared_ptr<const Fortsetzungskopf>;

    explicit Seitenfluss(PdfDocument& pdf) : pdf_(pdf) {}

    void setRaender(double oben, double unten, double links, double rechts);
    double randOben() const { return randOben_; }
    double randUnten() const { return randUnten_; }
    double randLinks() const { return randLinks_; }
    double randRechts() const { return randRechts_; }
    // The width between the left and the right margin.
    double spalte() const { return PdfDocument::kBreite - randLinks_ - randRechts_; }

    void setTextzeile(Textzeile text) { text_ = std::move(text); }
    // Runs on each page the flow continues on, once the page is open, with
    // the heading of the row that opens it or goes on on it (none: null):
    // not on the first page, nor on one a row opens with "neueSeite". The
    // rows it hands in are placed at once.
    void setFortsetzung(std::function<void(const Fortsetzungskopf*)> f) { fortsetzung_ = std::move(f); }

    // A page of its own; the flow starts at the top margin.
    void neueSeite();
    // The current page holds running data.
    bool hatFluss() const { return !fluss_.empty() && fluss_.back(); }
    // Page `seite` (from 0) holds no running data.
    bool leer(int seite) const;

    // What the rows handed in from now on belong to: their block, by a
    // number that grows as blocks open (so that a block's inner blocks have
    // higher ones), and the heading a page opens with that they begin or go
    // on on.
    void setBezug(unsigned bezug) { bezug_ = bezug; }
    void setKopf(Kopf kopf) { kopf_ = std::move(kopf); }
    // A row of parts whose whole height is `hoehe`: space before it (none at
    // the top of a page), the parts, space after it. `neueSeite` begins a
    // new page unless the current one is still empty; `zusammenMit` keeps
    // that many of the following rows of its block on its page,
    // `blockZusammen` (when not negative) the rest of its block's own rows
    // when at most that many of them keep none (`kGanzerBlock`: however
    // many).
    static constexpr int kGanzerBlock = 1 << 30;
    void zeile(std::vector<Zeilenteil> teile, double hoehe, double davor, double danach, bool neueSeite,
               int zusammenMit, int blockZusammen = -1);
    // The block `bezug` has ended, with the blocks inside it: its rows keep
    // no more rows with them.
    void beendeBezug(unsigned bezug);
    // Places every row still held.
    void abschliessen();

private:
    static constexpr double kToleranz = 1e-6;
    struct Reihe {
        std::vector<Zeilenteil> teile;
        double hoehe = 0, davor = 0, danach = 0;
        bool neueSeite = false;
        Kopf kopf;
    };
    // A row with what it keeps, or the end of a block (`ende`, its number in
    // `bezug`), as the chain met them.
    struct Eintrag {
        Reihe reihe;
        int zusammenMit = 0;
        int blockZusammen = -1;
        unsigned bezug = 0;
        bool ende = false;
        bool haelt() const { return zusammenMit > 0 || blockZusammen >= 0; }
    };
    // Rows still owed to the chain by the row `eintrag` of the chain, of
    // block `bezug`: so many rows, or with `blockZusammen` all up to the
    // block's end (`zeilen` counts them).
    struct Bindung {
        unsigned bezug;
        int rest;
        int blockZusammen;
        int zeilen;
        std::size_t eintrag;
    };

    double unten() const { return PdfDocument::kHoehe - randUnten_; }
    double seitenhoehe() const { return unten() - randOben_; }
    bool passt(double hoehe) const { return cursor_ + hoehe <= unten() + kToleranz; }
    // The flow goes on on a new page, which opens with that heading.
    void umbrechen(const Kopf& kopf);
    // Takes a row or a block's end into the chain, and places the chain once
    // it is complete.
    void verkette(Eintrag e);
    // The chain taken in again from its first row, the rows marked to keep
    // only their "zusammenMit" rows.
    void verketteNeu(std::vector<Eintrag> kette);
    void platziereKette();
    // Places a row: moved whole to the next page when it does not fit here
    // but on a page, unless `teilen`; otherwise split.
    void platziere(const Reihe& r, bool teilen = false);
    // Draws what of the row lies in [versatz, versatz + raum) with the row's
    // top at `oben - versatz`; answers the offset where the next page must
    // begin, or a negative value when the row is done.
    double zeichneAbschnitt(const std::vector<Zeilenteil>& teile, double oben, double versatz, bool erzwingen);

    PdfDocument& pdf_;
    Textzeile text_;
    double randOben_ = 20, randUnten_ = 20, randLinks_ = 20, randRechts_ = 15;
    double cursor_ = 20;
    std::vector<bool> fluss_;
    std::function<void(const Fortsetzungskopf*)> fortsetzung_;
    unsigned bezug_ = 0;
    Kopf kopf_;
    std::vector<Eintrag> kette_;
    std::vector<Bindung> bindungen_;
    int platzierend_ = 0;
    // The last row placed on the page is a row of rules only.
    bool linieZuletzt_ = false;
};

}  // namespace print
}  // namespace mirthost
