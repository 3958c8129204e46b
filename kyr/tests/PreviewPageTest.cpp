#include <gtest/gtest.h>

#include <filesystem>

#include "core/FileOperations.h"
#include "core/StringHelpers.h"
#include "kyr/EditorPages.h"
#include "kyr/PreviewPage.h"
#include "kyr/SettingsValues.h"
#include "kyr/tests/KyrFixture.h"

namespace {

class PreviewPage : public kyrtest::KyrFixture {
  protected:
    void SetUp() override {
        KyrFixture::SetUp();
        Define();
        // The real blank-page routine; the status stays recorded.
        windows.blankPage = kyr::ShowBlankPageInEditor;
        windows.preview = [this](const std::string& caption, const std::string& file) {
            previewShown.push_back(caption + "|" + file);
        };
    }
    // The sample book that comes with the program, in the program's folder.
    void CopySample() {
        std::filesystem::copy_file(std::string(FC_KYR_DOZEVI) + "/SampleForPreview.fb2",
                                   core::ToFsPath(kyr::PreviewSampleFile()),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    kyr::SettingsControls Controls() const { return kyr::ControlsOfSettings(kyr::Kyr().Settings); }
    std::vector<std::string> previewShown;
};

TEST_F(PreviewPage, NodeShiftOfTheControlsText) {
    struct Case {
        const char* Text;
        int16_t Shift;
    };
    // The stored shift is 9: only a number beyond 16 bits falls back to it.
    const Case cases[] = {
        {"7", 7},      {"7px", 7},   {"7PX", 7},  {" 3 ", 3},  {"5pxpx", 5}, {"12ab", 12},
        {"abc", 0},    {"", 0},      {"0x10", 0}, {"-4", -4},  {"2.5", 2},   {"3.5", 4},
        {"1e3", 1000}, {"40000", 9}, {"p7x", 0},  {"7 Px", 7},
    };
    for (const Case& c : cases) EXPECT_EQ(kyr::PreviewNodeShift(c.Text, 9), c.Shift) << c.Text;
}

TEST_F(PreviewPage, StyleIsTheControlsTextsUnchecked) {
    kyr::SettingsControls c = Controls();
    c.FontSize = "16pt ";
    c.TagColor = "#12";
    c.NodeShift = "4px";
    c.TagHighlighting = false;
    const kyr::ViewStyle s = kyr::PreviewStyleOfControls(c, 5);
    EXPECT_EQ(s.FontSize, "16pt ");
    EXPECT_EQ(s.TagColor, "#12");
    EXPECT_EQ(s.NodeShift, 4);
    EXPECT_FALSE(s.TagHighlighting);
    EXPECT_EQ(s.FontName, c.FontName);
    EXPECT_EQ(s.BackColor, c.BackColor);
}

// The sample book converts as a tree in the controls' look, into Kyr's
// temporary folder, whatever book is loaded; the loaded book keeps its
// record and resources.
TEST_F(PreviewPage, SampleIsPaintedInTheControlsLook) {
    CopySample();
    kyr::KyrState& k = kyr::Kyr();
    k.Encoding.DocCodePage = 1200;
    k.Encoding.SourceEncoding = "unicode";
    k.BinaryPart = "<binary id=\"loaded\">QQ==</binary>";
    // Loading a book empties the temporary folder.
    std::filesystem::remove_all(core::ToFsPath(k.TempFolder));
    kyr::SettingsControls c = Controls();
    c.FontSize = "16pt";
    c.TagColor = "#A1B2C3";
    c.NodeShift = "3px";
    c.TagHighlighting = true;
    ASSERT_EQ(kyr::WritePreviewPage(c), kyr::PreviewOutcome::Written);
    EXPECT_EQ(core::FileOperation(core::FaFolderPart, kyr::PreviewPageFile()),
              core::FileOperation(core::FaFolderPart, core::JoinPath(k.TempFolder, "x")));
    const std::string page = core::ReadWholeFile(kyr::PreviewPageFile());
    EXPECT_NE(page.find("font-size:16pt"), std::string::npos);
    EXPECT_NE(page.find("span.t\r\n\t{font-family:"), std::string::npos);
    EXPECT_NE(page.find("color:#A1B2C3;"), std::string::npos);
    EXPECT_NE(page.find("MARGIN-LEFT: 6px"), std::string::npos);
    // The poem's first line, read as the sample's own declaration says.
    EXPECT_NE(page.find("Мороз и солнце"), std::string::npos);
    EXPECT_EQ(page.find("iVBORw0KGgo"), std::string::npos);
    EXPECT_EQ(k.Encoding.DocCodePage, 1200);
    EXPECT_EQ(k.BinaryPart, "<binary id=\"loaded\">QQ==</binary>");
    EXPECT_TRUE(previewShown.empty());
}

TEST_F(PreviewPage, MissingSampleLeavesNoPage) {
    core::WriteWholeFile(kyr::PreviewPageFile(), "<HTML>old</HTML>");
    EXPECT_EQ(kyr::WritePreviewPage(Controls()), kyr::PreviewOutcome::NoSample);
    EXPECT_FALSE(core::FileExists(kyr::PreviewPageFile()));
}

// A sample whose resources are cut short shows the blank page in the
// preview, with its caption; the old page is gone and nothing replaces it.
TEST_F(PreviewPage, BrokenSampleShowsTheBlankPageInThePreview) {
    core::WriteWholeFile(kyr::PreviewSampleFile(),
                         "<?xml version=\"1.0\" encoding=\"utf-8\"?><VuviderBook><body><p>x</p>"
                         "</body><binary id=\"a\">QQ==</VuviderBook>");
    core::WriteWholeFile(kyr::PreviewPageFile(), "<HTML>old</HTML>");
    EXPECT_EQ(kyr::WritePreviewPage(Controls()), kyr::PreviewOutcome::KeptLast);
    EXPECT_FALSE(core::FileExists(kyr::PreviewPageFile()));
    ASSERT_EQ(previewShown.size(), 1u);
    EXPECT_EQ(previewShown[0], "Cannot open file: bad binary part|" + kyr::Kyr().SampleEmptyFile);
    EXPECT_EQ(core::ReadWholeFile(kyr::Kyr().SampleEmptyFile), "<HTML><BODY></BODY></HTML>");
    ASSERT_EQ(box.Messages.size(), 1u);
    EXPECT_EQ(box.Messages[0], "Cannot load file: bad binary part");
}

}  // namespace
