// Runs a fuzz target's entry point over files, without libFuzzer: the
// committed corpus as a regression test of the normal build (CTest).
#include <cstdint>
#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

// Paths from the command line become one flat file list, then each file's bytes go to the target
// once, in one process, so a target's static state lasts across files and an abort ends the
// replay.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// Weak, so a target without an initializer still links; the address is then null, which main tests
// before calling.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

namespace {

void sammle(const std::string& pfad, std::vector<std::string>& dateien) {
    struct stat st;
    if (::stat(pfad.c_str(), &st) != 0) return;
    if (!S_ISDIR(st.st_mode)) {
        dateien.push_back(pfad);
        return;
    }
    if (DIR* d = ::opendir(pfad.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            const std::string name = e->d_name;
            // Following "." or ".." would recurse into the same or the parent directory again.
            if (name != "." && name != "..") sammle(pfad + "/" + name, dateien);
        }
        ::closedir(d);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize != nullptr) LLVMFuzzerInitialize(&argc, &argv);
    std::vector<std::string> dateien;
    for (int i = 1; i < argc; ++i) sammle(argv[i], dateien);
    for (const std::string& datei : dateien) {
        std::ifstream in(datei, std::ios::binary);
        const std::string inhalt((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(inhalt.data()), inhalt.size());
    }
    std::printf("%zu inputs replayed\n", dateien.size());
    // An empty list gives status 1, so a wrong corpus path cannot pass as success.
    return dateien.empty() ? 1 : 0;
}
