#include "kalvorrules/runtime/ValidationCommand.h"

#include "kalvorrules/meta/IMetaDataValidierung.h"
#include "kalvorrules/runtime/IIdentifier.h"
#include "kalvorrules/runtime/MainValidatorController.h"
#include "kalvorrules/runtime/RtExternalIdentifier.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace kalvorrules_48_0 {

namespace {

// The sink of the rules of a partial run that keeps an account: holds each
// finding with the rule that reported it (a rule's formal errors carry the
// formal check's key) and passes on, after the rules, those of the rules
// that lacked nothing: a rule that could not decide reports nothing.
class Zurueckhaltung : public IErgebnis {
public:
    Zurueckhaltung(IErgebnis& ziel, const Unbeantwortet& konto) : ziel(ziel), konto(konto) {}

    void addInfo(const std::string& regelKey, const std::string& regelId, const IIdentifier& id,
                 const std::string& text) override {
        halte(&IErgebnis::addInfo, regelKey, regelId, id, text);
    }
    void addHinweis(const std::string& regelKey, const std::string& regelId, const IIdentifier& id,
                    const std::string& text) override {
        halte(&IErgebnis::addHinweis, regelKey, regelId, id, text);
    }
    void addFehler(const std::string& regelKey, const std::string& regelId, const IIdentifier& id,
                   const std::string& text) override {
        halte(&IErgebnis::addFehler, regelKey, regelId, id, text);
        ++fehler;
    }
    std::uint32_t getFehlerAnzahl() const override { return ziel.getFehlerAnzahl() + fehler; }

    void gibWeiter() {
        for (const Befund& b : befunde) {
            if (b.regel.empty() || konto.nachRegel.count(b.regel) == 0) {
                (ziel.*b.art)(b.regelKey, b.regelId, b.id, b.text);
            }
        }
        befunde.clear();
    }

private:
    using Art = void (IErgebnis::*)(const std::string&, const std::string&, const IIdentifier&, const std::string&);
    struct Befund {
        Art art;
        std::string regel;
        std::string regelKey;
        std::string regelId;
        RtExternalIdentifier id;
        std::string text;
    };

    void halte(Art art, const std::string& regelKey, const std::string& regelId, const IIdentifier& id,
               const std::string& text) {
        befunde.push_back(Befund{art, konto.regel != nullptr ? *konto.regel : std::string(), regelKey, regelId,
                                 RtExternalIdentifier(id), text});
    }

    IErgebnis& ziel;
    const Unbeantwortet& konto;
    std::vector<Befund> befunde;
    std::uint32_t fehler = 0;
};

}  // namespace

ValidationCommand::ValidationCommand(IValidatorIntern* regelwerk, const ValidierungsModus& modus,
                                     const IMetaDataValidierung* metaDaten, ILogger* iLogger)
    : CheckCommand(regelwerk, modus, metaDaten, iLogger) {}

ValidationCommand::~ValidationCommand() = default;

void ValidationCommand::validiere(IDaten* daten, const Applikationsbedingungen& bedingungen, IErgebnis* ergebnis) {
    const std::int64_t start = logger.startZeit();
    runtimeData.setApplikationsbedingungen(bedingungen);
    runtimeData.setDaten(daten);
    runFormalCheck(nullptr, ergebnis);
    if (darfPlausibilitaetPruefen(ergebnis)) {
        MainValidatorController controller(ergebnis, &runtimeData, &logger, &mode, meta, this);
        logger.debug("Starte alleRegeln");
        ruleSet->checkBeteiligte(&controller);
        ruleSet->checkRegelart(&controller, mode);
    }
    if (logger.isInfoEnabled()) {
        logger.logZeit("Die Validierung der neuen Schnittstelle benoetigt ", start);
    }
}

bool ValidationCommand::darfPlausibilitaetPruefen(IErgebnis* ergebnis) {
    if (mode.modus == 0) {
        if (logger.isDebugEnabled()) {
            logger.debug("Ende der Plausibilitaetspruefung, da nur formale Pruefung.");
        }
        return false;
    }
    if (mode.modus == 1) {
        if (ergebnis->getFehlerAnzahl() <= toleratedErrors) {
            return true;
        }
        if (logger.isDebugEnabled()) {
            logger.debug("Ende der Plausibilitaetspruefung, da Fehlern in der formalen Pruefung");
        }
        return false;
    }
    return true;
}

void ValidationCommand::expandiere(const std::string& container, const IndexVektor& indizes, int usb,
                                   std::set<RtInternalIdentifier>& relevant, bool markieren) {
    // The prefix: two components without A12DV, else one more than the
    // container has; components the identifier lacks are 0 (any).
    const std::size_t k = meta->isNichtA12DV() ? 2 : indizes.size() + 1;
    IndexVektor praefix;
    for (std::size_t i = 0; i < k; ++i) {
        praefix.push_back(i < indizes.size() ? indizes[i] : 0);
    }
    for (const std::string& feld : meta->getFeldNamen(container)) {
        relevant.insert(RtInternalIdentifier(feld, praefix, usb));
        if (markieren) {
            runtimeData.markiereTeilvalidiert(feld);
        }
    }
    for (const std::string& unter : meta->getUnterContainerPfade(container)) {
        expandiere(unter, praefix, usb, relevant, markieren);
    }
}

void ValidationCommand::teilValidiere(IDaten* daten, const std::set<IIdentifier*>& felder,
                                      const Applikationsbedingungen& bedingungen, IErgebnis* ergebnis) {
    const std::int64_t start = logger.startZeit();
    runtimeData.setDaten(daten);
    runtimeData.setApplikationsbedingungen(bedingungen);
    runtimeData.setTeilvalidierungsFelder(felder);

    std::set<RtInternalIdentifier> relevant;
    for (IIdentifier* e : felder) {
        const std::string& name = e->getFeldkennung();
        const bool istFeld = meta->isFeld(name);
        const bool istContainer = meta->isContainer(name);
        if (!istFeld && !istContainer) {
            runtimeData.addIdentifier(*e);
            continue;
        }
        const RtInternalIdentifier intern = RtInternalIdentifier::fromExternal(*e, *meta);
        const bool markieren = e->getUsb() == 0;
        if (istContainer && !istFeld) {
            expandiere(intern.getFeldname(), intern.getIndizes(), intern.getUsb(), relevant, markieren);
        }
        relevant.insert(intern);
        if (markieren) {
            runtimeData.markiereTeilvalidiert(intern.getFeldname());
        }
    }

    // A sink that takes them learns which rules asked for what the given
    // fields do not cover; the rules walk the instances of the whole
    // declaration then.
    auto* teilErgebnis = dynamic_cast<ITeilvalidierungsErgebnis*>(ergebnis);
    instanzenAllerWerte = teilErgebnis != nullptr;
    runFormalCheck(&relevant, ergebnis);
    if (logger.isDebugEnabled()) {
        // The number is the size of the relevant set, whatever the text says.
        logger.debug("Ende der formalen Ueberpruefung fuer relevante Felder - " + std::to_string(relevant.size()) +
                     " Fehler gefunden.");
    }

    if (darfPlausibilitaetPruefen(ergebnis)) {
        std::set<RtInternalIdentifier> abgebildet;
        runtimeData.getIndexAbbildung().mapIdentifiers(relevant, abgebildet);
        runtimeData.setRelevanteInstanzen(abgebildet);

        if (highestMaxUsb != -1) {
            runtimeData.setzeUsbUnvollstaendig(false);
            std::set<int> usbs;
            bool vollstaendig = true;
            for (const RtInternalIdentifier& x : abgebildet) {
                if (x.getUsb() == 0) {
                    vollstaendig = false;
                    break;
                }
                usbs.insert(x.getUsb());
            }
            if (vollstaendig && static_cast<std::int32_t>(usbs.size()) != highestMaxUsb) {
                runtimeData.setzeUsbUnvollstaendig(true);
            }
        }

        const bool a12dv = !meta->isNichtA12DV();
        std::map<std::string, RtInternalIdentifier> pruefFelder;
        Gruppierung gruppierung;
        for (const RtInternalIdentifier& x : abgebildet) {
            runtimeData.addRelevant(x);
            runtimeData.registriereGruppen(x, !a12dv);
            if (a12dv) {
                if (std::optional<RtInternalIdentifier> gruppe =
                        x.getGruppenIdentifier(meta->getPfadName(x.getFeldname()))) {
                    const std::string name = gruppe->getFeldname();
                    gruppierung[name][std::move(*gruppe)].insert(x);
                }
            }
            const auto [it, neu] = pruefFelder.try_emplace(x.getFeldname(), x);
            if (neu) {
                continue;
            }
            RtInternalIdentifier& eintrag = it->second;
            IndexVektor indizes = eintrag.getIndizes();
            const IndexVektor& andere = x.getIndizes();
            for (std::size_t i = 0; i < indizes.size(); ++i) {
                if (indizes[i] != (i < andere.size() ? andere[i] : 0)) {
                    indizes[i] = 0;
                }
            }
            eintrag.setIndizes(std::move(indizes));
            if (eintrag.getUsb() != x.getUsb()) {
                eintrag.setUsb(0);
            }
        }
        if (a12dv) {
            runtimeData.setVollstaendigeGruppen(vollstaendigeGruppen(std::move(gruppierung)));
        }

        std::optional<Zurueckhaltung> zurueck;
        if (teilErgebnis != nullptr) {
            runtimeData.fuehreKonto();
            zurueck.emplace(*ergebnis, *runtimeData.getUnbeantwortet());
        }
        {
            MainValidatorController controller(zurueck ? &*zurueck : ergebnis, &runtimeData, &logger, &mode, meta,
                                               this);
            controller.preparePartialRun();
            try {
                ruleSet->checkTeilvalidierung(&controller, mode, pruefFelder);
            } catch (...) {
                // What the rules reported until then, as without an account.
                if (zurueck) {
                    zurueck->gibWeiter();
                }
                throw;
            }
            if (Unbeantwortet* konto = runtimeData.getUnbeantwortet()) {
                konto->regel = nullptr;  // the controller's copy of the key goes
            }
        }
        if (teilErgebnis != nullptr) {
            zurueck->gibWeiter();
            for (const auto& [regel, eintrag] : runtimeData.getUnbeantwortet()->nachRegel) {
                teilErgebnis->addUnvollstaendig(regel, eintrag.fehlend, eintrag.nurVollePruefung);
            }
        }
    }
    if (logger.isInfoEnabled()) {
        logger.logZeit("Die Teilvalidierung der neuen Schnittstelle benoetigt ", start);
    }
}

// The project's rule for the closure of a partial run. The group names are
// taken in name order from a work list. A group instance is covered when
// its relevant children name every member of the group (its fields and
// sub-containers). An uncovered instance U is unified with every other
// instance O of the group, in identifier order (U as the pattern); a
// unification whose children (those of U and O together) name every member
// counts as covered too. Where the group has more than one row, covered
// instances that differ only in the row and together hold rows 1 to the
// group's maximum become one instance with row 0. The result replaces the
// group's entry; every instance with row 0 (or 1 in a one-row group) is
// filed as a child of its enclosing group instance, which (re-)enters the
// work list. Each pass moves one level up the path, so the list empties.
ValidationCommand::Gruppenmenge ValidationCommand::vollstaendigeGruppen(Gruppierung gruppierung) const {
    Gruppenmenge ergebnis;
    std::set<std::string> arbeit;
    for (const auto& eintrag : gruppierung) {
        arbeit.insert(eintrag.first);
    }
    while (!arbeit.empty()) {
        const std::string gruppe = *arbeit.begin();
        arbeit.erase(arbeit.begin());
        const std::map<RtInternalIdentifier, std::set<RtInternalIdentifier>>& instanzen = gruppierung[gruppe];
        const std::set<std::string> mitglieder = meta->getUnterelemente(gruppe);
        const auto deckt = [&mitglieder](std::initializer_list<const std::set<RtInternalIdentifier>*> kinder) {
            for (const std::string& m : mitglieder) {
                bool gefunden = false;
                for (const std::set<RtInternalIdentifier>* k : kinder) {
                    gefunden = gefunden || std::any_of(k->begin(), k->end(), [&m](const RtInternalIdentifier& kind) {
                                   return kind.getFeldname() == m;
                               });
                }
                if (!gefunden) {
                    return false;
                }
            }
            return true;
        };

        std::set<RtInternalIdentifier> gedeckt;
        for (const auto& [instanz, kinder] : instanzen) {
            if (deckt({&kinder})) {
                gedeckt.insert(instanz);
                continue;
            }
            for (const auto& [andere, andereKinder] : instanzen) {
                if (andere == instanz) {
                    continue;
                }
                std::optional<RtInternalIdentifier> vereint = RtInternalIdentifier::vereinige(instanz, andere);
                if (vereint && deckt({&kinder, &andereKinder})) {
                    gedeckt.insert(std::move(*vereint));
                }
            }
        }

        // Rows: the last entry of the group's maximum indices.
        const std::vector<std::int32_t>& maxIndices = meta->getContainerMaxIndices(gruppe);
        const std::int32_t zeilen = maxIndices.empty() ? 1 : maxIndices.back();
        std::set<RtInternalIdentifier> reduziert;
        if (gedeckt.size() >= 2 && zeilen > 1) {
            // Instances alike but for the row, by their row-0 form.
            std::map<RtInternalIdentifier, std::set<int>> nachZeile;
            for (const RtInternalIdentifier& id : gedeckt) {
                if (id.getIndizes().empty() || id.letzterIndex() == 0) {
                    reduziert.insert(id);
                    continue;
                }
                nachZeile[id.mitIndex(id.getIndizes().size() - 1, 0)].insert(id.letzterIndex());
            }
            for (const auto& [nullForm, vorhanden] : nachZeile) {
                bool alle = true;
                for (int z = 1; z <= zeilen && alle; ++z) {
                    alle = vorhanden.count(z) != 0;
                }
                if (alle) {
                    reduziert.insert(nullForm);
                } else {
                    for (int z : vorhanden) {
                        reduziert.insert(nullForm.mitIndex(nullForm.getIndizes().size() - 1, z));
                    }
                }
            }
        } else {
            reduziert = std::move(gedeckt);
        }

        for (const RtInternalIdentifier& id : reduziert) {
            if (id.getIndizes().empty()) {
                continue;
            }
            const int letzter = id.letzterIndex();
            if (letzter != 0 && !(letzter == 1 && zeilen == 1)) {
                continue;
            }
            std::optional<RtInternalIdentifier> eltern = id.getGruppenIdentifier(gruppe);
            if (eltern && eltern->getFeldname() != gruppe) {
                const std::string name = eltern->getFeldname();
                gruppierung[name][std::move(*eltern)].insert(id);
                arbeit.insert(name);
            }
        }
        ergebnis[gruppe] = std::move(reduziert);
    }
    return ergebnis;
}

}  // namespace kalvorrules_48_0
