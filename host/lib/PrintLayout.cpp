#include "mirthost/print/Layout.h"

#include <algorithm>
#include <limits>

namespace mirthost {
namespace print {

void Seitenfluss::setRaender(double oben, double unten, double links, double rechts) {
    randOben_ = oben;
    randUnten_ = unten;
    randLinks_ = links;
    randRechts_ = rechts;
}

void Seitenfluss::neueSeite() {
    pdf_.addPage();
    fluss_.push_back(false);
    cursor_ = randOben_;
}

void Seitenfluss::umbrechen() {
    neueSeite();
    if (fortsetzung_) fortsetzung_();
}

bool Seitenfluss::leer(int seite) const {
    return seite < 0 || static_cast<std::size_t>(seite) >= fluss_.size() || !fluss_[static_cast<std::size_t>(seite)];
}

void Seitenfluss::zeile(const std::vector<Zeilenteil>& teile, double hoehe, double davor, double danach,
                        bool neueSeiteVorher, const Textzeile& text) {
    if (fluss_.empty()) neueSeite();
    if (neueSeiteVorher && hatFluss()) neueSeite();
    // A row that fits on a page is moved whole onto the next one; a higher
    // one begins where it is and is split.
    const double seitenhoehe = unten() - randOben_;
    if (hatFluss() && !passt(davor + hoehe) && (hoehe <= seitenhoehe || !passt(davor))) umbrechen();
    if (!hatFluss()) davor = 0;
    double oben = cursor_ + davor;
    double versatz = 0;
    // On a page opened for it, the row draws at least its first pieces.
    for (bool erzwingen = !hatFluss();;) {
        fluss_.back() = true;
        const double weiter = zeichneAbschnitt(teile, oben, versatz, erzwingen, text);
        if (weiter < 0) break;
        umbrechen();
        erzwingen = true;
        oben = cursor_;
        versatz = weiter;
    }
    cursor_ = std::min(oben + std::max(hoehe - versatz, 0.0), unten()) + danach;
}

double Seitenfluss::zeichneAbschnitt(const std::vector<Zeilenteil>& teile, double oben, double versatz, bool erzwingen,
                                     const Textzeile& text) {
    const double raum = unten() - oben;
    constexpr double kKeine = std::numeric_limits<double>::infinity();
    // Each piece of a part: a line of its text or the rectangle, by its top
    // and height within the row.
    auto stuecke = [](const Zeilenteil& t, auto&& f) {
        if (t.rechteck) {
            f(t.y, t.hoehe, std::size_t{0});
            return;
        }
        const double lh = t.zeilenhoehe();
        for (std::size_t i = 0; i < t.zeilen.size(); ++i) f(t.y + lh * static_cast<double>(i), lh, i);
    };
    // The page ends before the first piece, from the offset on, that does
    // not fit; pieces above it are drawn, once each.
    double ende = kKeine;
    double danach = kKeine;
    for (const Zeilenteil& t : teile)
        stuecke(t, [&](double top, double h, std::size_t) {
            if (top < versatz - kToleranz) return;
            if (top + h - versatz > raum + kToleranz) ende = std::min(ende, top);
            if (top > versatz + kToleranz) danach = std::min(danach, top);
        });
    // At the top of a page the first pieces are drawn even when they are
    // higher than the page: the flow never stands still.
    if (erzwingen && ende <= versatz + kToleranz) ende = danach;
    bool offen = false;
    for (const Zeilenteil& t : teile) {
        const double x = randLinks_ + t.x;
        stuecke(t, [&](double top, double h, std::size_t i) {
            if (top < versatz - kToleranz) return;
            if (top >= ende - kToleranz) {
                offen = true;
                return;
            }
            const double y = oben + top - versatz;
            if (t.rechteck)
                pdf_.rechteck(x, y, t.breite, std::min(h, unten() - y));
            else
                text(t, t.zeilen[i], x, y);
        });
        if (t.rahmen && !t.rechteck) {
            const double von = std::max(t.y, versatz);
            const double bis = std::min({t.y + t.hoehe, ende, versatz + raum});
            if (bis > von + kToleranz) pdf_.rechteck(x, oben + von - versatz, t.breite, bis - von);
            if (t.y + t.hoehe > bis + kToleranz && ende != kKeine) offen = true;
        }
    }
    return offen && ende != kKeine ? ende : -1;
}

}  // namespace print
}  // namespace mirthost
