#include "mirthost/PrintEngine.h"
#include "mirthost/OutOfMemory.h"

#include <xercesc/util/OutOfMemoryException.hpp>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <map>
#include <new>
#include <memory>
#include <set>
#include <string_view>
#include <unordered_map>

#include "mirthost/print/Drawing.h"
#include "mirthost/print/Layout.h"
#include "mirthost/print/Pdf.h"
#include "mirthost/print/Template.h"
#include "mirthost/WholeFile.h"

namespace mirthost {

namespace {

namespace p2 = mirt::print2;
namespace iface = mirt::plugin2::iface;
using print::Element;
using print::EngineFailure;
using print::hostLog;
using print::integer;
using print::number;

std::size_t slashes(std::string_view s) { return static_cast<std::size_t>(std::count(s.begin(), s.end(), '/')); }

std::size_t codePoints(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// The first element of that name, depth first in document order, or null.
const Element* findFirst(const Element& root, const std::string& name) {
    if (root.name == name) return &root;
    for (const auto& c : root.children)
        if (const Element* e = findFirst(*c, name)) return e;
    return nullptr;
}

// A path below a container path.
bool under(const std::string& pfad, const std::string& kontext) {
    return pfad.size() > kontext.size() && pfad.compare(0, kontext.size(), kontext) == 0 && pfad[kontext.size()] == '/';
}

// The address of one field instance as the engine asks the print data.
class Identifier : public iface::IPrintIdentifier {
public:
    Identifier(const std::string& id, const std::vector<int>& indizes, int usb)
        : id_(id), indizes_(indizes), usb_(usb) {}
    const std::string& getFeldkennung() const override { return id_; }
    const std::vector<int>& getIndizes() const override { return indizes_; }
    int getUsb() const override { return usb_; }
    const std::string& getQualifier() const override { return qualifier_; }

private:
    const std::string& id_;
    const std::vector<int>& indizes_;
    int usb_;
    std::string qualifier_;
};

// The values of one data block, read once: per field path its instances by
// index vector, and per repeated container the instance numbers (with their
// Usb) under each enclosing instance.
struct DataIndex {
    struct Value {
        int usb;
        std::string wert;
        bool wobi;
    };
    std::unordered_map<std::string, std::map<std::vector<int>, Value>> felder;
    std::map<std::string, std::map<std::vector<int>, std::map<int, int>>, std::less<>> instanzen;

    void build(const iface::IPrintDaten& daten, const std::set<std::string, std::less<>>& kontexte) {
        std::unique_ptr<iface::IPrintDatenIterator> it(daten.createIterator());
        if (!it) return;
        const bool wobi = daten.hatWobiDaten();
        for (; it->hasNext(); it->next()) {
            const iface::IPrintIdentifier* id = &it->getIdentifier();
            const std::string& pfad = id->getFeldkennung();
            const std::vector<int>& indizes = id->getIndizes();
            const int usb = id->getUsb();
            felder[pfad].emplace(indizes, Value{usb, it->getWert(), wobi && !daten.getWobiWert(id).empty()});
            std::size_t tiefe = 1;
            for (std::size_t pos = pfad.find('/', 1); pos != std::string::npos;
                 pos = pfad.find('/', pos + 1), ++tiefe) {
                const std::string_view praefix(pfad.data(), pos);
                if (kontexte.count(praefix) == 0 || indizes.size() < tiefe) continue;
                auto& unter = instanzen[std::string(praefix)][std::vector<int>(
                    indizes.begin(), indizes.begin() + static_cast<long>(tiefe - 1))];
                auto r = unter.emplace(indizes[tiefe - 1], usb);
                if (!r.second && r.first->second == -2) r.first->second = usb;
            }
        }
    }
};

class Run;

// The data-set service of a run: the print data, the current field and the
// fields by name from the run's own index.
class DataSetService : public p2::DataSetServiceMIRTDataImpl {
public:
    DataSetService(iface::IPrintDaten* daten, Run* run) : DataSetServiceMIRTDataImpl(daten), run_(run) {}
    bool getDataField(const std::string& name, p2::BaseIntrusivePtr<p2::DataField>& out) override;
    void detach() { run_ = nullptr; }

private:
    Run* run_;
};

// A layout waiting for its block's first printed field. It belongs to the
// scope that queued it (a form, block or repeated instance, numbered as they
// open): a scope that ends without a printed field drops its own entries and
// those of the scopes inside it, never the entries its parent queued before
// it, such as the parent's heading.
struct Pending {
    std::size_t ebene;
    unsigned scope;
    std::string vorlage;
    p2::BaseIntrusivePtr<p2::FormatStateVariables> kontext;
    p2::BaseIntrusivePtr<p2::FormatContext> formatContext;
    bool statisch = false;  // a static content, not the scope's own layout
};

// One instance of a repeated container being walked. The outermost one
// whose instances carry a Usb is a participant's block (a sub-area): its
// fields lie in its first MZI range, those of a repetition inside it in the
// instance of that one.
struct Repetition {
    std::string kontext;
    std::size_t tiefe;
    int instanz;
    bool teilbereich;
};

// The heading of a form, of its repeated part or of a block inside, as
// drawn: repeated at the top of each page its part continues on. The rows
// of the flow hold it as long as they are not placed.
struct Kopf : print::Fortsetzungskopf {
    enum Art { kVordruck, kTeil, kGruppe };
    Kopf(unsigned s, Art a, std::shared_ptr<const Kopf> e) : scope(s), art(a), eltern(std::move(e)) {}
    unsigned scope;
    Art art;
    // The heading of the part around it; none around a form.
    std::shared_ptr<const Kopf> eltern;
    // A form's or repeated part's layouts and static contents; a block's
    // static contents only (its own layout is a rule, no heading).
    std::vector<Pending> gezeichnet;
};

// One print run: reads the template, walks its running data over the print
// data with the attendants, and hands the layouts to the drawing.
class Run {
public:
    Run(const PrintEngineSettings& settings, iface::IPrintDaten* daten, p2::ObjectFactory* factory)
        : settings_(settings),
          daten_(daten),
          factory_(factory),
          state_(new p2::FormatState),
          fluss_(pdf_),
          zeichner_(pdf_, fluss_, *state_, *factory) {}
    ~Run() {
        if (service_) service_->detach();
    }

    // Renders the document; the PDF bytes on success.
    void execute(const std::string& pageDescription, std::string& bytes);
    bool fieldByName(const std::string& name, p2::BaseIntrusivePtr<p2::DataField>& out);

private:
    void readTemplate(const std::string& text);
    void createComponents();
    void fillGlobals();
    void runFixation();
    void walkChildren(const Element& e, std::size_t ebene);
    template <class Begin, class End>
    void walkScope(const Element& e, std::size_t ebene, Kopf::Art art, Begin begin, End end);
    void walk(const Element& e, std::size_t ebene);
    void walkRepetition(const Element& e, std::size_t ebene);
    void printField(const Element& e);
    void queue(std::size_t ebene, const Element& e, p2::BaseIntrusivePtr<p2::FormatStateVariables> kontext,
               p2::BaseIntrusivePtr<p2::FormatContext> fc = {});
    void dropPending(unsigned scope);
    void flushPending();
    void fortsetzung(const print::Fortsetzungskopf* kopf);
    // The heading a page opens with that the next rows begin or go on on:
    // the innermost one drawn, other than that of the block `ausser`.
    void setzeKopf(unsigned ausser = 0);
    void setFootMargin();
    std::vector<int> indexesFor(const std::string& pfad, std::size_t anzahl) const;
    p2::BaseIntrusivePtr<p2::DataItemDataField> makeField(const std::string& pfad, const std::vector<int>& indizes,
                                                          const DataIndex::Value& v, int mzi);
    p2::BaseIntrusivePtr<p2::formatting::templates::indexed::FormatTemplateInstanceAbstract> instance(
        const Element& e, const std::string& name);
    void setVariables(p2::EntryMap& store, const Element& e);
    // The element's attributes and its text variables into a context.
    static void setAttributes(p2::EntryMap& store, const Element& e);

    const PrintEngineSettings& settings_;
    iface::IPrintDaten* daten_;
    p2::ObjectFactory* factory_;
    p2::BaseIntrusivePtr<p2::FormatState> state_;
    p2::BaseIntrusivePtr<DataSetService> service_;
    std::vector<p2::BaseIntrusivePtr<p2::IteratorAttendant>> attendants_;

    std::unique_ptr<Element> root_;
    std::map<std::string, const Element*> layouts_;
    std::set<std::string> registered_;
    std::vector<const Element*> ausgaben_;
    std::vector<const Element*> triggers_;
    DataIndex index_;

    std::vector<Pending> pending_;
    unsigned nextScope_ = 0;
    unsigned currentScope_ = 0;
    std::vector<Repetition> repetitions_;
    int vordruckNr_ = 0;
    std::size_t vordruckEbene_ = 0;
    int lastUsb_ = -2;
    std::vector<std::shared_ptr<Kopf>> koepfe_;
    bool imKopf_ = false;

    print::PdfDocument pdf_;
    print::Seitenfluss fluss_;
    print::Zeichner zeichner_;
};

bool DataSetService::getDataField(const std::string& name, p2::BaseIntrusivePtr<p2::DataField>& out) {
    return run_ != nullptr && run_->fieldByName(name, out);
}

void Run::readTemplate(const std::string& text) {
    std::string error;
    if (!print::parseTemplate(text, root_, error))
        throw EngineFailure{PrintEngine::kCodeVorlage, "Druckvorlage ist kein XML: " + error};
    if (root_->name != "mirtprint")
        throw EngineFailure{PrintEngine::kCodeVorlage, "Druckvorlage hat das Wurzelelement " + root_->name};
    // One pass over the tree: layouts, registered elements, outputs and the
    // containers that repeat.
    std::set<std::string, std::less<>> kontexte;
    std::vector<const Element*> stack{root_.get()};
    while (!stack.empty()) {
        const Element* e = stack.back();
        stack.pop_back();
        if (e->name == "formatvorlagen") {
            for (const auto& c : e->children)
                if (const std::string* id = c->attribute("id")) layouts_.emplace(*id, c.get());
            continue;
        }
        if (e->name == "registrierklasse") registered_.insert(e->attributeOr("elementname"));
        if (e->name == "ausgabe") ausgaben_.push_back(e);
        if (e->name == "wiederholungsblock") kontexte.insert(e->attributeOr("kontext"));
        for (auto it = e->children.rbegin(); it != e->children.rend(); ++it) stack.push_back(it->get());
    }
    index_.build(*daten_, kontexte);
}

void Run::createComponents() {
    const std::string klient = settings_.betriebsmodus == "1" ? "server" : "swhersteller";
    const Element* konfiguration = nullptr;
    if (const Element* k = root_->child("konfigurationen")) {
        for (const auto& c : k->children) {
            std::vector<std::string> klienten;
            p2::PrintUtil_splitStringX(c->attributeOr("klienten"), ",", klienten);
            if (c->name == "konfiguration" && std::find(klienten.begin(), klienten.end(), klient) != klienten.end()) {
                konfiguration = c.get();
                break;
            }
        }
    }
    if (konfiguration == nullptr) return;
    std::string liste;
    for (const auto& k : konfiguration->children) {
        if (k->name != "komponente" || k->attributeOr("klassenname") != "FormatTemplateRendererIndexed") continue;
        for (const auto& v : k->children)
            if (v->name == "variable" && v->attributeOr("varname") == "benutzeKomponenten")
                liste = v->attributeOr("varstringwert");
    }
    std::vector<std::string> namen;
    p2::PrintUtil_splitStringX(liste, ",", namen);
    int nummer = 0;
    for (const std::string& name : namen) {
        const Element* komponente = nullptr;
        for (const auto& k : konfiguration->children)
            if (k->name == "komponente" && k->attributeOr("name") == name) komponente = k.get();
        const std::string klasse = komponente ? komponente->attributeOr("klassenname") : std::string();
        p2::BaseIntrusivePtr<p2::BaseObject> o = komponente ? factory_->createInstance(klasse) : nullptr;
        auto attendant = p2::dynamic_pointer_cast<p2::IteratorAttendant>(o);
        if (!attendant)
            throw EngineFailure{PrintEngine::kCodeKlasse,
                                "Komponente " + name + " (Klasse " + klasse + ") kann nicht erzeugt werden"};
        attendant->setName(name);
        attendant->setNumber(++nummer);
        p2::SimplyTypedMap configuration;
        setVariables(configuration, *komponente);
        attendant->setConfiguration(configuration);
        attendants_.push_back(attendant);
    }
}

void Run::setVariables(p2::EntryMap& store, const Element& e) {
    for (const auto& v : e.children)
        if (v->name == "variable") store.setStringVariable(v->attributeOr("varname"), v->attributeOr("varstringwert"));
}

void Run::setAttributes(p2::EntryMap& store, const Element& e) {
    for (const auto& attr : e.attributes) store.setStringVariable(attr.first, attr.second);
    for (const auto& t : e.children)
        if (t->name == "textvariable") store.setStringVariable(t->attributeOr("varname"), t->text);
}

void Run::fillGlobals() {
    const auto& global = state_->getGlobalVariables();
    if (const Element* g = findFirst(*root_, "globalevariablen")) {
        for (const auto& v : g->children)
            if (v->name == "variable")
                global->setStringVariable(v->attributeOr("varname"), zeichner_.expand(v->attributeOr("varstringwert")));
    }
    if (!settings_.betriebsmodus.empty()) global->setStringVariable("mirt.betriebsmodus", settings_.betriebsmodus);
    global->setIntVariable(p2::getMIRTPRINT2_CONTEXT_PRINT_MODE(), settings_.druckmodus);
    global->setStringVariable("mirt.print.mirtPrintVersion", "1, 0, 0, 0");
    service_.reset(new DataSetService(daten_, this));
    state_->registerService(p2::DataSetServiceMIRTDataImpl::getDataSetServiceName(), service_);
}

void Run::runFixation() {
    const Element* klasse = findFirst(*root_, "fixierungsklasse");
    if (klasse == nullptr) return;
    const std::string name = klasse->attributeOr("klassenname");
    auto fixation = p2::dynamic_pointer_cast<p2::FormatFixationExternalClass>(factory_->createInstance(name));
    if (!fixation) throw EngineFailure{PrintEngine::kCodeKlasse, "Fixierung " + name + " kann nicht erzeugt werden"};
    p2::BaseIntrusivePtr<p2::SimplyTypedMap> parameter(new p2::SimplyTypedMap);
    p2::BaseIntrusivePtr<p2::SimplyTypedMap> exporte(new p2::SimplyTypedMap);
    setVariables(*parameter, *klasse);
    fixation->evaluate(state_.get(), {}, parameter.get(), exporte.get());
    for (const auto& entry : exporte->getEntries())
        state_->getGlobalVariables()->setVariable(entry.first, entry.second);
}

void Run::execute(const std::string& pageDescription, std::string& bytes) {
    readTemplate(pageDescription);
    createComponents();
    fillGlobals();
    runFixation();

    // The page margins come from the first output layout that sets them.
    for (const Element* a : ausgaben_) {
        auto l = layouts_.find(a->attributeOr("vorlageRef"));
        const Element* e = l == layouts_.end() ? nullptr : findFirst(*l->second, "HaruLaufdatenbereich");
        if (e == nullptr) continue;
        fluss_.setRaender(number(e->attributeOr("randOben"), fluss_.randOben()),
                          number(e->attributeOr("randUnten"), fluss_.randUnten()),
                          number(e->attributeOr("randLinks"), fluss_.randLinks()),
                          number(e->attributeOr("randRechts"), fluss_.randRechts()));
        break;
    }
    zeichner_.setVorlagen(layouts_, registered_);
    setFootMargin();
    fluss_.setFortsetzung([this](const print::Fortsetzungskopf* kopf) { fortsetzung(kopf); });
    fluss_.neueSeite();

    for (auto& a : attendants_) a->beginIteration();
    if (const Element* laufdaten = root_->child("laufdaten")) walkChildren(*laufdaten, 1);
    // The layouts after the forms are a block of their own.
    const unsigned schluss = ++nextScope_;
    fluss_.setBezug(schluss);
    setzeKopf();
    for (const Element* t : triggers_) {
        auto kontext = state_->enterContext();
        setAttributes(*kontext, *t);
        zeichner_.zeichne(t->attributeOr("vorlageRef"));
        state_->leaveContext();
    }
    fluss_.beendeBezug(schluss);
    fluss_.abschliessen();
    for (auto& a : attendants_) a->endIteration();

    zeichner_.seitenrahmen(ausgaben_);
    std::string title;
    if (state_->getGlobalVariables()->getStringVariable("mirtprint.output.filename", title)) pdf_.setTitle(title);
    if (!pdf_.save(bytes)) {
        if (pdf_.speicherFehlt()) throwOutOfMemory();
        throw EngineFailure{PrintEngine::kCodePdf, "PDF-Bibliothek meldet Fehler " + std::to_string(pdf_.errorCode())};
    }
}

// The page frame's rows anchored at the page's foot (a footer text of many
// lines) lie below the running data: its bottom margin grows so that it ends
// this far above them. A foot that would take more than half of the running
// data's height fails the print.
constexpr double kFussAbstand = 2;

void Run::setFootMargin() {
    const double oben = zeichner_.fussOben(ausgaben_);
    const double rand = print::PdfDocument::kHoehe - oben + kFussAbstand;
    if (oben >= print::PdfDocument::kHoehe || rand <= fluss_.randUnten()) return;
    const double hoehe = print::PdfDocument::kHoehe - fluss_.randOben() - fluss_.randUnten();
    if (rand - fluss_.randUnten() > hoehe / 2) {
        char mm[32];
        std::snprintf(mm, sizeof mm, "%.0f", print::PdfDocument::kHoehe - oben);
        throw EngineFailure{PrintEngine::kCodeVorlage, std::string("Der Seitenfuß wäre ") + mm +
                                                           " mm hoch und ließe den Laufdaten weniger als die Hälfte "
                                                           "ihrer Höhe: der Fußtext ist zu lang"};
    }
    fluss_.setRaender(fluss_.randOben(), rand, fluss_.randLinks(), fluss_.randRechts());
}

void Run::walkChildren(const Element& e, std::size_t ebene) {
    for (const auto& c : e.children) walk(*c, ebene);
}

p2::BaseIntrusivePtr<p2::formatting::templates::indexed::FormatTemplateInstanceAbstract> Run::instance(
    const Element& e, const std::string& name) {
    std::map<std::string, std::string> attributes(e.attributes.begin(), e.attributes.end());
    p2::BaseIntrusivePtr<p2::formatting::templates::FormatTemplate> t(
        new p2::formatting::templates::FormatTemplate(name.empty() ? e.name : name, std::move(attributes)));
    return p2::BaseIntrusivePtr<p2::formatting::templates::indexed::FormatTemplateInstanceAbstract>(
        new p2::formatting::templates::indexed::FormatTemplateInstanceAbstract(t));
}

// A form, block or repeated instance: a context of its own with its
// attributes, the attendants' begin and end around its children, and its
// layout queued for the first printed field inside it. Its heading, as far
// as it has one, is repeated on the pages it continues on.
template <class Begin, class End>
void Run::walkScope(const Element& e, std::size_t ebene, Kopf::Art art, Begin begin, End end) {
    auto kontext = state_->enterContext();
    setAttributes(*kontext, e);
    const unsigned parentScope = currentScope_;
    currentScope_ = ++nextScope_;
    koepfe_.push_back(std::make_shared<Kopf>(currentScope_, art, koepfe_.empty() ? nullptr : koepfe_.back()));
    begin();
    queue(ebene, e, kontext);
    walkChildren(e, ebene + 1);
    end();
    dropPending(currentScope_);
    fluss_.beendeBezug(currentScope_);
    koepfe_.pop_back();
    currentScope_ = parentScope;
    state_->leaveContext();
}

void Run::walk(const Element& e, std::size_t ebene) {
    p2::FormatState* st = state_.get();
    if (e.name == "vordruck") {
        const int nr = ++vordruckNr_;
        lastUsb_ = -2;
        auto inst = instance(e, e.attributeOr("name"));
        vordruckEbene_ = ebene;
        walkScope(
            e, ebene, Kopf::kVordruck,
            [&] {
                for (auto& a : attendants_) a->beginVordruck(st, inst.get(), nr);
            },
            [&] {
                for (auto& a : attendants_) a->endVordruck(st, inst.get(), nr);
            });
    } else if (e.name == "block") {
        walkScope(
            e, ebene, Kopf::kGruppe,
            [&] {
                for (auto& a : attendants_) a->beginBlock(st);
            },
            [&] {
                for (auto& a : attendants_) a->endBlock(st);
            });
    } else if (e.name == "wiederholungsblock") {
        walkRepetition(e, ebene);
    } else if (e.name == "statischerinhalt") {
        auto kontext = state_->createContext(state_->getCurrentVariables());
        setAttributes(*kontext, e);
        p2::BaseIntrusivePtr<p2::FormatContext> fc;
        if (e.attributeOr("ersetzen") == "true") {
            fc.reset(new p2::FormatContext);
            std::string v;
            for (const char* name : {"block.text", "kontext", "vordrucknr", "untersachbereich.aktuellerUSB"})
                if (kontext->getStringVariable(name, v)) fc->setStringVariable(name, v);
            for (auto& a : attendants_) a->onFormatContext(st, fc);
        }
        queue(ebene, e, kontext, fc);
    } else if (e.name == "feld") {
        printField(e);
    } else if (e.name == "vorlagentrigger") {
        triggers_.push_back(&e);
    } else if (e.name != "textvariable") {
        hostLog(3, "Druck-Engine: unbekanntes Element <" + e.name + "> in den Laufdaten wird ignoriert");
    }
}

void Run::walkRepetition(const Element& e, std::size_t ebene) {
    const std::string kontextPfad = e.attributeOr("kontext");
    const std::size_t tiefe = slashes(kontextPfad);
    long long max = LLONG_MAX;
    integer(e.attributeOr("max"), max);
    auto found = index_.instanzen.find(kontextPfad);
    if (found == index_.instanzen.end() || tiefe == 0) return;
    auto unter = found->second.find(indexesFor(kontextPfad, tiefe - 1));
    if (unter == found->second.end()) return;
    p2::FormatState* st = state_.get();
    auto inst = instance(e, e.attributeOr("name"));
    const bool imTeilbereich =
        std::any_of(repetitions_.begin(), repetitions_.end(), [](const Repetition& r) { return r.teilbereich; });
    for (const auto& instanz : unter->second) {
        const int nummer = instanz.first;
        const int usb = instanz.second;
        if (nummer > max) break;
        const bool teilbereich = usb != -2 && !imTeilbereich;
        walkScope(
            e, ebene, vordruckNr_ > 0 && ebene == vordruckEbene_ + 1 ? Kopf::kTeil : Kopf::kGruppe,
            [&] {
                repetitions_.push_back({kontextPfad, tiefe, nummer, teilbereich});
                // A participant's block begins with no Sachbereich printed
                // before it: its first one is a change, as the first
                // participant's is.
                if (teilbereich) state_->getGlobalVariables()->removeVariable(p2::getContext_KEY_LETZTER_SB());
                for (auto& a : attendants_) a->beginMziBereich(st, inst.get(), nummer);
                if (usb != -2 && usb != lastUsb_) {
                    for (auto& a : attendants_) a->beginUntersachbereich(st, inst.get(), usb);
                    lastUsb_ = usb;
                }
            },
            [&] {
                for (auto& a : attendants_) a->endMziBereich(st, inst.get(), nummer);
                repetitions_.pop_back();
            });
    }
}

// The first anzahl indexes of a path: the current instance of each repeated
// container that the path lies in, 1 elsewhere.
std::vector<int> Run::indexesFor(const std::string& pfad, std::size_t anzahl) const {
    std::vector<int> indizes(anzahl, 1);
    for (const Repetition& r : repetitions_)
        if (r.tiefe > 0 && r.tiefe <= anzahl && under(pfad, r.kontext)) indizes[r.tiefe - 1] = r.instanz;
    return indizes;
}

p2::BaseIntrusivePtr<p2::DataItemDataField> Run::makeField(const std::string& pfad, const std::vector<int>& indizes,
                                                           const DataIndex::Value& v, int mzi) {
    using Item = p2::DataItemSetMIRTData2;
    const Identifier id(pfad, indizes, v.usb);
    p2::BaseIntrusivePtr<Item> item(new Item);
    item->setStringProperty(Item::getPropertyFeldkennung(), pfad);
    const std::string kennzahl = daten_->getKennzahl(&id);
    if (!kennzahl.empty()) item->setStringProperty(Item::getPropertyKennzahl(), kennzahl);
    const std::string sachbereich = daten_->getSachbereich(&id);
    if (!sachbereich.empty()) item->setStringProperty(Item::getPropertySachbereich(), sachbereich);
    if (v.usb != -2) item->setIntProperty(Item::getPropertyUntersachbereich(), v.usb);
    if (mzi > 0) item->setIntProperty(Item::getPropertyMzi(), mzi);
    item->setStringProperty(Item::getPropertyWert(), v.wert);
    item->setIntProperty(Item::getPropertyWertlaenge(), static_cast<int>(codePoints(v.wert)));
    item->setStringProperty(Item::getPropertyFormat(), daten_->getFormat(&id));
    item->setIntProperty(Item::getPropertyAnzahlnachkommastellen(), daten_->getNachkommastellen(&id));
    item->setStringProperty(Item::getPropertyFeldformat(), daten_->getFeldtyp(&id));
    for (std::size_t i = 0; i < indizes.size(); ++i)
        item->setIntProperty(Item::getPropertyIndex() + std::to_string(i), indizes[i]);
    return p2::BaseIntrusivePtr<p2::DataItemDataField>(new p2::DataItemDataField(item, v.wobi));
}

bool Run::fieldByName(const std::string& name, p2::BaseIntrusivePtr<p2::DataField>& out) {
    std::string pfad = name;
    if (name.empty() || (name[0] != '/' && !daten_->getPfadName(name, pfad))) return false;
    auto f = index_.felder.find(pfad);
    if (f == index_.felder.end()) return false;
    auto v = f->second.find(std::vector<int>(slashes(pfad), 1));
    if (v == f->second.end()) return false;
    out = makeField(pfad, v->first, v->second, 0);
    return true;
}

void Run::printField(const Element& e) {
    const std::string pfad = e.attributeOr("id");
    auto f = index_.felder.find(pfad);
    if (f == index_.felder.end()) return;
    const std::vector<int> indizes = indexesFor(pfad, slashes(pfad));
    auto v = f->second.find(indizes);
    if (v == f->second.end() || v->second.wert.empty()) return;
    // The innermost repetition the field lies in; a participant's block is
    // one range.
    int mzi = 0;
    for (const Repetition& r : repetitions_)
        if (r.tiefe > 0 && r.tiefe <= indizes.size() && under(pfad, r.kontext)) mzi = r.teilbereich ? 1 : r.instanz;

    p2::FormatState* st = state_.get();
    auto kontext = state_->enterContext();
    setAttributes(*kontext, e);
    auto feld = makeField(pfad, indizes, v->second, mzi);
    service_->setCurrentDataField(feld);
    auto inst = instance(e, pfad);
    for (auto& a : attendants_) a->beginDataField(st, inst.get(), feld.get());
    std::string platz;
    zeichner_.setPlatzDavor(kontext->getStringVariable("haru.platzDavor", platz) ? number(platz, 0) : 0);
    flushPending();
    fluss_.setBezug(currentScope_);
    setzeKopf();
    zeichner_.zeichne(e.attributeOr("vorlageRef"));
    zeichner_.setPlatzDavor(0);
    for (auto& a : attendants_) a->endDataField(st, inst.get(), feld.get());
    service_->setCurrentDataField(nullptr);
    state_->leaveContext();
}

void Run::queue(std::size_t ebene, const Element& e, p2::BaseIntrusivePtr<p2::FormatStateVariables> kontext,
                p2::BaseIntrusivePtr<p2::FormatContext> fc) {
    const std::string* ref = e.attribute("vorlageRef");
    if (ref == nullptr || ref->empty()) return;
    pending_.push_back({ebene, currentScope_, *ref, std::move(kontext), std::move(fc), e.name == "statischerinhalt"});
}

void Run::dropPending(unsigned scope) {
    // Scopes are numbered as they open, so those inside this one have higher numbers.
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.scope >= scope; }),
                   pending_.end());
}

void Run::flushPending() {
    std::vector<Pending> items;
    items.swap(pending_);
    for (Pending& p : items) {
        std::string text;
        if (p.formatContext && p.formatContext->getStringVariable("block.text", text))
            p.kontext->setStringVariable("block.text", text);
        // A heading's rows belong to its own block: what they keep with them
        // ends with it. A page they open continues the part around them.
        fluss_.setBezug(p.scope);
        setzeKopf(p.scope);
        state_->enterContext(p.kontext);
        zeichner_.zeichne(p.vorlage);
        state_->leaveContext();
        for (auto& k : koepfe_)
            if (k->scope == p.scope && (k->art != Kopf::kGruppe || p.statisch)) k->gezeichnet.push_back(p);
    }
}

void Run::setzeKopf(unsigned ausser) {
    for (auto k = koepfe_.rbegin(); k != koepfe_.rend(); ++k)
        if ((*k)->scope != ausser && !(*k)->gezeichnet.empty()) {
            fluss_.setKopf(*k);
            return;
        }
    fluss_.setKopf(nullptr);
}

// Each page a row begins or goes on on opens with the heading of the form
// or repeated part the row began in and, below it, those of the blocks
// inside it with a heading, from the outermost to the innermost one the row
// lies in, each with its first text marked as continued: the page names
// every level it continues. A heading is the part's static contents, or
// without any its own layout. A page that begins with a part's own heading
// opens with those around it.
void Run::fortsetzung(const print::Fortsetzungskopf* fortsetzungskopf) {
    if (imKopf_ || fortsetzungskopf == nullptr) return;
    std::vector<const Kopf*> kette;
    for (auto k = static_cast<const Kopf*>(fortsetzungskopf); k != nullptr; k = k->eltern.get()) {
        if (k->gezeichnet.empty()) continue;
        kette.push_back(k);
        if (k->art != Kopf::kGruppe) break;
    }
    imKopf_ = true;
    const double extra = zeichner_.platzDavor();
    zeichner_.setPlatzDavor(0);
    for (auto k = kette.rbegin(); k != kette.rend(); ++k) {
        const std::vector<Pending>& kopf = (*k)->gezeichnet;
        const bool nurStatisch = std::any_of(kopf.begin(), kopf.end(), [](const Pending& p) { return p.statisch; });
        zeichner_.haengeAn(", Fortsetzung");
        for (const Pending& p : kopf) {
            if (nurStatisch && !p.statisch) continue;
            state_->enterContext(p.kontext);
            zeichner_.zeichne(p.vorlage);
            state_->leaveContext();
        }
    }
    zeichner_.haengeAn(std::string());
    zeichner_.setPlatzDavor(extra);
    imKopf_ = false;
}

}  // namespace

int PrintEngine::createPdf(iface::IVerarbeitungsAuftrag*, iface::IPrintDaten* printDaten,
                           mirt::print2::ObjectFactory* factory, const mirt::print2::PropertyList&,
                           const std::string& pageDescription, bool, void*, bool) {
    ++calls_;
    try {
        if (factory == nullptr) throw EngineFailure{kCodeKlasse, "keine Objektfabrik"};
        if (printDaten == nullptr) throw EngineFailure{kCodeAusgabe, "keine Druckdaten"};
        std::string bytes;
        {
            Run run(settings_, printDaten, factory);
            run.execute(pageDescription, bytes);
        }
        std::string target = printDaten->getAusgabedateiname();
        // A bare name (the ticket alone) goes into the directory of the
        // configured output path, not into the working directory.
        const iface::IVerarbeitungsInformation* info = printDaten->getProcessingObject();
        if (info != nullptr && info->isPdfNameOnly() != 0 && !target.empty() && target.find('/') == std::string::npos) {
            const std::string pfad = info->getPdfOutputPath();
            const auto slash = pfad.rfind('/');
            if (slash != std::string::npos) target = pfad.substr(0, slash + 1) + target;
        }
        std::string error;
        if (settings_.zielPruefung && !settings_.zielPruefung(target, error)) throw EngineFailure{kCodeAusgabe, error};
        if (target.empty()) throw EngineFailure{kCodeAusgabe, "kein Ausgabedateiname"};
        // The target is the whole PDF or as it was; a target another program
        // holds locked is refused as the plug-in's write check refuses it.
        const WriteOutcome geschrieben = writeWholeFile(
            target, [&bytes](std::ostream& o) { o.write(bytes.data(), bytes.size()); }, error);
        if (geschrieben == WriteOutcome::kLocked)
            throw EngineFailure{
                kCodeGesperrt, "PDF-Datei fuer Ausdruck kann nicht beschrieben werden: " + target + " (" + error + ")"};
        if (geschrieben != WriteOutcome::kWritten)
            throw EngineFailure{kCodeAusgabe, "Datei " + target + " nicht schreibbar: " + error};
        files_.push_back(target);
        return 0;
    } catch (const EngineFailure& f) {
        hostLog(4, "Druck-Engine: " + f.reason + " (" + std::to_string(f.code) + ")");
        return f.code;
    } catch (const xercesc::OutOfMemoryException&) {
        // The template's parser ran out of memory: as any allocation.
        throwOutOfMemory();
    }
}

}  // namespace mirthost
