/*
 * Keeps in memory what a reader delivers, so that a test can inspect it or hand it to a writer.
 * Lesung owns one object of each kind and passes pointers to them as the reader's context;
 * AufzeichnendeDaten and TestWobiDaten then offer their contents through lookups and
 * createIterator(). Both iterators refer to the object that created them and share one protocol:
 * they start on the first entry, hasNext() tells whether the current position holds one, and
 * next() moves on.
 */
#pragma once

// Recording stand-ins for the objects the framework hands to the
// declaration reader and writer, and xmllint's check of a written payload.

#include "kalvorrules/runtime/EngineInterfaces.h"
#include "kalvorrules/runtime/IWobiDaten.h"
#include "kalvorrules/runtime/IXMLReader.h"
#include "kalvorrules/runtime/RtExternalIdentifier.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kalvorrules_48_0::test {

// Field values in the order of their first addWert; a later addWert of the
// same instance overwrites the value.
class AufzeichnendeDaten : public IDaten {
public:
    struct Eintrag {
        RtExternalIdentifier id;
        std::string wert;
    };

    // An unknown identifier gives an empty string, just like a stored empty value, so the result
    // does not tell the two apart.
    std::string getWert(const IIdentifier& id) const override {
        const Eintrag* e = finde(id);
        return e != nullptr ? e->wert : std::string();
    }
    std::string toKennungstext(const IIdentifier& id) const override { return id.getFeldkennung(); }
    IDatenIterator* createIterator() const override;
    // An overwritten value keeps its place: adding A, B and then A again leaves two entries with A
    // first. The requested failure is raised before any change, so the data stays as it was.
    void addWert(const IIdentifier& id, std::string wert) override {
        if (!addWertFehler.empty()) {
            throw std::runtime_error(addWertFehler);
        }
        RtExternalIdentifier schluessel(id);
        const auto it = index.find(schluessel);
        if (it != index.end()) {
            eintraege[it->second].wert = std::move(wert);
            return;
        }
        // The position is taken before push_back, so the first entry gets 0. The map has to copy
        // the key first because the next line moves it away.
        index.emplace(schluessel, eintraege.size());
        eintraege.push_back(Eintrag{std::move(schluessel), std::move(wert)});
    }
    // Goes through addWert, so repeated instances and addWertFehler act here in the same way.
    void add(const std::string& name, std::vector<int> indizes, std::string wert) {
        addWert(RtExternalIdentifier(name, std::move(indizes), -2), std::move(wert));
    }
    // "name(i,j,...)=value" per entry, in order.
    std::vector<std::string> texte() const {
        // Example: the value 1 on /SE/Beteiligter with the indices 1 and 1 becomes
        // /SE/Beteiligter(1,1)=1.
        std::vector<std::string> aus;
        for (const Eintrag& e : eintraege) {
            std::string t = e.id.getFeldkennung() + "(";
            for (std::size_t i = 0; i < e.id.getIndizes().size(); ++i) {
                t += (i > 0 ? "," : "") + std::to_string(e.id.getIndizes()[i]);
            }
            aus.push_back(t + ")=" + e.wert);
        }
        return aus;
    }

    // New entries have to come through addWert; inserting or removing them here directly would
    // leave the positions in index wrong.
    std::vector<Eintrag> eintraege;
    // Not empty: addWert raises std::runtime_error with this text.
    std::string addWertFehler;
    // Not empty: the iterator's getIdentifier raises std::runtime_error with this text.
    std::string iteratorFehler;

private:
    // The pointer holds until the next new entry, since eintraege may then move its elements.
    const Eintrag* finde(const IIdentifier& id) const {
        const auto it = index.find(RtExternalIdentifier(id));
        return it != index.end() ? &eintraege[it->second] : nullptr;
    }

    // Maps an identifier to its position in eintraege. A position stays right when the vector
    // grows, which a pointer would not.
    std::map<RtExternalIdentifier, std::size_t> index;
};

// Keeps a reference, so the data has to outlive the iterator. getIdentifier() and getWert() read
// the current position and need hasNext() to be true.
class AufzeichnenderIterator : public IDatenIterator {
public:
    explicit AufzeichnenderIterator(const AufzeichnendeDaten& d) : daten(d) {}
    bool hasNext() const override { return pos < daten.eintraege.size(); }
    void next() override { ++pos; }
    const IIdentifier& getIdentifier() const override {
        if (!daten.iteratorFehler.empty()) {
            throw std::runtime_error(daten.iteratorFehler);
        }
        return daten.eintraege[pos].id;
    }
    std::string getWert() const override { return daten.eintraege[pos].wert; }

private:
    const AufzeichnendeDaten& daten;
    std::size_t pos = 0;
};

// Defined down here because it needs the complete iterator class. The object comes from new and
// this class keeps no pointer to it, so deleting it is up to the caller.
inline IDatenIterator* AufzeichnendeDaten::createIterator() const { return new AufzeichnenderIterator(*this); }

// The two counters grow with each call of their setter, even when the value stays the same;
// setVersion is not counted.
class TestSteuerungsInformation : public ISteuerungsInformation {
public:
    std::string getDatenart() const override { return datenart; }
    std::string getVersion() const override { return version; }
    void setDatenart(const std::string& t) override {
        datenart = t;
        ++setDatenartAufrufe;
    }
    void setVersion(const std::string& t) override { version = t; }
    const std::string& getAnhaengeVersion() const override { return anhaengeVersion; }
    void setAnhaengeVersion(const std::string& t) override {
        anhaengeVersion = t;
        ++setAnhaengeVersionAufrufe;
    }

    std::string datenart;
    std::string version;
    std::string anhaengeVersion;
    int setDatenartAufrufe = 0;
    int setAnhaengeVersionAufrufe = 0;
};

class TestWobiDaten : public IWobiDaten {
public:
    // A null identifier and one without a reference both give an empty string.
    std::string getReferenzId(const IIdentifier* id) const override {
        if (id == nullptr) {
            return std::string();
        }
        const auto it = referenzen.find(RtExternalIdentifier(*id));
        return it != referenzen.end() ? it->second : std::string();
    }
    void setReferenzId(const IIdentifier& id, const std::string& r) override {
        referenzen[RtExternalIdentifier(id)] = r;
    }
    std::string getWobiId() const override { return wobiId; }
    void setWobiId(const std::string& t) override { wobiId = t; }
    std::string getVerifikationsId() const override { return verifikationsId; }
    void setVerifikationsId(const std::string& t) override { verifikationsId = t; }
    IWobiDatenIterator* createIterator() const override;

    // Ordered by identifier and not by the time of setting; the iterator follows this order.
    std::map<RtExternalIdentifier, std::string> referenzen;
    std::string wobiId;
    std::string verifikationsId;
};

// Holds positions in the map of d, so d has to outlive it. Both getters need hasNext() to be true.
class TestWobiIterator : public IWobiDatenIterator {
public:
    explicit TestWobiIterator(const TestWobiDaten& d) : pos(d.referenzen.begin()), ende(d.referenzen.end()) {}
    bool hasNext() const override { return pos != ende; }
    void next() override { ++pos; }
    const IIdentifier& getIdentifier() const override { return pos->first; }
    std::string getReferenzId() const override { return pos->second; }

private:
    std::map<RtExternalIdentifier, std::string>::const_iterator pos;
    std::map<RtExternalIdentifier, std::string>::const_iterator ende;
};

inline IWobiDatenIterator* TestWobiDaten::createIterator() const { return new TestWobiIterator(*this); }

// Everything one read fills.
struct Lesung {
    TestSteuerungsInformation steuerung;
    AufzeichnendeDaten daten;
    AufzeichnendeDaten alias;
    TestWobiDaten wobi;
    std::map<std::string, std::string> zusatz;
    std::vector<Einlesefehler> fehler;

    // The context points at the members of this very object, so it must not be used after the
    // Lesung is gone.
    KXMLLeseKontext kontext() { return KXMLLeseKontext{&steuerung, &daten, &zusatz, &alias, &wobi}; }
    // Nothing is cleared before reading, so a second reading belongs in a new Lesung, as in the
    // round trip test.
    void lies(const IXMLReader& reader, const std::string& payload, ILogger* logger) {
        KXMLLeseKontext k = kontext();
        reader.read(payload, &k, logger, &fehler);
    }
    std::vector<std::string> fehlerCodes() const {
        std::vector<std::string> aus;
        for (const Einlesefehler& f : fehler) {
            aus.push_back(f.code);
        }
        return aus;
    }
};

// xmllint's verdict on the text as a document; several top-level elements
// are put into one wrapper first.
inline void erwarteWohlgeformt(const std::string& text) {
    // xmllint comes with libxml2-utils (scripts/install-deps).
    ASSERT_EQ(std::system("command -v xmllint >/dev/null 2>&1"), 0) << "xmllint is not installed";
    // mkstemp writes the real name over the six X, so pfad has to be a writable array. It also
    // opens the file, but just the name is needed, hence the close below.
    char pfad[] = "/tmp/kxml_writer_XXXXXX";
    const int fd = mkstemp(pfad);
    ASSERT_GE(fd, 0);
    close(fd);
    // The stream is a temporary that ends with this statement, so the file is closed before
    // xmllint starts. The Nutzdaten element joins the root and an Anhaenge element behind it into
    // one document.
    std::ofstream(pfad) << "<Nutzdaten>" << text << "</Nutzdaten>";
    const int status = std::system(("xmllint --noout " + std::string(pfad)).c_str());
    // The file goes before the status is checked, so a failed check leaves nothing behind in /tmp.
    std::remove(pfad);
    EXPECT_EQ(status, 0) << text;
}

}  // namespace kalvorrules_48_0::test
