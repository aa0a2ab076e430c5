#pragma once
// Sets the global C++ locale for one test scope and restores it afterwards.
// No system locale is needed: the ',' locale is the classic one with a
// numpunct facet whose decimal point is ','; it has no name ("*"), so it
// differs from the classic locale by name too.

#include <locale>

namespace test {

class LocaleGuard {
public:
    // '.': the classic locale; ',': the classic locale with decimal comma and
    // grouping point.
    explicit LocaleGuard(char decimalPoint) : saved_(std::locale()) {
        if (decimalPoint == ',') {
            std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
        } else {
            std::locale::global(std::locale::classic());
        }
    }
    ~LocaleGuard() { std::locale::global(saved_); }
    LocaleGuard(const LocaleGuard&) = delete;
    LocaleGuard& operator=(const LocaleGuard&) = delete;

private:
    struct CommaPunct : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    std::locale saved_;
};

}  // namespace test
