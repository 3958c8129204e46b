// A real English and a real Russian novel made hyphenated by every LRF style,
// every device writer that breaks words, "Save book as" with hyphenations
// and as a Word document, each through its window's settings as a person ticks
// "hyphenate" there, and read back: a word broken at a line's end, or marked
// with a soft hyphen, breaks between two syllables of its own letters; a
// word of one syllable never breaks.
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
#include "core/ReaderRecords.h"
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
#include "mainwin/FileDialogs.h"
#include "mainwin/WindowBindings.h"
#include "palmlit/LitBook.h"
#include "palmlit/LitWindow.h"
#include "palmlit/PalmMake.h"
#include "palmlit/PalmWindowSettings.h"
#include "platform/office/FakeOffice.h"
#include "platform/tools/mobipublisher/MobiPublisher.h"
#include "platform/winapi/CodePages.h"
#include "reader2/ReaderExport.h"
#include "reader2/ReaderFonts.h"
#include "reader2/WriterState.h"
#include "rocket/RocketWindowRules.h"
#include "rocket/forms/tests/RocketPages.h"
#include "rocket/tests/RocketFixture.h"

namespace mainwin::testing {
namespace {

namespace fs = std::filesystem;

// A made book's text in the program's code page, as UTF-8 for the judge.
std::string Utf8(const std::string& ansi) {
    return core::Utf8Text(ansi);
}
const std::string SoftHyphen = "\xC2\xAD";
const std::string NoBreakSpace = "\xC2\xA0";

// A page's numeric entities ("&#1082;", "&#173;") as the characters they
// stand for.
std::string DecodedEntities(const std::string& page) {
    static const std::regex entity("&#([0-9]{1,5});");
    std::string out;
    auto from = page.cbegin();
    for (auto it = std::sregex_iterator(page.begin(), page.end(), entity);
         it != std::sregex_iterator(); ++it) {
        out.append(from, (*it)[0].first);
        const std::u16string unit(1, static_cast<char16_t>(std::stoi((*it)[1].str())));
        out += winapi::WideCharToMultiByte(winapi::Utf8CodePage, unit);
        from = (*it)[0].second;
    }
    out.append(from, page.cend());
    return out;
}

// "Save book as" answered with one name and filter; the book is saved.
class SaveAsAnswer : public IFileDialogHost {
  public:
    explicit SaveAsAnswer(FileDialogAnswer answer) : answer_(std::move(answer)) {}
    FileDialogAnswer ShowFileDialog(const FileDialogRequest&) override { return answer_; }

  private:
    FileDialogAnswer answer_;
};

class NoBookWindow : public BookWindowServices {
  public:
    html::Document* BookDocument() override { return nullptr; }
    void SaveBookTo(const std::string&) override {}
    core::BookSession& Book() override { return MainWin().Book; }
    void OpenBook(core::BookOpening&) override {}
    void ShowWaitWindow(const std::string&, const std::string&) override {}
    bool CopySelection() override { return false; }
};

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
    // Opens the book as the main window does; its text (UTF-8) tells its own
    // dashes from the breaks of the writers.
    void Open(const std::string& path) {
        book = core::ReadWholeFile(path);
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
        const LrfBook made = ReadLrf(c.FileSavedB.Text);
        EXPECT_TRUE(made.Ok) << made.Error;
        return LineEndBreaks(made.Lines, "\n", book);
    }
    std::string book;
    // A stand-in for an outside compiler that keeps what it is given.
    void PlaceTool(const std::string& name, const std::string& script) {
        const fs::path program = fs::path(folder.Fs()) / name;
        core::WriteWholeFile(core::FromFsPath(program.string()), "#!/bin/sh\n" + script);
        fs::permissions(program, fs::perms::owner_all);
    }
    // "REB1100/Rocket eBook (rb)": with an installed Rocket font both
    // "hyphenate" boxes ticked, without one only the soft hyphens. The book
    // is written into the test's own folder.
    Breaks MakeRocket(bool withFont) {
        core::Settings().RbFont.clear();
        if (withFont) {
            const std::string font = core::JoinPath(core::Globals().FontsFolder, "even.rbf");
            core::MakeDirWithParents(core::Globals().FontsFolder);
            core::WriteWholeFile(font, rockettest::EvenRocketFont(6));
            core::Settings().RbFont = font;
        }
        core::Settings().RbOutputFolder = folder / "Rocket";
        core::MakeDirWithParents(core::Settings().RbOutputFolder);
        rocket::RocketControls c;
        rocket::LoadRocketControls(c);
        c.TitBox.Text = "Round Trip";
        c.AuthBox.Text = "Test";
        c.HypHard.On = withFont;
        c.HypSoft.On = true;
        c.SaveFileB.On = true;
        c.RbPrevBox.On = c.RunLibrarianB.On = c.RunEbookB.On = false;
        rocket::MakeRbFileName(c, false);
        rocket::StoreMakeChoices(c);
        rocket::RocketBookRequest request = rocket::RequestFromControls(c, withFont);
        // Each route's book of its own: the one made before is not asked about.
        fs::remove(core::ToFsPath(request.OutputPath));
        EXPECT_TRUE(rocket::MakeRbBook(request).Saved);
        const std::string page = Utf8(rocketformstest::PageOf(request.OutputPath));
        const Breaks soft = SoftBreaks(page, "&shy;");
        if (!withFont) return soft;
        std::string lines = page;
        core::ReplaceAll(lines, "&shy;", "");
        return Both(LineEndBreaks(lines, "\\s|<BR>|&nbsp;|" + NoBreakSpace, book), soft);
    }
    // "Save book as" with the filter "HTML with hyphenations" (3) or "Text
    // with hyphenations" (7): the file written.
    std::string SaveAs(const std::string& name, int filter) {
        const std::string output = folder / name;
        fs::remove(core::ToFsPath(output));
        SaveAsAnswer answer({output, filter});
        FileDialogs().Host = &answer;
        core::Session().BookSaved = true;
        NoBookWindow window;
        SaveBookAsDialog(window, core::Session());
        FileDialogs() = {};
        return Utf8(core::ReadWholeFile(output));
    }
    // "Save book as" an .rtf with the advanced doc and rtf export on (the
    // settings' default): the page the office suite is given to save.
    std::string SaveAsRtf() {
        office::FakeOffice suite;
        suite.State.Outputs[office::FormatRtf] = "{\\rtf1}";
        core::Settings().DocRtfAdvanced = 1;
        SaveAs("book.rtf", 1);
        return suite.State.SavedSources.empty() ? "" : Utf8(suite.State.SavedSources.back());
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
        fs::remove(core::ToFsPath(o.OutputPath));
        const palmlit::PalmMakeOutcome made = palmlit::RunPalmMakeCommand(o, true);
        EXPECT_TRUE(made.Routed && made.Result.Made) << fileType;
        return Utf8(core::ReadWholeFile(o.OutputPath));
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
        return SoftBreaks(DecodedEntities(Utf8(core::ReadWholeFile(folder / "seen.htm"))),
                          SoftHyphen);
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
        fs::remove(core::ToFsPath(o.OutputPath));
        EXPECT_TRUE(devwriters::FranklinMakeMobiFile(o).Made);
        return LineEndBreaks(Utf8(core::ReadWholeFile(o.OutputPath)),
                             "\\s|<BR>|&nbsp;|" + NoBreakSpace, book);
    }
    // "iLiad" with "hyphenate" ticked: the page that the word processor
    // makes the book of.
    // "Kavo Reader (lrf)" with its defaults and "hyphenate" ticked: the reader
    // lays the lines out and breaks words at the book's soft hyphens.
    Breaks MakeKavoReader() {
        core::SetDefaultReaderOptions();
        core::SetDefaultReaderStyles();
        core::ReaderRecords().ReaderOptions = core::ReaderRecords().ReaderOptionsDefault;
        core::ReaderRecords().ReaderStyles = core::ReaderRecords().ReaderStylesDefault;
        core::ReaderRecords().ReaderOptions.AutoLoadBook = 0;
        core::ReaderRecords().ReaderOptions.HyphenateBook = 1;
        reader2::ReaderBookRequest request;
        request.OutputBox = folder / "hyphenated reader.lrf";
        request.Boxes = {.BookAuthorB = "Test", .BookTitleB = "Round Trip"};
        reader2::MakeReaderBook(request, [](bool registerFonts) {
            reader2::ReaderWriter().RegistFontTags.clear();
            std::string& field = core::ReaderRecords().ReaderStyles.At(core::RePar, core::RaFont);
            std::string list = field;
            reader2::ReadFontChoice(field, list, registerFonts, "Dutch801 Rm BT Roman");
        });
        const LrfBook made = ReadLrf(request.OutputBox);
        EXPECT_TRUE(made.Ok) << made.Error;
        return SoftBreaks(made.Lines, SoftHyphen);
    }
    Breaks MakeIliad() {
        iliad::IliadControls controls = iliad::MakeIliadControls();
        iliad::FillIliadWindowFromSettings(controls, false, {});
        controls["HyphenateBookB"].Value = 1;
        iliad::ReadIliadWindowSettings(controls, false);
        std::string page = core::ReadWholeFile(core::CurrentBookFile());
        bool failed = false;
        iliad::MakeIliadWordHtml(page, failed, {"Round Trip"});
        EXPECT_FALSE(failed);
        return SoftBreaks(Utf8(page), SoftHyphen);
    }
};

TEST_F(HyphenatedBook, EveryStyleAndWriterBreaksWordsOnlyBetweenSyllables) {
    const std::pair<const char*, std::function<Breaks()>> writers[] = {
        {"LRF very simple", [&] { return MakeLrf("very simple"); }},
        {"LRF simple", [&] { return MakeLrf("simple"); }},
        {"LRF advanced", [&] { return MakeLrf("advanced"); }},
        {"Rocket with a font", [&] { return MakeRocket(true); }},
        {"Rocket soft hyphens", [&] { return MakeRocket(false); }},
        {"HTML with hyphenations", [&] { return SoftBreaks(SaveAs("book.html", 3), SoftHyphen); }},
        {"Text with hyphenations", [&] { return SoftBreaks(SaveAs("book.txt", 7), SoftHyphen); }},
        {"Word document", [&] { return SoftBreaks(SaveAsRtf(), SoftHyphen + "|&shy;"); }},
        {"Palm Reader",
         [&] {
             PlaceTool("dropbook.exe", "cp tmp.pml tmp.pdb\n");
             return LineEndBreaks(MakePalm(palmlit::FileTypePalmReader, ".pdb"), "\r?\n", book);
         }},
        {"Palm Reader Pro",
         [&] {
             PlaceTool("dropbook.exe", "cp tmp.pml tmp.pdb\n");
             return SoftBreaks(MakePalm(palmlit::FileTypePalmReaderPro, ".pdb"), "\\\\-");
         }},
        {"PalmDOC",
         [&] {
             PlaceTool("makedoc8.exe", "cp palm.txt palm.prc\n");
             return LineEndBreaks(MakePalm(palmlit::FileTypeSimplePrc, ".prc"), "\\s", book);
         }},
        {"MobiPocket",
         [&] {
             return LineEndBreaks(MakePalm(palmlit::FileTypeMobiPocket, ".prc"),
                                  "\\s|<BR>|&nbsp;|" + NoBreakSpace, book);
         }},
        {"Franklin eBookMan", [&] { return MakeFranklin(); }},
        {"MS Reader", [&] { return MakeLit(); }},
        {"iLiad", [&] { return MakeIliad(); }},
        {"Kavo Reader", [&] { return MakeKavoReader(); }},
    };
    for (const char* novel : {"katrine.txt", "kapitan.txt"}) {
        const fs::path corpus = fs::path(FC_CORPUS_DIR) / novel;
        if (!fs::exists(corpus))
            GTEST_SKIP() << "the corpus of real books is not at " << FC_CORPUS_DIR;
        Open(core::FromFsPath(corpus.string()));
        for (const auto& [name, make] : writers) {
            SCOPED_TRACE(std::string(novel) + ", " + name);
            const Breaks breaks = make();
            EXPECT_GT(breaks.Count, 100u) << "the book was made with hyphens";
            for (const auto& [split, n] : breaks.Wrong)
                ADD_FAILURE() << novel << ", " << name << ": " << split << " (" << n << ")";
        }
    }
}

}  // namespace
}  // namespace mainwin::testing
