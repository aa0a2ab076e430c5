#pragma once

// A fresh directory below the temporary directory for one test, removed with
// everything in it when the object goes.

#include <stdlib.h>

#include <filesystem>
#include <set>
#include <string>
#include <system_error>

namespace mirt_test {

class TempVerzeichnis {
public:
    TempVerzeichnis() {
        std::string muster = (std::filesystem::temp_directory_path() / "mirt_test_XXXXXX").string();
        if (mkdtemp(muster.data()) != nullptr) pfad_ = muster;
    }
    ~TempVerzeichnis() {
        std::error_code fehler;
        if (!pfad_.empty()) std::filesystem::remove_all(pfad_, fehler);
    }
    TempVerzeichnis(const TempVerzeichnis&) = delete;
    TempVerzeichnis& operator=(const TempVerzeichnis&) = delete;

    // Empty when the directory could not be made.
    const std::string& pfad() const { return pfad_; }
    std::string operator/(const std::string& name) const { return pfad_ + "/" + name; }
    // The names of its entries, hidden ones included, sorted by bytes.
    std::set<std::string> eintraege() const {
        std::set<std::string> namen;
        std::error_code fehler;
        for (const auto& eintrag : std::filesystem::directory_iterator(pfad_, fehler))
            namen.insert(eintrag.path().filename().string());
        return namen;
    }

private:
    std::string pfad_;
};

}  // namespace mirt_test
