#pragma once
// Helpers of the XML tests: temporary files and the xmllint oracle.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "tests/support/Befehl.h"

namespace mirt::util::xml::test {

// A file in the temporary directory that is removed with the object.
class TempFile {
public:
    explicit TempFile(const std::string& content, const std::string& suffix = ".xml") {
        std::string pattern = "/tmp/mirt_util_xml_XXXXXX" + suffix;
        const int fd = mkstemps(pattern.data(), static_cast<int>(suffix.size()));
        if (fd >= 0) {
            close(fd);
            path_ = pattern;
            std::ofstream(path_, std::ios::binary) << content;
        }
    }
    ~TempFile() {
        if (!path_.empty()) std::remove(path_.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Runs a shell command and returns its standard output; `status` gets the
// exit status.
inline std::string runCommand(const std::string& command, int& status) {
    mirt_test::Befehlslauf lauf = mirt_test::fuehreAus(command);
    status = lauf.status;
    return std::move(lauf.ausgabe);
}

// True when xmllint accepts the document as well-formed.
inline bool xmllintAccepts(const std::string& document) {
    TempFile file(document);
    int status = 0;
    runCommand("xmllint --noout '" + file.path() + "' 2>&1", status);
    return status == 0;
}

}  // namespace mirt::util::xml::test
