// The FilePath questions to the system, on fixtures under a fresh directory.

#include <dlfcn.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "util/FilePath.h"
#include "util/MirtException.h"

namespace mirt::util {
namespace {

using mirt::exception::MirtException;

// Runs `f` and expects a MirtException with exactly this code and message.
void expectMirtException(const std::function<void()>& f, int32_t code, const std::string& message) {
    try {
        f();
        // Reached only when `f` returns normally. An exception of another type is not caught here
        // and leaves the function, so the test framework reports it.
        ADD_FAILURE() << "no exception, expected: " << message;
    } catch (const MirtException& e) {
        EXPECT_EQ(e.getCode(), code);
        EXPECT_EQ(e.getMessage(), message);
    }
}

// Sets or unsets an environment variable for the lifetime of the object.
class EnvGuard {
public:
    EnvGuard(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string before the change, because setenv and unsetenv may
        // invalidate the pointer that getenv returned.
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        // Null and "" are different cases: null removes the variable, while "" sets it to an empty
        // value.
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~EnvGuard() {
        // An empty optional means the variable did not exist before, so it is removed again and
        // not left behind as an empty one.
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the guard. The tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

// Each test gets its own directory with one entry per kind the queries must tell apart: a
// directory, a file, a link to the file, a link to nothing and a link to itself. The name
// "missing" is never created.
class FileSystem : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = "/tmp/mirt_util_sys_XXXXXX";
        // mkdtemp replaces the six X in place, so it needs a writable buffer, and `root_` can take
        // the name only afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        ASSERT_EQ(::mkdir(at("dir").c_str(), 0755), 0);
        std::FILE* f = std::fopen(at("file").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
        ASSERT_EQ(::symlink(at("file").c_str(), at("linkToFile").c_str()), 0);
        // symlink does not check its target, so links to a missing name and to the link itself can
        // be created.
        ASSERT_EQ(::symlink(at("missing").c_str(), at("dangling").c_str()), 0);
        ASSERT_EQ(::symlink(at("loop").c_str(), at("loop").c_str()), 0);
    }

    // UnreadableParentRaises leaves "locked" with mode 0, so its mode is restored before the tree
    // is removed. In the other tests that directory does not exist, and the failing chmod is
    // ignored.
    void TearDown() override {
        ::chmod(at("locked").c_str(), 0755);
        const std::string command = "rm -rf '" + root_ + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }

    std::string at(const std::string& name) const { return root_ + "/" + name; }

    std::string root_;
};

TEST_F(FileSystem, FileTypes) {
    // The results used here are 0 for nothing there, 2 for a file and 3 for a directory. Links are
    // followed: the link to the file gives 2 and the dangling one gives 0, although the link
    // itself exists.
    EXPECT_EQ(getFileType(FilePath(at("missing"))), 0);
    EXPECT_EQ(getFileType(FilePath(at("file"))), 2);
    EXPECT_EQ(getFileType(FilePath(at("dir"))), 3);
    EXPECT_EQ(getFileType(FilePath(at("dir/"))), 3);
    EXPECT_EQ(getFileType(FilePath(at("linkToFile"))), 2);
    EXPECT_EQ(getFileType(FilePath(at("dangling"))), 0);
    // A file used as if it were a directory counts as absence and raises nothing.
    EXPECT_EQ(getFileType(FilePath(at("file/x"))), 0);
    EXPECT_EQ(getFileType(FilePath("")), 0);
    // Cut at the zero byte the text would name the existing file.
    EXPECT_EQ(getFileType(FilePath(at("file") + std::string("\0/x", 3))), 0);
    EXPECT_TRUE(exists(FilePath(at("file"))));
    EXPECT_FALSE(exists(FilePath(at("missing"))));
}

TEST_F(FileSystem, LongPaths) {
    // A path of more than 300 characters through existing directories.
    std::string deep = root_;
    // The root has 25 characters and each round adds 41, so seven rounds end at 312. Each
    // component has only 40 characters, so it is the total length that is tested here.
    while (deep.size() < 300) {
        deep += "/" + std::string(40, 'd');
        ASSERT_EQ(::mkdir(deep.c_str(), 0755), 0);
    }
    EXPECT_GT(deep.size(), 300u);
    EXPECT_EQ(getFileType(FilePath(deep)), 3);
    EXPECT_EQ(getFileType(FilePath(deep + "/none")), 0);
    // One component longer than the system allows.
    EXPECT_EQ(getFileType(FilePath(at(std::string(300, 'n')))), 0);
}

TEST_F(FileSystem, FailuresOtherThanAbsenceRaise) {
    // A link that points to itself.
    const std::string loop = at("loop");
    // The message ends with the errno value. It is built from ELOOP because the number behind the
    // name depends on the platform.
    expectMirtException(
        [&] { getFileType(FilePath(loop)); }, 610001053,
        "Die Dateiattribute von " + loop + " konnten nicht gelesen werden, Systemfehlercode " + std::to_string(ELOOP));
}

// Root ignores file modes: run as root, the check runs in a child process
// that has given up its rights (exit status 0 when it passed, 2 when the
// rights could not be dropped, 3 for no or another exception).
TEST_F(FileSystem, UnreadableParentRaises) {
    ASSERT_EQ(::mkdir(at("locked").c_str(), 0755), 0);
    // Mode 0 takes away the right to search the directory, so the system answers EACCES for any
    // name inside. That "x" was never created does not matter.
    ASSERT_EQ(::chmod(at("locked").c_str(), 0), 0);
    const std::string inside = at("locked/x");
    const std::string message = "Die Dateiattribute von " + inside +
                                " konnten nicht gelesen werden, Systemfehlercode " + std::to_string(EACCES);
    if (::geteuid() != 0) {
        expectMirtException([&] { getFileType(FilePath(inside)); }, 610001053, message);
        return;
    }
    // mkdtemp creates the root directory with mode 0700. Without this chmod the child would
    // already be refused there and the test would not depend on "locked".
    ASSERT_EQ(::chmod(root_.c_str(), 0755), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The order matters: once setuid has given up root, the process may no longer change its
        // groups. The child leaves through _exit so that it neither returns into the test runner
        // nor runs the exit handlers inherited from the parent.
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
        try {
            getFileType(FilePath(inside));
        } catch (const MirtException& e) {
            ::_exit(e.getCode() == 610001053 && e.getMessage() == message ? 0 : 3);
        } catch (...) {
        }
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit status, so this must hold before WEXITSTATUS is read.
    ASSERT_TRUE(WIFEXITED(status)) << status;
    if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "the rights of root could not be dropped";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(FilePathSystem, CanonicalResolvesByText) {
    char buffer[4096];
    ASSERT_NE(::getcwd(buffer, sizeof buffer), nullptr);
    const std::string cwd = buffer;
    const std::string cwdParent = FilePath(cwd).parentPath().string();
    struct Case {
        std::string path;
        std::string canonical;
    };
    // Most of these paths need not exist, because only the text is worked on: in "a/./b/../c" the
    // "." is dropped, ".." removes "b", and the current directory is put in front. A ".." above
    // the root stays at "/", repeated and trailing slashes vanish, and a backslash is an ordinary
    // character.
    const Case cases[] = {
        {"", cwd},
        {".", cwd},
        {"a/./b/../c", cwd + "/a/c"},
        {"./x/", cwd + "/x"},
        {"..", cwdParent},
        {"/a/b/../../..", "/"},
        {"/no/such/dir/../x", "/no/such/x"},
        {"//a///b/", "/a/b"},
        {"/", "/"},
        {"/a\\b/.", "/a\\b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FilePath(c.path).canonical(), c.canonical);
    }
}

TEST(FilePathSystem, CurrentDirectory) {
    char buffer[4096];
    ASSERT_NE(::getcwd(buffer, sizeof buffer), nullptr);
    EXPECT_EQ(currentDirectory(), buffer);
    EXPECT_EQ(FilePath(FilePath::CurrentDirectory), buffer);
}

TEST_F(FileSystem, TempDirectory) {
    {
        // The guard lives in its own block, so the former TMPDIR is back before the next case sets
        // another one.
        EnvGuard env("TMPDIR", root_.c_str());
        EXPECT_EQ(tempDirectory(), root_ + "/");
        EXPECT_EQ(FilePath(FilePath::TempDirectory), root_ + "/");
    }
    {
        const std::string withSlash = at("dir/");
        EnvGuard env("TMPDIR", withSlash.c_str());
        // A slash that is already there is not doubled.
        EXPECT_EQ(tempDirectory(), withSlash);
    }
    // An unset, an empty and a relative TMPDIR all lead to the fallback "/tmp/".
    for (const char* unusable : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
        EnvGuard env("TMPDIR", unusable);
        EXPECT_EQ(tempDirectory(), "/tmp/");
    }
    const std::string file = at("file");
    const std::string missing = at("missing");
    // Being absolute is not enough: a path that names a file or nothing is passed over too.
    for (const std::string& unusable : {file, missing}) {
        EnvGuard env("TMPDIR", unusable.c_str());
        EXPECT_EQ(tempDirectory(), "/tmp/");
    }
}

TEST(FilePathSystem, ExecutableAndModules) {
    char buffer[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    ASSERT_GT(n, 0);
    // readlink writes no terminating zero, so the string is built from the returned length.
    const std::string exe(buffer, static_cast<std::size_t>(n));
    EXPECT_EQ(executablePath(), exe);
    // This library is linked into the test program.
    EXPECT_EQ(moduleFilePath(nullptr), exe);
    EXPECT_EQ(moduleDirectory(nullptr), FilePath(exe).parentPath());

    // A function of the C library (looked up there, so that a sanitizer's
    // interceptor of the same name does not answer).
    void* libc = ::dlopen("libc.so.6", RTLD_NOW | RTLD_NOLOAD);
    // RTLD_NOLOAD yields a handle only for a library that is already loaded. Closing it drops just
    // this reference, so the address of printf stays valid for the query below.
    ASSERT_NE(libc, nullptr);
    const void* libcPrintf = ::dlsym(libc, "printf");
    ::dlclose(libc);
    ASSERT_NE(libcPrintf, nullptr);
    const std::string libcPath = moduleFilePath(libcPrintf).string();
    EXPECT_TRUE(FilePath(libcPath).isAbsolute()) << libcPath;
    EXPECT_EQ(FilePath(libcPath).filename(), "libc.so.6") << libcPath;

    // An address in no module.
    int onTheStack = 0;
    EXPECT_EQ(moduleFilePath(&onTheStack), "");
}

TEST(FilePathSystem, WideToFileApiString) {
    // U+00DF becomes the two bytes C3 9F. The expected literal is split because the following "e"
    // would otherwise be read as another hex digit of the escape.
    EXPECT_EQ(wideToFileApiString(L"stra\u00dfe"),
              "stra\xc3\x9f"
              "e");
    EXPECT_EQ(wideToFileApiString(L"/tmp/\U0001F600"), "/tmp/\xf0\x9f\x98\x80");
    // A null pointer is taken as an empty text.
    EXPECT_EQ(wideToFileApiString(nullptr), "");
    EXPECT_EQ(wideToFileApiString(L""), "");
    const std::string message = "Unicode-Pfad enthaelt Zeichen, die in der FileAPI-Codepage nicht vorhanden sind";
    const wchar_t loneSurrogate[] = {L'a', static_cast<wchar_t>(0xD800), L'b', 0};
    expectMirtException([&] { wideToFileApiString(loneSurrogate); }, 610001014, message);
    // 0x110000 is one above the largest code point, 0x10FFFF. It needs a wchar_t of more than 16
    // bits.
    const wchar_t tooLarge[] = {static_cast<wchar_t>(0x110000), 0};
    expectMirtException([&] { wideToFileApiString(tooLarge); }, 610001014, message);
}

}  // namespace
}  // namespace mirt::util
