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
    linieZuletzt_ = false;
}

void Seitenfluss::umbrechen(const Kopf& kopf) {
    neueSeite();
    if (fortsetzung_) fortsetzung_(kopf.get());
}

bool Seitenfluss::leer(int seite) const {
    return seite < 0 || static_cast<std::size_t>(seite) >= fluss_.size() || !fluss_[static_cast<std::size_t>(seite)];
}

void Seitenfluss::zeile(std::vector<Zeilenteil> teile, double hoehe, double davor, double danach, bool neueSeiteVorher,
                        int zusammenMit, int blockZusammen) {
    Eintrag e;
    e.reihe = Reihe{std::move(teile), hoehe, davor, danach, neueSeiteVorher, kopf_};
    // The rows of a continuation go straight onto the page they open.
    if (platzierend_ > 0) {
        platziere(e.reihe);
        return;
    }
    e.zusammenMit = zusammenMit;
    e.blockZusammen = blockZusammen;
    e.bezug = bezug_;
    verkette(std::move(e));
}

void Seitenfluss::beendeBezug(unsigned bezug) {
    Eintrag e;
    e.bezug = bezug;
    e.ende = true;
    verkette(std::move(e));
}

void Seitenfluss::abschliessen() {
    bindungen_.clear();
    if (!kette_.empty()) platziereKette();
}

void Seitenfluss::verkette(Eintrag e) {
    auto streiche = [&](auto&& weg) {
        bindungen_.erase(std::remove_if(bindungen_.begin(), bindungen_.end(), weg), bindungen_.end());
    };
    if (e.ende) {
        streiche([&](const Bindung& b) { return b.bezug >= e.bezug; });
        if (kette_.empty()) return;
        kette_.push_back(std::move(e));
    } else {
        // A row that opens a page of its own ends the chain before it.
        if (e.reihe.neueSeite) abschliessen();
        // A block's own rows end where a block inside it begins, which its
        // own heading keeps with it: a row that keeps its block keeps no
        // more, and the chain may be complete before that row.
        for (Bindung& b : bindungen_)
            if (b.blockZusammen >= 0 && e.bezug > b.bezug) b.blockZusammen = -1;
        streiche([](const Bindung& b) { return b.rest <= 0 && b.blockZusammen < 0; });
        if (bindungen_.empty() && !kette_.empty()) platziereKette();
        if (kette_.empty() && !e.haelt()) {
            platziere(e.reihe);
            return;
        }
        if (e.haelt()) {
            bindungen_.push_back({e.bezug, e.zusammenMit, e.blockZusammen, 0, kette_.size()});
        } else {
            // A block with more rows than its row keeps whole: that row keeps
            // only its first rows, and the chain is formed anew.
            bool zuViele = false;
            for (Bindung& b : bindungen_) {
                --b.rest;
                if (b.blockZusammen >= 0 && ++b.zeilen > b.blockZusammen) {
                    kette_[b.eintrag].blockZusammen = -1;
                    zuViele = true;
                }
            }
            if (zuViele) {
                kette_.push_back(std::move(e));
                std::vector<Eintrag> kette;
                kette.swap(kette_);
                verketteNeu(std::move(kette));
                return;
            }
            streiche([](const Bindung& b) { return b.rest <= 0 && b.blockZusammen < 0; });
        }
        kette_.push_back(std::move(e));
    }
    if (bindungen_.empty()) platziereKette();
}

void Seitenfluss::verketteNeu(std::vector<Eintrag> kette) {
    bindungen_.clear();
    for (Eintrag& e : kette) verkette(std::move(e));
}

void Seitenfluss::platziereKette() {
    std::vector<Eintrag> kette;
    kette.swap(kette_);
    bindungen_.clear();
    std::vector<const Eintrag*> reihen;
    for (const Eintrag& e : kette)
        if (!e.ende) reihen.push_back(&e);
    if (reihen.empty()) return;
    ++platzierend_;
    if (fluss_.empty()) neueSeite();
    if (reihen.front()->reihe.neueSeite && hatFluss()) neueSeite();
    // The height of the first `n` rows from the cursor, or from a page's top.
    auto hoehe = [&](std::size_t n, bool seitenanfang) {
        double h = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const Reihe& r = reihen[i]->reihe;
            if (i > 0 || !seitenanfang) h += r.davor;
            h += r.hoehe;
            if (i + 1 < n) h += r.danach;
        }
        return h;
    };
    const bool oben = !hatFluss();
    const bool hier = passt(hoehe(reihen.size(), oben));
    if (hier || hoehe(reihen.size(), true) <= seitenhoehe() + kToleranz) {
        if (!hier && hatFluss()) umbrechen(reihen.front()->reihe.kopf);
        for (const Eintrag* e : reihen) platziere(e->reihe);
        --platzierend_;
        return;
    }
    --platzierend_;
    // Higher than a page: a block kept whole keeps only its first rows.
    if (std::any_of(kette.begin(), kette.end(), [](const Eintrag& e) { return e.blockZusammen >= 0; })) {
        for (Eintrag& e : kette) e.blockZusammen = -1;
        verketteNeu(std::move(kette));
        return;
    }
    ++platzierend_;
    // Higher than a page: the head goes where it fits, its last row split
    // when the head is higher than a page; the rest is chained anew.
    std::size_t k = 0;
    while (k + 1 < reihen.size() && reihen[k]->zusammenMit > 0) ++k;
    const bool teilen = hoehe(k + 1, true) > seitenhoehe() + kToleranz;
    double noetig = hoehe(k + 1, oben);
    if (teilen) {
        // The head then needs the first line of its last row.
        const Reihe& r = reihen[k]->reihe;
        double ersteZeile = 0;
        for (const Zeilenteil& t : r.teile)
            if (!t.rechteck && !t.zeilen.empty()) ersteZeile = std::max(ersteZeile, t.y + t.zeilenhoehe());
        if (ersteZeile <= 0) ersteZeile = r.hoehe;
        noetig = hoehe(k, oben) + (k > 0 || !oben ? r.davor : 0) + ersteZeile;
    }
    if (hatFluss() && !passt(noetig)) umbrechen(reihen.front()->reihe.kopf);
    for (std::size_t i = 0; i <= k; ++i) platziere(reihen[i]->reihe, i == k);
    --platzierend_;
    const Eintrag* letzter = reihen[k];
    auto rest = std::find_if(kette.begin(), kette.end(), [&](const Eintrag& e) { return &e == letzter; });
    for (++rest; rest != kette.end(); ++rest) verkette(std::move(*rest));
}

void Seitenfluss::platziere(const Reihe& r, bool teilen) {
    if (fluss_.empty()) neueSeite();
    if (r.neueSeite && hatFluss()) neueSeite();
    // Two rules with nothing between them would print an empty band: a row
    // of rules only right under another is left out.
    const bool linie = std::all_of(r.teile.begin(), r.teile.end(), [](const Zeilenteil& t) { return t.rechteck; });
    if (linie && linieZuletzt_ && hatFluss()) return;
    ++platzierend_;
    // A row that fits on a page is moved whole onto the next one; a higher
    // one begins where it is and is split.
    double davor = r.davor;
    if (hatFluss() && !passt(davor + r.hoehe) && ((r.hoehe <= seitenhoehe() && !teilen) || !passt(davor)))
        umbrechen(r.kopf);
    if (!hatFluss()) davor = 0;
    double oben = cursor_ + davor;
    double versatz = 0;
    // On a page opened for it, the row draws at least its first pieces.
    for (bool erzwingen = !hatFluss();;) {
        fluss_.back() = true;
        const double weiter = zeichneAbschnitt(r.teile, oben, versatz, erzwingen);
        if (weiter < 0) break;
        umbrechen(r.kopf);
        erzwingen = true;
        oben = cursor_;
        versatz = weiter;
    }
    cursor_ = std::min(oben + std::max(r.hoehe - versatz, 0.0), unten()) + r.danach;
    linieZuletzt_ = linie;
    --platzierend_;
}

double Seitenfluss::zeichneAbschnitt(const std::vector<Zeilenteil>& teile, double oben, double versatz,
                                     bool erzwingen) {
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
                text_(t, t.zeilen[i], x, y);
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
