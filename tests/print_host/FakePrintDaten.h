/*
 * Keeps print data in memory so that engine code can run against the IPrintDaten interface without
 * real data. Tests fill the public maps directly or through add, and the interface methods answer
 * from them. Values are found by the full key of path, Usb and index vector, while meta
 * information and WOBI values hang on the path alone. Lookups that get only a path or a field name
 * assume the same default key that add uses, so both sides have to agree on it.
 */
#pragma once

// A small print data object for the engine's tests: field values by path,
// index vector and Usb, with per-path meta information.
#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "mirtapi/plugin2/IPrintDaten.h"

namespace printtest {

namespace iface = mirt::plugin2::iface;

class FakeIdentifier : public iface::IPrintIdentifier {
public:
    FakeIdentifier(std::string id, std::vector<int> indizes, int usb)
        : id_(std::move(id)), indizes_(std::move(indizes)), usb_(usb) {}
    const std::string& getFeldkennung() const override { return id_; }
    const std::vector<int>& getIndizes() const override { return indizes_; }
    int getUsb() const override { return usb_; }
    const std::string& getQualifier() const override { return qualifier_; }
    // Orders by path, then Usb, then index vector, which is also the order in which the iterators
    // deliver values: {1, 1, 1} comes before {1, 1, 2} of the same path and Usb. The qualifier
    // takes no part, so two identifiers differing only there would be the same key.
    bool operator<(const FakeIdentifier& o) const {
        return std::tie(id_, usb_, indizes_) < std::tie(o.id_, o.usb_, o.indizes_);
    }

private:
    std::string id_;
    std::vector<int> indizes_;
    int usb_;
    std::string qualifier_;
};

// The defaults also describe a path without an entry in metas: a String without Kennzahl,
// Sachbereich or format, and -1 for no number of decimals.
struct FakeMeta {
    std::string feldtyp = "String";
    std::string kennzahl, sachbereich, format;
    int nachkommastellen = -1;
};

class FakePrintDaten : public iface::IPrintDaten {
public:
    using Werte = std::map<FakeIdentifier, std::string>;

    // A value; indexes default to one 1 per path level.
    void add(const std::string& pfad, const std::string& wert, std::vector<int> indizes = {}, int usb = -2) {
        // The default has one index per slash: "/UBAR/Allg/E6000033" gets {1, 1, 1}. An index
        // vector passed in is taken as it is, without a check of its length.
        if (indizes.empty()) indizes.assign(static_cast<std::size_t>(std::count(pfad.begin(), pfad.end(), '/')), 1);
        // Adding the same path, indexes and Usb again replaces the earlier value.
        werte[FakeIdentifier(pfad, std::move(indizes), usb)] = wert;
    }

    // Needs an exact match of all three key parts. A missing value and a stored empty one both
    // read as an empty string; hatWert tells them apart for the default instance.
    std::string getWert(const iface::IPrintIdentifier* id) const override {
        auto it = werte.find(FakeIdentifier(id->getFeldkennung(), id->getIndizes(), id->getUsb()));
        return it == werte.end() ? std::string() : it->second;
    }
    // The iterator points into werte, so this object has to outlive it.
    iface::IPrintDatenIterator* createIterator() const override { return new Iterator(werte.begin(), werte.end()); }
    std::string toKennungstext(const iface::IPrintIdentifier* id) const override { return id->getFeldkennung(); }
    // The suppression switch blanks Kennzahl and Sachbereich alike; type, format and decimals stay
    // readable.
    std::string getKennzahl(const iface::IPrintIdentifier* id) const override {
        return kennzahlenUnterdrueckt ? std::string() : meta(id).kennzahl;
    }
    std::string getFeldtyp(const iface::IPrintIdentifier* id) const override { return meta(id).feldtyp; }
    std::string getSachbereich(const iface::IPrintIdentifier* id) const override {
        return kennzahlenUnterdrueckt ? std::string() : meta(id).sachbereich;
    }
    std::string getOberflaechenwert(const std::string&, const std::string& wert) const override { return wert; }
    std::string getSonderdruck(const iface::IPrintIdentifier*) const override { return ""; }
    std::string getFormat(const iface::IPrintIdentifier* id) const override { return meta(id).format; }
    int getNachkommastellen(const iface::IPrintIdentifier* id) const override { return meta(id).nachkommastellen; }
    // Looks at the path only, so all instances of a field share one WOBI value.
    std::string getWobiWert(const iface::IPrintIdentifier* id) const override {
        auto it = wobi.find(id->getFeldkennung());
        return it == wobi.end() ? std::string() : it->second;
    }
    bool isErsteSeiteFeld(const iface::IPrintIdentifier*) const override { return false; }
    bool isOptionGesetzt() const override { return false; }
    bool isA12DV() const override { return true; }
    bool hatWobiDaten() const override { return !wobi.empty(); }
    iface::IVerarbeitungsInformation* getProcessingObject() const override { return processingObject; }
    iface::IVerarbeitungsOptionen* getProcessingOptions() const override { return processingOptions; }
    iface::INutzdatenblock* getNutzdatenblock() const override { return nullptr; }
    // Starts at the default instance of the field but does not stop behind it: the iterator runs
    // on to the end of all values. When that instance is missing, out stays untouched.
    bool createIteratorAb(const std::string& feld, std::shared_ptr<iface::IPrintDatenIterator>& out) const override {
        auto it = werte.find(FakeIdentifier(feld, ones(feld), -2));
        if (it == werte.end()) return false;
        out.reset(new Iterator(it, werte.end()));
        return true;
    }
    // Asks for the instance with all indexes 1 and Usb -2. A field stored only under other indexes
    // counts as having no value.
    bool hatWert(const std::string& feld) const override {
        return werte.count(FakeIdentifier(feld, ones(feld), -2)) > 0;
    }
    // A name starting with a slash is taken as a path without checking that it holds a value. Any
    // other name has to be in pfade; if it is not, out keeps its content.
    bool getPfadName(std::string name, std::string& out) const override {
        if (!name.empty() && name[0] == '/') {
            out = name;
            return true;
        }
        auto it = pfade.find(name);
        if (it == pfade.end()) return false;
        out = it->second;
        return true;
    }
    unsigned getNutzdatenblockIndex() const override { return 0; }
    unsigned getAnzahlNutzdatenbloecke() const override { return 1; }
    std::string getAusgabedateiname() const override { return ausgabedatei; }
    void setKennzahlenUnterdrueckt(bool u) override { kennzahlenUnterdrueckt = u; }
    // An unknown name throws, while a known field without a value answers with an empty string.
    std::string getWertZuFeldname(std::string name) const override {
        std::string pfad;
        if (!getPfadName(name, pfad)) throw std::runtime_error("Feld \"" + name + "\" unbekannt");
        auto it = werte.find(FakeIdentifier(pfad, ones(pfad), -2));
        return it == werte.end() ? std::string() : it->second;
    }

    Werte werte;
    std::map<std::string, FakeMeta> metas;     // by path
    std::map<std::string, std::string> pfade;  // bare field name -> path
    std::map<std::string, std::string> wobi;   // path -> WOBI value
    std::string ausgabedatei;
    bool kennzahlenUnterdrueckt = false;
    // Both pointers stay the property of the test that sets them; nothing here deletes them.
    iface::IVerarbeitungsInformation* processingObject = nullptr;
    iface::IVerarbeitungsOptionen* processingOptions = nullptr;

private:
    // A plain walk over a range of the map. At the end there is no element to read, so next,
    // getIdentifier and getWert may only be called while hasNext is true.
    class Iterator : public iface::IPrintDatenIterator {
    public:
        Iterator(Werte::const_iterator pos, Werte::const_iterator end) : pos_(pos), end_(end) {}
        bool hasNext() const override { return pos_ != end_; }
        void next() override { ++pos_; }
        const iface::IPrintIdentifier& getIdentifier() const override { return pos_->first; }
        std::string getWert() const override { return pos_->second; }

    private:
        Werte::const_iterator pos_, end_;
    };

    // Has to build the same vector as the default in add, otherwise values stored without indexes
    // would not be found by path.
    static std::vector<int> ones(const std::string& pfad) {
        return std::vector<int>(static_cast<std::size_t>(std::count(pfad.begin(), pfad.end(), '/')), 1);
    }
    // Returns a copy, so that a path without an entry can be answered with a default object.
    FakeMeta meta(const iface::IPrintIdentifier* id) const {
        auto it = metas.find(id->getFeldkennung());
        return it == metas.end() ? FakeMeta() : it->second;
    }
};

}  // namespace printtest
