#include "kalvorrules/runtime/IterationsBereich.h"

#include "kalvorrules/runtime/IndexKonstanten.h"

#include <algorithm>
#include <stdexcept>

namespace kalvorrules_48_0 {

using iteration_detail::bit;

IterationsBereich::IterationsBereich(IndexVektor untergrenze, IndexVektor obergrenze)
    : Untergrenze(std::move(untergrenze)), Obergrenze(std::move(obergrenze)) {
    pruefeLaengen();
    bestimmeMarker();
}

IterationsBereich::IterationsBereich(IndexVektor untergrenze, IndexVektor obergrenze, Wiederholungstabelle* tabelle,
                                     int platzhalterEbene)
    : Untergrenze(std::move(untergrenze)),
      Obergrenze(std::move(obergrenze)),
      PlatzhalterEbene(platzhalterEbene),
      Tabelle(tabelle) {
    pruefeLaengen();
    bestimmeMarker();
}

IterationsBereich::IterationsBereich(IndexVektor untergrenze, IndexVektor obergrenze, std::vector<std::string> namen,
                                     const ISchluesselQuelle* laufzeitdaten)
    : Untergrenze(std::move(untergrenze)),
      Obergrenze(std::move(obergrenze)),
      Namen(std::move(namen)),
      Laufzeitdaten(laufzeitdaten) {
    pruefeLaengen();
    bestimmeMarker();
}

void IterationsBereich::pruefeLaengen() const {
    if (Untergrenze.size() != Obergrenze.size()) {
        throw std::invalid_argument("lower and upper bounds differ in length");
    }
}

void IterationsBereich::bestimmeMarker() noexcept {
    const auto it = std::find(Untergrenze.begin(), Untergrenze.end(), kAlleInstanzen);
    MarkerEbene = it == Untergrenze.end() ? -1 : static_cast<int>(it - Untergrenze.begin());
}

bool IterationsBereich::enthaelt(const std::vector<int>& einschraenkung) {
    for (std::size_t i = 0; i < einschraenkung.size() && i + 1 < Untergrenze.size(); ++i) {
        const int r = einschraenkung[i];
        if (r == 0) {
            continue;
        }
        if (r < Untergrenze[i + 1] || r > Obergrenze[i + 1]) {
            return false;
        }
        Untergrenze[i + 1] = r;
        Obergrenze[i + 1] = r;
    }
    bestimmeMarker();
    return true;
}

std::int64_t IterationsBereich::anzahlTupel() const noexcept {
    std::int64_t n = 1;
    for (std::size_t i = 0; i < Untergrenze.size(); ++i) {
        n *= static_cast<std::int64_t>(Obergrenze[i]) - Untergrenze[i] + 1;
    }
    return n;
}

bool IterationsBereich::istGross() const noexcept {
    std::int64_t n = 1;
    for (std::size_t i = 0; i < Untergrenze.size(); ++i) {
        const std::int64_t f = static_cast<std::int64_t>(Obergrenze[i]) - Untergrenze[i] + 1;
        if (f > 0) {
            n *= f;
            if (n > 100) {
                return true;
            }
        }
    }
    return false;
}

bool IterationsBereich::kappeObergrenze(std::size_t position, int anzahl) {
    if (position >= Untergrenze.size()) {
        throw std::out_of_range("invalid vector subscript");
    }
    if (Untergrenze[position] != Obergrenze[position] && anzahl < Obergrenze[position]) {
        Obergrenze[position] = std::max(anzahl, Untergrenze[position]);
        return true;
    }
    return false;
}

void IterationsBereich::setzeEbene(std::size_t position, int wert) {
    if (position >= Untergrenze.size()) {
        throw std::out_of_range("invalid vector subscript");
    }
    Untergrenze[position] = wert;
    Obergrenze[position] = wert;
    bestimmeMarker();
}

IterationsBereich::Iterator IterationsBereich::begin() const { return Iterator(this); }

IterationState IterationsBereich::firstState() const {
    Iterator it = begin();
    if (it.hasNext()) {
        return it.next();
    }
    IndexVektor tupel(Untergrenze);
    if (MarkerEbene >= 0) {
        tupel[static_cast<std::size_t>(MarkerEbene)] = 1;
    }
    return IterationState(std::move(tupel));
}

std::int64_t IterationsBereich::anzahlErzeugt() const {
    std::int64_t n = 0;
    for (Iterator it = begin(); it.hasNext(); it.weiter()) {
        ++n;
    }
    return n;
}

bool IterationsBereich::wirdErzeugt(const int* tupel, std::size_t n) const {
    if (n != Untergrenze.size()) {
        return false;
    }
    for (std::size_t k = 0; k < n; ++k) {
        if (tupel[k] < Untergrenze[k] || tupel[k] > Obergrenze[k]) {
            return false;
        }
    }
    if (Tabelle == nullptr) {
        return true;
    }
    const int ebene = pruefEbene();
    IndexVektor praefix;
    for (std::size_t k = 0; k < n; ++k) {
        praefix.push_back(static_cast<int>(k) == MarkerEbene ? kWiederholungsJoker : tupel[k]);
        if (static_cast<int>(k) == MarkerEbene || tupel[k] == Untergrenze[k]) {
            continue;
        }
        if (!(ebene >= 0 ? Tabelle->hasRepetition(praefix, ebene) : Tabelle->contains(praefix))) {
            return false;
        }
    }
    return true;
}

// --- Iterator ----------------------------------------------------------------

IterationsBereich::Iterator::Iterator(const IterationsBereich* bereich)
    : Bereich(bereich), Tupel(bereich->Untergrenze), anzahlKnoten_(bereich->Untergrenze.size() + 1) {
    if (anzahlKnoten_ > knotenFest_.size()) {
        knotenWeit_.resize(anzahlKnoten_);
    } else {
        std::fill_n(knotenFest_.data(), anzahlKnoten_, Knotenstand{});
    }
    for (std::size_t i = 0; i < Tupel.size(); ++i) {
        if (i < 64 && Tupel[i] == kWiederholungsJoker) {
            minus4Bits |= bit(i);
        }
        if (static_cast<int>(i) == bereich->MarkerEbene || bereich->Untergrenze[i] > bereich->Obergrenze[i]) {
            letzteUnsichere_ = static_cast<int>(i);
        }
    }
    const int pruefEbene = bereich->pruefEbene();
    if (pruefEbene >= 0 && pruefEbene + 1 < 64) {
        jokerFest_ |= bit(static_cast<std::size_t>(pruefEbene) + 1);
    }
    if (bereich->MarkerEbene >= 0 && bereich->MarkerEbene < 64) {
        jokerFest_ |= bit(static_cast<std::size_t>(bereich->MarkerEbene));
    }
    // Without a marker and with every lower bound at most its upper one, the
    // fresh start sets each position to its lower bound, unchecked, and
    // succeeds: the tuple is the lower bounds as copied.
    if (letzteUnsichere_ < 0) {
        hatNaechstes = true;
        return;
    }
    hatNaechstes = schalteWeiter(0, true);
}

IterationState IterationsBereich::Iterator::next() {
    if (!hatNaechstes) {
        throw std::runtime_error("NoSuchElement");
    }
    IterationState zustand(Tupel, Schluessel);
    weiter();
    return zustand;
}

bool IterationsBereich::Iterator::schalteWeiter(std::size_t ebene, bool frisch) {
    const std::size_t n = Tupel.size();
    if (ebene == n) {
        return true;
    }
    if (!frisch && ebene + 1 < n && schalteWeiter(ebene + 1, false)) {
        return true;
    }
    if (static_cast<int>(ebene) != Bereich->MarkerEbene) {
        const std::int64_t ober = Bereich->Obergrenze[ebene];
        std::int64_t kandidat = frisch ? Bereich->Untergrenze[ebene] : static_cast<std::int64_t>(Tupel[ebene]) + 1;
        // Only the lower bound of a fresh start goes unchecked.
        bool pruefen = !frisch;
        while (kandidat <= ober) {
            if (pruefen) {
                kandidat = naechsterVorhandener(ebene, kandidat);
                if (kandidat > ober) {
                    break;
                }
            }
            setze(ebene, static_cast<int>(kandidat));
            if (schalteWeiter(ebene + 1, true)) {
                return true;
            }
            pruefen = true;
            ++kandidat;
        }
        return false;
    }
    std::size_t start = 0;
    if (frisch) {
        bildeSchluesselListe();
        Schluessel.clear();
    } else if (!Schluessel.empty()) {
        if (SchluesselPos >= SchluesselListe.size() || SchluesselListe[SchluesselPos] != Schluessel) {
            const auto it = std::find(SchluesselListe.begin(), SchluesselListe.end(), Schluessel);
            if (it == SchluesselListe.end()) {
                throw std::runtime_error("Current value not in iteration interval?!?");
            }
            SchluesselPos = static_cast<std::size_t>(it - SchluesselListe.begin());
        }
        start = SchluesselPos + 1;
    }
    for (std::size_t i = start; i < SchluesselListe.size(); ++i) {
        Schluessel = SchluesselListe[i];
        SchluesselPos = i;
        verwirfKnotenAb(ebene + 1);
        if (schalteWeiter(ebene + 1, true)) {
            return true;
        }
    }
    return false;
}

void IterationsBereich::Iterator::bildeSchluesselListe() {
    if (!Bereich->FesterName.empty()) {
        SchluesselListe.assign(1, Bereich->FesterName);
    } else if (Bereich->Laufzeitdaten != nullptr) {
        SchluesselListe = Bereich->Laufzeitdaten->schluessel(Bereich->Namen, Tupel);
    } else {
        SchluesselListe.clear();
    }
    SchluesselPos = 0;
}

std::int64_t IterationsBereich::Iterator::naechsterVorhandenerProbierend(std::size_t ebene, std::int64_t kandidat) {
    Wiederholungstabelle* tabelle = Bereich->Tabelle;
    const int pruefEbene = Bereich->pruefEbene();
    const std::int64_t ober = Bereich->Obergrenze[ebene];
    IndexVektor praefix(Tupel.begin(), Tupel.begin() + static_cast<std::ptrdiff_t>(ebene) + 1);
    if (Bereich->MarkerEbene >= 0 && static_cast<std::size_t>(Bereich->MarkerEbene) < ebene) {
        praefix[static_cast<std::size_t>(Bereich->MarkerEbene)] = kWiederholungsJoker;
    }
    for (; kandidat <= ober; ++kandidat) {
        praefix[ebene] = static_cast<int>(kandidat);
        if (pruefEbene >= 0 ? tabelle->hasRepetition(praefix, pruefEbene) : tabelle->contains(praefix)) {
            return kandidat;
        }
    }
    return ober + 1;
}

IterationsBereich::Iterator::Knotenstand& IterationsBereich::Iterator::stellKnotenBereit(std::size_t ebene,
                                                                                         std::uint64_t maske,
                                                                                         std::uint64_t joker) {
    // Walked down from the deepest node still known for the same projection.
    const Wiederholungstabelle::Baum& baum = Bereich->Tabelle->baum(maske);
    auto merke = [&baum, maske](Knotenstand& z, std::uint32_t k) {
        const bool da = k != Wiederholungstabelle::kKeinKnoten;
        z = Knotenstand{true,
                        maske,
                        k,
                        da ? baum.kinderWerte(k) : nullptr,
                        da ? static_cast<std::uint32_t>(baum.anzahlKinder(k)) : 0u,
                        0u,
                        da && baum.istLueckenlos(k)};
    };
    Knotenstand* knoten = this->knoten();
    std::size_t d = ebene;
    while (d > 0 && !(knoten[d].gueltig && knoten[d].maske == maske)) {
        --d;
    }
    std::uint32_t k = d > 0 ? knoten[d].knoten : baum.wurzel();
    if (d == 0) {
        merke(knoten[0], k);
    }
    for (; d < ebene; ++d) {
        if (k != Wiederholungstabelle::kKeinKnoten) {
            k = baum.kind(k, (joker >> d) & 1u ? kWiederholungsJoker : Tupel[d]);
        }
        merke(knoten[d + 1], k);
    }
    return knoten[ebene];
}

}  // namespace kalvorrules_48_0
