/*
 * Builds an in-memory meta model from test tables and replays scripted validator runs against it.
 * The model constructor creates the containers first, then the fields, and links both through
 * their paths; only afterwards does it publish the finished child lists into the property stores,
 * where getWert finds them. Reads with a parameter go through getWertParams, which answers from
 * the path and name indexes or from the annotations. The validator shares none of this: checkAll
 * and check both turn their arguments into a record and hand it to lauf, which stores it, reports
 * the findings and then calls the action.
 */
#include "tests/support/FixtureMetaModell.h"

#include "kalvorrules/meta/MetaSchluessel.h"

#include <algorithm>
#include <stdexcept>

namespace mirt_test {

namespace k = kalvorrules_48_0::schluessel;
using kalvorrules_48_0::IMetaContainer;
using kalvorrules_48_0::IMetaFeld;
using kalvorrules_48_0::MetaEntity;
using kalvorrules_48_0::SchluesselListe;

namespace {

// The list is built on the first call and then shared by later ones, so the reference handed to a
// store stays valid for the rest of the program.
const SchluesselListe& formularSchluessel() {
    static const SchluesselListe liste(k::formular::kTexte);
    return liste;
}
const SchluesselListe& containerSchluessel() {
    static const SchluesselListe liste(k::container::kTexte);
    return liste;
}
const SchluesselListe& feldSchluessel() {
    static const SchluesselListe liste(k::feld::kTexte);
    return liste;
}

// "/UBAR/Allg" gives "Allg". Without a slash rfind yields npos, npos + 1 wraps to 0 and the whole
// text comes back.
std::string letzterTeil(const std::string& pfad) { return pfad.substr(pfad.rfind('/') + 1); }
// "/UBAR/Allg" gives "/UBAR", and "/UBAR" gives "", which the model reads as a top-level
// container. Paths must start with a slash: without one the result is the path itself.
std::string elternPfad(const std::string& pfad) { return pfad.substr(0, pfad.rfind('/')); }

// Stores the properties; an empty value leaves its key unset.
void fuelle(MetaEntity& store, const Eigenschaften& eigenschaften, const Annotationen& annotationen) {
    for (const auto& [key, wert] : eigenschaften)
        if (!wert.empty()) store.setWert(key, wert);
    // Stored last and as one whole map, so a non-empty table of annotations replaces an
    // "Annotation" value among the properties.
    if (!annotationen.empty()) store.setWert("Annotation", annotationen);
}

// The single std::string parameter of a lookup, with the engine's texts.
const std::string& textParameter(const std::vector<boost::any>& parameter, const char* erwartet) {
    // Returns a reference into `parameter`, valid only as long as that vector. The type must be
    // exactly std::string; an any holding a const char* gives a null pointer here and is refused.
    if (parameter.size() != 1) throw std::runtime_error("Anzahl der Parameter muss 1 sein");
    const std::string* text = boost::any_cast<std::string>(&parameter[0]);
    if (text == nullptr)
        throw std::runtime_error(std::string("Falscher Datentyp fuer Parameter (erwartet: std::string als ") +
                                 erwartet + ").");
    return *text;
}

}  // namespace

// The defaults go in first so that the table can override them. An empty any needs the extra loop:
// fuelle skips empty values, so without it a row with "Name" set to an empty any would keep the
// default name. getName() still returns the last part of the path in that case.
FixtureMetaFeld::FixtureMetaFeld(const FeldZeile& zeile)
    : store_(feldSchluessel(), this), name_(letzterTeil(zeile.pfad)) {
    store_.setWert("Name", name_);
    store_.setWert("PfadName", zeile.pfad);
    for (const auto& [key, wert] : zeile.eigenschaften)
        if (wert.empty()) store_.setWert(key, boost::any());
    fuelle(store_, zeile.eigenschaften, zeile.annotationen);
}

// Only "Annotation" uses the parameters; for other keys they are ignored and the plain value is
// copied out.
boost::any FixtureMetaFeld::getWertParams(const std::string& key, const std::vector<boost::any>& parameter) const {
    if (key == "Annotation") return store_.getAnnotation(key, parameter);
    return getWert(key);
}

// The result is a reference, so the empty text must outlive the call; hence the static.
const std::string& FixtureMetaFeld::getKennzahl(const std::vector<std::int32_t>&, const std::string&) const {
    static const std::string leer;
    return leer;
}

const std::pair<std::string, std::string>& FixtureMetaFeld::getSbKzEintrag(const std::vector<std::int32_t>&,
                                                                           const std::string&) const {
    static const std::pair<std::string, std::string> leer;
    return leer;
}

// Both lists start as empty vectors of the interface pointer types, so a container built on its
// own already answers for them with the right type. The model overwrites them once it knows the
// children.
FixtureMetaContainer::FixtureMetaContainer(const ContainerZeile& zeile)
    : store_(containerSchluessel(), this), name_(letzterTeil(zeile.pfad)) {
    store_.setWert("Name", name_);
    store_.setWert("PfadName", zeile.pfad);
    store_.setWert("FelderListe", std::vector<const IMetaFeld*>());
    store_.setWert("ContainerListe", std::vector<const IMetaContainer*>());
    fuelle(store_, zeile.eigenschaften, zeile.annotationen);
}

boost::any FixtureMetaContainer::getWertParams(const std::string& key, const std::vector<boost::any>& parameter) const {
    if (key == "Annotation") return store_.getAnnotation(key, parameter);
    return getWert(key);
}

// Entities are held by unique_ptr, so the raw pointers in the maps and lists stay valid when the
// vectors grow.
FixtureMetaModell::FixtureMetaModell(const Eigenschaften& formular, const std::vector<ContainerZeile>& container,
                                     const std::vector<FeldZeile>& felder, const Annotationen& annotationen)
    : store_(formularSchluessel(), this) {
    // The lists are filled here and published into the properties at the end.
    std::map<const FixtureMetaContainer*, std::vector<const IMetaContainer*>> kinder;
    std::map<const FixtureMetaContainer*, std::vector<const IMetaFeld*>> eigeneFelder;
    std::vector<const IMetaContainer*> wurzeln;
    for (const ContainerZeile& zeile : container) {
        // The container enters the path index before its parent is looked up, and at() throws
        // std::out_of_range for a parent that has not been read yet. This is why parents must
        // precede their children in the table.
        container_.push_back(std::make_unique<FixtureMetaContainer>(zeile));
        FixtureMetaContainer* c = container_.back().get();
        containerNachPfad_[zeile.pfad] = c;
        const std::string eltern = elternPfad(zeile.pfad);
        if (eltern.empty())
            wurzeln.push_back(c);
        else
            kinder[containerNachPfad_.at(eltern)].push_back(c);
    }
    for (const FeldZeile& zeile : felder) {
        felder_.push_back(std::make_unique<FixtureMetaFeld>(zeile));
        const FixtureMetaFeld* f = felder_.back().get();
        // For two fields with the same path the later one wins here, while emplace below keeps the
        // first field of a name.
        feldNachPfad_[zeile.pfad] = f;
        const boost::any& unique = f->getWert("UniqueName");
        // A field without a "UniqueName" is indexed by the last part of its path. A "UniqueName"
        // of a type other than std::string makes any_cast throw.
        feldNachName_.emplace(unique.empty() ? letzterTeil(zeile.pfad) : boost::any_cast<std::string>(unique), f);
        eigeneFelder[containerNachPfad_.at(elternPfad(zeile.pfad))].push_back(f);
    }
    for (auto& c : container_) {
        // operator[] creates an empty vector for a container without fields or children, so both
        // keys hold a list in any case. Readers must cast to exactly these vector types.
        c->setWert("FelderListe", eigeneFelder[c.get()]);
        c->setWert("ContainerListe", kinder[c.get()]);
    }
    store_.setWert("ContainerListe", wurzeln);
    // Comes after the list of top-level containers, so a form property named "ContainerListe"
    // would replace it.
    fuelle(store_, formular, annotationen);
}

FixtureMetaModell::~FixtureMetaModell() = default;

const boost::any& FixtureMetaModell::getWert(const std::string& key) const {
    if (key == "MetaContainer" || key == "MetaFeld")
        throw std::runtime_error("Fuer den Schluessel 'KEY_" + key +
                                 "' muss ein Parameter angegeben werden. Dies erfolgt mit getWertParams().");
    return store_.getWert(key);
}

// An unknown path or name is no error: the result is a non-empty any that holds a null pointer.
// The casts to the interface types matter, because any_cast matches the stored type exactly and
// would not find a pointer to the fixture class.
boost::any FixtureMetaModell::getWertParams(const std::string& key, const std::vector<boost::any>& parameter) const {
    if (key == "MetaFeld") {
        const std::string& name = textParameter(parameter, "Feldpfad");
        // Selects one of the two maps by reference, without a copy. The empty test guards the
        // access to the first character; an empty name is looked up among the names.
        const auto& index = !name.empty() && name[0] == '/' ? feldNachPfad_ : feldNachName_;
        auto it = index.find(name);
        return static_cast<const IMetaFeld*>(it == index.end() ? nullptr : it->second);
    }
    if (key == "MetaContainer") {
        auto it = containerNachPfad_.find(textParameter(parameter, "Pfadname"));
        return static_cast<const IMetaContainer*>(it == containerNachPfad_.end() ? nullptr : it->second);
    }
    if (key == "Annotation") return store_.getAnnotation(key, parameter);
    return getWert(key);
}

// Unlike getWertParams, this throws std::out_of_range for an unknown path, so a typing error in a
// test shows at once.
const FixtureMetaFeld* FixtureMetaModell::feld(const std::string& pfad) const { return feldNachPfad_.at(pfad); }

// Not const, so that a test can change properties of the container after the model is built.
FixtureMetaContainer* FixtureMetaModell::container(const std::string& pfad) { return containerNachPfad_.at(pfad); }

void FixtureValidator::checkAll(kalvorrules_48_0::IDaten* daten,
                                const kalvorrules_48_0::Applikationsbedingungen& bedingungen,
                                kalvorrules_48_0::IErgebnis* ergebnis, const kalvorrules_48_0::ValidierungsModus& modus,
                                kalvorrules_48_0::ILogger*) const {
    lauf({false, daten, modus, bedingungen, {}}, ergebnis);
}

void FixtureValidator::check(kalvorrules_48_0::IDaten* daten, const std::set<kalvorrules_48_0::IIdentifier*>& felder,
                             const kalvorrules_48_0::Applikationsbedingungen& bedingungen,
                             kalvorrules_48_0::IErgebnis* ergebnis, const kalvorrules_48_0::ValidierungsModus& modus,
                             kalvorrules_48_0::ILogger*) const {
    // The set is ordered by pointer address, which varies between runs; sorting the texts makes
    // the record comparable. A field "/A/B" with indices 1 and 2 becomes "/A/B{1,2}", one without
    // indices "/A/B{}". The order is that of text, so "{10}" comes before "{2}".
    FixtureLauf aufgezeichnet{true, daten, modus, bedingungen, {}};
    for (const kalvorrules_48_0::IIdentifier* id : felder) {
        std::string text = id->getFeldkennung() + "{";
        for (std::size_t i = 0; i < id->getIndizes().size(); ++i)
            text += (i > 0 ? "," : "") + std::to_string(id->getIndizes()[i]);
        aufgezeichnet.felder.push_back(text + "}");
    }
    std::sort(aufgezeichnet.felder.begin(), aufgezeichnet.felder.end());
    lauf(std::move(aufgezeichnet), ergebnis);
}

void FixtureValidator::lauf(FixtureLauf aufgezeichnet, kalvorrules_48_0::IErgebnis* ergebnis) const {
    // Recorded before anything is reported, so the run is still on record if the action throws.
    laeufe.push_back(std::move(aufgezeichnet));
    // A copy, not a reference: an action that starts another run appends to `laeufe`, which may
    // move its elements while the action is still using the conditions.
    const kalvorrules_48_0::Applikationsbedingungen bedingungen = laeufe.back().bedingungen;
    kalvorrules_48_0::IDaten* daten = laeufe.back().daten;
    for (const FixtureBefund& b : befunde) {
        switch (b.art) {
            case FixtureBefund::Art::kFehler:
                ergebnis->addFehler(b.regelKey, b.regelId, b.id, b.text);
                break;
            case FixtureBefund::Art::kHinweis:
                ergebnis->addHinweis(b.regelKey, b.regelId, b.id, b.text);
                break;
            case FixtureBefund::Art::kInfo:
                ergebnis->addInfo(b.regelKey, b.regelId, b.id, b.text);
                break;
        }
    }
    // An unset action is skipped, since calling an empty std::function would throw.
    if (aktion) aktion(daten, bedingungen, ergebnis);
}

// The presence of the key decides, not its value: a key stored with an empty any is returned, not
// refused.
boost::any FixtureValidator::getInformation(const std::string& key) const {
    auto it = information_.find(key);
    if (it == information_.end()) throw std::runtime_error("Der Schlüssel wird nicht unterstützt!");
    return it->second;
}

}  // namespace mirt_test
