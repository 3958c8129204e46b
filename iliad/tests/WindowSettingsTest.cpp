/*
 * Checks the way between the iLiad window's controls and the global settings record, in both
 * directions, and how the window enables its controls and names the output file. Filling writes
 * the record, or the defaults, into the controls with corrections; reading takes the controls back
 * into the record with a fallback for unusable input. The file name is built from the author,
 * title and subtitle boxes together with three check boxes. The settings and the book maker are
 * shared state, so tests reset them or work on copies.
 */
#include <string>

#include "bookdoc/BookMakerHost.h"
#include "core/StringHelpers.h"
#include "iliad/IliadControls.h"
#include "iliad/tests/IliadFixture.h"
#include "platform/html/Dom.h"

namespace iliadtest {
namespace {

using iliad::IliadControls;

class WindowSettingsTest : public IliadTest {
  protected:
    // The book maker is reset before and after, since a test sets its MultiBookWindowOpen and
    // later tests must not find that set.
    void SetUp() override {
        IliadTest::SetUp();
        bookdoc::ResetBookMaker();
        controls_ = iliad::MakeIliadControls();
        iliad::FillIliadWindowFromSettings(controls_, false, {"Arial", "Times"});
    }
    void TearDown() override {
        bookdoc::ResetBookMaker();
        IliadTest::TearDown();
    }
    IliadControls controls_;
};

// Each row types one text into one control, reads the window and then looks at both the setting
// and the control. The flag show decides whether a replaced value is written back: "doc" becomes
// "pdf" in the setting either way, but the control changes only with show true.
TEST_F(WindowSettingsTest, ReadingTakesTheControlsWithTheirFallbacks) {
    struct Row {
        const char* control;
        std::string typed;
        bool show;
        std::function<std::string(const core::SettingsState&)> field;
        std::string value;
        std::string shown;  // the control afterwards
    };
    using S = const core::SettingsState&;
    // std::to_string prints a floating-point number with six decimals, so a margin of 1.5 is
    // expected as "1.500000", while the indent is a whole number.
    auto indent = [](S s) { return std::to_string(s.IliadParIndent); };
    auto margin = [](S s) { return std::to_string(s.IliadMarLeft); };
    auto width = [](S s) { return std::to_string(s.IliadPgWidth); };
    // Puts the length before the text, so stray characters would show: "95%" has three characters
    // and gives "395%".
    auto height = [](S s) { return std::to_string(s.IliadLineHeight.size()) + s.IliadLineHeight; };
    auto lineHeight = [](S s) { return s.IliadLineHeight; };
    // The indent is held between 0 and 6: 9 gives 6, -2 gives 0 and 2.5 gives 2, while "abc" and
    // 99999 fall back to 4. A margin takes a comma as the decimal sign, ignores a unit behind the
    // number and may be negative. A page width of 0 or less becomes 124, and that is written back
    // even with show false. A line height gets its percent sign and loses a zero fraction, while
    // 0% and words other than "normal" become "normal".
    const Row rows[] = {
        {"FileTypeL", " PDF ", true, [](S s) { return s.IliadFileType; }, "pdf", " PDF "},
        {"FileTypeL", "doc", true, [](S s) { return s.IliadFileType; }, "pdf", "pdf"},
        {"FileTypeL", "doc", false, [](S s) { return s.IliadFileType; }, "pdf", "doc"},
        {"PdfPrinterL", "pdfcreator", true, [](S s) { return s.IliadPdfPrinter; }, "user: MS Word",
         "user: MS Word"},
        {"PdfPrinterL", "Open Dozevi", true, [](S s) { return s.IliadPdfPrinter; }, "Open Dozevi",
         "Open Dozevi"},
        {"ParIndB", "9", true, indent, "6", "9"},
        {"ParIndB", "-2", true, indent, "0", "-2"},
        {"ParIndB", "abc", true, indent, "4", "abc"},
        {"ParIndB", "2.5", true, indent, "2", "2.5"},
        {"ParIndB", "99999", true, indent, "4", "99999"},
        {"MarLeftT", "1,5", true, margin, "1.500000", "1,5"},
        {"MarLeftT", "2 mm", true, margin, "2.000000", "2 mm"},
        {"MarLeftT", "", true, margin, "0.000000", ""},
        {"MarLeftT", "-1", true, margin, "-1.000000", "-1"},
        {"PgWidthT", "0", false, width, "124.000000", "124"},
        {"PgWidthT", "-5", true, width, "124.000000", "124"},
        {"PgWidthT", "100,5", true, width, "100.500000", "100,5"},
        {"LineHeightL", "Normal ", true, lineHeight, "normal", "Normal "},
        {"LineHeightL", "120", true, lineHeight, "120%", "120%"},
        {"LineHeightL", "95,0%", true, lineHeight, "95%", "95%"},
        {"LineHeightL", "95 %", false, lineHeight, "95%", "95 %"},
        {"LineHeightL", "0%", true, lineHeight, "normal", "normal"},
        {"LineHeightL", "abc", true, lineHeight, "normal", "normal"},
        {"LineHeightL", "95%", true, height, "395%", "95%"},
        {"DashesL", "Long", true, [](S s) { return s.IliadDashes; }, "long", "Long"},
        {"DashesL", "longer", true, [](S s) { return s.IliadDashes; }, "as it is", "as it is"},
        {"CoverPictureL", "Full Screen", true, [](S s) { return s.IliadCoverPicture; }, "html size",
         "html size"},
        {"CoverPictureL", "1/2 screen", true, [](S s) { return s.IliadCoverPicture; }, "1/2 screen",
         "1/2 screen"},
    };
    for (const Row& row : rows) {
        // Defaults and a fresh copy of the controls for each row keep the rows independent of one
        // another and of their order.
        core::SetDefaultIliadSettings();
        IliadControls controls = controls_;
        controls[row.control].Text = row.typed;
        iliad::ReadIliadWindowSettings(controls, row.show);
        EXPECT_EQ(row.field(core::Settings()), row.value) << row.control << " " << row.typed;
        EXPECT_EQ(controls[row.control].Text, row.shown) << row.control << " " << row.typed;
    }
}

TEST_F(WindowSettingsTest, DefaultsComeBackUnchanged) {
    // This has to be a copy: Settings() gives the live record, and a reference would compare the
    // record with itself.
    const core::SettingsState before = core::Settings();
    iliad::ReadIliadWindowSettings(controls_, true);
    const core::SettingsState& after = core::Settings();
// Expands to one comparison per settings field and keeps those numbered 257 to 286. Outside a
// template the branch not taken is still compiled, so fields beyond that range need a working
// comparison too. A new iLiad field numbered outside the range would go unchecked.
#define FC_SAME(no, kind, name, def)                 \
    if constexpr (no >= 257 && no <= 286) {          \
        EXPECT_EQ(after.name, before.name) << #name; \
    }
    FC_SETTINGS_FIELDS(FC_SAME)
#undef FC_SAME
    // A changed record and "default" give the defaults back.
    core::Settings().IliadFileType = "txt";
    core::Settings().IliadMarTop = 7.5f;
    // With false the window shows the changed record, 7.5 included. With true it shows the
    // defaults, and after the read that follows the record has "pdf" and 3 again.
    iliad::FillIliadWindowFromSettings(controls_, false, {});
    EXPECT_EQ(controls_["MarTopT"].Text, "7.5");
    iliad::FillIliadWindowFromSettings(controls_, true, {});
    iliad::ReadIliadWindowSettings(controls_, true);
    EXPECT_EQ(core::Settings().IliadFileType, "pdf");
    EXPECT_EQ(core::Settings().IliadMarTop, 3.0f);
    EXPECT_TRUE(controls_["PgWidthT"].Enabled);
}

// The record is given values the window cannot show. The fill trims and lowers the type, replaces
// the unknown printer and cuts the indent of 12 to 6. Since the author's last name is off, the
// first name is switched off as well and the series box is disabled.
TEST_F(WindowSettingsTest, FillingCorrectsTypePrinterIndentAndTheNameBoxes) {
    core::SettingsState& s = core::Settings();
    s.IliadFileType = " HTML";
    s.IliadPdfPrinter = "pdfcreator";
    s.IliadParIndent = 12;
    s.IliadFileAuthorLast = 0;
    s.IliadFileAuthorFirst = s.IliadFileBookSerie = 1;
    iliad::FillIliadWindowFromSettings(controls_, false, {"Arial"});
    EXPECT_EQ(controls_["FileTypeL"].Text, "html");
    EXPECT_EQ(controls_["PdfPrinterL"].Text, "user: MS Word");
    EXPECT_EQ(controls_["ParIndB"].Text, "6");
    EXPECT_EQ(controls_["FileAuthorFirstB"].Value, 0);
    EXPECT_FALSE(controls_["FileBookSerieB"].Enabled);
    EXPECT_EQ(controls_["FontNameL"].Entries, std::vector<std::string>{"Arial"});
    // The numbers of entries are fixed here, so a change to the lists of sizes or line heights has
    // to change them too.
    EXPECT_EQ(controls_["TextSizeC"].Entries.size(), 19u);
    EXPECT_EQ(controls_["LineHeightL"].Entries.size(), 18u);
    EXPECT_EQ(controls_["LineHeightL"].Entries.back(), "200%");
}

// Some controls serve all output types and must stay enabled; the others follow the type. An
// unknown type such as "doc" keeps the PDF controls but not the page size.
TEST_F(WindowSettingsTest, EnablingFollowsTheOutputType) {
    const std::vector<std::string> always = {"ParIndB", "SeparateParsB", "CoverPictureL",
                                             "ShowPreviewB", "FileAuthorLastB"};
    struct Row {
        std::string type;
        std::vector<std::string> on, off;
    };
    const Row rows[] = {
        {"PDF", {"PdfPrinterL", "HyphenateBookB", "PgWidthT", "MakeFootnotesB", "MarTopT"}, {}},
        {"html",
         {"JustifyB", "FontNameL", "TextSizeC", "MarLeftT", "PageBreaksB", "DashesL"},
         {"PdfPrinterL", "HyphenateBookB", "FootNoteSizeC", "MarTopT", "PgHeightT",
          "MakeFootnotesB"}},
        {"txt",
         {},
         {"JustifyB", "FontNameL", "BoldB", "TextSizeC", "MarRightT", "GrayScaleB", "LineHeightL",
          "PgWidthT", "FootNoteItalicB"}},
        {"doc", {"PdfPrinterL", "MakeFootnotesB", "JustifyB"}, {"PgWidthT", "PgHeightT"}},
    };
    // The same controls go through all rows, so the order counts: "txt" disables JustifyB, and
    // "doc" after it must switch it on again.
    for (const Row& row : rows) {
        for (const std::string& name : always) controls_[name].Enabled = true;
        // A copy, because the call changes its argument: "PDF" comes back as "pdf".
        std::string type = row.type;
        iliad::EnableIliadControls(controls_, type);
        EXPECT_EQ(type, core::LowerAscii(row.type));
        for (const std::string& name : row.on)
            EXPECT_TRUE(controls_[name].Enabled) << row.type << name;
        for (const std::string& name : row.off)
            EXPECT_FALSE(controls_[name].Enabled) << row.type << name;
        for (const std::string& name : always) EXPECT_TRUE(controls_[name].Enabled) << name;
    }
}

TEST_F(WindowSettingsTest, FileNameFromTheBoxes) {
    html::Document doc;
    doc.Load(
        "<HTML><BODY><SPAN id=subtitle><DIV align=center><FONT color=#007373>(Deep Space "
        "3)</FONT></DIV></SPAN>"
        "<SPAN id=title><DIV>One</DIV></SPAN></BODY></HTML>");
    // The hook hands out a pointer to the local document, which is valid only until this test
    // ends.
    bookdoc::LiveDocHooks().FileDoc.Bind([&doc] { return &doc; });
    const std::string longTitle =
        "Words of a very long title that runs on and on over the hundred characters a file "
        "name may have at most";
    struct Row {
        std::string author, title, subtitle;
        int16_t last, first, serie;
        std::string name, titleBox;
    };
    // Of several authors the first is used, by last name, with the first name behind it if that
    // box is on. The series "(Deep Space 3)" shrinks to "(ds3)" and is dropped when the subtitle
    // box is empty or the last name is off. Characters such as "?" and ":" leave the file name but
    // stay in the title box. In the long title the cut falls after "at", at 98 characters, as the
    // next word would pass 100; " ..." then makes 102.
    const Row rows[] = {
        {"Ivan Petrov", "", "", 1, 1, 1, "untitled", "untitled"},
        {"Ivan Petrov, Anna Sidorova", "The Road", "", 1, 0, 0, "Petrov_The Road", "The Road"},
        {"Ivan Petrov, Anna Sidorova", "The Road", "", 1, 1, 0, "Petrov Ivan_The Road", "The Road"},
        {"Ludwig van Beethoven", "Letters", "", 1, 0, 0, "Beethoven_Letters", "Letters"},
        {"Ivan Petrov", "The Road", "(Deep Space 3)", 1, 0, 1, "Petrov_(ds3) The Road", "The Road"},
        {"Ivan Petrov", "The Road", "", 1, 0, 1, "Petrov_The Road", "The Road"},
        {"Ivan Petrov", "The Road", "(Deep Space 3)", 0, 0, 1, "The Road", "The Road"},
        {"", "What? A: Road", "", 1, 0, 0, "What A Road", "What? A: Road"},
        {"", longTitle + longTitle, "", 1, 0, 0,
         // Cut at a word within 100 characters.
         "Words of a very long title that runs on and on over the hundred characters a file name "
         "may have at ...",
         longTitle + longTitle},
    };
    for (const Row& row : rows) {
        controls_["AuthBox"].Text = row.author;
        controls_["TitBox"].Text = row.title;
        controls_["SubTitBox"].Text = row.subtitle;
        controls_["FileAuthorLastB"].Value = row.last;
        controls_["FileAuthorFirstB"].Value = row.first;
        controls_["FileBookSerieB"].Value = row.serie;
        iliad::MakeILiadFileName(controls_, 0);
        EXPECT_EQ(controls_["FileSavedB"].Text, row.name) << row.title;
        // An empty title is filled in as "untitled" in the box itself; other titles stay as typed,
        // even where the file name had to be changed.
        EXPECT_EQ(controls_["TitBox"].Text, row.titleBox);
    }
    // With the MultiBook window open the boxes empty and the name stays.
    bookdoc::BookMaker().MultiBookWindowOpen = true;
    controls_["TitBox"].Text = "Other";
    iliad::MakeILiadFileName(controls_, 0);
    EXPECT_EQ(controls_["TitBox"].Text, "");
    EXPECT_EQ(controls_["AuthBox"].Text, "");
    // The 102 characters are the shortened title of the last row, so "Other" did not become the
    // file name.
    EXPECT_EQ(controls_["FileSavedB"].Text.size(), 102u);
}

// The first name and the series depend on the last name: switching it off clears and disables
// both.
TEST_F(WindowSettingsTest, UncheckingTheLastNameDisablesTheOtherTwo) {
    controls_["AuthBox"].Text = "Ivan Petrov";
    controls_["TitBox"].Text = "Road";
    controls_["FileAuthorFirstB"].Value = 1;
    controls_["FileAuthorLastB"].Value = 0;
    iliad::ApplyFileNameCheckBoxes(controls_);
    EXPECT_EQ(controls_["FileAuthorFirstB"].Value, 0);
    EXPECT_EQ(controls_["FileBookSerieB"].Value, 0);
    EXPECT_FALSE(controls_["FileAuthorFirstB"].Enabled);
    EXPECT_FALSE(controls_["FileBookSerieB"].Enabled);
    EXPECT_EQ(controls_["FileSavedB"].Text, "Road");
    controls_["FileAuthorLastB"].Value = 1;
    iliad::ApplyFileNameCheckBoxes(controls_);
    EXPECT_TRUE(controls_["FileAuthorFirstB"].Enabled);
    // Switching the last name on again enables the box but does not bring back its old tick, so
    // the name is "Petrov_Road" and not "Petrov Ivan_Road".
    EXPECT_EQ(controls_["FileAuthorFirstB"].Value, 0);
    EXPECT_EQ(controls_["FileSavedB"].Text, "Petrov_Road");
}

}  // namespace
}  // namespace iliadtest
