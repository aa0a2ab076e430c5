#pragma once

// The plug-in boundary: every exported function and every service operation
// the host calls runs its body through guardedCall, so that no exception
// reaches the host.

#include <exception>
#include <type_traits>
#include <utility>

namespace mirt::zok2 {

namespace detail {
// Logs the text at level 4; never throws.
void logGrenzfehler(const char* anfang, const char* operation, const char* grund) noexcept;
}  // namespace detail

// Runs body() and returns its result. An exception that leaves it is logged
// at level 4, "Unerwarteter Fehler in " + operation + ": " + what() (or
// "Unbekannter Fehler in " + operation), and the failure answer is returned.
template <class R, class Body>
R guardedCall(const char* operation, R fehlerAntwort, Body&& body) noexcept {
    try {
        return std::forward<Body>(body)();
    } catch (const std::exception& e) {
        detail::logGrenzfehler("Unerwarteter Fehler in ", operation, e.what());
    } catch (...) {
        detail::logGrenzfehler("Unbekannter Fehler in ", operation, nullptr);
    }
    return fehlerAntwort;
}

// The same for operations without a result.
template <class Body>
void guardedCall(const char* operation, Body&& body) noexcept {
    guardedCall(operation, 0, [&body] {
        std::forward<Body>(body)();
        return 0;
    });
}

}  // namespace mirt::zok2
