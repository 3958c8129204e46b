/*
 * Builds the style section of an LRS document for different devices, margins and annotation
 * settings and looks at its text. Section goes from the settings through lrf::PrepareLrsLayout to
 * lrf::WriteLrsStyleSection, and Decoded turns the UTF-16 bytes into UTF-8 while keeping the bytes
 * themselves in raw_. Tests about the wording use the decoded text, those about the encoding use
 * raw_, which always belongs to the latest section.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "lrf/LayoutMetrics.h"
#include "lrf/StyleSection.h"
#include "lrf/WidthTables.h"
#include "lrf/tests/LrfFixture.h"
#include "lrsconv/lrfread/LrfReader.h"

namespace {

using lrftest::LrfTest;

class StyleSection : public LrfTest {
  protected:
    // The device and margins have to be set before PrepareLrsLayout, which works out the layout
    // from them. The annotation flag is part of the state, not of the settings, and is set just
    // before the section is written.
    std::string Section(const char* device, int16_t marginLR, int16_t marginTB, bool annotation) {
        auto& s = core::Settings();
        s.LrfDevice = device;
        s.LrfMarginLR = marginLR;
        s.LrfMarginTB = marginTB;
        lrf::PrepareLrsLayout();
        lrf::Lrf().LrfFrontAnnotation = annotation;
        return Decoded(lrf::WriteLrsStyleSection(false));
    }
    std::string Decoded(const std::string& bytes) {
        std::u16string units;
        // Reads little-endian pairs, low byte first; an odd byte at the end would be ignored.
        // Without the casts to uint8_t, a byte from 0x80 up could be negative as a char and spoil
        // the upper half of the unit.
        for (size_t i = 0; i + 1 < bytes.size(); i += 2)
            units += static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) |
                                           static_cast<uint8_t>(bytes[i + 1]) << 8);
        raw_ = bytes;
        return lrfread::Utf16ToUtf8(units);
    }
    // A file that can't be opened gives an empty string, so the comparison fails instead of
    // passing unnoticed.
    static std::string Golden(const std::string& name) {
        std::ifstream in(std::string(FC_TEST_DATA) + "/" + name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string raw_;
};

TEST_F(StyleSection, GoldenForBothModels) {
    // Blank 6 in the regular tables, 7 in the bold header table: word spaces
    // 26 (25.5 to even) and 30 (29.75).
    EXPECT_EQ(Section("Kavo Varnel", 30, 30, false), Golden("StyleVarnel.txt"));
    EXPECT_EQ(Section("Kavo Reader", 0, 0, true), Golden("StyleReader.txt"));
}

// The top margin comes off the text height, 800 - 30 = 770, while the side margin leaves the text
// width at 600 and narrows the paragraph block: 600 - 20 = 580, or 584 - 10 = 574 on the Reader.
// An unknown device gets the 600 by 800 screen. The rows only list texts that have to be present;
// they don't rule out others.
TEST_F(StyleSection, ProfileMarginsAndAnnotation) {
    struct Case {
        const char* device;
        int16_t marginLR, marginTB;
        bool annotation;
        std::vector<std::string> present;
    };
    const Case cases[] = {
        {"Kavo Varnel",
         0,
         0,
         false,
         {"textheight=\"800\" textwidth=\"600\"", "screenwidth=\"600\" screenheight=\"800\"",
          "objid=\"bs_h1\" blockwidth=\"600\" blockheight=\"800\" blockrule=\"horz-adjustable\" "
          "layout=\"LrTb\" framecolor=\"0x00000000\" framemode=\"square\" framewidth=\"0\" "
          "topskip=\"200\"",
          "objid=\"bs_covim\" blockwidth=\"600\" blockheight=\"800\""}},
        {"Kavo Varnel",
         20,
         30,
         true,
         {"textheight=\"770\" textwidth=\"600\"", "objid=\"bs_p1\" blockwidth=\"580\"",
          "topskip=\"100\" sidemargin=\"20\"", "topskip=\"30\" sidemargin=\"20\"",
          "objid=\"bs_covim\" blockwidth=\"600\" blockheight=\"770\""}},
        {"Something", 0, 0, false, {"screenwidth=\"600\" screenheight=\"800\""}},
        {"Kavo Reader",
         10,
         0,
         false,
         {"screenwidth=\"584\" screenheight=\"754\"", "textheight=\"754\" textwidth=\"584\"",
          "objid=\"bs_p1\" blockwidth=\"574\"", "fontfacename=\"Fixture Serif\" fontsize=\"105\"",
          "empdotsfontname=\"Vellumin-Mid\""}},
    };
    for (const Case& c : cases) {
        std::string section = Section(c.device, c.marginLR, c.marginTB, c.annotation);
        for (const std::string& text : c.present)
            EXPECT_NE(section.find(text), std::string::npos) << c.device << ": " << text;
    }
}

TEST_F(StyleSection, FixedTextsAreUtf16Characters) {
    struct Case {
        const char* device;
        size_t faces;
    };
    for (const Case& c : {Case{"Kavo Varnel", 7}, Case{"Kavo Reader", 2}}) {
        std::string section = Section(c.device, 20, 0, false);
        size_t faces = 0;
        // Searches on from at + 1, so each place where the face name stands is counted once.
        for (size_t at = section.find("Vellumin-Mid"); at != std::string::npos;
             at = section.find("Vellumin-Mid", at + 1))
            ++faces;
        EXPECT_EQ(faces, c.faces) << c.device;
        // Looks for four raw bytes, two UTF-16 units, because the label has to arrive in the
        // section as characters in this byte order.
        const std::string bookLabel("\x19\x6A\x96\x6E", 4);
        size_t label = raw_.find(bookLabel);
        ASSERT_NE(label, std::string::npos);
        std::string before;
        // Writes the ASCII text as UTF-16 little-endian, a zero byte after each letter, so that it
        // can be compared with the bytes directly before the label.
        for (char c : std::string("stylelabel=\"")) before += std::string{c, '\0'};
        EXPECT_EQ(raw_.substr(label - before.size(), before.size()), before);
        EXPECT_EQ(raw_.find('\x01'), std::string::npos);
    }
}

// With the loaded table every word space is widened from its blank, and
// nothing else is loaded.
TEST_F(StyleSection, LoadedTableGivesEveryWordSpace) {
    lrf::PrepareLrsLayout();
    // Has to come after the layout is prepared and before the position is noted, as the test
    // compares that position before and after writing.
    lrf::LoadWidthTableForStyle("header");  // the bold table: blank 7
    const int32_t loaded = lrf::Lrf().LrsLoadedTablePosition;
    // Calls the writer directly, since Section passes false and would not use the loaded table.
    // With a blank of 7, each of the four word spaces is 29.75, taken up to the even 30; a 26
    // among them would mean that a regular table was used.
    const std::string section = Decoded(lrf::WriteLrsStyleSection(true));
    size_t spaces = 0;
    for (size_t at = section.find("wordspace=\"30\""); at != std::string::npos;
         at = section.find("wordspace=\"30\"", at + 1))
        ++spaces;
    EXPECT_EQ(spaces, 4u) << section;
    EXPECT_EQ(lrf::Lrf().LrsLoadedTablePosition, loaded);
}

}  // namespace
