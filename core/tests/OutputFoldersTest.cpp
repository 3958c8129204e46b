/*
 * Checks how the output folder of each e-book type is shown, validated, stored and reset.
 * OutputFolderLogic keeps working copies and the typed text, and a folder reaches the stored
 * setting only through Set, ChangeDir or DefaultAll. One type index links the names, the default
 * folders, the working copies and the variables returned by OutputFolderVariable, so their order
 * must agree. Two temporary folders keep the program's own area apart from a place where books may
 * go, and refusals are read from the scripted message box.
 */
#include <gtest/gtest.h>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MsgBox.h"
#include "core/OutputFolders.h"
#include "core/Paths.h"
#include "core/ReaderRecords.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"

using namespace core;

namespace {

class OutputFoldersTest : public ::testing::Test {
  protected:
    TempProgramFolder dir;
    ScriptedMsgBox box;
    // A folder outside the program folder for the user's books.
    TempProgramFolder books;

    // The order counts: the program folder must be set before the global definitions and the
    // settings are built, because the default output folders lie under it. RestoreSettings then
    // fills in those defaults, which the first test reads without setting anything.
    void SetUp() override {
        ResetSettings();
        ResetReaderRecords();
        ResetGlobals();
        // The second temporary folder took over the core services: point them
        // back at the program folder.
        SetProgramFolder(dir.Fs());
        StartErrorLog();
        InitGlobalDefinitions();
        SettingsHost host;
        RestoreSettings(host, true, false);
        box.DefaultAnswer = "yes";
        SetMsgBoxHost(&box);
    }
    void TearDown() override {
        SetMsgBoxHost(nullptr);
        ResetSettings();
        ResetReaderRecords();
        ResetGlobals();
    }
    // Without a name this is the books folder itself, with no closing backslash, in the spelling
    // that the settings use.
    std::string Books(const std::string& name = "") const {
        return name.empty() ? FromFsPath(books.Fs()) : JoinPath(FromFsPath(books.Fs()), name);
    }
    // Builds the expected box text: the path in its file-system form, a line break, then the
    // reason.
    std::string Message(const std::string& path, const std::string& line) {
        return ToFsPath(path) + "\r\n" + line;
    }
};

TEST_F(OutputFoldersTest, ThirteenTypesWithTheirDefaults) {
    // The position in this list is the type index, so "Imp" at 4 belongs to the name checked at
    // EbookTypeNames[4].
    const char* folders[] = {"fc",  "BookImg", "fb2",   "EBM", "Imp",         "Hiebook",    "iLiad",
                             "Lit", "Palm",    "Psion", "rb",  "Kavo Varnel", "Kavo Reader"};
    OutputFolderLogic w;
    w.ShowFormForChosenEbookType("");
    ASSERT_EQ(w.EbookTypeNames.size(), 13u);
    EXPECT_EQ(w.EbookTypeNames[0], "Foliocrafter (html0)");
    EXPECT_EQ(w.EbookTypeNames[4], "GEB1150/2150, REB1200 (imp)");
    EXPECT_EQ(w.EbookTypeNames[12], "Kavo Reader");
    for (int i = 0; i < OutputFolderTypeCount; ++i) {
        EXPECT_EQ(w.DefaultOutputFolders[i], dir / folders[i]) << i;
        // The start-up gives every current folder its default.
        EXPECT_EQ(OutputFolderVariable(i), dir / folders[i]) << i;
    }
    // Addresses are compared, not texts, to prove that a write through the variable changes the
    // setting itself. Type 12 lives in the reader records, which is why the fixture resets those
    // too.
    EXPECT_EQ(&OutputFolderVariable(6), &Settings().ILiadOutputFolder);
    EXPECT_EQ(&OutputFolderVariable(12), &ReaderRecords().ReaderOptions.OutputPath);
    EXPECT_EQ(w.SelectedIndex, 0);
    EXPECT_EQ(w.eBookDirT, dir / "fc");
}

TEST_F(OutputFoldersTest, OpeningSelectsTheTypeAndShowsDefaultsForEmptyFolders) {
    Settings().LitOutputFolder = "  ";
    OutputFolderLogic w;
    w.ShowFormForChosenEbookType("Kavo Reader");
    EXPECT_EQ(w.SelectedIndex, 12);
    // An unknown name falls back to the first type instead of keeping the previous choice, 12.
    w.ShowFormForChosenEbookType("no such type");
    EXPECT_EQ(w.SelectedIndex, 0);
    w.SelectType(7);
    EXPECT_EQ(w.eBookDirT, dir / "Lit");
    // The default is only displayed: the stored blank text stays until a folder is really set.
    EXPECT_EQ(Settings().LitOutputFolder, "  ");
    // Folders shown but not set are dropped by the next opening.
    w.CurrentOutputFolders[7] = "\\elsewhere";
    w.ShowFormForChosenEbookType("MS Reader (lit)");
    EXPECT_EQ(w.eBookDirT, dir / "Lit");
}

// A settings file whose output folders are empty or blank gives the types'
// default folders, so that no book is written at the file-system root.
TEST_F(OutputFoldersTest, EmptyFoldersInTheSettingsFileAreTheDefaults) {
    SettingsHost host;
    Settings().RbOutputFolder = "";
    Settings().LitOutputFolder = "  ";
    Settings().Fb2OutputFolder = Books();
    SaveSettings(host);
    // Wipes the values in memory, so that the ones checked below can only come from the saved file
    // and its defaults.
    ResetSettings();
    RestoreSettings(host, false, false);
    EXPECT_EQ(Settings().RbOutputFolder, DefaultOutputFolder(10));
    EXPECT_EQ(Settings().LitOutputFolder, DefaultOutputFolder(7));
    EXPECT_EQ(Settings().Fb2OutputFolder, Books());
    // Guards the comparison with DefaultOutputFolder above, which would also hold if both sides
    // were empty.
    EXPECT_NE(Settings().RbOutputFolder, "");
}

TEST_F(OutputFoldersTest, SetStoresTheCheckedFolder) {
    OutputFolderLogic w;
    w.ShowFormForChosenEbookType("GEB1150/2150, REB1200 (imp)");
    const std::string target = Books("imp books");
    // Blanks around the path and the closing backslash are taken off, so the stored text is
    // exactly the target.
    w.eBookDirT = "  " + target + "\\ ";
    w.Set();
    EXPECT_TRUE(box.Messages.empty());
    EXPECT_EQ(Settings().ImpOutputFolder, target);
    EXPECT_EQ(w.CurrentOutputFolders[4], target);
    // Only the selected type changes; its neighbour in the list keeps its default.
    EXPECT_EQ(Settings().BookImgOutputFolder, dir / "BookImg");
    // The folder was made only as a test.
    EXPECT_FALSE(FolderExists(target));

    // An existing folder is kept.
    w.SelectType(7);
    w.eBookDirT = Books();
    w.Set();
    EXPECT_EQ(Settings().LitOutputFolder, Books());
    EXPECT_TRUE(FolderExists(Books()));
}

TEST_F(OutputFoldersTest, SetRefusesBadAndForbiddenFolders) {
    // This folder exists, so its row shows that being present does not make a program folder
    // acceptable.
    MakeDir(dir / "3");
    struct Case {
        std::string typed;
        std::string shown;  // the path in the message
        const char* line;
    };
    const Case cases[] = {
        {"books", "books", "not valid directory path"},
        {"C:\\books", "C:\\books", "not valid directory path"},
        {"   ", "", "not valid directory path"},
        {Books("a\\b"), Books("a\\b"), "not valid directory path"},
        {dir.Path() + "\\", dir.Path(), "is forbidden for e-book output"},
        {LowerAnsi(dir / "HELP\\"), LowerAnsi(dir / "HELP"), "is forbidden for e-book output"},
        {dir / "3", dir / "3", "is forbidden for e-book output"},
        {dir / "20\\books", dir / "20\\books", "is forbidden for e-book output"},
    };
    for (const Case& c : cases) {
        OutputFolderLogic w;
        w.ShowFormForChosenEbookType("Psion");
        box.Messages.clear();
        w.eBookDirT = c.typed;
        w.Set();
        EXPECT_EQ(box.Messages, std::vector<std::string>{Message(c.shown, c.line)}) << c.typed;
        // A refused folder must leave the stored one as it was.
        EXPECT_EQ(Settings().PsionOutputFolder, dir / "Psion") << c.typed;
    }
    // The missing middle level left its line in the error log.
    EXPECT_NE(ReadWholeFile(Core().ErrorLogFile).find("cannot make dir: "), std::string::npos);
    // Roundabout spellings are seen through.
    EXPECT_TRUE(IsForbiddenOutputFolder(dir / "help\\..\\3\\x"));
    EXPECT_TRUE(IsForbiddenOutputFolder(dir / "books\\.\\..\\\\sounds"));
    // The work folders the program empties, and what is inside them.
    for (const char* work :
         {"Temp", "temp\\tmp1", "TmpOut", "UnpackedArchive\\book", "UnpackedHtmls", "LitCovTmp",
          "RBpreview", "MultiBookImageTmp", "help\\tmp", "Tools\\fonts\\tmp\\x"})
        EXPECT_TRUE(IsForbiddenOutputFolder(dir / work)) << work;
    // Names are compared as whole path parts, so sharing the beginning "Temp" is not enough to be
    // refused.
    EXPECT_FALSE(IsForbiddenOutputFolder(dir / "Temporary"));
    // Folders of the program that are not its own may take books.
    EXPECT_FALSE(IsForbiddenOutputFolder(dir / "21"));
    // Number folders are matched by their exact name: 3 and 20 are refused above, while 21 and 03
    // pass.
    EXPECT_FALSE(IsForbiddenOutputFolder(dir / "03"));
    EXPECT_FALSE(IsForbiddenOutputFolder(dir / "help\\books"));
}

TEST_F(OutputFoldersTest, BrowsedFolder) {
    OutputFolderLogic w;
    w.ShowFormForChosenEbookType("Hiebook (kml)");
    std::string answer, title;
    // The variables are captured by reference, so each new answer takes effect at the next
    // ChangeDir without setting the hook again.
    w.BrowseForFolder = [&](const std::string& t) {
        title = t;
        return answer;
    };
    // This answer ends the call quietly, with no box and no change.
    answer = "0";
    w.ChangeDir();
    EXPECT_EQ(title, "Choose output path for \"Hiebook (kml)\" files");
    EXPECT_TRUE(box.Messages.empty());
    // A browsed folder has to exist already, unlike a typed one, which Set accepts when it can be
    // made.
    answer = Books("missing");
    w.ChangeDir();
    EXPECT_EQ(box.Messages, std::vector<std::string>{"Error\r\nThe path was not chosen"});
    answer = dir / "sounds";
    MakeDir(answer);
    w.ChangeDir();
    EXPECT_EQ(box.Messages.back(), Message(answer, "is forbidden for e-book output"));
    EXPECT_EQ(Settings().HiebookOutputFolder, dir / "Hiebook");
    answer = Books();
    w.ChangeDir();
    EXPECT_EQ(Settings().HiebookOutputFolder, Books());
    EXPECT_EQ(w.eBookDirT, Books());
}

TEST_F(OutputFoldersTest, DefaultResetsAllThirteen) {
    for (int i = 0; i < OutputFolderTypeCount; ++i) OutputFolderVariable(i) = "\\x";
    OutputFolderLogic w;
    w.ShowFormForChosenEbookType("iLiad");
    // With no type selected, DefaultAll must still reset every type, and it brings the selection
    // back to the first.
    w.SelectType(-1);
    w.DefaultAll();
    for (int i = 0; i < OutputFolderTypeCount; ++i)
        EXPECT_EQ(OutputFolderVariable(i), DefaultOutputFolder(i)) << i;
    EXPECT_EQ(w.SelectedIndex, 0);
    EXPECT_EQ(w.eBookDirT, dir / "fc");
}

}  // namespace
