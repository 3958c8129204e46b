#include <gtest/gtest.h>

#include <filesystem>

#include "core/ColorOperation.h"
#include "core/FileOperations.h"
#include "core/FolderSearch.h"
#include "core/FormPlacement.h"
#include "core/GlobalDefinitions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "core/TempProgramFolder.h"

using namespace core;

TEST(MsgBoxLayout, FollowsItsTexts) {
    // A fixed-width font: 7 pixels a character, 13 a line.
    auto measure = [](const std::string& line) {
        return PixelSize{static_cast<int>(line.size()) * 7, 13};
    };
    MsgBoxLayout one = LayoutMsgBoxForTexts("Book saved", "", false, 17, measure);
    EXPECT_EQ(one.LineCount, 1);
    EXPECT_EQ(one.Label, (PixelRect{5, 5, 70 + 15, 13}));
    EXPECT_EQ(one.WindowWidth, 70 + 15 + 15);
    EXPECT_EQ(one.WindowHeight, 13 + 25 + 35);
    EXPECT_EQ(one.FirstButton, (PixelRect{(100 - 60) / 2, 73 - 25 - 27, 60, 25}));
    EXPECT_FALSE(one.HasSecondButton);

    MsgBoxLayout two =
        LayoutMsgBoxForTexts("Current file has been changed\r\nDo you want to save the changes?",
                             "save changes without prompt", true, 17, measure);
    EXPECT_EQ(two.LineCount, 2);
    const int tw = 32 * 7 + 15;  // the longer line
    const int ch = 17 + 2;
    EXPECT_EQ(two.WindowWidth, tw + 15);
    EXPECT_EQ(two.WindowHeight, 26 + 25 + 35 + ch);
    EXPECT_EQ(two.FirstButton.Left, two.WindowWidth / 2 - 64);
    EXPECT_EQ(two.SecondButton.Left, two.WindowWidth / 2 + 4);
    EXPECT_EQ(two.FirstButton.Top, two.WindowHeight - 25 - 27 - ch);
    EXPECT_EQ(two.CheckBox, (PixelRect{5, two.WindowHeight - ch - 25, tw, ch}));

    // A check box caption wider than the message sets the width.
    MsgBoxLayout wide =
        LayoutMsgBoxForTexts("ok?", "do not show this warning again, ever", true, 17, measure);
    EXPECT_EQ(wide.WindowWidth, 36 * 7 + 15 + 15);
    // No minimum width: a short text gives a box narrower than two buttons.
    EXPECT_LT(LayoutMsgBoxForTexts("?", "", true, 17, measure).WindowWidth, 128);

    // A cancel beside "yes" and "no": three buttons in a centred row, none
    // outside the box, however short the message.
    for (const char* message : {"?", "Current file has been changed, save the changes?"}) {
        MsgBoxLayout three = LayoutMsgBoxForTexts(message, "save", true, 17, measure);
        AddThirdButton(three);
        ASSERT_TRUE(three.HasThirdButton);
        const PixelRect b[] = {three.FirstButton, three.SecondButton, three.ThirdButton};
        EXPECT_GE(b[0].Left, 0) << message;
        EXPECT_LE(b[2].Left + b[2].Width, three.WindowWidth) << message;
        EXPECT_EQ(b[0].Left, three.WindowWidth - (b[2].Left + b[2].Width)) << message;
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(b[i].Top, b[i + 1].Top);
            EXPECT_GT(b[i + 1].Left, b[i].Left + b[i].Width) << message;
        }
        EXPECT_LE(three.Label.Left + three.Label.Width, three.WindowWidth);
    }
}

namespace {}  // namespace

TEST(MsgBox, DefaultsAndAnswers) {
    ScriptedMsgBox box;
    SetMsgBoxHost(&box);
    MsgBoxResult().MsgBoxAnswer = "stale";
    std::string title, first;
    box.DefaultAnswer = "yes";
    MyMsgBox("text", title, first, "", "left", 0, 0, "", "", false, true, "&HFF");
    EXPECT_EQ(title, "Foliocrafter ");  // defaults written back
    EXPECT_EQ(first, "ok");
    EXPECT_EQ(box.Shown.back().TextColor, 255);
    EXPECT_EQ(box.Shown.back().Alignment, MsgAlign::Left);
    EXPECT_EQ(MsgBoxResult().MsgBoxAnswer, "yes");

    box.DefaultAnswer = "";  // closed with the close box, check box ticked
    box.DefaultCheck = 1;
    MsgAsk("save?", "t", "yes", "no", "do not ask");
    EXPECT_EQ(MsgBoxResult().MsgBoxAnswer, "");
    EXPECT_EQ(MsgBoxResult().MsgBoxCheckState, 1);

    SetMsgBoxHost(nullptr);  // no window: nothing shown, answer empty
    MsgInfo("x");
    EXPECT_EQ(MsgBoxResult().MsgBoxAnswer, "");
    EXPECT_EQ(MsgBoxResult().MsgBoxCheckState, 0);
}

TEST(Colors, HtmlColorTexts) {
    struct Case {
        std::string text;
        int32_t rgb;
        std::string cut;
    } cases[] = {
        {"#FF8000", 33023, "FF8000"}, {"ff8000", 33023, "ff8000"},
        {"F00", 3840, "F00"},         {"#00FF00", 65280, "00FF00"},
        {"#zz0000", 0, "zz0000"},     {"xx#0000FF", 255 * 65536, "0000FF"},
    };
    for (auto c : cases) {
        EXPECT_EQ(HtmlColorToRgb(c.text), c.rgb) << c.text;
        EXPECT_EQ(c.text, c.cut);
    }
    int16_t b = 7, g = 7, r = 7;
    HtmlColorToIntegers("#12zz56", b, g, r);
    EXPECT_EQ(b, 0x56);
    EXPECT_EQ(g, 7);  // not hexadecimal: left as it was
    EXPECT_EQ(r, 0x12);
}

TEST(Placement, ModesAndClamping) {
    const float W = 1000, H = 800;
    const FormRect ref{100, 100, 200, 100};
    struct Case {
        int32_t mode;
        float dx, x, y;
    } cases[] = {
        {0, 0, 300, 100},  {1, 0, 300, 200},   {2, 0, 100, 200},  {3, 0, 300, 150},
        {4, 0, 100, 150},  {5, 0, 0, 0},       {6, 0, 0, 750},    {7, 0, 900, 0},
        {8, 0, 900, 750},  {9, 0, 450, 375},   {10, 0, 450, 0},   {11, 0, 450, 750},
        {12, 0, 0, 375},   {13, 0, 900, 375},  {14, 0, 150, 125}, {15, 0, 150, 100},
        {16, 0, 150, 200}, {17, 0, 150, 150},  {18, 0, 100, 125}, {19, 0, 300, 125},
        {20, 0, 200, 125}, {8, 100, 900, 750},  // clamped back to the screen
    };
    for (const auto& c : cases) {
        FormRect f{5, 5, 100, 50};
        EXPECT_TRUE(PlaceFormRelative(ref, f, c.mode, c.dx, 0, W, H)) << c.mode;
        EXPECT_FLOAT_EQ(f.Left, c.x) << c.mode;
        EXPECT_FLOAT_EQ(f.Top, c.y) << c.mode;
    }
    FormRect f{5, 5, 100, 50};
    EXPECT_FALSE(PlaceFormRelative(ref, f, 21, 0, 0, W, H));
    EXPECT_FALSE(PlaceFormRelative(ref, f, -1, 0, 0, W, H));
    EXPECT_FLOAT_EQ(f.Left, 5);
    // A reference at the right edge: mode 0 overlaps it at W - W1.
    FormRect g{0, 0, 100, 50};
    PlaceFormRelative(FormRect{800, 0, 200, 100}, g, 0, 0, 0, W, H);
    EXPECT_FLOAT_EQ(g.Left, 900);
    // Taller than the screen with mode 6: ends above the top.
    FormRect tall{0, 0, 100, 900};
    PlaceFormRelative(ref, tall, 6, 0, 0, W, H);
    EXPECT_FLOAT_EQ(tall.Top, -100);
}

// A page window placed beside the batch windows: clear of them where the
// screen has room, else hiding the least of them.
TEST(FormPlacement, PlaceClearOfHidesAsLittleAsItCan) {
    const FormRect screen{0, 0, 1280, 1024};
    auto overlaps = [](const FormRect& a, const FormRect& b) {
        return a.Left < b.Left + b.Width && b.Left < a.Left + a.Width && a.Top < b.Top + b.Height &&
               b.Top < a.Top + a.Height;
    };
    // A batch window at the top right and a job window at the top left.
    const FormRect batch{880, 2, 398, 300}, job{0, 0, 860, 640};
    const FormRect page = PlaceClearOf(420, 560, screen, {batch, job});
    EXPECT_FALSE(overlaps(page, batch));
    EXPECT_FALSE(overlaps(page, job));
    EXPECT_GE(page.Left, 0);
    EXPECT_LE(page.Top + page.Height, 1024);
    // A window too big to miss both: it still stays on the screen and hides
    // less than a place over the middle of them would.
    const FormRect big = PlaceClearOf(1000, 900, screen, {batch, job});
    EXPECT_GE(big.Left, 0);
    EXPECT_LE(big.Left + big.Width, 1280);
    EXPECT_LE(big.Top + big.Height, 1024);
    // Nothing to avoid: the area's top left.
    const FormRect free = PlaceClearOf(100, 100, screen, {});
    EXPECT_FLOAT_EQ(free.Left, 0);
    EXPECT_FLOAT_EQ(free.Top, 0);
}

namespace {
class ListRecorder : public IListControl, public ISearchWindow {
  public:
    std::vector<std::string> items, folders;
    std::string label;
    void AddItem(const std::string& item) override { items.push_back(item); }
    int32_t ListCount() const override { return static_cast<int32_t>(items.size()); }
    void ShowSearchFolder(const std::string& f) override { folders.push_back(f); }
    void AddFound(const std::string& p) override { items.push_back(p); }
    int32_t FoundCount() const override { return static_cast<int32_t>(items.size()); }
    void SetInfoLabel(const std::string& t) override { label = t; }
};
}  // namespace

class Searches : public ::testing::Test {
  protected:
    TempProgramFolder dir;
    void SetUp() override {
        ResetFolderSearch();
        ResetGlobals();
        Globals().InputExtensions = {"txt", "htm", "fb2"};
        MakeDir(dir / "t");
        MakeDir(dir / "t\\sub");
        MakeDir(dir / "t\\sub2");
        WriteWholeFile(dir / "t\\a.txt", "a");
        WriteWholeFile(dir / "t\\b.jpg", "b");
        WriteWholeFile(dir / "t\\sub\\c.fb2", "c");
        WriteWholeFile(dir / "t\\sub2\\c.fb2", "c");
        WriteWholeFile(dir / "t\\.hidden.txt", "h");
    }
};

TEST_F(Searches, CollectInputFiles) {
    CollectInputFilesInTree(dir / "t", "*.*");
    auto& s = FolderSearch();
    EXPECT_EQ(s.CollectedInputFileCount, 4);  // .hidden.txt, a.txt and the two c.fb2
    ASSERT_EQ(s.CollectedInputFiles.size(), 5u);
    EXPECT_EQ(s.CollectedInputFiles[0], "");
    EXPECT_EQ(s.CollectedInputFiles[2], dir / "t\\a.txt");
    ResetFolderSearch();
    WriteWholeFile(dir / "t\\.hidden.txt", "");
    FileOperation(FaDeleteFiles, dir / "t\\.hidden.txt");
    FileOperation(FaDeleteFolderTree, dir / "t\\sub2");
    CollectInputFilesInTree(dir / "t", "*.*");
    EXPECT_EQ(FolderSearch().CollectedInputFileCount, 2);
}

TEST_F(Searches, FindAndCancel) {
    ListRecorder w;
    SearchBooksForFindBook(dir / "t", "*.fb2", w);
    EXPECT_EQ(w.items, (std::vector<std::string>{dir / "t\\sub\\c.fb2", dir / "t\\sub2\\c.fb2"}));
    EXPECT_EQ(w.label, "found: 2");

    // A search started while the cancel value is set ends at once.
    ListRecorder w2;
    FolderSearch().FoundFilePath = FileSearchCanceled;
    SearchBooksForFindBook(dir / "t", "*.*", w2);
    EXPECT_TRUE(w2.items.empty());
    EXPECT_EQ(FolderSearch().FoundFilePath, FileSearchCanceled);

    // The first match ends the whole walk; FindFileInTree returns the last.
    FolderSearch().FoundFilePath.clear();
    SearchFileForFindFile(dir / "t", "c.fb2", w);
    EXPECT_EQ(FolderSearch().FoundFilePath, dir / "t\\sub\\c.fb2");
    EXPECT_EQ(FindFileInTree(dir / "t", "c.fb2"), dir / "t\\sub2\\c.fb2");
    EXPECT_EQ(FindFileInTree(dir / "t", "none.fb2"), "");

    ListRecorder join;
    FolderSearch().FoundFilePath.clear();
    SearchFilesForJoin(dir / "t", "*.fb2", join);  // not into sub-folders
    EXPECT_TRUE(join.items.empty());
}

// A tree holding a link to its own parent and a link to another tree: every
// walk searches it to its end once and enters neither link.
TEST_F(Searches, WalksEnterNoLink) {
    MakeDir(dir / "other");
    WriteWholeFile(dir / "other\\x.fb2", "x");
    std::filesystem::create_directory_symlink(ToFsPath(dir / "t"), ToFsPath(dir / "t\\sub\\up"));
    std::filesystem::create_directory_symlink(ToFsPath(dir / "other"),
                                              ToFsPath(dir / "t\\sub2\\away"));
    ListRecorder w;
    SearchBooksForFindBook(dir / "t", "*.fb2", w);
    EXPECT_EQ(w.items, (std::vector<std::string>{dir / "t\\sub\\c.fb2", dir / "t\\sub2\\c.fb2"}));
    for (const std::string& f : w.folders) {
        EXPECT_EQ(f.find("\\up\\"), std::string::npos) << f;
        EXPECT_EQ(f.find("\\away\\"), std::string::npos) << f;
    }
    FolderSearch().FoundFilePath.clear();
    SearchFileForFindFile(dir / "t", "x.fb2", w);
    EXPECT_EQ(FolderSearch().FoundFilePath, "");
    EXPECT_EQ(FindFileInTree(dir / "t", "x.fb2"), "");
    ListRecorder names;
    ListFilesToControls(dir / "t", names, "*.fb2", nullptr, true);
    EXPECT_EQ(names.items.size(), 2u);
    CollectInputFilesInTree(dir / "t", "*.fb2");
    EXPECT_EQ(FolderSearch().CollectedInputFileCount, 2);
}

// The fixed drives: the list a test gives, or the system's with the root
// first; each answers "Fixed Drive".
TEST_F(Searches, FixedDrives) {
    EXPECT_EQ(FixedDriveRoots().front(), "\\");
    FolderSearch().FixedDriveList = [&] {
        return std::vector<std::string>{dir / "t", dir / "t\\sub\\"};
    };
    EXPECT_EQ(FixedDriveRoots(), (std::vector<std::string>{dir / "t\\", dir / "t\\sub\\"}));
    std::string drive = dir / "t\\sub";
    EXPECT_EQ(GetDriveTypeName(drive), "Fixed Drive");
    ResetFolderSearch();
}

TEST_F(Searches, ListsMovesAndDrives) {
    int32_t count = -1;
    auto files = ListFiles(dir / "t\\*.txt", count);
    EXPECT_EQ(count, 2);  // the hidden file is listed
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(ListFiles(dir / "t\\sub*", count).size(), 0u);  // folders only
    EXPECT_EQ(count, 0);

    MoveOrCopyFiles(dir / "t", dir / "dest", "*.jpg", "Move");  // capital M copies
    EXPECT_TRUE(FileExists(dir / "t\\b.jpg"));
    EXPECT_TRUE(FileExists(dir / "dest\\b.jpg"));
    MoveOrCopyFiles(dir / "t", dir / "dest2", "*.jpg", "move");
    EXPECT_FALSE(FileExists(dir / "t\\b.jpg"));
    EXPECT_TRUE(FileExists(dir / "dest2\\b.jpg"));

    std::string drive = "\\";
    EXPECT_EQ(GetDriveTypeName(drive), "Fixed Drive");
    drive = "Q";
    EXPECT_EQ(GetDriveTypeName(drive), "Drive Doesn't Exist");
    EXPECT_EQ(drive, "Q:\\");
    drive = "Q:";
    GetDriveTypeName(drive);
    EXPECT_EQ(drive, "Q:\\");

    ListRecorder names, paths;
    ListFilesToControls(dir / "t", names, "*.fb2", &paths, true);
    EXPECT_EQ(names.items, (std::vector<std::string>{"c.fb2", "c.fb2"}));
    EXPECT_EQ(paths.items[1], dir / "t\\sub2\\c.fb2");
    EXPECT_EQ(AddTrailingBackslash(""), "\\");
    EXPECT_EQ(CutAtNul(std::string("ab\0cd", 5)), "ab");
}
