#include "kalvorrules/meta/FeldWerteIteratorWrapper.h"

#include "kalvorrules/runtime/EngineInterfaces.h"
#include "kalvorrules/runtime/IIdentifier.h"

#include <cstdint>
#include <stdexcept>

namespace kalvorrules_48_0 {

namespace {

// The address as the standard stream writes a pointer: "0x" and lower-case
// hex digits without leading zeros, "0" for null.
void haengeAdresseAn(std::string& zeile, const void* adresse) {
    auto wert = reinterpret_cast<std::uintptr_t>(adresse);
    if (wert == 0) {
        zeile += '0';
        return;
    }
    char ziffern[2 + 2 * sizeof wert];
    char* const ende = ziffern + sizeof ziffern;
    char* anfang = ende;
    for (; wert != 0; wert >>= 4) {
        *--anfang = "0123456789abcdef"[wert & 0xF];
    }
    *--anfang = 'x';
    *--anfang = '0';
    zeile.append(anfang, ende);
}

// The trace line `vor` address `nach` in `zeile`, whose room is kept.
const std::string& baueZeile(std::string& zeile, const char* vor, const void* adresse, const char* nach) {
    zeile.assign(vor);
    haengeAdresseAn(zeile, adresse);
    zeile += nach;
    return zeile;
}

}  // namespace

FeldWerteIteratorWrapper::FeldWerteIteratorWrapper(ILogger* logger, IDatenIterator* iterator)
    : logger_(logger), iterator_(iterator) {
    if (logger_ != nullptr && logger_->isDebugEnabled()) {
        logger_->debug(baueZeile(zeile_, "Neuer FeldWerteIteratorWrapper fuer iterator @", iterator_, ""));
    }
}

FeldWerteIteratorWrapper::~FeldWerteIteratorWrapper() { delete iterator_; }

bool FeldWerteIteratorWrapper::istGueltig() const { return iterator_ != nullptr && iterator_->hasNext(); }

const IIdentifier& FeldWerteIteratorWrapper::aktuellesElement() const {
    if (!istGueltig()) {
        baueZeile(zeile_, "Es wird versucht das aktuelle Element fuer den FeldWerteIterator @", iterator_,
                  " abzufragen, aber dieser iterator ist nicht gueltig.");
        if (logger_ != nullptr && logger_->isErrorEnabled()) {
            logger_->error(zeile_);
        }
        throw std::runtime_error(zeile_);
    }
    const IIdentifier& element = iterator_->getIdentifier();
    if (logger_ != nullptr && logger_->isDebugEnabled()) {
        // The iterator stays the same: only the element's address is written
        // anew, and only when it is another than last time.
        if (elementAnfang_ == 0) {
            baueZeile(elementZeile_, "Aktuelles Element des FeldWerteIterators @", iterator_, " liefert <");
            elementAnfang_ = elementZeile_.size();
        }
        if (elementZeile_.size() == elementAnfang_ || &element != letztesElement_) {
            elementZeile_.resize(elementAnfang_);
            haengeAdresseAn(elementZeile_, &element);
            elementZeile_ += ">.";
            letztesElement_ = &element;
        }
        logger_->debug(elementZeile_);
    }
    return element;
}

std::string FeldWerteIteratorWrapper::aktuellerWert() const { return iterator_->getWert(); }

void FeldWerteIteratorWrapper::weiterschalten() {
    if (logger_ != nullptr && logger_->isDebugEnabled()) {
        // The same line at every step.
        if (weiterZeile_.empty()) {
            baueZeile(weiterZeile_, "FeldWerteIterator @", iterator_, " wird weitergeschaltet.");
        }
        logger_->debug(weiterZeile_);
    }
    if (iterator_ != nullptr) {
        iterator_->next();
    }
}

}  // namespace kalvorrules_48_0
