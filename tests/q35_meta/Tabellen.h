#pragma once

// Plain access to the compiled tables for the tests: every field record in
// field order, every container record, and lookups by name and path.

#include "validator/meta/Q35Tabellen.h"

#include <cstring>
#include <string>
#include <vector>

namespace q35test {

using kalvorrules_48_0::MetaContainerRecord;
using kalvorrules_48_0::MetaFeldRecord;

inline const std::vector<const MetaFeldRecord*>& felder() {
    static const std::vector<const MetaFeldRecord*> alle = [] {
        std::vector<const MetaFeldRecord*> v;
        for (const MetaFeldRecord* const* t = mirt_q35_2022::kQ35FeldTabellen; *t; ++t) {
            for (const MetaFeldRecord* f = *t; f->pfadName; ++f) v.push_back(f);
        }
        return v;
    }();
    return alle;
}

inline const std::vector<const MetaContainerRecord*>& container() {
    static const std::vector<const MetaContainerRecord*> alle = [] {
        std::vector<const MetaContainerRecord*> v;
        for (const MetaContainerRecord* c = mirt_q35_2022::kQ35Container; c->path; ++c) v.push_back(c);
        return v;
    }();
    return alle;
}

inline const MetaFeldRecord* feld(const std::string& uniqueName) {
    for (const MetaFeldRecord* f : felder()) {
        if (uniqueName == f->uniqueName) return f;
    }
    return nullptr;
}

inline const MetaContainerRecord* containerMitPfad(const std::string& pfad) {
    for (const MetaContainerRecord* c : container()) {
        if (pfad == c->path) return c;
    }
    return nullptr;
}

// The path is the root or lies below it.
inline bool unter(const std::string& pfad, const std::string& wurzel) {
    return pfad == wurzel || pfad.compare(0, wurzel.size() + 1, wurzel + "/") == 0;
}

inline std::string elternPfad(const std::string& pfad) { return pfad.substr(0, pfad.rfind('/')); }

inline std::string text(const char* s) { return s ? std::string(s) : std::string(); }

}  // namespace q35test
