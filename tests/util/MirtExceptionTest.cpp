/*
 * Pins down the code and message that the exception keeps through construction, copying and
 * catching. Constructors without a code use 610001001, and a null text becomes an empty message.
 */
#include "util/MirtException.h"

#include <gtest/gtest.h>

#include <string>

using mirt::exception::MirtException;

TEST(MirtException, CodesAndMessagesOfTheFourConstructors) {
    const char* nullText = nullptr;
    struct Row {
        MirtException e;
        int32_t code;
        std::string message;
    } rows[] = {
        {MirtException(std::string("a")), 610001001, "a"}, {MirtException("b"), 610001001, "b"},
        {MirtException(nullText), 610001001, ""},          {MirtException(610001014, std::string("c")), 610001014, "c"},
        {MirtException(610001053, "d"), 610001053, "d"},   {MirtException(610001053, nullText), 610001053, ""},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.e.getCode(), r.code);
        EXPECT_EQ(r.e.getMessage(), r.message);
        EXPECT_STREQ(r.e.what(), r.message.c_str());
    }
}

TEST(MirtException, CopiesAndIsCaughtAsStdException) {
    MirtException a(610001014, "Pfad");
    MirtException b("x");
    // The target starts with another code and text, so the assignment has to replace both.
    b = a;
    MirtException c(b);
    EXPECT_EQ(c.getCode(), 610001014);
    EXPECT_EQ(c.getMessage(), "Pfad");
    try {
        throw c;
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Pfad");
        // The cast to a reference throws std::bad_cast if the caught object is not a
        // MirtException.
        EXPECT_EQ(dynamic_cast<const MirtException&>(e).getCode(), 610001014);
    }
}
