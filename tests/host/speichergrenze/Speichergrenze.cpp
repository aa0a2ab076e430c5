// A memory limit for the C++ allocations of a process, preloaded where
// `prlimit --as` cannot work (a process under AddressSanitizer reserves far
// more address space than it uses). MIRT_SPEICHERGRENZE gives the bytes that
// operator new may hold at once; an allocation beyond them fails as it fails
// when the system has no memory left: the new handler is called, and without
// one std::bad_alloc is thrown. Without the variable nothing is limited.
// MIRT_SPEICHERSPITZE names a file that gets, when the process exits, the
// most bytes operator new held at once (to find the range worth limiting).
//
// To meet one step of a run on purpose: MIRT_SPEICHERFEHLER=N lets the N-th
// call of operator new (counted from 1) fail once, as when the system has no
// memory at that moment; MIRT_SPEICHERMARKE names a file that gets a line
// with the number of operator new calls so far whenever zlib's uncompress2
// is called (the host inflates each schema it fetches from the plug-in with
// it, and nothing else); that inflation's memory counts as the next call.
#include <dlfcn.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

std::size_t grenze() {
    static const std::size_t g = [] {
        const char* text = std::getenv("MIRT_SPEICHERGRENZE");
        return text != nullptr ? static_cast<std::size_t>(std::strtoull(text, nullptr, 10)) : 0;
    }();
    return g;
}

std::size_t zahlAus(const char* variable) {
    const char* text = std::getenv(variable);
    return text != nullptr ? static_cast<std::size_t>(std::strtoull(text, nullptr, 10)) : 0;
}

std::size_t fehlerBeiAufruf() {
    static const std::size_t n = zahlAus("MIRT_SPEICHERFEHLER");
    return n;
}

std::atomic<std::size_t> belegt{0};
std::atomic<std::size_t> spitze{0};
std::atomic<std::size_t> aufrufe{0};

void merkeSpitze(std::size_t jetzt) {
    std::size_t bisher = spitze.load();
    while (jetzt > bisher && !spitze.compare_exchange_weak(bisher, jetzt)) {
    }
}

// Writes the peak to the file MIRT_SPEICHERSPITZE names when the process
// ends, through exit or _Exit (as mirthost without sanitizers ends).
void schreibeSpitze() {
    const char* pfad = std::getenv("MIRT_SPEICHERSPITZE");
    if (pfad == nullptr) return;
    if (std::FILE* f = std::fopen(pfad, "w")) {
        std::fprintf(f, "%zu\n", spitze.load());
        std::fclose(f);
    }
}
struct Spitzendatei {
    ~Spitzendatei() { schreibeSpitze(); }
} spitzendatei;

void* belege(std::size_t n, std::size_t ausrichtung, bool wirft) {
    bool scheitert = aufrufe.fetch_add(1) + 1 == fehlerBeiAufruf();
    for (;;) {
        void* p = nullptr;
        if (scheitert)
            scheitert = false;
        else if (ausrichtung <= alignof(std::max_align_t))
            p = std::malloc(n == 0 ? 1 : n);
        else if (::posix_memalign(&p, ausrichtung, n == 0 ? 1 : n) != 0)
            p = nullptr;
        if (p != nullptr) {
            const std::size_t groesse = ::malloc_usable_size(p);
            const std::size_t jetzt = belegt.fetch_add(groesse) + groesse;
            if (grenze() == 0 || jetzt <= grenze()) {
                merkeSpitze(jetzt);
                return p;
            }
            belegt.fetch_sub(groesse);
            std::free(p);
        }
        const std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) {
            if (wirft) throw std::bad_alloc();
            return nullptr;
        }
        if (!wirft) {
            try {
                handler();
            } catch (const std::bad_alloc&) {
                return nullptr;
            }
        } else {
            handler();
        }
    }
}

void gibFrei(void* p) noexcept {
    if (p == nullptr) return;
    belegt.fetch_sub(::malloc_usable_size(p));
    std::free(p);
}

}  // namespace

void* operator new(std::size_t n) { return belege(n, 0, true); }
void* operator new[](std::size_t n) { return belege(n, 0, true); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return belege(n, 0, false); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return belege(n, 0, false); }
void* operator new(std::size_t n, std::align_val_t a) { return belege(n, static_cast<std::size_t>(a), true); }
void* operator new[](std::size_t n, std::align_val_t a) { return belege(n, static_cast<std::size_t>(a), true); }
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return belege(n, static_cast<std::size_t>(a), false);
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return belege(n, static_cast<std::size_t>(a), false);
}
void operator delete(void* p) noexcept { gibFrei(p); }
void operator delete[](void* p) noexcept { gibFrei(p); }
void operator delete(void* p, std::size_t) noexcept { gibFrei(p); }
void operator delete[](void* p, std::size_t) noexcept { gibFrei(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { gibFrei(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { gibFrei(p); }
void operator delete(void* p, std::align_val_t) noexcept { gibFrei(p); }
void operator delete[](void* p, std::align_val_t) noexcept { gibFrei(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { gibFrei(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { gibFrei(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { gibFrei(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { gibFrei(p); }

// The marks of MIRT_SPEICHERMARKE, written without allocating. zlib takes
// the memory of an inflation (its state and its window, some 40 KiB) with
// malloc, which the limit does not see: here it counts as one call of
// operator new of that size, failing where such a call fails (beyond the
// limit, or as the call MIRT_SPEICHERFEHLER names) with zlib's answer for
// memory it did not get, Z_MEM_ERROR.
extern "C" __attribute__((visibility("default"))) int uncompress2(unsigned char* ziel, unsigned long* zielLaenge,
                                                                  const unsigned char* quelle,
                                                                  unsigned long* quellLaenge) {
    using Echt = int (*)(unsigned char*, unsigned long*, const unsigned char*, unsigned long*);
    static const Echt echt = reinterpret_cast<Echt>(::dlsym(RTLD_NEXT, "uncompress2"));
    constexpr int kZMemError = -4;
    constexpr std::size_t kInflation = 40 << 10;
    if (const char* pfad = std::getenv("MIRT_SPEICHERMARKE")) {
        const int fd = ::open(pfad, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd >= 0) {
            char zeile[32];
            const int laenge = std::snprintf(zeile, sizeof zeile, "%zu\n", aufrufe.load());
            if (laenge > 0 && ::write(fd, zeile, static_cast<std::size_t>(laenge)) < 0) {
            }
            ::close(fd);
        }
    }
    if (aufrufe.fetch_add(1) + 1 == fehlerBeiAufruf() || (grenze() != 0 && belegt.load() + kInflation > grenze()))
        return kZMemError;
    return echt(ziel, zielLaenge, quelle, quellLaenge);
}

extern "C" [[noreturn]] void _Exit(int status) noexcept {
    schreibeSpitze();
    ::_exit(status);
}
