#include <gtest/gtest.h>

#include <algorithm>

#include "platform/xml/SaxReader.h"

namespace {

struct Recorder : xml::SaxContentHandler {
    const xml::SaxLocator* locator = nullptr;
    std::string log;
    std::string stopAt;
    void SetDocumentLocator(const xml::SaxLocator* l) override { locator = l; }
    int StartDocument() override {
        log += "[doc";
        return 0;
    }
    int EndDocument() override {
        log += "doc]";
        return 0;
    }
    int StartElement(std::string_view local, std::string_view q,
                     const xml::SaxAttributes& attrs) override {
        log += "<" + std::string(q) + "@" + std::to_string(locator->LineNumber());
        for (auto& a : attrs) log += " " + a.localName + "=" + a.value;
        log += ">";
        return local == stopAt ? 1 : 0;
    }
    int EndElement(std::string_view, std::string_view q) override {
        log += "</" + std::string(q) + ">";
        return 0;
    }
    int Characters(std::string_view t) override {
        log += t;
        return 0;
    }
};

TEST(SaxReader, EventsWithLinesAndDecodedReferences) {
    Recorder r;
    auto res = xml::ParseSaxMemory("<a x=\"1&amp;2\">\n<b y='&lt;'>t&#1041;</b></a>", r);
    ASSERT_TRUE(res.ok) << res.message;
    EXPECT_EQ(r.log, "[doc<a@1 x=1&2>\n<b@2 y=<>t\xD0\x91</b></a>doc]");
}

TEST(SaxReader, Utf16DocumentWithByteOrderMark) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-16\"?><r v=\"\xD0\x96\"/>";
    std::u16string wide = u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><r v=\"\u0416\"/>";
    std::string bytes = "\xFF\xFE";
    for (char16_t c : wide) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    Recorder r;
    ASSERT_TRUE(xml::ParseSaxMemory(bytes, r).ok);
    EXPECT_EQ(r.log, "[doc<r@1 v=\xD0\x96></r>doc]");
}

// A document handed over a few bytes at a time (after a first piece that
// holds its declaration) gives the events of the same document in memory; a
// failing piece ends the parse.
TEST(SaxReader, DocumentInPiecesGivesTheSameEvents) {
    struct Pieces : xml::SaxInput {
        std::string_view rest;
        size_t piece = 64;
        bool fail = false;
        int Read(char* buffer, int size) override {
            if (fail && rest.size() < 10) return -1;
            size_t n = std::min({rest.size(), piece, static_cast<size_t>(size)});
            rest.copy(buffer, n);
            rest.remove_prefix(n);
            piece = piece % 7 + 1;
            return static_cast<int>(n);
        }
    };
    const std::string doc =
        "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<a x=\"1&amp;2\">\n"
        "<b y='\xD0\x96'>t&#1041; \xF0\x9D\x84\x9E</b>\n<c/></a>";
    Recorder whole;
    ASSERT_TRUE(xml::ParseSaxMemory(doc, whole, xml::SaxEncoding::Utf8).ok);
    Recorder pieces;
    Pieces input;
    input.rest = doc;
    xml::SaxResult result = xml::ParseSaxInput(input, pieces, xml::SaxEncoding::Utf8);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(pieces.log, whole.log);

    Recorder failed;
    Pieces broken;
    broken.rest = doc;
    broken.fail = true;
    EXPECT_FALSE(xml::ParseSaxInput(broken, failed, xml::SaxEncoding::Utf8).ok);
}

TEST(SaxReader, MalformedAndAbortedParsesFail) {
    Recorder r;
    auto bad = xml::ParseSaxMemory("<a><b></a>", r);
    EXPECT_FALSE(bad.ok);
    EXPECT_FALSE(bad.message.empty());

    Recorder s;
    s.stopAt = "b";
    auto stopped = xml::ParseSaxMemory("<a><b/><c/></a>", s);
    EXPECT_FALSE(stopped.ok);
    EXPECT_TRUE(stopped.aborted);
    EXPECT_EQ(s.log.find("<c"), std::string::npos);

    // The entities a document declares are kept by the parser in a document
    // of its own, which a broken declaration leaves behind unless the reader
    // frees it (the leak check of the sanitizer run sees it).
    using namespace std::string_view_literals;
    for (std::string_view declared : {"<!DOCTYPE a [<!ENTITY e\0\0xx\">]><a 1044;</a>"sv,
                                      "<!DOCTYPE a [<!ENTITY e \"xx\">]><a>&e;</a>"sv}) {
        Recorder d;
        xml::ParseSaxMemory(declared, d);
    }
}

TEST(SaxReader, ExternalEntitiesAreNotLoaded) {
    Recorder r;
    auto res = xml::ParseSaxMemory(
        "<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><a>&e;</a>", r);
    EXPECT_FALSE(res.ok);
    EXPECT_EQ(r.log.find("root:"), std::string::npos);
}

}  // namespace

namespace {

// Counts elements and text bytes, without keeping them.
struct Counter : xml::SaxContentHandler {
    size_t elements = 0;
    size_t textBytes = 0;
    int StartElement(std::string_view, std::string_view, const xml::SaxAttributes&) override {
        ++elements;
        return 0;
    }
    int Characters(std::string_view t) override {
        textBytes += t.size();
        return 0;
    }
};

// Books of tens of megabytes (past the parser's default lookup limit of
// 10,000,000 bytes) and inline spans nested deeper than its default of 256
// levels parse; UTF-16 as the book sources are saved, and UTF-8.
TEST(SaxReader, BigAndDeepDocumentsParse) {
    const size_t paragraphs = 200000, depth = 1000;
    std::string utf8 = "<?xml version=\"1.0\"?><book>";
    for (size_t i = 0; i < paragraphs; ++i) utf8 += "<P>Some words of a paragraph</P>\n";
    for (size_t i = 0; i < depth; ++i) utf8 += "<Bold>";
    for (size_t i = 0; i < depth; ++i) utf8 += "</Bold>";
    utf8 += "</book>";
    std::string utf16 = "\xFF\xFE";
    for (char c : std::string("<?xml version=\"1.0\" encoding=\"UTF-16\"?>") + utf8.substr(21)) {
        utf16 += c;
        utf16 += '\0';
    }
    for (const std::string* data : {&utf8, &utf16}) {
        Counter c;
        xml::SaxResult result = xml::ParseSaxMemory(*data, c);
        EXPECT_TRUE(result.ok) << data->size() << ": " << result.message;
        EXPECT_EQ(c.elements, 1 + paragraphs + depth);
        EXPECT_EQ(c.textBytes, paragraphs * 26);
    }
}

}  // namespace
