#pragma once
// The line writer tests: a width table of round widths (every character
// 10 px, 12 px bold, the blank 5 px), the English alphabet, no page cut, and
// the written body read back line by line.
#include <string>
#include <vector>

#include "hyphen/LetterClasses.h"
#include "lrf/LayoutMetrics.h"
#include "lrf/LrsPageWriter.h"
#include "lrf/tests/LrfFixture.h"

namespace lrftest {

class LineWriterTest : public LrfTest {
  protected:
    void SetUp() override {
        LrfTest::SetUp();
        SwtFixture round;
        round.Blank = 5;
        round.Letter = 10;
        round.BoldLetter = 12;
        WriteTables(round);
        auto& s = core::Settings();
        s.LrfStyles = 1;
        s.LrfLinks = 0;
        s.LrfBold = 0;
        s.LrfHyphenate = 1;
        s.ParIndent = 0;
        s.LrfPageNumbers = 0;
        s.LrfPageFooters = 0;
        s.LrfPageBreaks = 1;
        hyphen::SetHyphenationAlphabetFor("English");
        lrf::PrepareLrsLayout();
        StartPage();
    }
    void TearDown() override {
        hyphen::ResetAlphabet();
        LrfTest::TearDown();
    }
    // An empty body on a page that has a line already (so that an empty
    // line is written), with room for every line.
    static void StartPage() {
        lrf::StartLrsBody();
        lrf::ResetLrsTagStacks();
        lrf::Lrf().LrfLinesPerPageCount = 1000;
        lrf::Lrf().LrsPageIsFresh = false;
    }
    // The body lines without their paragraph tags; an empty line is "".
    static std::vector<std::string> BodyLines() {
        const std::string& body = lrf::Lrf().LrsBody;
        std::vector<std::string> lines;
        const std::string open = "<P>", close = "</P><CR/>", empty = "<CR/>";
        for (size_t pos = 0; pos < body.size();) {
            if (body.compare(pos, empty.size(), empty) == 0) {
                lines.emplace_back();
                pos += empty.size();
                continue;
            }
            if (body.compare(pos, open.size(), open) != 0) {
                lines.push_back("unexpected: " + body.substr(pos));
                break;
            }
            size_t end = body.find(close, pos);
            if (end == std::string::npos) end = body.size();
            lines.push_back(body.substr(pos + open.size(), end - pos - open.size()));
            pos = end + close.size();
        }
        return lines;
    }
};

}  // namespace lrftest
