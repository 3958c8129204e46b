#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/TempProgramFolder.h"
#include "lrf/LrsEditor.h"
#include "lrf/tests/AdvancedBookFixture.h"
#include "lrf/tests/FakeTypemill.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFileBytes(const std::string& programPath) {
    std::ifstream in(core::ToFsPath(programPath), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
void WriteFileBytes(const std::string& programPath, const std::string& bytes) {
    std::ofstream(core::ToFsPath(programPath), std::ios::binary) << bytes;
}

const std::string Mixed =
    "<TextBlock>\r\nПривет, мир\r\n<Label>目次</Label>\r\n\xF0\x9F\x93\x96 end\r\n";

TEST(LrsEditorFile, SavedTextLoadsBackUnchanged) {
    core::TempProgramFolder folder;
    const std::string path = folder / "book1.lrs";
    ASSERT_EQ(lrf::SaveLrsFile(path, Mixed), lrf::LrsSaveOutcome::Saved);
    const std::string bytes = ReadFileBytes(path);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\xFF\xFE<\0", 4));
    lrf::LrsLoadResult loaded = lrf::LoadLrsFile(path);
    EXPECT_EQ(loaded.Outcome, lrf::LrsLoadOutcome::Loaded);
    EXPECT_EQ(loaded.Text, Mixed);
}

TEST(LrsEditorFile, EncodingsAndNames) {
    core::TempProgramFolder folder;
    struct Case {
        const char* name;
        std::string bytes;
        lrf::LrsLoadOutcome outcome;
        std::string text;
    } cases[] = {
        {"utf8.lrs", Mixed, lrf::LrsLoadOutcome::Loaded, Mixed},
        {"mark.lrs", "\xEF\xBB\xBF" + Mixed, lrf::LrsLoadOutcome::Loaded, Mixed},
        {"odd.lrs", std::string("\xFF\xFE<\0a\0>", 7), lrf::LrsLoadOutcome::Loaded, "<a"},
        {"CAPS.XML", "<a/>", lrf::LrsLoadOutcome::Loaded, "<a/>"},
        {"latin1.lrs", "<a>caf\xE9</a>", lrf::LrsLoadOutcome::Unreadable, ""},
        // The mark promises UTF-8, the rest is not: a save would change it.
        {"marked1252.lrs", "\xEF\xBB\xBF<a>caf\xE9</a>", lrf::LrsLoadOutcome::Unreadable, ""},
        {"notes.txt", "<a/>", lrf::LrsLoadOutcome::WrongType, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(folder / c.name, c.bytes);
        lrf::LrsLoadResult r = lrf::LoadLrsFile(folder / c.name);
        EXPECT_EQ(r.Outcome, c.outcome);
        EXPECT_EQ(r.Text, c.text);
        EXPECT_EQ(r.Message.empty(), c.outcome == lrf::LrsLoadOutcome::Loaded);
    }
    EXPECT_EQ(lrf::LoadLrsFile(folder / "notes.txt").Message, "only lrs-files are allowed");
    EXPECT_EQ(lrf::LoadLrsFile(folder / "missing.lrs").Outcome, lrf::LrsLoadOutcome::Missing);
}

TEST(LrsEditorFile, FailedSavesWriteNothing) {
    core::TempProgramFolder folder;
    EXPECT_EQ(lrf::SaveLrsFile("  ", Mixed), lrf::LrsSaveOutcome::EmptyName);
    EXPECT_EQ(std::string(lrf::LrsEmptyNameMessage),
              "cannot save file: filename is empty\nuse \"save lrs-file as\" option");
    EXPECT_EQ(lrf::SaveLrsFile(folder / "no folder/x.lrs", Mixed), lrf::LrsSaveOutcome::Failed);
    EXPECT_TRUE(fs::is_empty(folder.Fs()) || !fs::exists(core::ToFsPath(folder / "no folder")));
}

// A compile whose tmp.lrs cannot be saved stops with that message: it
// neither runs the converter nor passes off an old tmp.lrf as the new book.
TEST(LrsEditorCompile, FailedSaveStopsBeforeTheConverter) {
    core::TempProgramFolder folder;
    lrf::LrsCompileRequest request;
    request.Text = "<a/>";
    request.WorkFolder = folder / "gone";
    request.OutputFolder = folder / "out";
    const lrf::LrsCompileResult r = lrf::CompileLrsText(request);
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Message, "cannot save " + core::JoinPath(request.WorkFolder, "tmp.lrs"));
    EXPECT_FALSE(fs::exists(core::ToFsPath(request.OutputFolder)));
}

TEST(LrsEditorPanels, CaretLengthTimerAndProposal) {
    const std::string text = "ab\r\nЖ\xE2\x82\xAC";
    struct Case {
        int64_t caret, selection;
        bool code;
        const char* panel;
    } cases[] = {
        {0, 0, false, "pos:0 ln:1"},         {0, 0, true, "pos:0 ln:1 uni:97"},
        {4, 0, true, "pos:4 ln:2 uni:1046"}, {5, 0, true, "pos:5 ln:2 uni:8364"},
        {6, 0, true, "pos:6 ln:2 uni:0"},    {1, 2, true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lrf::LrsCaretPanelText(text, c.caret, c.selection, c.code), c.panel);
    EXPECT_EQ(lrf::LrsOffsetOfLineColumn(text, 2, 2), 5);
    EXPECT_EQ(lrf::LrsFileLengthText(1234567), "file len:1 234 567");
    EXPECT_EQ(lrf::LrsCompileTimerText(2999),
              "...creating lrf...may take several minutes...ZentelParser is very slow, be "
              "patient...2 sec");
    EXPECT_EQ(lrf::LrsSaveAsProposal("C:\\books\\old\\book1.lrs"), "book1");
}

TEST(LrsEditorLayout, ResizeRule) {
    struct Case {
        lrf::ValidatorLayoutRequest in;
        int width, height;
    } cases[] = {
        {{9000, 7000, false, 20, 15}, 9000, 7000},
        {{3000, 1000, false, 20, 15}, 5500, 2000},
    };
    for (const Case& c : cases) {
        lrf::ValidatorLayout l = lrf::ArrangeValidatorControls(c.in);
        ASSERT_TRUE(l.Arrange);
        EXPECT_EQ(l.Width, c.width);
        EXPECT_EQ(l.Height, c.height);
        const int panels[5] = {c.width - 5500, 2200, 1500, 600, 1000};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(l.PanelWidths[i], panels[i]) << i;
        EXPECT_EQ(l.StatusWidth, c.width + 200);
        EXPECT_EQ(l.StatusTop, c.height - 20 * 15 - 720);
        EXPECT_EQ(l.MessageTop, l.StatusTop - 300);
        EXPECT_EQ(l.MessagePanelWidth, c.width - 130);
        EXPECT_EQ(l.EditorTop, 31 * 15);
        EXPECT_EQ(l.EditorWidth, c.width - 150);
        EXPECT_EQ(l.EditorHeight, c.height - 300 - 1000 - 465);
    }
    EXPECT_FALSE(lrf::ArrangeValidatorControls({100, 100, true, 20, 15}).Arrange);
}

// The editor's check in both modes, on the book source that the advanced
// writer leaves in TmpOut and on the faults a user makes in it.
class LrsEditorValidation : public lrftest::AdvancedBookTest {};

TEST_F(LrsEditorValidation, TableInBothModes) {
    lrftest::WriteFakeTypemill(lrftest::TypemillKeepsDocument);
    Make("advanced");
    const lrf::LrsLoadResult made =
        lrf::LoadLrsFile(core::JoinPath(core::Globals().TmpOutFolder, "tmp.lrs"));
    ASSERT_EQ(made.Outcome, lrf::LrsLoadOutcome::Loaded) << made.Message;
    const std::string unclosed = "<NyraZentel version=\"1.0\">\r\n<Main>\r\n</NyraZentel>";
    const std::string unknown = "<NyraZentel version=\"1.0\"><Shelf/></NyraZentel>";
    struct Case {
        const char* name;
        std::string text;
        bool schema;
        std::string message;  // the whole text, or the start before the reason
    } cases[] = {
        {"advanced tmp.lrs", made.Text, true, "No errors (against schema)"},
        {"advanced tmp.lrs", made.Text, false, "No errors (against namespace)"},
        {"unclosed element", unclosed, false, "Error against namespace. "},
        {"unclosed element", unclosed, true, "Error against schema. "},
        {"unknown element", unknown, true, "Error against schema. "},
        {"unknown element", unknown, false, "No errors (against namespace)"},
        {"empty editor", "", false, "Error against namespace. "},
        {"empty editor", "", true, "Error against schema. "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.schema ? " / schema" : " / namespace"));
        const lrf::LrsValidation v = lrf::ValidateLrsText(c.text, c.schema, LRS_SCHEMA);
        const bool ok = c.message.starts_with("No errors");
        EXPECT_EQ(v.Ok, ok) << v.Message;
        EXPECT_EQ(v.Sound, ok ? "NoParseError.wav" : "ParseError.wav");
        if (ok) {
            EXPECT_EQ(v.Message, c.message);
            EXPECT_EQ(v.StatusText, "");
            continue;
        }
        EXPECT_EQ(v.Message.rfind(c.message, 0), 0u) << v.Message;
        EXPECT_GT(v.Message.size(), c.message.size()) << "the reason follows";
        EXPECT_EQ(v.StatusText, "Error pos: " + std::to_string(v.ErrorPos));
    }
}

TEST(LrsEditorCaret, ErrorInACrLfTextPutsTheCaretOnItsLine) {
    // The bad end tag sits on line 3 of a CR LF text: the caret goes there.
    const std::string text = "<a>\r\n<b>\r\n</c></a>";
    lrf::LrsValidation v = lrf::ValidateLrsText(text, false, "");
    EXPECT_FALSE(v.Ok);
    EXPECT_GE(v.ErrorPos, 10);
    EXPECT_LE(v.ErrorPos, 14);
    EXPECT_NE(lrf::LrsCaretPanelText(text, v.ErrorPos, 0, false).find(" ln:3"), std::string::npos);
}

}  // namespace
