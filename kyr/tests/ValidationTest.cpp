/*
 * Drives the editor from a loaded book to the validator's messages, caret and sounds, and checks
 * the pages and hooks around it. A test writes a variant of valid.fb2 to the work folder, loads it
 * into the browser and validates what the view holds. Results are read from the recorded window,
 * the list of sounds, the message box and the list of schemas handed to the callback. Loading sets
 * the shared state, such as the current view file, that later steps rely on.
 */
#include <gtest/gtest.h>

#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "kyr/BookFile.h"
#include "kyr/EditorPages.h"
#include "kyr/Validation.h"
#include "kyr/tests/EditorViewFixture.h"
#include "platform/html/Browser.h"

namespace {

using kyrtest::KyrFixture;
using kyrtest::RecordedWindow;

class Validation : public KyrFixture {
  protected:
    void SetUp() override {
        KyrFixture::SetUp();
        Define();
        CopySchemas();
        kyr::Kyr().InLineTags = {"</emphasis>", "<emphasis>", "</strong>", "<strong>"};
        kyr::Kyr().Settings.Sounds = 1;
    }
    // Goes through a file because the loader takes a path. The ASSERT leaves only this helper when
    // loading fails, so the calling test runs on and reports further failures after the first one.
    void LoadText(const std::string& bytes) {
        const std::string path = folder / "book.fb2";
        core::WriteWholeFile(path, bytes);
        ASSERT_TRUE(kyr::LoadFb2File(browser, window, path, false));
        browser.GetDocument()->SetDesignMode("On");
    }
    // Clears the sounds, so a check sees those of the latest run alone. The window's texts and
    // schemasShown are left as they are and carry over from one run to the next within a test.
    void Validate(const char* mode) {
        kyr::Kyr().Settings.ValidationMode = mode;
        sounds.clear();
        kyr::ValidateFb2Document(browser, window,
                                 [this](const std::string& file) { schemasShown.push_back(file); });
    }
    std::string Valid() { return core::ReadWholeFile(Fixture("valid.fb2")); }
    std::string Selected() {
        return html::GetSelection(browser.GetDocument()).CreateRange().Text();
    }

    html::Browser browser;
    RecordedWindow window;
    std::vector<std::string> schemasShown;
};

TEST_F(Validation, NoErrorsInBothModes) {
    LoadText(Valid());
    Validate("schema");
    EXPECT_EQ(window.Message, "No errors (against schema)");
    EXPECT_EQ(window.Panel[1], "");
    EXPECT_EQ(sounds, std::vector<std::string>{"NoParseError.wav"});
    EXPECT_NE(window.Panel[2], "");  // the caret position is refreshed
    Validate("namespace");
    EXPECT_EQ(window.Message, "No errors (against namespace)");
}

// An error on a later line: the caret stands on the character the parser
// names, the view counting each line end as one character.
TEST_F(Validation, CaretOnTheError) {
    // The added line ends put the error well down the text, and the closing strong tag without an
    // opening one makes the book ill-formed at a known kind of place.
    std::string book = core::ReplaceAllCopy(Valid(), "<p>", "\r\n<p>");
    book = core::ReplaceAllCopy(book, "</section>", "<p>a</strong></p></section>");
    LoadText(book);
    Validate("namespace");
    ASSERT_EQ(window.Message.rfind("The book is not well-formed XML: ", 0), 0u) << window.Message;
    EXPECT_EQ(window.Message.find("vuviderbook.org"), std::string::npos);
    EXPECT_EQ(sounds, std::vector<std::string>{"ParseError.wav"});
    ASSERT_EQ(window.Panel[1].rfind("Error pos: ", 0), 0u);
    // "Error pos: " is 11 characters long, so the number starts at index 11.
    const long position = std::stol(window.Panel[1].substr(11));
    const std::string text = kyr::GetFb2TextFromView(browser, window, true);
    // The position counts a line end as two characters and the view counts it as one, so the caret
    // must stand this many characters earlier. With nine or more line ends before the error, a
    // missing correction would show in the text compared below.
    const long crs = std::count(text.begin(), text.begin() + position, '\r');
    EXPECT_GE(crs, 9);
    html::TextRange caret = html::GetSelection(browser.GetDocument()).CreateRange();
    // Widens the caret to 12 characters, to compare with the same length of text at the reported
    // position.
    caret.MoveEnd("character", 12);
    EXPECT_EQ(caret.Text(), text.substr(position, 12));
}

TEST_F(Validation, GenreErrorSelectsTheValue) {
    LoadText(core::ReplaceAllCopy(Valid(), "sf_history", "no_such_genre"));
    Validate("schema");
    EXPECT_NE(window.Message.find("'genre'"), std::string::npos) << window.Message;
    EXPECT_EQ(window.Message.find("{"), std::string::npos) << window.Message;
    EXPECT_EQ(Selected(), "no_such_genre");
    // One schema is handed to the callback, the one that holds the genre list rather than the main
    // schema.
    ASSERT_EQ(schemasShown.size(), 1u);
    EXPECT_NE(schemasShown[0].find("VuviderBookGenres.xsd"), std::string::npos);
}

TEST_F(Validation, ReasonsAndEmptyEditor) {
    // The namespace goes both in braces and bare, whatever its case, and the line end goes too.
    // The blank before the bare one stays, so the result ends in "in ".
    EXPECT_EQ(kyr::CleanValidationReason("Element '{http://www.vuviderbook.org/xml/2.0}p':\r\n "
                                         "not expected in HTTP://WWW.VUVIDERBOOK.ORG/XML/2.0"),
              "Element 'p': not expected in ");
    browser.NavigateToText("blank", "<HTML><BODY></BODY></HTML>");
    // Marker values: an empty book has to be reported in the message box and leave both window
    // texts alone.
    window.Panel[1] = "kept";
    window.Message = "kept";
    Validate("schema");
    EXPECT_EQ(box.Messages, std::vector<std::string>{"empty book - nothing to validate"});
    EXPECT_EQ(window.Panel[1], "kept");
    EXPECT_EQ(window.Message, "kept");
}

// The pages and the navigation filter around the view.
TEST_F(Validation, NavigationAndViewText) {
    // Set before loading, since the view is built during the load: with it on, the byte A0 of the
    // book appears as 7F in the view. Reading the text back below must restore A0 and leave no 7F.
    kyr::Kyr().Settings.ShowNbsp = 1;
    LoadText(core::ReplaceAllCopy(Valid(), "</p>", "\xA0</p>"));
    EXPECT_NE(browser.GetDocument()->Body()->InnerText().find("\x7F"), std::string::npos);
    // Taken after the load, which sets it. It is the one address in the table that is let through;
    // even another local .htm file is rejected.
    const std::string view = kyr::Kyr().CurrentViewFile;
    struct Case {
        std::string url;
        bool rejected;
    } cases[] = {{view, false},         {"\\\\server\\x.htm", true},   {"", true},
                 {"about:blank", true}, {"res://x.dll/page", true},    {"c:\\a::{x}", true},
                 {"http:///x", true},   {"http://example.org/", true}, {"c:\\other.htm", true}};
    for (const Case& c : cases) {
        window.Message = "";
        EXPECT_EQ(kyr::IsNavigationRejected(window, c.url), c.rejected) << c.url;
        EXPECT_EQ(window.Message,
                  c.rejected ? "file loading error: not allowed file extension" : "")
            << c.url;
    }
    kyr::Kyr().CurrentViewFile = "\\\\share\\view.htm";
    // A network path is rejected even when it equals the current view file, so that match alone
    // does not admit an address.
    EXPECT_TRUE(kyr::IsNavigationRejected(window, "\\\\share\\view.htm"));
    kyr::Kyr().CurrentViewFile = view;
    const std::string text = kyr::GetFb2TextFromView(browser, window, true);
    EXPECT_EQ(text.rfind("<?xml version", 0), 0u);
    EXPECT_NE(text.find("\xA0</p>"), std::string::npos);
    EXPECT_EQ(text.find('\x7F'), std::string::npos);
    // A line the engine wrapped after a blank comes back whole.
    std::string page = "<HTML><HEAD></HEAD><BODY><DIV>&lt;p&gt;a long \r\nline&lt;/p&gt;</DIV>";
    kyr::StripViewMarkup(page, "\xA0");
    EXPECT_EQ(page, "<p>a long line</p>");
}

}  // namespace

namespace {

// The hooks the conversion and the command line call reach the registered
// editor, and only say so in the error log while there is none.
TEST_F(Validation, HooksReachTheRegisteredEditor) {
    EXPECT_FALSE(kyr::LoadFb2FileIntoEditor(Fixture("valid.fb2"), false));
    // The shared state now points at members of this test object, so the pointers are good only
    // while the test lives. Before this, the same load call returns false.
    kyr::Kyr().Editor.View = &browser;
    kyr::Kyr().Editor.Window = &window;
    EXPECT_TRUE(kyr::LoadFb2FileIntoEditor(Fixture("valid.fb2"), false));
    EXPECT_EQ(kyr::Kyr().CurrentFile, folder / "valid.fb2");
    kyr::ShowStatusInEditor("hello");
    EXPECT_EQ(window.Message, "hello");
    kyr::ShowBlankPageInEditor("Kyr", "cannot open file: bad binary part", "", false, false);
    EXPECT_EQ(window.Message, "cannot open file: bad binary part");
    EXPECT_EQ(window.Caption, "Kyr");
    EXPECT_EQ(browser.GetDocument()->Body()->InnerText(), "");
    EXPECT_TRUE(core::FileExists(kyr::Kyr().EmptyPageFile));
}

}  // namespace

namespace {

TEST_F(Validation, WelcomePageAndReader) {
    // In Russian its lines are written in windows-1251: one byte a letter.
    core::Settings().RusHelp = true;
    kyr::ShowWelcomePage(browser);
    // Put back at once, because the setting is shared and the rest of the test should not run with
    // it on.
    core::Settings().RusHelp = false;
    const std::string page = core::ReadWholeFile(kyr::Kyr().WelcomeFile);
    EXPECT_NE(page.find("charset=windows-1251"), std::string::npos);
    EXPECT_NE(page.find("\xCF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xE0"), std::string::npos);
    EXPECT_NE(browser.GetDocument()->Body()->InnerText().find("Kyr"), std::string::npos);

    std::vector<std::string> opened;
    auto shell = [&opened](const std::string& path) { opened.push_back(path); };
    kyr::OpenBookInReader(browser, window, shell);
    EXPECT_TRUE(opened.empty());  // no book: no copy written, nothing opened
    // Now there is a document but no book in it, which brings a message instead of the silent
    // return above.
    browser.NavigateToText("blank", "<HTML><BODY></BODY></HTML>");
    kyr::OpenBookInReader(browser, window, shell);
    EXPECT_EQ(box.Messages.back(), "empty book - nothing to read");
    LoadText(Valid());
    kyr::OpenBookInReader(browser, window, shell);
    ASSERT_EQ(opened.size(), 1u);
    // The reader gets a copy in the temp folder under the name of the loaded book.
    EXPECT_EQ(opened[0], core::JoinPath(kyr::Kyr().TempFolder, "book.fb2"));
    EXPECT_NE(core::ReadWholeFile(opened[0]).find("<VuviderBook"), std::string::npos);
}

}  // namespace
