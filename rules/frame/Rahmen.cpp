#include "rules/frame/Rahmen.h"

#include "kalvorrules/runtime/IndexVektor.h"
#include "kalvorrules/runtime/IterationsBereich.h"
#include "kalvorrules/runtime/RuntimeData.h"

#include <array>
#include <stdexcept>

namespace mirt_q35_2022 {
namespace regelkit {

using kalvorrules_48_0::FeldReferenzBuilder;
using kalvorrules_48_0::IndexVektor;
using kalvorrules_48_0::IterationsBereich;

FeldReferenz baue(const Ref& r) {
    if (r.name == nullptr || r.anzahl > kMaxEbenen) {
        throw std::runtime_error("Fehlerhafte Regelbeschreibung: Referenz ohne Namen oder mit zu vielen Ebenen");
    }
    FeldReferenzBuilder b;
    b.setName(r.name).setModus(r.feld);
    if (r.tabelle != nullptr) {
        b.setTabelle(r.tabelle);
    }
    b.setUsb(-2);
    for (std::size_t i = 0; i < r.anzahl; ++i) {
        const Komponente& k = r.ebenen[i];
        if (k.von == k.bis) {
            b.addIndex(k.von);
        } else {
            b.addIndexBereich(k.von, k.bis);
        }
    }
    return b.build();
}

IterationsBereich baue(const Bereich& b, MainValidatorController& kontext) {
    IndexVektor unten(std::size_t{1} + b.ebenen, 1);
    unten[0] = -2;
    if (b.form == Form::einzeln) {
        IndexVektor oben(unten);
        return IterationsBereich(std::move(unten), std::move(oben));
    }
    if (b.form == Form::schluessel) {
        unten[1] = -6;
        IndexVektor oben(unten);
        std::vector<std::string> gruppen(b.gruppen, b.gruppen + b.anzahlGruppen);
        return IterationsBereich(std::move(unten), std::move(oben), std::move(gruppen), kontext.getRuntimeData());
    }
    IndexVektor oben(unten);
    if (b.form == Form::gruppe || b.form == Form::gruppeUndZeilen) {
        oben[1] = gedeckelt(kontext.getAnzahlWiederholungen(0), kMaxBeteiligte);
    }
    if (b.form == Form::zeilen || b.form == Form::gruppeUndZeilen) {
        oben[static_cast<std::size_t>(b.zeilenEbene) + 1] =
            gedeckelt(kontext.getAnzahlWiederholungen(b.zeilenEbene), kMaxZeilen);
    }
    return IterationsBereich(std::move(unten), std::move(oben), &kontext.getRuntimeData()->getWiederholungstabelle(),
                             -1);
}

ZOKRationalNumber Auswertung::vz() const { return regelkit::vz(validator); }

ZOKRationalNumber Auswertung::minimum(const ZOKRationalNumber& x, const ZOKRationalNumber& y) const {
    const kalvorrules_48_0::ZahlenMenge werte{x, y};
    return kontext.minimum(werte);
}

ZOKRationalNumber Auswertung::maximum(const ZOKRationalNumber& x, const ZOKRationalNumber& y) const {
    const kalvorrules_48_0::ZahlenMenge werte{x, y};
    return kontext.maximum(werte);
}

void laufe(const Beschreibung& regel, const Texte& texte, R_mirt_q35_2022* validator,
           MainValidatorController* kontext, const std::vector<int>* einschraenkung, Bedingung bedingung) {
    kontext->beginRule(texte.schluessel, &regel.kopf->art, 0);

    IterationsBereich bereich = baue(regel.bereich, *kontext);
    if (regel.bereich.konsultiertEinschraenkung() && !bereich.enthaelt(*einschraenkung)) {
        return;
    }

    std::vector<FeldReferenz> refs;
    refs.reserve(regel.anzahlRefs);
    for (std::size_t i = 0; i < regel.anzahlRefs; ++i) {
        refs.push_back(baue(regel.refs[i]));
    }
    std::array<std::vector<FeldReferenz>, kMaxListen> listen;
    for (std::size_t i = 0; i < regel.anzahlListen; ++i) {
        const Liste& l = regel.listen[i];
        listen[i].reserve(l.anzahl);
        for (std::size_t j = 0; j < l.anzahl; ++j) {
            listen[i].push_back(refs[l.refs[j]]);
        }
    }

    IterationsBereich::Iterator it = bereich.begin();
    try {
        while (it.hasNext()) {
            const IterationState zustand = it.next();
            const Auswertung a(*kontext, validator, zustand, refs.data(), listen.data());
            if (!istFalsch(bedingung(a))) {
                kontext->reportFinding(texte.anker, zustand, texte.id, texte.meldung);
            }
        }
    } catch (const std::runtime_error& fehler) {
        kontext->reportEvaluationError(texte.anker, bereich.firstState(), texte.id, fehler);
    }
}

}  // namespace regelkit
}  // namespace mirt_q35_2022
