#pragma once

// A data source for tests of the formal check: the values in the order they
// were added, one instance possibly twice. getWert of an identifier that the
// iterator handed out answers that entry's value, of any other identifier the
// first entry's; every read, by identifier or through the iterator, is
// counted. Identification texts as DatenImpl writes them.

#include "kalvorrules/runtime/DatenImpl.h"
#include "kalvorrules/runtime/EngineInterfaces.h"
#include "kalvorrules/runtime/RtExternalIdentifier.h"

#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace kalvorrules_48_0::test {

class ListenDaten : public IDaten {
public:
    ListenDaten& wert(const std::string& name, std::vector<int> indizes, std::string wert, int usb = -2) {
        eintraege_.emplace_back(RtExternalIdentifier(name, std::move(indizes), usb), std::move(wert));
        return *this;
    }

    std::string getWert(const IIdentifier& id) const override {
        ++lesungen;
        for (const auto& [schluessel, wert] : eintraege_) {
            if (&schluessel == &id) {
                return wert;
            }
        }
        const RtExternalIdentifier gesucht(id);
        for (const auto& [schluessel, wert] : eintraege_) {
            if (schluessel == gesucht) {
                return wert;
            }
        }
        return std::string();
    }
    std::string toKennungstext(const IIdentifier& id) const override { return kennung_.toKennungstext(id); }
    IDatenIterator* createIterator() const override { return new Iterator(this); }
    void addWert(const IIdentifier& id, std::string wert) override {
        eintraege_.emplace_back(RtExternalIdentifier(id), std::move(wert));
    }

    mutable int lesungen = 0;

private:
    class Iterator : public IDatenIterator {
    public:
        explicit Iterator(const ListenDaten* daten) : daten_(daten) {}
        bool hasNext() const override { return pos_ < daten_->eintraege_.size(); }
        void next() override { ++pos_; }
        const IIdentifier& getIdentifier() const override { return daten_->eintraege_[pos_].first; }
        std::string getWert() const override {
            ++daten_->lesungen;
            return daten_->eintraege_[pos_].second;
        }

    private:
        const ListenDaten* daten_;
        std::size_t pos_ = 0;
    };

    std::deque<std::pair<RtExternalIdentifier, std::string>> eintraege_;
    DatenImpl kennung_;
};

}  // namespace kalvorrules_48_0::test
