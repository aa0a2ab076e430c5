#include "util/Abbruch.h"

#include <utility>

namespace mirt::util {

namespace {
thread_local const std::function<bool()>* frage = nullptr;
}  // namespace

AbbruchFrage::AbbruchFrage(std::function<bool()> f) : frage_(std::move(f)), vorige_(frage) {
    frage = frage_ ? &frage_ : nullptr;
}

AbbruchFrage::~AbbruchFrage() { frage = vorige_; }

void pruefeAbbruch() {
    if (frage != nullptr && (*frage)()) throw Abgebrochen{};
}

}  // namespace mirt::util
