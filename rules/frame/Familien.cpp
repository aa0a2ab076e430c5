#include "rules/frame/Familien.h"

#include "kalvorrules/runtime/RepetitionNotUniqueErrorCache.h"
#include "kalvorrules/runtime/RtInternalIdentifier.h"

#include <optional>

namespace mirt_q35_2022 {
namespace regelkit {
namespace familie {

namespace {

template <std::size_t NR, std::size_t NL>
Beschreibung beschreibung(const Kopf& kopf, const Bereich& bereich, const Ref (&refs)[NR], const Liste (&listen)[NL],
                          std::size_t anzahlRefs = NR, std::size_t anzahlListen = NL) {
    return Beschreibung{&kopf, bereich, refs, anzahlRefs, listen, anzahlListen};
}

// The references and lists a chain family filled, as many as it used.
Beschreibung beschreibung(const Kopf& kopf, const Bereich& bereich, const Kettenteile& teile) {
    return beschreibung(kopf, bereich, teile.refs, teile.listen, teile.anzahlRefs, teile.anzahlListen);
}

}  // namespace

void laufe(const Kopf& kopf, const Pflicht& regel, const Texte& texte, R_mirt_q35_2022* v,
           MainValidatorController* k, const std::vector<int>* e) {
    regelkit::laufe(beschreibung(kopf, regel.bereich, regel.refs, regel.listen), texte, v, k, e,
                    [](const Auswertung& a) { return a.isLeer(0); });
}

void laufe(const Kopf& kopf, const Rechtsformeintrag& regel, const Texte& texte, R_mirt_q35_2022* v,
           MainValidatorController* k, const std::vector<int>* e) {
    // refs: the legal form, its group, the further field; lists: [form], [further].
    regelkit::laufe(beschreibung(kopf, regel.bereich, regel.refs, regel.listen), texte, v, k, e,
                    [&regel](const Auswertung& a) {
                        return kette([&] { return a.alleHabenWert(0); },
                                     [&] {
                                         return regel.anzahlMenge == 1 ? a.inMenge(1, regel.menge[0])
                                                                       : a.inMenge(1, regel.menge[0], regel.menge[1]);
                                     },
                                     [&] { return a.alleHabenWert(1); });
                    });
}

namespace {

// A total against the sum of its parts, the chain of LIST_TRIPLE's summe and
// of TOTAL_RECONCILE: lists [T], [parts], [parts], reference 0 the total.
// The sum is formed before the total is read.
ValidationResult summenkette(const Auswertung& a, std::int32_t vergleich) {
    enum : std::size_t { lSumme, lTeile, lTeileSumme };
    enum : std::size_t { rSumme };
    return kette([&] { return a.alleHabenWert(lSumme); }, [&] { return a.hatWert(lTeile); },
                 [&] {
                     const ZOKRationalNumber teile = a.summe(lTeileSumme);
                     const ZOKRationalNumber gesamt = a.zahl(rSumme);
                     return a.vergleiche(vergleich, gesamt, teile);
                 });
}

}  // namespace

void laufe(const Kopf& kopf, const Listendreier& regel, const Texte& texte, R_mirt_q35_2022* v,
           MainValidatorController* k, const std::vector<int>* e) {
    const Beschreibung b = beschreibung(kopf, regel.bereich, regel.refs, regel.listen, 2, regel.anzahlListen);
    switch (regel.teil) {
        case Teil::paar:
            // refs: D[r], A[r]; lists: [D[r], A[r]].
            regelkit::laufe(b, texte, v, k, e, [](const Auswertung& a) {
                return kette([&] { return a.nichtGemeinsamAngegeben(0); },
                             [&] {
                                 const ZOKRationalNumber null = zahl("0");
                                 const ZOKRationalNumber betrag = a.zahl(1);
                                 return a.vergleiche(UNGLEICH, betrag, null);
                             });
            });
            return;
        case Teil::ohneSumme:
            // refs: A[1..99], T; lists: [A], [T].
            regelkit::laufe(b, texte, v, k, e, [](const Auswertung& a) {
                return kette([&] { return a.hatWert(0); }, [&] { return a.isLeer(1); });
            });
            return;
        case Teil::summe:
            // refs: T, A[1..99]; lists: [T], [A], [A].
            regelkit::laufe(b, texte, v, k, e, [](const Auswertung& a) { return summenkette(a, UNGLEICH); });
            return;
    }
}

namespace {

ValidationResult schritt(const Auswertung& a, const Schritte& s, std::size_t i) {
    switch (s.art[i]) {
        case Praesenz::alleHabenWert: return a.alleHabenWert(i);
        case Praesenz::hatWert: return a.hatWert(i);
        case Praesenz::isLeer: return a.isLeer(i);
        case Praesenz::mindestensEinerLeer: return a.mindestensEinerLeer(i);
        case Praesenz::nichtGemeinsamAngegeben: return a.nichtGemeinsamAngegeben(i);
        case Praesenz::inMenge: return a.inMenge(s.ref[i], s.literal[i]);
        case Praesenz::gruppe:
            // The group name is the step's literal, the group its reference.
            return a.pruefeZeilen(s.literal[i], a.zustand.getIndizes()[1], -2, s.ref[i]);
        case Praesenz::nichtInMenge: break;
    }
    return a.nichtInMenge(s.ref[i], s.literal[i]);
}

// The steps in order; the first 2 ends them, else the largest code.
ValidationResult schritte(const Auswertung& a, const Schritte& s) {
    ValidationResult ergebnis = ValidationResult::True;
    for (std::size_t i = 0; i < s.anzahl; ++i) {
        const ValidationResult t = schritt(a, s, i);
        if (istFalsch(t)) {
            return t;
        }
        if (t.getCode() > ergebnis.getCode()) {
            ergebnis = t;
        }
    }
    return ergebnis;
}

ZOKRationalNumber term(const Auswertung& a, const GespeicherterTerm& t) {
    return t.literal != nullptr ? zahl(t.literal) : a.zahl(t.ref);
}

ZOKRationalNumber wert(const Auswertung& a, const GespeicherterOperand& o) {
    switch (o.art) {
        case Operandart::zahl: return a.zahl(o.terme[0].ref);
        case Operandart::literal: return zahl(o.terme[0].literal);
        case Operandart::summe: return a.summe(o.liste);
        case Operandart::faltung: break;
    }
    ZOKRationalNumber w = term(a, o.terme[0]);
    for (std::size_t i = 1; i < o.anzahl; ++i) {
        const ZOKRationalNumber t = term(a, o.terme[i]);
        w = o.terme[i].minus ? w - t : w + t;
    }
    return w;
}

}  // namespace

void laufe(const Kopf& kopf, const Praesenzkette& regel, const Texte& texte, R_mirt_q35_2022* v,
           MainValidatorController* k, const std::vector<int>* e) {
    const Beschreibung b = beschreibung(kopf, regel.bereich, regel.teile);
    regelkit::laufe(b, texte, v, k, e, [&regel](const Auswertung& a) { return schritte(a, regel.schritte); });
}

void laufe(const Kopf& kopf, const Praesenzvergleich& regel, const Texte& texte, R_mirt_q35_2022* v,
           MainValidatorController* k, const std::vector<int>* e) {
    const Beschreibung b = beschreibung(kopf, regel.bereich, regel.teile);
    regelkit::laufe(b, texte, v, k, e, [&regel](const Auswertung& a) {
        return kette([&] { return schritte(a, regel.schritte); },
                     [&] {
                         // The right operand first.
                         const ZOKRationalNumber rechts = wert(a, regel.rechts);
                         const ZOKRationalNumber links = wert(a, regel.links);
                         return a.vergleiche(regel.code, links, rechts);
                     });
    });
}

void laufe(const Kopf& kopf, const Schluesselabgleich& regel, const Texte& texte, R_mirt_q35_2022* v,
           MainValidatorController* k, const std::vector<int>* e) {
    enum : std::size_t { rEigeneGruppe, rAndereGruppe, rAnderesFeld, rEigenesFeld };
    enum : std::size_t { lFelder };
    const Beschreibung b = beschreibung(kopf, regel.bereich, regel.refs, regel.listen);
    regelkit::laufe(b, texte, v, k, e, [&regel](const Auswertung& a) {
        return kette([&] { return a.pruefeZeilen(regel.eigeneGruppe, -6, -2, rEigeneGruppe); },
                     [&] { return a.pruefeZeilen(regel.andereGruppe, -6, -2, rAndereGruppe); },
                     [&] { return a.alleHabenWert(lFelder); },
                     [&] {
                         const ZOKString anderer = a.text(rAnderesFeld);
                         const ZOKString eigener = a.text(rEigenesFeld);
                         return a.vergleicheFelder(regel.vergleich, anderer, eigener);
                     });
    });
}

namespace {

const Formalfehler& pflichtfeld() {
    static const Formalfehler f{"mandatoryField", 83};
    return f;
}
const Formalfehler& eindeutig() {
    static const Formalfehler f{"uniqueIndex", 84};
    return f;
}
const Formalfehler& alleinstehend() {
    static const Formalfehler f{"solitaryIndex", 85};
    return f;
}

// A condition over one lambda, for the rules without state of their own.
template <class F>
class Formal final : public Formalbedingung {
public:
    explicit Formal(F f) : f_(std::move(f)) {}
    ValidationResult operator()(const Auswertung& a) override { return f_(a); }

private:
    F f_;
};
template <class F>
Formal<F> formal(F f) {
    return Formal<F>(std::move(f));
}

// The uniqueness test: one cache per call, made after begin() and emptied
// at the first participant; levels {1} (the participant varies).
class Eindeutigkeit final : public Formalbedingung {
public:
    void beginne(int position) override {
        position_ = position;
        cache_.emplace();
    }
    ValidationResult operator()(const Auswertung& a) override {
        static const kalvorrules_48_0::IndexVektor ersterBeteiligter{-2, 1, 1};
        static const std::vector<int> ebenen{1};
        if (kalvorrules_48_0::SemanticIndexSpec::gleicherPraefix(a.zustand.getIndizes(), ersterBeteiligter, 1)) {
            cache_->clear();
        }
        return a.kontext.istEindeutig(a.zustand, a.listen[0], ebenen, *cache_, position_);
    }

private:
    int position_ = -1;
    std::optional<kalvorrules_48_0::RepetitionNotUniqueErrorCache> cache_;
};

}  // namespace

void laufe(const Kopf& kopf, const Schluesselpflicht& regel, const Texte& texte, R_mirt_q35_2022* v,
           MainValidatorController* k, const std::vector<int>* e) {
    enum : std::size_t { rSchluessel, rGruppe };
    enum : std::size_t { lSchluessel };
    auto bedingung = formal([&regel](const Auswertung& a) {
        return kette([&] { return a.pruefeZeilen(regel.gruppe, a.zustand.getIndizes()[1], -2, rGruppe); },
                     [&] { return a.isLeer(lSchluessel); });
    });
    regelkit::laufeFormal(beschreibung(kopf, regel.bereich, regel.refs, regel.listen), texte, v, k, e, pflichtfeld(),
                          bedingung);
}

void laufeSchluesselsolo(const Beschreibung& b, const Texte& texte, R_mirt_q35_2022* v, MainValidatorController* k,
                         const std::vector<int>* e) {
    enum : std::size_t { lSchluessel, lAbschnitte };
    auto bedingung = formal([](const Auswertung& a) {
        return kette([&] { return a.alleHabenWert(lSchluessel); }, [&] { return a.isLeer2(lAbschnitte); });
    });
    regelkit::laufeFormal(b, texte, v, k, e, alleinstehend(), bedingung);
}

void laufe(const Kopf& kopf, const Schluesseleindeutigkeit& regel, const Texte& texte, R_mirt_q35_2022* v,
           MainValidatorController* k, const std::vector<int>* e) {
    Eindeutigkeit bedingung;
    regelkit::laufeFormal(beschreibung(kopf, regel.bereich, regel.refs, regel.listen), texte, v, k, e, eindeutig(),
                          bedingung);
}

void laufe(const Kopf& kopf, const Hinzurechnungsgrenze& regel, const Texte& texte, R_mirt_q35_2022* v,
           MainValidatorController* k, const std::vector<int>* e) {
    enum : std::size_t { rKosten, rHinzurechnung, rEinkunftsart };
    enum : std::size_t { lZeile, lZeitraum };
    regelkit::laufe(beschreibung(kopf, regel.bereich, regel.refs, regel.listen), texte, v, k, e,
                    [&regel](const Auswertung& a) {
                        return kette(
                            [&] { return a.alleHabenWert(lZeile); },
                            [&] { return a.vergleicheWerte(regel.textCode, a.text(rEinkunftsart), "1"); },
                            [&] {
                                switch (regel.zeitraum) {
                                    case Zeitraumtest::PERIOD_GIVEN: return a.alleHabenWert(lZeitraum);
                                    case Zeitraumtest::PERIOD_EMPTY: return a.isLeer(lZeitraum);
                                    case Zeitraumtest::NO_PERIOD: break;
                                }
                                return ValidationResult::True;
                            },
                            [&] {
                                // The limit, rounded up to the cent, before the add-back is read.
                                const ZOKRationalNumber hundert = zahl("100");
                                const ZOKRationalNumber kosten = a.zahl(rKosten);
                                const ZOKRationalNumber anteil = zahl(regel.anteil);
                                const ZOKRationalNumber grenze = a.rundeAuf(anteil * kosten / hundert, 2);
                                const ZOKRationalNumber hinzurechnung = a.zahl(rHinzurechnung);
                                return a.vergleiche(GROESSER, hinzurechnung, grenze);
                            });
                    });
}

void laufe(const Kopf& kopf, const CodeUndPraesenz& regel, const Texte& texte, R_mirt_q35_2022* v,
           MainValidatorController* k, const std::vector<int>* e) {
    enum : std::size_t { lCode, lFelder };
    enum : std::size_t { rCode };
    const Beschreibung b = beschreibung(kopf, regel.bereich, regel.teile);
    regelkit::laufe(b, texte, v, k, e, [&regel](const Auswertung& a) {
        return kette([&] { return a.alleHabenWert(lCode); },
                     [&] { return a.vergleicheWerte(GLEICH, a.text(rCode), regel.literal); },
                     [&] {
                         switch (regel.test) {
                             case Praesenz::hatWert: return a.hatWert(lFelder);
                             case Praesenz::isLeer: return a.isLeer(lFelder);
                             default: break;
                         }
                         return a.alleHabenWert(lFelder);
                     });
    });
}

void laufe(const Kopf& kopf, const Produktpruefung& regel, const Texte& texte, R_mirt_q35_2022* v,
           MainValidatorController* k, const std::vector<int>* e) {
    enum : std::size_t { lAnker, lFaktoren };
    enum : std::size_t { rAnker };
    const Beschreibung b = beschreibung(kopf, regel.bereich, regel.teile);
    regelkit::laufe(b, texte, v, k, e, [&regel](const Auswertung& a) {
        return kette([&] { return a.alleHabenWert(lAnker); },
                     [&] {
                         return regel.test == Praesenz::hatWert ? a.hatWert(lFaktoren) : a.alleHabenWert(lFaktoren);
                     },
                     [&] {
                         // The field factors in order, a literal made after them.
                         const bool linksFeld = regel.links.literal == nullptr;
                         const ZOKRationalNumber links0 = linksFeld ? a.zahl(regel.links.ref) : ZOKRationalNumber();
                         const ZOKRationalNumber rechts = term(a, regel.rechts);
                         const ZOKRationalNumber links = linksFeld ? links0 : zahl(regel.links.literal);
                         ZOKRationalNumber produkt = links * rechts;
                         if (regel.rundung == Rundung::ROUND_UP) {
                             produkt = a.rundeAuf(produkt, 2);
                         }
                         const ZOKRationalNumber angegeben = a.zahl(rAnker);
                         return a.vergleiche(UNGLEICH, angegeben, produkt);
                     });
    });
}

void laufeSummenabgleich(const Beschreibung& b, std::int32_t vergleich, const Texte& texte, R_mirt_q35_2022* v,
                         MainValidatorController* k, const std::vector<int>* e) {
    // refs: T, the parts; lists: [T], [parts], [parts].
    regelkit::laufe(b, texte, v, k, e, [vergleich](const Auswertung& a) { return summenkette(a, vergleich); });
}

void laufeWertDannLeer(const Beschreibung& b, std::int32_t op, const Texte& texte, R_mirt_q35_2022* v,
                       MainValidatorController* k, const std::vector<int>* e) {
    // refs: X, the fields that must be empty; lists: [X], [fields].
    enum : std::size_t { lWert, lLeer };
    enum : std::size_t { rWert };
    regelkit::laufe(b, texte, v, k, e, [op](const Auswertung& a) {
        return kette([&] { return a.alleHabenWert(lWert); },
                     [&] {
                         const ZOKRationalNumber null = zahl("0");
                         const ZOKRationalNumber wert = a.zahl(rWert);
                         return a.vergleiche(op, wert, null);
                     },
                     [&] { return a.isLeer(lLeer); });
    });
}

void laufeUebertrag(const Beschreibung& b, Uebertragsteil teil, Quellart quelle, bool mitSchluessel,
                    const Texte& texte, R_mirt_q35_2022* v, MainValidatorController* k, const std::vector<int>* e) {
    // refs: the target T, the source field, list or two summands, the key
    // field; lists: [T], [source], [key field].
    enum : std::size_t { lZiel, lQuelle, lSchluessel };
    enum : std::size_t { rZiel, rQuelle, rZweiterSummand };
    const auto vorhanden = [quelle](const Auswertung& a) {
        return quelle == Quellart::feld ? a.alleHabenWert(lQuelle) : a.hatWert(lQuelle);
    };
    const auto schluessel = [mitSchluessel](const Auswertung& a) {
        return mitSchluessel ? a.alleHabenWert(lSchluessel) : ValidationResult::True;
    };
    const auto wert = [quelle](const Auswertung& a) {
        switch (quelle) {
            case Quellart::feld: return a.zahl(rQuelle);
            case Quellart::liste: return a.summe(lQuelle);
            case Quellart::plus: break;
        }
        const ZOKRationalNumber erster = a.zahl(rQuelle);
        const ZOKRationalNumber zweiter = a.zahl(rZweiterSummand);
        return erster + zweiter;
    };
    switch (teil) {
        case Uebertragsteil::TARGET_ONLY:
            regelkit::laufe(b, texte, v, k, e, [&schluessel](const Auswertung& a) {
                return kette([&] { return a.alleHabenWert(lZiel); }, [&] { return schluessel(a); },
                             [&] { return a.isLeer(lQuelle); });
            });
            return;
        case Uebertragsteil::SOURCE_ONLY:
            regelkit::laufe(b, texte, v, k, e, [&vorhanden, &schluessel](const Auswertung& a) {
                return kette([&] { return vorhanden(a); }, [&] { return schluessel(a); },
                             [&] { return a.isLeer(lZiel); });
            });
            return;
        case Uebertragsteil::DIFFER: break;
    }
    regelkit::laufe(b, texte, v, k, e, [&vorhanden, &schluessel, &wert](const Auswertung& a) {
        return kette([&] { return a.alleHabenWert(lZiel); }, [&] { return schluessel(a); },
                     [&] { return vorhanden(a); },
                     [&] {
                         const ZOKRationalNumber q = wert(a);
                         const ZOKRationalNumber ziel = a.zahl(rZiel);
                         return a.vergleiche(UNGLEICH, ziel, q);
                     });
    });
}

void laufe(const Kopf& kopf, const Schlusswert& regel, const Texte& texte, R_mirt_q35_2022* v,
           MainValidatorController* k, const std::vector<int>* e) {
    // refs: the closing value, then the other fields once each; lists:
    // [closing], [presence]; C's terms are positions in refs.
    enum : std::size_t { lAbschluss, lPraesenz };
    enum : std::size_t { rAbschluss };
    const Beschreibung b = beschreibung(kopf, regel.bereich, regel.teile);
    regelkit::laufe(b, texte, v, k, e, [&regel](const Auswertung& a) {
        return kette([&] { return a.alleHabenWert(lAbschluss); },
                     [&] { return regel.praesenzAlle ? a.alleHabenWert(lPraesenz) : a.hatWert(lPraesenz); },
                     [&] {
                         // C once per tuple, its terms read in formula order.
                         const ZOKRationalNumber c = wert(a, regel.c);
                         const ZOKRationalNumber null = zahl("0");
                         if (regel.rolle == Schlussrolle::NEG) {
                             return a.vergleiche(KLEINER, c, null);
                         }
                         return kette([&] { return a.vergleiche(GROESSER_GLEICH, c, null); },
                                      [&] {
                                          const ZOKRationalNumber angegeben = a.zahl(rAbschluss);
                                          return a.vergleiche(UNGLEICH, angegeben, c);
                                      });
                     });
    });
}

}  // namespace familie
}  // namespace regelkit
}  // namespace mirt_q35_2022
