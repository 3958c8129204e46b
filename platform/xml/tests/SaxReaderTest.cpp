#include <gtest/gtest.h>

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
}

TEST(SaxReader, ExternalEntitiesAreNotLoaded) {
    Recorder r;
    auto res = xml::ParseSaxMemory(
        "<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><a>&e;</a>", r);
    EXPECT_FALSE(res.ok);
    EXPECT_EQ(r.log.find("root:"), std::string::npos);
}

}  // namespace
