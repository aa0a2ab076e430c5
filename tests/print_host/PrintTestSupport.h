#pragma once

// Temporary directories and the text of a PDF (by poppler's pdftotext).
#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>

#include "tests/support/Befehl.h"

namespace printtest {

class TempDir {
public:
    TempDir() {
        char tmpl[] = "/tmp/print-host-XXXXXX";
        const char* d = mkdtemp(tmpl);
        path = d ? d : "";
    }
    ~TempDir() {
        if (!path.empty()) std::system(("rm -rf '" + path + "'").c_str());
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Names of the entries, hidden ones included.
    std::set<std::string> entries() const {
        std::set<std::string> names;
        if (DIR* d = opendir(path.c_str())) {
            while (dirent* e = readdir(d)) {
                const std::string n = e->d_name;
                if (n != "." && n != "..") names.insert(n);
            }
            closedir(d);
        }
        return names;
    }

    std::string path;
};

// The text of a PDF in physical layout, "" when pdftotext cannot read it.
inline std::string pdfText(const std::string& file) {
    mirt_test::Befehlslauf lauf = mirt_test::fuehreAus("pdftotext -layout -enc UTF-8 '" + file + "' - 2>/dev/null");
    return lauf.status == 0 ? std::move(lauf.ausgabe) : std::string();
}

// The texts in the order given occur in this order in text.
inline bool inOrder(const std::string& text, std::initializer_list<std::string> parts) {
    std::size_t pos = 0;
    for (const std::string& part : parts) {
        pos = text.find(part, pos);
        if (pos == std::string::npos) return false;
        pos += part.size();
    }
    return true;
}

}  // namespace printtest
