/*
 * Turns a failed allocation either into an exception or into an orderly end of the process.
 * prepareForOutOfMemory sets aside a reserve and installs the handler that frees it and throws.
 * While a FatalOutOfMemory lives, another handler reports and exits instead, in the form chosen
 * earlier through setOutOfMemoryCommand.
 */
#include "mirthost/OutOfMemory.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <new>

namespace mirthost {

namespace {

std::atomic<bool> gErschoepft{false};
// Room for what follows a failed allocation: the exception, the unwinding,
// the report. Under an address-space limit the allocation that failed is
// often not the last one the run needs.
std::atomic<void*> gReserve{nullptr};
constexpr std::size_t kReserve = 1 << 20;
std::atomic<bool> gCheck{false};
std::atomic<bool> gJson{false};

}  // namespace

void onOutOfMemory() {
    gErschoepft = true;
    // exchange gives the block to one caller only, so threads failing together cannot free it
    // twice; later calls free null, which does nothing.
    std::free(gReserve.exchange(nullptr));
    throw std::bad_alloc();
}

void throwOutOfMemory() {
    gErschoepft = true;
    throw std::bad_alloc();
}

bool prepareForOutOfMemory() {
    if (gReserve.load() == nullptr) gReserve = std::malloc(kReserve);
    std::set_new_handler(onOutOfMemory);
    return gReserve.load() != nullptr;
}

bool memoryExhausted() { return gErschoepft; }

void resetMemoryExhausted() { gErschoepft = false; }

int reportOutOfMemory(bool check, bool json, std::ostream& out, std::ostream& err) {
    if (!check)
        err << "mirthost: not enough memory\n";
    else if (json)
        out << "{\"kind\":\"result\",\"code\":610001032,\"errors\":0,\"hints\":0}\n";
    else
        out << "Ergebnis: 610001032 - die Lieferung wurde nicht geprüft: nicht genug Speicher\n";
    return 3;
}

void setOutOfMemoryCommand(bool check, bool json) {
    gCheck = check;
    gJson = json;
}

void endForWantOfMemory() {
    std::free(gReserve.exchange(nullptr));
    reportOutOfMemory(gCheck, gJson, std::cout, std::cerr);
    std::cout.flush();
    std::fflush(nullptr);
    // _Exit runs no destructors or exit handlers and flushes nothing itself, hence the flushing
    // just before.
    std::_Exit(3);
}

FatalOutOfMemory::FatalOutOfMemory() : before_(std::set_new_handler(endForWantOfMemory)) {}

FatalOutOfMemory::~FatalOutOfMemory() { std::set_new_handler(before_); }

}  // namespace mirthost
