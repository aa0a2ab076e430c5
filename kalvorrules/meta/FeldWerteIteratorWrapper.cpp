#include "kalvorrules/meta/FeldWerteIteratorWrapper.h"

#include "kalvorrules/runtime/EngineInterfaces.h"
#include "kalvorrules/runtime/IIdentifier.h"

#include <locale>
#include <sstream>
#include <stdexcept>

namespace kalvorrules_48_0 {

namespace {

std::ostringstream klassischerStrom()
{
    std::ostringstream strom;
    strom.imbue(std::locale::classic());
    return strom;
}

} // namespace

FeldWerteIteratorWrapper::FeldWerteIteratorWrapper(ILogger* logger, IDatenIterator* iterator)
    : logger_(logger), iterator_(iterator)
{
    if (logger_ != nullptr && logger_->isDebugEnabled()) {
        std::ostringstream strom = klassischerStrom();
        strom << "Neuer FeldWerteIteratorWrapper fuer iterator @" << static_cast<const void*>(iterator_);
        logger_->debug(strom.str());
    }
}

FeldWerteIteratorWrapper::~FeldWerteIteratorWrapper()
{
    delete iterator_;
}

bool FeldWerteIteratorWrapper::istGueltig() const
{
    return iterator_ != nullptr && iterator_->hasNext();
}

const IIdentifier& FeldWerteIteratorWrapper::aktuellesElement() const
{
    if (!istGueltig()) {
        std::ostringstream strom = klassischerStrom();
        strom << "Es wird versucht das aktuelle Element fuer den " << "FeldWerteIterator @"
              << static_cast<const void*>(iterator_) << " abzufragen, aber dieser " << "iterator ist nicht gueltig.";
        if (logger_ != nullptr && logger_->isErrorEnabled()) {
            logger_->error(strom.str());
        }
        throw std::runtime_error(strom.str());
    }
    const IIdentifier& element = iterator_->getIdentifier();
    if (logger_ != nullptr && logger_->isDebugEnabled()) {
        std::ostringstream strom = klassischerStrom();
        strom << "Aktuelles Element des FeldWerteIterators @" << static_cast<const void*>(iterator_) << " liefert <"
              << static_cast<const void*>(&element) << ">.";
        logger_->debug(strom.str());
    }
    return element;
}

void FeldWerteIteratorWrapper::weiterschalten()
{
    if (logger_ != nullptr && logger_->isDebugEnabled()) {
        std::ostringstream strom = klassischerStrom();
        strom << "FeldWerteIterator @" << static_cast<const void*>(iterator_) << " wird weitergeschaltet.";
        logger_->debug(strom.str());
    }
    if (iterator_ != nullptr) {
        iterator_->next();
    }
}

} // namespace kalvorrules_48_0
