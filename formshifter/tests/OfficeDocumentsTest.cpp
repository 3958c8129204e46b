// Documents through the installed office suite: an rtf and a Word document
// made from it give their Cyrillic text in the pane.
#include "core/FileOperations.h"
#include "formshifter/ShifterDriver.h"
#include "formshifter/tests/ShifterFixture.h"
#include "platform/office/OfficeSuite.h"

using namespace shiftertest;
using formshifter::Shifter;

namespace {

const char* const Sentence = "Я читаю книгу, а мама моя спит";

// The sentence as rtf Unicode escapes, with a "/" after it.
std::string RtfOf(const std::string& utf8) {
    std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\n\\pard\\plain ";
    for (char16_t unit : winapi::MultiByteToWideChar(winapi::Utf8CodePage, utf8))
        rtf += unit < 128 ? std::string(1, char(unit)) : "\\u" + std::to_string(int(unit)) + "?";
    return rtf + " a/b\\par\n}";
}

class OfficeDocuments : public ShifterFixture {
  protected:
    void SetUp() override {
        // The skip returns before the fixture's own SetUp, and the test body is then not run.
        if (office::SuiteProgram().empty()) GTEST_SKIP() << "the office suite is not installed";
        ShifterFixture::SetUp();
    }
};

TEST_F(OfficeDocuments, RtfAndWordDocumentGiveTheirText) {
    const std::string rtf = folder / "story.rtf";
    ASSERT_TRUE(core::WriteWholeFile(rtf, RtfOf(Sentence)));
    formshifter::OpenFile(rtf);
    // Read as rtf the text loses its "/", so "a/b" arrives as "ab"; the Word document below must
    // keep it. The slash thus tells the two routes apart.
    EXPECT_NE(Shifter().PaneText.find(Cp1251(Sentence) + " ab"), std::string::npos)
        << Shifter().PaneText;
    EXPECT_EQ(Shifter().Status, "text of rtf document");

    auto app = office::CreateApplication(folder.Fs() + "/work");
    ASSERT_TRUE(app);
    ASSERT_TRUE(app->Open(folder.Fs() + "/story.rtf"));
    app->SaveAs(folder.Fs() + "/story.doc", office::FormatDocument);
    app->Close();
    app->Quit();
    // Checking for the file stops the test here if SaveAs made nothing, instead of failing later
    // on the pane text.
    ASSERT_TRUE(core::FileExists(folder / "story.doc"));
    formshifter::OpenFile(folder / "story.doc");
    EXPECT_NE(Shifter().PaneText.find(Cp1251(Sentence) + " a/b"), std::string::npos)
        << Shifter().PaneText;
    EXPECT_EQ(Shifter().Status, "text of MS Word document");
    // The program folder must hold no tmp0.txt once the text is in the pane.
    EXPECT_FALSE(core::FileExists(folder / "tmp0.txt"));
}

}  // namespace
