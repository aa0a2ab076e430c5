// Punycode and the conversion of domain names.

#include "util/utf8str/Punycode.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace mirt::util::utf8str {
namespace {

#include "OracleVectors.inc"

void expectPunycodeError(const std::string& encoded, const std::string& message) {
    try {
        punycodeDecode(encoded);
        // Reached only when decoding returns normally. Exceptions of other types pass through to
        // the test framework.
        ADD_FAILURE() << "no exception for " << encoded;
    } catch (const PunycodeException& e) {
        EXPECT_EQ(std::string(e.what()), message) << encoded;
    }
}

std::string lower(std::string s) {
    for (char& c : s) {
        // std::tolower is undefined for negative values other than EOF, so a char must pass
        // through unsigned char first.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return s;
}

TEST(Punycode, DomainToUnicode) {
    struct Case {
        const char* in;
        const char* out;
        bool ok;
    };
    // Only the text after the last "@" is converted, so "xn--b" in front of it stays. The prefix
    // is recognised in lower case only, and empty labels, as in "a..", are kept.
    const Case cases[] = {
        {"xn--bcher-kva.example", "bücher.example", true},
        {"max.mustermann@xn--bcher-kva.example", "max.mustermann@bücher.example", true},
        {"a@xn--b@xn--bcher-kva.example", "a@xn--b@bücher.example", true},
        {"www.example.com", "www.example.com", true},
        {"XN--bcher-kva.example", "XN--bcher-kva.example", true},
        {"Xn--bcher-kva.example", "Xn--bcher-kva.example", true},
        {"xn--e28h.example", "😀.example", true},
        {"a..xn--tda.", "a..ü.", true},
        {"", "", true},
        {"user@", "user@", true},
        // A label that cannot be decoded leaves the whole text as it was.
        {"ok.xn--bcher-kv!a.example", "ok.xn--bcher-kv!a.example", false},
        {"xn--bü-cher", "xn--bü-cher", false},
        {"xn--en32g", "xn--en32g", false},
    };
    for (const Case& c : cases) {
        // The former content shows that `out` is written in every case, also when the function
        // returns false.
        std::string out = "old";
        EXPECT_EQ(domainToUnicode(c.in, out), c.ok) << c.in;
        EXPECT_EQ(out, c.out) << c.in;
    }
    // Input that is not valid UTF-8 comes back unchanged and is reported.
    std::string out;
    EXPECT_FALSE(domainToUnicode("bad\xff.example", out));
    EXPECT_EQ(out, "bad\xff.example");
}

TEST(Punycode, DomainToAscii) {
    struct Case {
        const char* in;
        const char* out;
        bool ok;
    };
    // Lower-casing is done label by label and only where a label has non-basic characters:
    // "BÜCHER" is lowered while "Example" beside it keeps its capital. The "ß" is encoded as
    // itself and not turned into "ss". For invalid UTF-8 the output is emptied, whereas
    // domainToUnicode returns the input.
    const Case cases[] = {
        {"bücher.example", "xn--bcher-kva.example", true},
        {"Bücher.example", "xn--bcher-kva.example", true},
        {"BÜCHER.Example", "xn--bcher-kva.Example", true},
        {"Example.com", "Example.com", true},
        {"Max@Bücher.example", "Max@xn--bcher-kva.example", true},
        {"jürgen@bücher.example", "jürgen@xn--bcher-kva.example", true},
        {"😀.example", "xn--e28h.example", true},
        {"straße.de", "xn--strae-oqa.de", true},
        {"ü..", "xn--tda..", true},
        {"", "", true},
        {"bad\xff.example", "", false},
    };
    for (const Case& c : cases) {
        std::string out = "old";
        EXPECT_EQ(domainToAscii(c.in, out), c.ok) << c.in;
        EXPECT_EQ(out, c.out) << c.in;
    }
    // Lower-casing by the library's table, not by IDNA rules.
    EXPECT_EQ(labelToAscii("\xc4\xb0"), "xn--i-");
}

TEST(Punycode, LabelsAgreeWithPythonsCodec) {
    for (const PunycodeVector& v : kPunycodeVectors) {
        EXPECT_EQ(punycodeEncode(v.label), v.encoded) << v.label;
        EXPECT_EQ(punycodeDecode(v.encoded), v.label) << v.encoded;
        // Digits are read in either case.
        std::string upper = v.encoded;
        // The digits start after the last "-", or at the beginning if there is none. Only this
        // tail may change case, since the characters before it are copied literally into the
        // result.
        const std::size_t digits = upper.rfind('-') == std::string::npos ? 0 : upper.rfind('-') + 1;
        for (std::size_t i = digits; i < upper.size(); ++i) {
            upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(upper[i])));
        }
        EXPECT_EQ(punycodeDecode(upper), v.label) << upper;
    }
}

TEST(Punycode, DomainsAgreeWithPythonsIdnaCodec) {
    for (const IdnaVector& v : kIdnaVectors) {
        std::string out;
        EXPECT_TRUE(domainToAscii(v.unicode, out)) << v.unicode;
        EXPECT_EQ(out, v.ascii);
        // Both directions use the same `out`, so each call must replace what the one before left
        // there.
        EXPECT_TRUE(domainToUnicode(v.ascii, out)) << v.ascii;
        EXPECT_EQ(out, v.unicode);
    }
}

TEST(Punycode, Rfc3492Samples) {
    struct Sample {
        const char* unicode;
        const char* punycode;
    };
    // Section 7.1; the RFC prints some digits in upper case as annotations.
    const Sample samples[] = {
        {"ليهمابتكلموشعربي؟", "egbpdaj6bu4bxfgehfvwxn"},
        {"他们为什么不说中文", "ihqwcrb4cv8a8dqg056pqjye"},
        {"他們爲什麽不說中文", "ihqwctvzc91f659drss3x8bo0yb"},
        {"Pročprostěnemluvíčesky", "Proprostnemluvesky-uyb24dma41a"},
        {"למההםפשוטלאמדבריםעברית", "4dbcagdahymbxekheh6e0a7fei0b"},
        {"यहलोगहिन्दीक्योंनहींबोलसकतेहैं", "i1baa7eci9glrd9b2ae1bj0hfcgg6iyaf8o0a1dig0cd"},
        {"なぜみんな日本語を話してくれないのか", "n8jok5ay5dzabd5bym9f0cm5685rrjetr6pdxa"},
        {"세계의모든사람들이한국어를이해한다면얼마나좋을까",
         "989aomsvi5e83db1d2a355cv1e0vak1dwrv93d5xbh15a0dt30a5jpsd879ccm6fea98c"},
        {"почемужеонинеговорятпорусски", "b1abfaaepdrnnbgefbaDotcwatmq2g4l"},
        {"PorquénopuedensimplementehablarenEspañol", "PorqunopuedensimplementehablarenEspaol-fmd56a"},
        {"TạisaohọkhôngthểchỉnóitiếngViệt", "TisaohkhngthchnitingVit-kjcr8268qyxafd2f1b9g"},
        {"3年B組金八先生", "3B-ww4c5e180e575a65lsy2b"},
        {"安室奈美恵-with-SUPER-MONKEYS", "-with-SUPER-MONKEYS-pc58ag80a8qai00g7n9n"},
        {"Hello-Another-Way-それぞれの場所", "Hello-Another-Way--fc4qua05auwb3674vfr0b"},
        {"ひとつ屋根の下2", "2-u9tlzr9756bt3uc0v"},
        {"MajiでKoiする5秒前", "MajiKoi5-783gue6qz075azm5e"},
        {"パフィーdeルンバ", "de-jg4avhby1noc0d"},
        {"そのスピードで", "d9juau41awczczp"},
        {"-> $1.00 <-", "-> $1.00 <--"},
    };
    for (const Sample& s : samples) {
        const std::string expected = s.punycode;
        const std::string encoded = punycodeEncode(s.unicode);
        // `split` is the place of the last "-" itself, so the delimiter falls into the second
        // part. Without a "-" it is 0 and the whole text is compared as digits.
        const std::size_t split = expected.rfind('-') == std::string::npos ? 0 : expected.rfind('-');
        // The basic code points exactly, the digits without regard to case.
        EXPECT_EQ(encoded.substr(0, split), expected.substr(0, split)) << s.unicode;
        EXPECT_EQ(lower(encoded.substr(split)), lower(expected.substr(split))) << s.unicode;
        // Decodes the sample as printed and not the encoder's own output, so a fault shared by
        // both directions would show.
        EXPECT_EQ(punycodeDecode(expected), s.unicode) << expected;
    }
}

TEST(Punycode, FourByteCharacters) {
    std::string out;
    // One character of four UTF-8 bytes must be handled as a single code point, U+1F600, in both
    // directions.
    EXPECT_TRUE(domainToUnicode("xn--e28h", out));
    EXPECT_EQ(out, "\xf0\x9f\x98\x80");
    EXPECT_TRUE(domainToAscii("\xf0\x9f\x98\x80", out));
    EXPECT_EQ(out, "xn--e28h");
    // The largest code point decodes; one above it and a surrogate do not.
    EXPECT_EQ(punycodeDecode("dn32g"), "\xf4\x8f\xbf\xbf");
    expectPunycodeError("en32g", "Punycode decoding: Invalid source string");
    expectPunycodeError("ib9b", "Punycode decoding: Invalid source string");
}

TEST(Punycode, DecodingErrors) {
    // A non-ASCII byte before the last "-" belongs to the basic part and has a message of its own.
    // After the "-" it is merely no digit, as in the last of these calls.
    expectPunycodeError("b\xc3\xbc-cher", "Punycode decoding: Non-basic code points in source string");
    // The digit "k" stands for 10, which is not below the first threshold of 1, so the integer
    // goes on and the text ends in the middle of it. The "!" in the next call is no digit at all.
    expectPunycodeError("bcher-k", "Punycode decoding: Invalid source string");
    expectPunycodeError("bcher-kv!a", "Punycode decoding: Invalid source string");
    expectPunycodeError("abc-\xc3\xbc", "Punycode decoding: Invalid source string");
    // '9' is the largest digit and never ends an integer.
    expectPunycodeError("9999999999999999", "Punycode decoding: Overflow");
    // The digits begin after the last '-', even when it is the first character.
    EXPECT_EQ(punycodeDecode("-tda"), "ü");
    // The last "-" is the delimiter with no digits behind it, so the earlier one belongs to the
    // text.
    EXPECT_EQ(punycodeDecode("a-b-"), "a-b");
    EXPECT_EQ(punycodeDecode(""), "");
    // The prefix alone leaves nothing to decode, and the result is an empty label.
    EXPECT_EQ(labelToUnicode("xn--"), "");
}

TEST(Punycode, CodePoints) {
    EXPECT_EQ(toCodePoints("a\xc3\xbc\xf0\x9f\x98\x80"), (std::vector<uint32_t>{0x61, 0xFC, 0x1F600}));
    // A byte that starts no valid sequence is read as U+FFFF.
    EXPECT_EQ(toCodePoints("\xff"
                           "a"),
              (std::vector<uint32_t>{0xFFFF, 0x61}));
    EXPECT_TRUE(toCodePoints("").empty());
    EXPECT_FALSE(hasNonBasic(""));
    EXPECT_FALSE(hasNonBasic("Example-1"));
    // A single invalid byte also counts as non-basic, so no valid UTF-8 is needed for the
    // question.
    EXPECT_TRUE(hasNonBasic("\xff"));
    EXPECT_TRUE(hasNonBasic("a\xc3\xbc"));
    // A basic label keeps its case; a non-basic one is lower-cased first.
    EXPECT_EQ(labelToAscii("ExAmple"), "ExAmple");
    // The "Ü" and the "B" are lowered before encoding. The literal is split because "c" would
    // otherwise continue the hex escape.
    EXPECT_EQ(labelToAscii("B\xc3\x9c"
                           "cher"),
              "xn--bcher-kva");
    // Without the lower-case prefix the label is returned as it is and nothing is decoded.
    EXPECT_EQ(labelToUnicode("XN--bcher-kva"), "XN--bcher-kva");
    // The function is applied to each label after the last "@". That sign, all before it and the
    // dots are copied unchanged.
    EXPECT_EQ(mapDomain("a@b@c.d", [](const std::string& l) { return "<" + l + ">"; }), "a@b@<c>.<d>");
    // Two dots separate three empty labels, and each of them is passed to the function.
    EXPECT_EQ(mapDomain("..", [](const std::string& l) { return "<" + l + ">"; }), "<>.<>.<>");
}

}  // namespace
}  // namespace mirt::util::utf8str
