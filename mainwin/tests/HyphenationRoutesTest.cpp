// A real English novel made hyphenated by every LRF style and every device
// writer that breaks words, each through its window's settings as a person
// ticks "hyphenate" there, and read back: a word broken at a line's end, or
// marked with a soft hyphen, breaks between syllables; a word of one
// syllable never breaks.
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "ExportReadBack.h"
#include "Fixture.h"
#include "SyllableBreaks.h"
#include "TextPublisher.h"
#include "apps/Foliocrafter/bindings/ServiceBindings.h"
#include "core/BookSession.h"
#include "core/MiscFunctions.h"
#include "core/StringHelpers.h"
#include "devfonts/tests/FontFixtures.h"
#include "devwriters/EbmFonts.h"
#include "devwriters/FranklinBook.h"
#include "devwriters/FranklinPublish.h"
#include "devwriters/tests/EbmFontFixtures.h"
#include "iliad/IliadBookHtml.h"
#include "iliad/IliadControls.h"
#include "lrf/ExportCommands.h"
#include "lrf/ExportDialog.h"
#include "palmlit/LitBook.h"
#include "palmlit/LitWindow.h"
#include "palmlit/PalmMake.h"
#include "palmlit/PalmWindowSettings.h"
#include "platform/tools/mobipublisher/MobiPublisher.h"
#include "rocket/RocketWindowRules.h"
#include "rocket/forms/tests/RocketPages.h"
#include "rocket/tests/RocketFixture.h"

namespace mainwin::testing {
namespace {

namespace fs = std::filesystem;

class HyphenatedBook : public MainwinTest {
  protected:
    void SetUp() override {
        MainwinTest::SetUp();
        core::InitGlobalDefinitions();
        BindSuiteServices();
        PlaceLrfTools(FC_PROGRAM_BUILD);
        core::Settings().LrfAutoLoadBook = 0;
        mobipub::RegisterMobiPublisher([] { return std::make_unique<TextPublisher>(); });
    }
    void TearDown() override {
        mobipub::RegisterMobiPublisher(nullptr);
        ResetImporters();
        core::CurrentBookFile().clear();
        MainwinTest::TearDown();
    }
    // Opens the book as the main window does.
    void Open(const std::string& path) {
        std::string input = path;
        NoBookView view;
        core::BookOpening brought{input, core::OpeningMode::NewFile};
        Show_book(core::Session(), brought, view);
    }
    // "Kavo Varnel (lrf)": the style picked, "hyphenate" ticked, "make".
    Breaks MakeLrf(const std::string& style) {
        lrf::LrfExportControls c;
        lrf::LoadLrfSettingsToControls(c);
        c.BookStyleC.Text = style;
        lrf::BookStyleClicked(c);
        c.HyphenateBookB.On = true;
        c.AutoLoadBookB.On = false;
        c.BookTitleB.Text = "Round Trip";
        c.BookAuthorB.Text = "Test";
        c.FileSavedB.Text = folder / ("hyphenated " + style + ".lrf");
        std::string cover;
        lrf::MakeLrfBook(false, c, cover);
        const LrfBook book = ReadLrf(c.FileSavedB.Text);
        EXPECT_TRUE(book.Ok) << book.Error;
        return LineEndBreaks(book.Lines, "\n");
    }
    // A stand-in for an outside compiler that keeps what it is given.
    void PlaceTool(const std::string& name, const std::string& script) {
        const fs::path program = fs::path(folder.Fs()) / name;
        core::WriteWholeFile(core::FromFsPath(program.string()), "#!/bin/sh\n" + script);
        fs::permissions(program, fs::perms::owner_all);
    }
    // "REB1100/Rocket eBook (rb)" with both "hyphenate" boxes ticked and an
    // installed Rocket font.
    Breaks MakeRocket() {
        const std::string font = core::JoinPath(core::Globals().FontsFolder, "even.rbf");
        core::MakeDirWithParents(core::Globals().FontsFolder);
        core::WriteWholeFile(font, rockettest::EvenRocketFont(6));
        core::Settings().RbFont = font;
        // The book goes into the test's own folder.
        core::Settings().RbOutputFolder = folder / "rb";
        core::MakeDirWithParents(core::Settings().RbOutputFolder);
        rocket::RocketControls c;
        rocket::LoadRocketControls(c);
        c.TitBox.Text = "Round Trip";
        c.AuthBox.Text = "Test";
        c.HypHard.On = c.HypSoft.On = true;
        c.SaveFileB.On = true;
        c.RbPrevBox.On = c.RunLibrarianB.On = c.RunEbookB.On = false;
        rocket::MakeRbFileName(c, false);
        rocket::StoreMakeChoices(c);
        rocket::RocketBookRequest request = rocket::RequestFromControls(c, true);
        EXPECT_TRUE(rocket::MakeRbBook(request).Saved);
        const std::string page = rocketformstest::PageOf(request.OutputPath);
        return Both(LineEndBreaks(page, "\\s|<BR>|&nbsp;"), SoftBreaks(page, "&shy;"));
    }
    // "Palm/PocketPC (prc, pdb)": the file type picked, "hyphenate" ticked
    // with an installed Palm font; the made book's text.
    std::string MakePalm(const std::string& fileType, const std::string& extension) {
        const std::string font = core::JoinPath(core::Globals().FontsFolder, "text.pft");
        core::MakeDirWithParents(core::Globals().FontsFolder);
        core::WriteWholeFile(font, devfontstest::TextFont());
        palmlit::PalmWindowValues v = palmlit::LoadPalmWindowValues();
        v.FileType = fileType;
        v.Hyphenate = true;
        v.SelectedFontFile = font;
        palmlit::StorePalmWindowValues(v);
        palmlit::PalmMakeOptions o;
        o.FileType = v.FileType;
        o.DeviceType = v.Device;
        o.ParIndentText = v.ParIndentText;
        o.Hyphenate = v.Hyphenate;
        o.LineWidth = palmlit::PalmLineWidthFrom(true, v.WidthText);
        o.DbName = "Round Trip";
        o.OutputPath = folder / ("Palm\\round trip" + extension);
        const palmlit::PalmMakeOutcome made = palmlit::RunPalmMakeCommand(o, true);
        EXPECT_TRUE(made.Routed && made.Result.Made) << fileType;
        return core::ReadWholeFile(o.OutputPath);
    }
    // "MS Reader(lit)" with "hyphenate" ticked; the content document that a
    // stand-in compiler keeps.
    Breaks MakeLit() {
        const std::string seen = folder.Fs() + "/seen";
        PlaceTool("makelit", "cp tmp.htm " + seen + ".htm\nprintf 'LIT book' > \"$2\"\n");
        palmlit::LitWindowOptions o = palmlit::LoadLitOptions();
        o.Hyphenate = true;
        palmlit::StoreLitOptions(o);
        palmlit::LitBookRequest request;
        request.Package = {"Round Trip", "Test", false, ""};
        request.Hyphenate = core::Settings().LitHyphenate != 0;
        request.OutputPath = folder / "out\\book.lit";
        core::Settings().LitOutputFolder = folder / "out";
        EXPECT_EQ(palmlit::MakeLitFileNoWord(request), palmlit::LitMakeResult::Made);
        return SoftBreaks(core::ReadWholeFile(folder / "seen.htm"), "&#173;");
    }
    // "Franklin eBookMan" with "hyphenate" ticked and an eBookMan font
    // installed as its font manager installs one.
    Breaks MakeFranklin() {
        const std::string source = folder / "source.fnt";
        core::WriteWholeFile(source, ebmtest::MakeFnt({{ebmtest::EvenFont(9)}}));
        devwriters::EbmFonts().ChosenFontFile = source;
        EXPECT_TRUE(devwriters::ReadFranklinFontDirectory(1));
        EXPECT_TRUE(devwriters::LoadFranklinFontGlyphs(1));
        core::MakeDirWithParents(core::Globals().FontsFolder);
        const std::string font = core::JoinPath(core::Globals().FontsFolder, "even.fns");
        EXPECT_TRUE(devwriters::SaveSelectedFontAsFns(font, 1));
        devwriters::ResetEbmFonts();
        core::Settings().FranklinFont = font;
        core::Settings().EbmOutputFolder = folder / "EbmBooks";
        devwriters::FranklinOptions o;
        o.Hyphenate = true;
        o.FontsListed = true;
        o.BookName = "Round Trip";
        o.OutputPath = core::JoinPath(core::Settings().EbmOutputFolder, "round trip.prc");
        EXPECT_TRUE(devwriters::FranklinMakeMobiFile(o).Made);
        return LineEndBreaks(core::ReadWholeFile(o.OutputPath), "\\s|<BR>|&nbsp;|\xA0");
    }
    // "iLiad" with "hyphenate" ticked: the page that the word processor
    // makes the book of.
    Breaks MakeIliad() {
        iliad::IliadControls controls = iliad::MakeIliadControls();
        iliad::FillIliadWindowFromSettings(controls, false, {});
        controls["HyphenateBookB"].Value = 1;
        iliad::ReadIliadWindowSettings(controls, false);
        std::string page = core::ReadWholeFile(core::CurrentBookFile());
        bool failed = false;
        iliad::MakeIliadWordHtml(page, failed, {"Round Trip"});
        EXPECT_FALSE(failed);
        return SoftBreaks(page, "\xAD");
    }
};

TEST_F(HyphenatedBook, EveryStyleAndWriterBreaksWordsOnlyBetweenSyllables) {
    if (!fs::exists(fs::path(FC_CORPUS_DIR) / "katrine.txt"))
        GTEST_SKIP() << "the corpus of real books is not at " << FC_CORPUS_DIR;
    Open(core::FromFsPath((fs::path(FC_CORPUS_DIR) / "katrine.txt").string()));
    const std::pair<const char*, std::function<Breaks()>> writers[] = {
        {"LRF very simple", [&] { return MakeLrf("very simple"); }},
        {"LRF simple", [&] { return MakeLrf("simple"); }},
        {"LRF advanced", [&] { return MakeLrf("advanced"); }},
        {"Rocket", [&] { return MakeRocket(); }},
        {"Palm Reader",
         [&] {
             PlaceTool("dropbook.exe", "cp tmp.pml tmp.pdb\n");
             return LineEndBreaks(MakePalm(palmlit::FileTypePalmReader, ".pdb"), "\r?\n");
         }},
        {"Palm Reader Pro",
         [&] {
             PlaceTool("dropbook.exe", "cp tmp.pml tmp.pdb\n");
             return SoftBreaks(MakePalm(palmlit::FileTypePalmReaderPro, ".pdb"), "\\\\-");
         }},
        {"PalmDOC",
         [&] {
             PlaceTool("makedoc8.exe", "cp palm.txt palm.prc\n");
             return LineEndBreaks(MakePalm(palmlit::FileTypeSimplePrc, ".prc"), "\\s");
         }},
        {"MobiPocket",
         [&] {
             return LineEndBreaks(MakePalm(palmlit::FileTypeMobiPocket, ".prc"),
                                  "\\s|<BR>|&nbsp;|\xA0");
         }},
        {"Franklin eBookMan", [&] { return MakeFranklin(); }},
        {"MS Reader", [&] { return MakeLit(); }},
        {"iLiad", [&] { return MakeIliad(); }},
    };
    for (const auto& [name, make] : writers) {
        SCOPED_TRACE(name);
        const Breaks breaks = make();
        EXPECT_GT(breaks.Count, 100u) << "the book was made with hyphens";
        for (const auto& [split, n] : breaks.OneSyllable)
            ADD_FAILURE() << name << ": " << split << " (" << n << ")";
    }
}

}  // namespace
}  // namespace mainwin::testing
