// The passes after the first replay the recorded events of one parse: they
// must see exactly what a parse of their own would have given them.
#include <gtest/gtest.h>

#include "platform/xml/SaxReader.h"
#include "zentel/SaxRecording.h"

namespace {

struct EventLog : xml::SaxContentHandler {
    const xml::SaxLocator* locator = nullptr;
    std::string log;
    std::string stopAt;
    void SetDocumentLocator(const xml::SaxLocator* l) override { locator = l; }
    std::string Line() const { return "@" + std::to_string(locator ? locator->LineNumber() : -1); }
    int StartDocument() override {
        log += "[doc" + Line();
        return 0;
    }
    int EndDocument() override {
        log += "doc]" + Line();
        return 0;
    }
    int StartElement(std::string_view local, std::string_view q,
                     const xml::SaxAttributes& attrs) override {
        log += "<" + std::string(q) + "|" + std::string(local) + Line();
        for (const auto& a : attrs) log += " " + a.qName + "|" + a.localName + "=" + a.value;
        log += ">";
        return local == stopAt ? 1 : 0;
    }
    int EndElement(std::string_view local, std::string_view q) override {
        log += "</" + std::string(q) + "|" + std::string(local) + Line() + ">";
        return 0;
    }
    int Characters(std::string_view t) override {
        log += "{" + std::string(t) + "}" + Line();
        return 0;
    }
    int ProcessingInstruction(std::string_view target, std::string_view data) override {
        log += "<?" + std::string(target) + " " + std::string(data) + Line() + "?>";
        return 0;
    }
};

TEST(SaxRecording, ReplayGivesTheEventsOfTheParse) {
    std::string text(300, 'x');  // a text that the reader hands over in parts
    const std::string doc =
        "<?xml version=\"1.0\"?>\n<r xmlns:z=\"urn:z\">\n<?pi some data?>\n"
        "<z:a z:k=\"1&amp;2\" plain=\"\xD0\x96\">t&#1041;</z:a>\n\n\n<b>" +
        text + "</b><c/>\n<d x=\"\" y=\"long value of an attribute\"/></r>";
    EventLog parsed;
    zentel::SaxRecording events;
    zentel::RecordingHandler recorder(parsed, events);
    ASSERT_TRUE(xml::ParseSaxMemory(doc, recorder).ok);

    for (int round = 0; round < 2; ++round) {  // a recording replays as often as asked
        EventLog replayed;
        xml::SaxResult result = events.Replay(replayed);
        EXPECT_TRUE(result.ok);
        EXPECT_EQ(replayed.log, parsed.log);
    }

    // A handler that refuses an event ends the replay there, as it ends a parse.
    EventLog direct, replayed;
    direct.stopAt = replayed.stopAt = "c";
    EXPECT_TRUE(xml::ParseSaxMemory(doc, direct).aborted);
    xml::SaxResult stopped = events.Replay(replayed);
    EXPECT_FALSE(stopped.ok);
    EXPECT_TRUE(stopped.aborted);
    EXPECT_EQ(replayed.log, direct.log);
}

}  // namespace
