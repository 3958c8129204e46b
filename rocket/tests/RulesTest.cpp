#include <gtest/gtest.h>

#include <string>

#include "bookdoc/GenreLists.h"
#include "core/AbsentTools.h"
#include "core/FileOperations.h"
#include "core/StringHelpers.h"
#include "rocket/RocketWindowRules.h"
#include "rocket/tests/RocketFixture.h"

namespace {

using rockettest::RocketTest;

class RulesTest : public RocketTest {
  protected:
    void SetUp() override {
        RocketTest::SetUp();
        core::Settings().RbOutputFolder = folder_ / "rb";
        rocket::ResetRocketHooks();
    }
    void TearDown() override {
        rocket::ResetRocketHooks();
        RocketTest::TearDown();
    }
    rocket::RocketControls c;
};

// "Зимние дороги" in code page 1251.
const std::string WinterRoads = "\xC7\xE8\xEC\xED\xE8\xE5 \xE4\xEE\xF0\xEE\xE3\xE8";

TEST_F(RulesTest, BookNames) {
    struct Case {
        rocket::RocketBookFacts book;
        bool authorInTitle, russian;
        std::string name;
    };
    const Case cases[] = {
        {{"Winter Roads", "Anna Grey", ""}, true, false, "Grey_Winter Roads"},
        {{"Winter Roads", "", ""}, true, false, "Winter Roads"},
        {{"Winter Roads", "Anna Grey", "(wr2)"}, true, false, "Grey (wr2)_Winter Roads"},
        {{"Winter Roads", "Anna Grey", ""}, false, false, "Winter Roads"},
        {{"", "", ""}, false, false, "untitled"},
        {{WinterRoads, "", ""}, false, false, "Zimnie dorogi"},
        {{WinterRoads, "", ""}, false, true, WinterRoads},
    };
    for (const Case& k : cases) {
        c.AutInBook.On = k.authorInTitle;
        c.RusSupportB.On = k.russian;
        EXPECT_EQ(rocket::MakeRbBookName(c, k.book), k.name) << k.book.Title;
    }
}

TEST_F(RulesTest, OutputPaths) {
    const std::string longTitle = std::string(95, 'a') + " bbbbbbbbbb cc";
    struct Case {
        std::string title;
        bool latin;
        std::string fileName, titleBox;
    };
    const Case cases[] = {
        {"a/b: c?", true, "a b c.rb", "a/b: c?"},
        // Cut at a word, as core cleans every output name.
        {longTitle, true, std::string(95, 'a') + " ....rb", longTitle},
        {WinterRoads, true, "Zimnie dorogi.rb", WinterRoads},
        {WinterRoads, false, WinterRoads + ".rb", WinterRoads},
        {"  ", true, "untitled.rb", "untitled"},
    };
    for (const Case& k : cases) {
        c.TitBox.Text = k.title;
        c.LatFileB.On = k.latin;
        rocket::MakeRbFileName(c, false);
        EXPECT_EQ(c.FileSavedB.Text, core::JoinPath(folder_ / "rb", k.fileName)) << k.title;
        EXPECT_EQ(c.TitBox.Text, k.titleBox);
        EXPECT_EQ(rocket::Rocket().RbOutputPath, c.FileSavedB.Text);
    }
    c.AuthBox.Text = "Anna";
    rocket::MakeRbFileName(c, true);
    EXPECT_EQ(c.TitBox.Text, "");
    EXPECT_EQ(c.AuthBox.Text, "");
    EXPECT_FALSE(c.MakeEnabled);
}

TEST_F(RulesTest, StoreAndLoad) {
    const std::pair<const char*, int> indents[] = {{"9", 6}, {"-3", 0}, {"abc", 2}, {"", 2}};
    for (const auto& [text, stored] : indents) {
        c.ParIndB.Text = text;
        rocket::StoreRocketControls(c);
        EXPECT_EQ(core::Settings().ParIndent, stored) << text;
    }
    core::Settings().ParIndent = 8;
    rocket::LoadRocketControls(c);
    EXPECT_EQ(c.ParIndB.Text, "6");

    c.AutInBook.On = true;
    c.OrientT.Text = "landscape";
    c.SaveFileB.On = c.RunEbookB.On = true;
    c.RbPrevBox.On = false;
    rocket::StoreRocketControls(c);
    rocket::RocketControls reopened;
    rocket::LoadRocketControls(reopened);
    EXPECT_TRUE(reopened.AutInBook.On);
    EXPECT_EQ(reopened.OrientT.Text, "landscape");
    EXPECT_TRUE(reopened.SaveFileB.On && reopened.FileSavedB.Enabled && reopened.RunEbookB.On);
    EXPECT_FALSE(reopened.RbPrevBox.On);
    // A new start keeps the record but not the program-run values.
    rocket::ResetRocket();
    core::InitGlobalDefinitions();
    rocket::RocketControls restarted;
    rocket::LoadRocketControls(restarted);
    EXPECT_FALSE(restarted.AutInBook.On);
    EXPECT_EQ(restarted.OrientT.Text, "portrait");
    EXPECT_TRUE(restarted.SaveFileB.On);
}

TEST_F(RulesTest, PolishBooksTakeTheWesternCharacterSet) {
    const std::pair<const char*, bool> cases[] = {
        {"Polish", true}, {"Russian", false}, {"English", false}, {"auto", false}};
    for (const auto& [language, western] : cases) {
        core::Settings().BookLanguage = language;
        EXPECT_EQ(rocket::RocketBoxesWestern(), western) << language;
    }
}

TEST_F(RulesTest, GenreBoxAsTheWindowDrivesIt) {
    lrf::ListBox genre{"", {"prose", "poetry", "drama"}};
    lrf::GenrePicker picker;
    genre.Text = "poetry";
    picker.ItemPicked(genre);
    picker.TextChanged();
    EXPECT_EQ(genre.Items, (std::vector<std::string>{"poetry", "prose", "drama"}));
    EXPECT_TRUE(picker.TimerOn());
    genre.Text = "";
    picker.Tick(genre);
    EXPECT_EQ(genre.Text, "poetry");

    // Alt+Delete of a text not in the list changes nothing.
    bookdoc::GenreBox box{"satire", {"poetry", "prose"}};
    bookdoc::GenreComboHotKeys(46, 4, box);
    EXPECT_EQ(box.Text, "satire");
    EXPECT_EQ(box.List.size(), 2u);
    // Every genre removed: closing leaves no genre file.
    const std::string file = core::Globals().RocketGenresFile;
    core::MakeDir(core::FileOperation(core::FaFolderPart, file));
    bookdoc::SaveGenreList(file, box);
    ASSERT_TRUE(core::FileExists(file));
    for (const char* g : {"poetry", "prose"}) {
        box.Text = g;
        bookdoc::RemoveGenreFromList(box);
    }
    bookdoc::SaveGenreList(file, box);
    EXPECT_FALSE(core::FileExists(file));
}

TEST_F(RulesTest, CleanRbDirRemovesTheProgramsFolderOnly) {
    const std::string own = core::Globals().OutFolderRocket;
    core::MakeDir(own);
    core::WriteWholeFile(core::JoinPath(own, "old.rb"), "x");
    core::Settings().RbOutputFolder = folder_ / "elsewhere";
    core::MakeDir(core::Settings().RbOutputFolder);
    core::WriteWholeFile(core::JoinPath(core::Settings().RbOutputFolder, "kept.rb"), "x");
    c.TitBox.Text = "T";
    c.FileSavedL = "the file has been saved as";
    rocket::CleanRbDir(c, false);
    EXPECT_FALSE(core::FolderExists(own));
    EXPECT_TRUE(core::FileExists(core::JoinPath(core::Settings().RbOutputFolder, "kept.rb")));
    EXPECT_EQ(c.FileSavedL, "save file as");
    EXPECT_EQ(c.FileSavedB.Text, core::JoinPath(core::Settings().RbOutputFolder, "T.rb"));
}

TEST_F(RulesTest, Librarians) {
    const std::string present = folder_ / "RocketLibrarian.exe";
    core::WriteWholeFile(present, "x");
    core::Settings().RocketLibrarianPath = present;
    c.RunEbookB.On = c.RunLibrarianB.On = true;
    rocket::LibrarianClicked(c, rocket::Librarian::Rocket);
    EXPECT_FALSE(c.RunEbookB.On);
    EXPECT_TRUE(c.RunLibrarianB.On);
    EXPECT_TRUE(box_.Messages.empty());

    // Not at its path: the librarian is not part of this system; its box,
    // its setting and the path are cleared, with no question.
    struct Case {
        rocket::Librarian which;
        core::AbsentTool tool;
        const char* name;
    };
    for (const Case& k :
         {Case{rocket::Librarian::Rocket, core::AbsentTool::RocketLibrarian, "RocketLibrarian"},
          Case{rocket::Librarian::Ebook, core::AbsentTool::EbookLibrarian, "eBookLibrarian"}}) {
        box_.Messages.clear();
        core::Settings().RocketLibrarianPath = core::Settings().EbookLibrarianPath = "C:\\none.exe";
        core::Settings().RbRunLibrarian = core::Settings().RbRunEbookLibrarian = true;
        c.RunLibrarianB.On = k.which == rocket::Librarian::Rocket;
        c.RunEbookB.On = !c.RunLibrarianB.On;
        EXPECT_FALSE(rocket::CheckForLibrarian(c, k.which));
        EXPECT_EQ(box_.Messages, std::vector<std::string>{core::AbsentToolMessage(k.tool)});
        EXPECT_EQ(box_.Messages[0].rfind(std::string(k.name) + " is not part of this system", 0),
                  0u);
        EXPECT_FALSE(c.RunLibrarianB.On || c.RunEbookB.On);
        const bool rocketOne = k.which == rocket::Librarian::Rocket;
        EXPECT_EQ(
            rocketOne ? core::Settings().RbRunLibrarian : core::Settings().RbRunEbookLibrarian,
            false);
        EXPECT_EQ(
            rocketOne ? core::Settings().RocketLibrarianPath : core::Settings().EbookLibrarianPath,
            "");
    }
}

TEST_F(RulesTest, CoverPreviewSizes) {
    MakePicture(folder_ / "cover.png", 400, 600);
    c.RbCoverFile = folder_ / "cover.png";
    rocket::UpdateRocketCoverButtons(c);
    EXPECT_TRUE(c.Text1.Enabled);
    for (const char* nothing : {"0", "-5", "abc"}) {
        c.Text1.Text = nothing;
        EXPECT_FALSE(rocket::RocketCoverPreviewSize(c)) << nothing;
    }
    c.Text1.Text = "200";
    EXPECT_EQ(rocket::RocketCoverPreviewSize(c), (rocket::PictureSize{200, 300}));
    c.RbCoverFile = folder_ / "gone.png";
    rocket::UpdateRocketCoverButtons(c);
    EXPECT_FALSE(c.Text1.Enabled);
    EXPECT_FALSE(rocket::RocketCoverPreviewSize(c));
}

TEST_F(RulesTest, PreviewNavigationAndItsAddress) {
    for (const char* cancelled :
         {"http:///x", "res://ieframe.dll/x", "file:///a::{b}", "about:blank", ""})
        EXPECT_FALSE(rocket::RbPreviewNavigationAllowed(cancelled)) << cancelled;
    EXPECT_TRUE(rocket::RbPreviewNavigationAllowed("file:///tmp/RBpreview/book.html"));
    EXPECT_EQ(rocket::FileUrl("/tmp/a #1%/b c.html"), "file:///tmp/a%20%231%25/b%20c.html");
}

TEST_F(RulesTest, RequestFollowsTheControls) {
    c.TitBox.Text = "T";
    c.ParIndB.Text = "3";
    c.HypSoft.On = c.RusSupportB.On = true;
    c.OrientT.Text = "landscape";
    rocket::Rocket().RbOutputPath = "out.rb";
    const rocket::RocketBookRequest r = rocket::RequestFromControls(c, true);
    EXPECT_EQ(r.TitleBox, "T");
    EXPECT_EQ(r.ParIndentText, "3");
    EXPECT_TRUE(r.Page.HypSoft && r.RussianSystem && r.FontsAvailable);
    EXPECT_EQ(r.Page.Orientation, "landscape");
    EXPECT_EQ(r.OutputPath, "out.rb");

    c.RunEbookB.On = true;
    c.RbPrevBox.On = false;
    rocket::StoreMakeChoices(c);
    EXPECT_TRUE(core::Settings().RbRunEbookLibrarian);
    EXPECT_FALSE(core::Settings().RbRunLibrarian || core::Settings().RbPreview);
}

}  // namespace
