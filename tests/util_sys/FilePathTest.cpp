// FilePath: the text operations on '/' paths.

#include "util/FilePath.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace mirt::util {
namespace {

TEST(FilePath, KeepsTheTextAndAppendsWithoutSeparator) {
    FilePath p("a/b/c.txt");
    EXPECT_EQ(p.string(), "a/b/c.txt");
    p += "d/e";
    EXPECT_EQ(p.string(), "a/b/c.txtd/e");
    p += '!';
    p += std::string("x");
    p += FilePath("/y");
    EXPECT_EQ(p, "a/b/c.txtd/e!x/y");

    // A backslash is an ordinary character.
    FilePath b(std::string("dir\\sub/x"));
    EXPECT_EQ(b.string(), "dir\\sub/x");
    b = "c:\\x";
    EXPECT_EQ(b.string(), "c:\\x");
    b.assign(std::string("q\\r"));
    EXPECT_STREQ(b.c_str(), "q\\r");

    // The typed pointer selects the overloads for C strings; null is taken as empty text.
    const char* none = nullptr;
    EXPECT_TRUE(FilePath(none).empty());
    b.assign(none);
    EXPECT_TRUE(b.empty());
    b += none;
    EXPECT_TRUE(b.empty());
    EXPECT_EQ(FilePath(static_cast<FilePath::DirectoryKind>(7)), "");
}

TEST(FilePath, ComparesAndWrites) {
    const FilePath p("/a/b");
    EXPECT_TRUE(p == std::string("/a/b"));
    EXPECT_TRUE(p == "/a/b");
    EXPECT_TRUE(p == FilePath("/a/b"));
    EXPECT_TRUE(p != "/a/b/");
    EXPECT_TRUE(p != std::string("/A/b"));
    // In comparisons too, null equals an empty path and nothing else.
    EXPECT_TRUE(FilePath() == static_cast<const char*>(nullptr));
    EXPECT_FALSE(p == static_cast<const char*>(nullptr));
    std::ostringstream out;
    out << p;
    EXPECT_EQ(out.str(), "/a/b");
    // The non-const accessor reaches the same text.
    FilePath q("x");
    // string() hands out a reference, so appending to it changes the path itself.
    q.string() += "y";
    EXPECT_EQ(q, "xy");
}

// A '/' is inserted only when both sides have text and neither supplies one at the joint. A right
// side starting with '/' is still appended, whereas std::filesystem::path would let it replace the
// left. A backslash does not count as a separator, so "a\\" still gets its '/'.
TEST(FilePath, JoinsComponents) {
    struct Case {
        const char* left;
        const char* right;
        const char* joined;
    };
    const Case cases[] = {
        {"/dir", "x", "/dir/x"}, {"/dir/", "x", "/dir/x"}, {"/dir", "/x", "/dir/x"}, {"", "x", "x"},
        {"x", "", "x"},          {"/", "x", "/x"},         {"a", "b/c", "a/b/c"},    {"a\\", "b", "a\\/b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.left) + " / " + c.right);
        FilePath p(c.left);
        p /= c.right;
        EXPECT_EQ(p, c.joined);
        EXPECT_EQ(FilePath(c.left) / std::string(c.right), c.joined);
        EXPECT_EQ(FilePath(c.left) / FilePath(c.right), c.joined);
    }
    // Unlike '/', operator+ joins the bare text and adds no separator.
    EXPECT_EQ(FilePath("a") + "b" + 'c' + std::string("d") + FilePath("/e"), "abcd/e");
}

// The last '/' ends the directory and the last '.' behind it starts the extension, so "a.d/b" has
// none and "/a/b.tar.gz" has ".gz". "." and ".." stay whole as names, a trailing '/' gives the
// name ".", and ".profile" is all extension with an empty name.
TEST(FilePath, SplitsIntoDirectoryNameAndExtension) {
    struct Case {
        const char* path;
        const char* dir;
        const char* name;
        const char* ext;
    };
    const Case cases[] = {
        {"/a/b.tar.gz", "/a", "b.tar", ".gz"},
        {"b", "", "b", ""},
        {"..", "", "..", ""},
        {".", "", ".", ""},
        {"/a/", "/a", ".", ""},
        {"/x", "/", "x", ""},
        {".profile", "", "", ".profile"},
        {"/", "/", "", ""},
        {"", "", "", ""},
        {"a/b/c", "a/b", "c", ""},
        {"x/..", "x", "..", ""},
        {"a.d/b", "a.d", "b", ""},
        {"dir\\file.txt", "", "dir\\file", ".txt"},
        {"/a/b.", "/a", "b", "."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const FilePath p(c.path);
        // Filled beforehand so that an output left unwritten for an empty part would be noticed.
        FilePath dir("old"), name("old"), ext("old");
        p.split(dir, name, ext);
        EXPECT_EQ(dir, c.dir);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(ext, c.ext);
        EXPECT_EQ(p.stem(), c.name);
        EXPECT_EQ(p.extension(), c.ext);
        EXPECT_EQ(p.filename(), std::string(c.name) + c.ext);
    }
    // The outputs may be the object itself.
    FilePath p("/a/b.c");
    FilePath name, ext;
    // p is source and directory output at once, so the name must not be taken from p after the
    // directory has been stored in it.
    p.split(p, name, ext);
    EXPECT_EQ(p, "/a");
    EXPECT_EQ(name, "b");
}

// "/" is its own parent, and a relative path ends at the empty one, so a loop that climbs upwards
// has to stop when the path no longer changes. For "dir/" only the trailing '/' goes.
TEST(FilePath, ParentPathAndRemoveFilename) {
    struct Case {
        const char* path;
        const char* parent;
    };
    const Case cases[] = {
        {"/a/b.txt", "/a"}, {"/a", "/"},      {"/", "/"}, {"b.txt", ""},
        {"dir/", "dir"},    {"a/b/c", "a/b"}, {"", ""},   {"/a/b/", "/a/b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const FilePath p(c.path);
        EXPECT_EQ(p.parentPath(), c.parent);
        // parentPath leaves the object alone, while removeFilename below changes it to the same
        // result.
        EXPECT_EQ(p, c.path);
        FilePath q(c.path);
        q.removeFilename();
        EXPECT_EQ(q, c.parent);
    }
}

// A missing dot is added, and an empty extension removes the old one together with its dot. ".."
// has no extension to replace, so ".pdf" is appended and three dots result.
TEST(FilePath, ReplacesTheExtension) {
    struct Case {
        const char* path;
        const char* ext;
        const char* result;
    };
    const Case cases[] = {
        {"x/y.xml", "pdf", "x/y.pdf"},
        {"x.y/z", "pdf", "x.y/z.pdf"},
        {"a.txt", ".pdf", "a.pdf"},
        {"a.txt", "", "a"},
        {"a", "", "a"},
        {"a.b.c", "d", "a.b.d"},
        {"..", "pdf", "...pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.ext);
        FilePath p(c.path);
        p.replaceExtension(c.ext);
        EXPECT_EQ(p, c.result);
    }
}

// Only a leading '/' makes a path absolute and gives 2. Everything else gives 3, including the
// empty path and Windows forms, whose backslashes and drive letters are ordinary text here.
TEST(FilePath, RootKind) {
    EXPECT_EQ(FilePath("/").rootKind(), 2);
    EXPECT_EQ(FilePath("/a/b").rootKind(), 2);
    EXPECT_EQ(FilePath("a/b").rootKind(), 3);
    EXPECT_EQ(FilePath("").rootKind(), 3);
    EXPECT_EQ(FilePath("\\\\server\\share").rootKind(), 3);
    EXPECT_TRUE(FilePath("/x").isAbsolute());
    EXPECT_FALSE(FilePath("x/").isAbsolute());
    EXPECT_FALSE(FilePath("").isAbsolute());
    EXPECT_FALSE(FilePath("C:\\x").isAbsolute());
}

}  // namespace
}  // namespace mirt::util
