#include <gtest/gtest.h>

#include <string>

#include "comp/mirtzok2/print/PrintUtils.h"

namespace {

using mirt::zok2::PrintUtils;

struct Fall {
    const char* pfad;
    const char* ticket;
    bool nameOnly;
    bool mehrere;
    const char* erwartet;
};

TEST(OutputFilename, Table) {
    const Fall faelle[] = {
        // A bare name: the ticket, or the fixed name without one.
        {"/out/Erklaerung.pdf", "T1", true, true, "T1"},
        {"/out/Erklaerung.pdf", "", true, false, "Uebertragungsprotokoll"},
        // Several blocks: the ticket before the extension, or for "%t".
        {"/out/Erklaerung.pdf", "T1", false, true, "/out/Erklaerung_T1.pdf"},
        {"/out/Erklaerung.pdf", "T2", false, true, "/out/Erklaerung_T2.pdf"},
        {"/out/%t.pdf", "T1", false, true, "/out/T1.pdf"},
        {"/out/%t_%t.pdf", "T1", false, true, "/out/T1_T1.pdf"},
        {"Erklaerung.pdf", "T1", false, true, "Erklaerung_T1.pdf"},
        {"/out/Erklaerung", "T1", false, true, "/out/Erklaerung_T1"},
        // One block: the path as configured, "%t" included.
        {"/out/%t.pdf", "T1", false, false, "/out/%t.pdf"},
        {"/out/Erklaerung.pdf", "T1", false, false, "/out/Erklaerung.pdf"},
        // Tickets that would leave the directory or hide the file.
        {"/out/%t.pdf", "../x", false, true, "/out/_._x.pdf"},
        {"/out/Erklaerung.pdf", "../x", false, true, "/out/Erklaerung__._x.pdf"},
        {"/out/%t.pdf", "a/b", false, true, "/out/a_b.pdf"},
        {"/out/%t", ".h", false, true, "/out/_h"},
        {"/out/%t.pdf", "\xC3\x84", false, true, "/out/__.pdf"},
        {"/out/%t.pdf",
         "a\xFF"
         "b",
         false, true, "/out/a_b.pdf"},
        {"", "../x", true, false, "_._x"},
        {"", "a/b", true, false, "a_b"},
        {"", ".h", true, false, "_h"},
        {"", "\xC3\x84", true, false, "__"},
        {"", "x\xFF", true, false, "x_"},
        {"", "..", true, false, "_."},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(PrintUtils::getOutputFilename(f.pfad, f.ticket, f.nameOnly, f.mehrere), f.erwartet)
            << f.pfad << " / " << f.ticket << " nameOnly=" << f.nameOnly << " mehrere=" << f.mehrere;
}

TEST(OutputFilename, ATicketNeverChangesTheDirectory) {
    // "%t" in the directory is filled in like in the name; the result stays in it.
    EXPECT_EQ(PrintUtils::getOutputFilename("/out/%t/beleg.pdf", "../..", false, true), "/out/_._../beleg.pdf");
    EXPECT_EQ(PrintUtils::getOutputFilename("/out/%t", "", false, true), "/out/");
}

TEST(FileCodepage, AsciiAndIdentity) {
    EXPECT_TRUE(PrintUtils::isAscii(""));
    EXPECT_TRUE(PrintUtils::isAscii("UBAR-2022_01.pdf"));
    EXPECT_TRUE(PrintUtils::isAscii(std::string("a\x7F", 2)));
    EXPECT_FALSE(PrintUtils::isAscii("M\xC3\xBCnchen"));
    EXPECT_FALSE(PrintUtils::isAscii("\x80"));
    for (const char* text : {"", "T1", "M\xC3\xBCnchen", "\xFF"})
        EXPECT_EQ(PrintUtils::convertToFileCodepage(text), text);
}

}  // namespace
