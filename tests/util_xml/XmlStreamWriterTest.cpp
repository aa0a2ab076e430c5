/*
 * Pins down the exact text an XML stream writer appends to a caller's string, with and without
 * indentation. Each test issues a series of write calls and compares the string afterwards, often
 * as a whole. Much of the behaviour follows from the start tag being left open: attributes and
 * namespace declarations can still join it, and a later operation supplies the closing bracket.
 * Further state carried between calls is the stack of open elements, the prefix table and the
 * default namespace. Where matching text is not enough, xmllint judges whether the result is
 * well-formed.
 */
#include "util/xml/XmlStreamWriter.h"

#include "XmlTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using mirt::util::xml::XmlStreamWriter;
using mirt::util::xml::XmlStreamWriterException;

namespace {

const char kDecl[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// Runs the calls on a fresh writer and returns what it wrote.
std::string written(const std::function<void(XmlStreamWriter&)>& calls, bool indent = true) {
    // The writer appends to this string directly, so it is declared first and outlives the writer.
    // No closing call follows, so the result shows just what the given calls wrote.
    std::string out;
    XmlStreamWriter w(out, "UTF-8", indent);
    calls(w);
    return out;
}

// The expected text with its layout removed, for the sequences without indentation.
std::string withoutLayout(std::string text) {
    std::string out;
    for (char c : text) {
        // Drops every CR, LF and tab, not just layout, so it suits only expected texts whose
        // content has none. "<A>\r\n\t<B/>\r\n</A>" becomes "<A><B/></A>".
        if (c != '\r' && c != '\n' && c != '\t') out += c;
    }
    return out;
}

// The calls run twice, so they must not depend on state of their own; the unindented expectation
// is derived from the indented one.
struct Sequence {
    const char* name;
    std::function<void(XmlStreamWriter&)> calls;
    std::string indented;
};

}  // namespace

TEST(XmlStreamWriter, WorkedSequencesWithAndWithoutIndentation) {
    // Child elements start on a new line with one tab per open ancestor. An end tag gets its own
    // line after a child element, but stays directly behind text, as in "<B>x</B>", or behind a
    // comment.
    const std::vector<Sequence> cases = {
        {"document with one element",
         [](XmlStreamWriter& w) {
             w.writeStartDocument();
             w.writeStartElement("A");
             // Closes the still open A as well, so no writeEndElement is needed.
             w.writeEndDocument();
         },
         std::string(kDecl) + "\r\n<A></A>"},
        {"nested element with text",
         [](XmlStreamWriter& w) {
             w.writeStartElement("A");
             w.writeStartElement("B");
             w.writeCharacters("x");
             w.writeEndElement();
             w.writeEndElement();
         },
         "<A>\r\n\t<B>x</B>\r\n</A>"},
        {"empty element inside",
         [](XmlStreamWriter& w) {
             w.writeStartElement("A");
             w.writeEmptyElement("B");
             w.writeEndElement();
         },
         "<A>\r\n\t<B/>\r\n</A>"},
        {"whole elements with empty and non-empty text",
         [](XmlStreamWriter& w) {
             w.writeStartElement("A");
             // An empty text gives the short form "<B/>", while a start and end call without
             // content give "<B></B>".
             w.writeElement("B", "");
             w.writeElement("C", "y");
             w.writeEndElement();
         },
         "<A>\r\n\t<B/>\r\n\t<C>y</C>\r\n</A>"},
        {"text before a child",
         [](XmlStreamWriter& w) {
             w.writeStartElement("A");
             w.writeCharacters("x");
             w.writeStartElement("B");
             w.writeEndElement();
             w.writeEndElement();
         },
         "<A>x\r\n\t<B></B>\r\n</A>"},
        {"three levels line up their end tags",
         [](XmlStreamWriter& w) {
             w.writeStartElement("A");
             w.writeStartElement("B");
             w.writeStartElement("C");
             w.writeEmptyElement("D");
             // Closes C, B and A in turn, each end tag indented by its own depth: two tabs, one,
             // none.
             w.writeEndDocument();
         },
         "<A>\r\n\t<B>\r\n\t\t<C>\r\n\t\t\t<D/>\r\n\t\t</C>\r\n\t</B>\r\n</A>"},
        {"processing instruction and comment inside",
         [](XmlStreamWriter& w) {
             w.writeStartElement("A");
             w.writeProcessingInstruction("p", "d");
             // The comment follows the processing instruction without a line break, and the end
             // tag after it stays on that line too.
             w.writeComment("c");
             w.writeEndElement();
         },
         "<A>\r\n\t<?p d?><!--c--></A>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(written(c.calls, true), c.indented) << c.name;
        EXPECT_EQ(written(c.calls, false), withoutLayout(c.indented)) << c.name;
    }
}

TEST(XmlStreamWriter, AppendsToWhatTheStringHolds) {
    std::string out = "keep";
    XmlStreamWriter w(out, "ISO-8859-15", true);
    w.writeStartDocument("1.1");
    // The first declaration follows "keep" directly while the second starts a new line, so the
    // break depends on what this writer has written and not on what the string already held.
    w.writeStartDocument("X", "2");
    EXPECT_EQ(out,
              "keep<?xml version=\"1.1\" encoding=\"ISO-8859-15\"?>\r\n"
              "<?xml version=\"2\" encoding=\"X\"?>");
}

TEST(XmlStreamWriter, OpenTagsTakeAttributesUntilTheNextOperation) {
    EXPECT_EQ(written([](XmlStreamWriter& w) {
                  w.writeStartElement("A");
                  w.writeAttribute("a", "1");
                  // Starting B closes the tag of A. B in turn stays open for attributes, and its
                  // "/>" appears only with the next call.
                  w.writeEmptyElement("B");
                  w.writeAttribute("b", "2");
                  w.writeAttribute("b", "3");  // duplicates are not detected
                  w.writeEndElement();
              }),
              "<A a=\"1\">\r\n\t<B b=\"2\" b=\"3\"/>\r\n</A>");
    // writeElement with a text closes its element, so the attribute has no tag.
    std::string out;
    XmlStreamWriter w(out, "UTF-8", false);
    w.writeStartElement("A");
    w.writeElement("B", "t");
    // Empty text is accepted here and adds nothing, as the unchanged output below confirms.
    EXPECT_NO_THROW(w.writeCharacters(""));
    try {
        w.writeAttribute("x", "1");
        FAIL() << "no exception";
    } catch (const XmlStreamWriterException& e) {
        EXPECT_STREQ(e.what(), "Kann Attribut nicht schreiben, weil kein aktuelles Element vorhanden ist");
    }
    EXPECT_EQ(out, "<A><B>t</B>");
    // An empty URI resolves to the empty prefix while no default namespace is set, so this
    // exception comes from the missing open tag and not from the lookup.
    EXPECT_THROW(w.writePrefixedAttribute("", "x", "1"), XmlStreamWriterException);
    EXPECT_THROW(w.writeAttribute("p", "u", "x", "1"), XmlStreamWriterException);
    EXPECT_THROW(w.writeNamespace("p", "u"), XmlStreamWriterException);
    // None of the rejected calls may leave partial output behind.
    EXPECT_EQ(out, "<A><B>t</B>");
}

TEST(XmlStreamWriter, EscapingTable) {
    // Attributes need more escaping than text. XML parsers normalise a literal tab or line feed in
    // an attribute to a space, so these become &#9; and &#10; there but stay as they are in text.
    // A carriage return is escaped in both, since parsers would read it as a line feed.
    const std::string text = "a&b<c>d\"e'f\tg\r\nh\x01\xC3\xA4";
    EXPECT_EQ(written(
                  [&](XmlStreamWriter& w) {
                      w.writeStartElement("A");
                      w.writeAttribute("v", text);
                      w.writeCharacters(text);
                      // The length counts input bytes before escaping: 3 takes "a&b" and writes
                      // "a&amp;b".
                      w.writeCharacters(text.data(), 3);
                      w.writeEndElement();
                  },
                  false),
              "<A v=\"a&amp;b&lt;c&gt;d&quot;e'f&#9;g&#13;&#10;h&#x1;\xC3\xA4\">"
              "a&amp;b&lt;c&gt;d\"e'f\tg&#13;\nh&#x1;\xC3\xA4"
              "a&amp;b</A>");
    // The characters XML 1.1 admits only as references or reads as line
    // ends (DEL, U+0080 to U+009F, U+2028); the ones beside them stay, as
    // does a sequence cut short.
    EXPECT_EQ(written([](XmlStreamWriter& w) {
                  // U+2028 is escaped while its neighbour U+2029 is not, although they differ only
                  // in the last of three bytes. U+00A0 lies just above the escaped range, and the
                  // final lone C2 is a lead byte without its continuation.
                  w.writeCharacters("\x1F\x7F\xC2\x80\xC2\x85\xC2\x9F\xC2\xA0\xE2\x80\xA8\xE2\x80\xA9\xE2\x82\xAC\xC2");
              }),
              "&#x1F;&#x7F;&#x80;&#x85;&#x9F;\xC2\xA0&#x2028;\xE2\x80\xA9\xE2\x82\xAC\xC2");
    // Raw text, names and DTD texts pass unchanged.
    EXPECT_EQ(written([](XmlStreamWriter& w) {
                  // The writer adds "<!DOCTYPE " and the closing bracket itself; the argument is
                  // only what stands between them.
                  w.writeDTD("a [<!ENTITY x \"&\">]");
                  w.writeRaw("<b>&amp;</b>");
                  // Only the first 4 characters, "<c/>", are taken.
                  w.writeRaw("<c/>xyz", 4);
              }),
              "<!DOCTYPE a [<!ENTITY x \"&\">]><b>&amp;</b><c/>");
}

TEST(XmlStreamWriter, DefaultNamespace) {
    // Declared once, in the first tag, for an empty element too.
    EXPECT_EQ(written(
                  [](XmlStreamWriter& w) {
                      w.setDefaultNamespace("urn:u");
                      w.writeEmptyElement("A");
                      // B is a sibling of A, not a child, and still gets no declaration: the
                      // writer's first tag counts, not the nesting.
                      w.writeStartElement("B");
                      w.writeEndElement();
                  },
                  false),
              "<A xmlns=\"urn:u\"/><B></B>");
    EXPECT_EQ(written(
                  [](XmlStreamWriter& w) {
                      w.setDefaultNamespace("urn:u");
                      w.writeStartElement("A");
                      w.writeStartElement("B");
                      w.writeEndDocument();
                  },
                  false),
              "<A xmlns=\"urn:u\"><B></B></A>");
    // Set too late.
    EXPECT_EQ(written(
                  [](XmlStreamWriter& w) {
                      w.writeStartElement("A");
                      // The tag of A is still open at this point, yet the declaration is neither
                      // added to it nor made up for in B.
                      w.setDefaultNamespace("urn:u");
                      w.writeStartElement("B");
                      w.writeEndDocument();
                  },
                  false),
              "<A><B></B></A>");
    // Suppressed.
    EXPECT_EQ(written(
                  [](XmlStreamWriter& w) {
                      w.setDefaultNamespace("urn:u");
                      // Marks the declaration as already done, so the first tag leaves it out.
                      w.setDefaultNamespaceWritten(true);
                      w.writeStartElement("A");
                      w.writeEndElement();
                  },
                  false),
              "<A></A>");
    // Empty: never declared, and an explicit declaration changes nothing.
    EXPECT_EQ(written(
                  [](XmlStreamWriter& w) {
                      w.setDefaultNamespace("");
                      w.writeStartElement("A");
                      // Explicit declarations go into the open tag like attributes, so they must
                      // come before any content of A.
                      w.writeDefaultNamespace("urn:v");
                      w.writeNamespace("p", "urn:p");
                      w.writeEndElement();
                  },
                  false),
              "<A xmlns=\"urn:v\" xmlns:p=\"urn:p\"></A>");
}

TEST(XmlStreamWriter, PrefixResolution) {
    std::string out;
    XmlStreamWriter w(out, "UTF-8", false);
    EXPECT_EQ(w.getPrefix(""), "");  // empty URI, no default namespace
    w.setDefaultNamespace("urn:d");
    w.setPrefix("p", "urn:p");
    // Registering an empty prefix does not make its URI resolvable; the lookup below still throws.
    w.setPrefix("", "urn:empty");
    EXPECT_EQ(w.getPrefix("urn:d"), "");
    EXPECT_EQ(w.getPrefix("urn:p"), "p");
    // The empty URI resolved above, but no longer does once a default namespace is set.
    for (const char* uri : {"urn:x", "urn:empty", ""}) {
        try {
            w.getPrefix(uri);
            FAIL() << uri;
        } catch (const XmlStreamWriterException& e) {
            EXPECT_STREQ(e.what(), "Namensraum nicht gefunden");
        }
    }
    // One URI has one prefix, and the latest registration wins; the output below therefore uses q.
    w.setPrefix("q", "urn:p");  // replaced
    EXPECT_EQ(w.getPrefix("urn:p"), "q");

    w.writePrefixedStartElement("urn:d", "A");
    w.writePrefixedAttribute("urn:d", "a", "1");
    w.writePrefixedAttribute("urn:p", "b", "2");
    // With an explicit prefix the URI is neither looked up nor written, so r needs no registration
    // and gets no declaration.
    w.writeAttribute("r", "urn:ignored", "c", "3");
    w.writePrefixedStartElement("urn:p", "B");
    w.writePrefixedElement("urn:p", "C", "t");
    // Writes nothing at all for empty text, where writePrefixedElement would write an empty
    // element.
    w.writePrefixedElementIfNotEmpty("urn:p", "D", "");
    w.writeElementIfNotEmpty("E", "");
    w.writeElementIfNotEmpty("F", "f");
    w.writePrefixedEmptyElement("urn:d", "G");
    w.writeEmptyElement("s", "urn:ignored", "H");
    w.writeEmptyElement("", "urn:ignored", "I");
    // Mind the argument order: here the local name comes before the URI, while writeEmptyElement
    // above takes the URI second and the local name last.
    w.writeStartElement("t", "J", "urn:ignored");
    w.writeEndDocument();
    EXPECT_EQ(out,
              "<A xmlns=\"urn:d\" a=\"1\" q:b=\"2\" r:c=\"3\"><q:B><q:C>t</q:C><F>f</F><G/>"
              "<s:H/><I/><t:J></t:J></q:B></A>");
}

TEST(XmlStreamWriter, UnregisteredNamespaceWritesNothingOrOnlyClosesTheTag) {
    std::string out;
    XmlStreamWriter w(out, "UTF-8", true);
    w.writeStartElement("A");
    // The prefix is looked up before the pending tag is closed, so a failure leaves "<A" still
    // open for attributes.
    EXPECT_THROW(w.writePrefixedStartElement("urn:x", "B"), XmlStreamWriterException);
    EXPECT_THROW(w.writePrefixedAttribute("urn:x", "b", "1"), XmlStreamWriterException);
    EXPECT_EQ(out, "<A");
    EXPECT_THROW(w.writePrefixedElement("urn:x", "B", "t"), XmlStreamWriterException);
    EXPECT_EQ(out, "<A");
    // The empty form closes the pending tag first and looks up the prefix afterwards, so the
    // bracket remains although the call fails.
    EXPECT_THROW(w.writePrefixedEmptyElement("urn:x", "B"), XmlStreamWriterException);
    EXPECT_EQ(out, "<A>");
    w.writeStartElement("C");
    // With empty text this call behaves like the empty form and closes the tag of C, unlike the
    // call with "t" above.
    EXPECT_THROW(w.writePrefixedElement("urn:x", "B", ""), XmlStreamWriterException);
    EXPECT_EQ(out, "<A>\r\n\t<C>");
}

TEST(XmlStreamWriter, EndElementWithoutOpenElement) {
    std::string out;
    XmlStreamWriter w(out, "UTF-8", true);
    // An empty element never counts as open, so there is nothing for an end call to close.
    w.writeEmptyElement("A");
    w.writeEndDocument();  // only closes the open tag
    EXPECT_EQ(out, "<A/>");
    w.writeEmptyElement("B");
    try {
        w.writeEndElement();
        FAIL() << "no exception";
    } catch (const XmlStreamWriterException& e) {
        EXPECT_STREQ(e.what(), "Fehler beim schreiben eines Elementendes: Es gibt kein offenes Element.");
    }
    // The failed call still completed the pending tag with "/>" before it threw.
    EXPECT_EQ(out, "<A/>\r\n<B/>");
}

TEST(XmlStreamWriter, CDataSectionsJoinToTheText) {
    // Sections are re-joined by taking the text between each "<![CDATA[" and its "]]>".
    const auto join = [](const std::string& out) {
        std::string text;
        std::size_t pos = 0;
        while ((pos = out.find("<![CDATA[", pos)) != std::string::npos) {
            // The opening mark is 9 characters long, so the search starts behind it; the closing
            // mark skipped below has 3.
            const std::size_t end = out.find("]]>", pos + 9);
            text += out.substr(pos + 9, end - pos - 9);
            pos = end + 3;
        }
        return text;
    };
    // A section cannot contain "]]>", so the text is split between "]]" and ">": "x]]>y" becomes
    // one section with "x]]" and another with ">y".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"x]]>y", "<![CDATA[x]]]]><![CDATA[>y]]>"},
        {"]]>]]>", "<![CDATA[]]]]><![CDATA[>]]]]><![CDATA[>]]>"},
        {"a]]b", "<![CDATA[a]]b]]>"},
        {"", "<![CDATA[]]>"},
    };
    for (const auto& [text, expected] : cases) {
        const std::string out = written([&](XmlStreamWriter& w) { w.writeCData(text); });
        EXPECT_EQ(out, expected) << text;
        EXPECT_EQ(join(out), text);
        // CDATA is not allowed outside an element, hence the wrapper.
        EXPECT_TRUE(mirt::util::xml::test::xmllintAccepts("<a>" + out + "</a>")) << out;
    }
}

TEST(XmlStreamWriter, CommentAndProcessingInstructionEscapes) {
    EXPECT_EQ(written(
                  [](XmlStreamWriter& w) {
                      // Only the bracket of "-->" is escaped; a "--" elsewhere passes unchanged.
                      w.writeComment("a-->b--c-->");
                      w.writeComment("--");
                      w.writeProcessingInstruction("t", "x?>y?>");
                      w.writeProcessingInstruction("u", "?");
                      // Without data no blank follows the target.
                      w.writeProcessingInstruction("v");
                  },
                  false),
              "<!--a--&gt;b--c--&gt;--><!------><?t x?&gt;y?&gt;?><?u ?"
              "?><?v?>");
}

TEST(XmlStreamWriter, CompositeDocumentIsWellFormed) {
    std::string out;
    XmlStreamWriter w(out, "UTF-8", true);
    w.writeStartDocument();
    w.writeComment("Auswahllisten - erzeugt");
    // Set after the comment but before the first element, which is still early enough for the
    // declaration to land in the root tag.
    w.setDefaultNamespace("urn:mirt:plugin2:auswahllisten");
    w.setPrefix("x", "urn:x");
    w.writeStartElement("Auswahllisten");
    // setPrefix only fills the lookup table; this call writes the declaration that x:id and x:Code
    // rely on.
    w.writeNamespace("x", "urn:x");
    w.writeAttribute("version", "1 \"a\" & <b>");
    w.writeStartElement("Feld");
    w.writePrefixedAttribute("urn:x", "id", "E6000017");
    w.writeElement("Wert",
                   "M\xC3\xBC"
                   "ller & S\xC3\xB6hne <GmbH>");
    w.writeElement("Leer", "");
    // XML forbids a literal "]]>" in text, so this value is accepted only because the bracket is
    // escaped.
    w.writePrefixedElement("urn:x", "Code", "]]>");
    w.writeCData("a]]>b");
    w.writeProcessingInstruction("pi", "x?>y");
    w.writeEndDocument();
    EXPECT_TRUE(mirt::util::xml::test::xmllintAccepts(out)) << out;
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. The comment follows the declaration directly, and the line break comes before the root
    // tag.
    EXPECT_EQ(out.rfind(std::string(kDecl) + "<!--Auswahllisten - erzeugt-->\r\n<Auswahllisten ", 0), 0u);
}
