// A memory limit for the C++ allocations of a process, preloaded where
// `prlimit --as` cannot work (a process under AddressSanitizer reserves far
// more address space than it uses). MIRT_SPEICHERGRENZE gives the bytes that
// operator new may hold at once; an allocation beyond them fails as it fails
// when the system has no memory left: the new handler is called, and without
// one std::bad_alloc is thrown. Without the variable nothing is limited.
// MIRT_SPEICHERSPITZE names a file that gets, when the process exits, the
// most bytes operator new held at once (to find the range worth limiting).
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

std::atomic<std::size_t> belegt{0};
std::atomic<std::size_t> spitze{0};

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
    for (;;) {
        void* p = nullptr;
        if (ausrichtung <= alignof(std::max_align_t))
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

extern "C" [[noreturn]] void _Exit(int status) noexcept {
    schreibeSpitze();
    ::_exit(status);
}
