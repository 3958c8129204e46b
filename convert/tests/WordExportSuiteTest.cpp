// The export through the installed office suite: one suite run per case.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "convert/ConvertServices.h"
#include "convert/WordExport.h"
#include "convert/tests/ConversionStepsFake.h"
#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "platform/office/OfficeSuite.h"
#include "textlib/HtmlTextState.h"

namespace convert {
namespace {

// A 2 x 1 red PNG.
const std::string Picture(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02"
    "\x00\x00\x00\x01\x08\x02\x00\x00\x00\x7b\x40\xe8\xdd\x00\x00\x00\x0d\x49\x44\x41"
    "\x54\x78\x9c\x63\xf8\xcf\xc0\x00\x44\x00\x08\xfe\x01\xff\xc6\x9e\x79\xf7\x00\x00"
    "\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    70);

// One paragraph is centred and two have no alignment of their own, which is where the counts of
// one and two in the RTF test come from.
const char* const BookHtml =
    "<HTML><HEAD><TITLE>t</TITLE></HEAD><BODY>"
    "<DIV align=center>Centred Title</DIV>"
    "<DIV>&nbsp;&nbsp;&nbsp;&nbsp;Alphaword opens the book.</DIV>"
    "<DIV>&nbsp;&nbsp;&nbsp;&nbsp;Betaword <IMG src=\"pic.png\" width=20 height=10> ends it.</DIV>"
    "</BODY></HTML>";

// Drives the real office suite over a book in a temporary folder. The advanced setting is on, so
// pictures must end up inside the document and plain paragraphs must be justified. Only the
// conversion steps are faked; the files read back are the suite's own output.
class WordExportSuiteTest : public ::testing::Test {
  protected:
    convert::testing::FakeConversionSteps steps;
    core::TempProgramFolder dir;
    core::ScriptedMsgBox box;

    void SetUp() override {
        // Skipping here keeps the test body from running, but TearDown still runs; clearing a host
        // that was never set does no harm.
        if (office::SuiteProgram().empty()) GTEST_SKIP() << "the office suite is not installed";
        core::InitGlobalDefinitions();
        core::ResetSettings();
        core::Settings().DocRtfAdvanced = 1;
        core::SetMsgBoxHost(&box);
        core::Session().BookFolder = dir / "book";
        core::MakeDir(dir / "book");
        // The suite has to read this picture, so it is a complete PNG. Its bytes include zeros,
        // which is why the string was made with an explicit length.
        core::WriteWholeFile(core::JoinPath(dir / "book", "pic.png"), Picture);
        // The requested size is ignored and the file is copied as it is, which is enough because
        // the source is already a PNG.
        steps.SizedPng = [](const std::string& source, const std::string& target, float, float) {
            return core::WriteWholeFile(target, core::ReadWholeFile(source));
        };
        core::WriteWholeFile(core::JoinPath(dir / "book", "story.html0"), BookHtml);
    }
    // The box is a member that dies with the fixture, so the global pointer to it is cleared
    // first.
    void TearDown() override { core::SetMsgBoxHost(nullptr); }
    std::string Export(const std::string& name) {
        const std::string output = dir / name;
        EXPECT_TRUE(ExportBookWithWord(core::JoinPath(dir / "book", "story.html0"), output));
        // The message is read only when this check fails, that is when there is at least one, so
        // the index is in range.
        EXPECT_TRUE(box.Messages.empty()) << box.Messages[0];
        EXPECT_FALSE(core::FolderExists(core::Globals().TmpOutFolder));
        return core::ReadWholeFile(output);
    }
    static size_t Count(const std::string& text, const std::string& sought) {
        size_t n = 0;
        // The search goes on one character after each hit, so overlapping hits would count
        // separately.
        for (size_t at = text.find(sought); at != std::string::npos; at = text.find(sought, at + 1))
            ++n;
        return n;
    }
    // Puts a zero byte after each character, which is little-endian UTF-16 for ASCII only: "Al"
    // becomes 41 00 6C 00.
    static std::string Utf16(const std::string& ascii) {
        std::string units;
        for (char c : ascii) units += std::string{c, '\0'};
        return units;
    }
};

TEST_F(WordExportSuiteTest, RtfHoldsTextPictureAndJustifiedParagraphs) {
    const std::string rtf = Export("story.rtf");
    EXPECT_NE(rtf.find("Alphaword opens the book."), std::string::npos);
    EXPECT_NE(rtf.find("\\pngblip"), std::string::npos) << "the picture is stored";
    // The file name must be absent, since a linked picture would be lost as soon as the document
    // is moved.
    EXPECT_EQ(rtf.find("pic.png"), std::string::npos) << "not linked";
    // In RTF \qj justifies a paragraph and \qc centres it.
    EXPECT_EQ(Count(rtf, "\\qj"), 2u);
    EXPECT_EQ(Count(rtf, "\\qc"), 1u);
}

TEST_F(WordExportSuiteTest, DocHoldsTextPictureAndJustifiedParagraphs) {
    const std::string doc = Export("story.doc");
    // A search from position 0 that may not move forward succeeds only if the file begins with
    // these bytes.
    EXPECT_EQ(doc.rfind("\xD0\xCF\x11\xE0", 0), 0u) << "a compound file";
    // The text is looked for as 16-bit characters, so a search for the plain ASCII string would
    // not find it.
    EXPECT_NE(doc.find(Utf16("Alphaword opens the book.")), std::string::npos);
    EXPECT_NE(doc.find("\x89PNG"), std::string::npos) << "the picture is stored";
    // The paragraph property "justification" with the value 3 (both sides).
    EXPECT_NE(doc.find("\x61\x24\x03"), std::string::npos);
}

TEST_F(WordExportSuiteTest, HtmKeepsTextAndPictureBesideIt) {
    const std::string htm = Export("story.htm");
    EXPECT_NE(htm.find("Alphaword"), std::string::npos) << htm;
    EXPECT_NE(htm.find("src=story_files/"), std::string::npos) << htm;
    size_t pictures = 0;
    std::error_code ec;
    // With the error code a missing folder gives an empty loop instead of an exception, and the
    // count of 0 then fails the check below.
    for (const auto& entry :
         std::filesystem::directory_iterator(core::ToFsPath(dir / "story_files"), ec)) {
        (void)entry;
        ++pictures;
    }
    EXPECT_EQ(pictures, 1u);
}

}  // namespace
}  // namespace convert
