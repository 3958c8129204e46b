/*
 * Checks the services around the FB2 description: the style header of its page, the cleaning of
 * the output folder, the files kept beside a book, the size of the viewer's browser and the
 * encoding named in the XML declaration. Most of these read global settings, session data and the
 * current book file, so the tests set that state, call the service and put the state back
 * afterwards. Those that need files work in a temporary program folder.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "fb2/Fb2Page.h"
#include "fb2/Fb2Services.h"
#include "fb2/Fb2State.h"
#include "textlib/HtmlTextState.h"
#include "textlib/TextLibState.h"

namespace {

TEST(Fb2Services, StyleHeaderOfThePage) {
    const fb2::PageMetrics m = fb2::ComputePageMetrics({9000, 255, 15});
    // Opens the rule shared by input.t and input.s. It ends without a closing brace, and each
    // selector adds its own properties and closes it; the field string below serves input.v,
    // input.g, input.a and the text area in the same way.
    const std::string label =
        "\t{border-style: none;\r\n\tfont-family:MS Sans Serif;\r\n"
        "\tfont-size:8pt;\r\n\tfont-weight:bold;\r\n";
    const std::string field =
        "\t{border-style: solid;\r\n\tfont-family:Times New Roman;\r\n"
        "\tfont-size:9pt;\r\n\tfont-weight:normal;\r\n";
    // The whole string is compared, so the order of properties, the tabs and the line breaks
    // count. The widths fit together: a label of 110 and a field of 463 make 573, the width of the
    // text area.
    EXPECT_EQ(fb2::Fb2MakeDescriptionHtmlHeader(m),
              "<HEAD>\r\n<STYLE>\r\n"
              "input.t\r\n" +
                  label +
                  "\tposition:relative;\r\n\tborder-width:0px;\r\n\twidth:110px;\r\n"
                  "\theight:20px;}\r\n"
                  "input.s\r\n" +
                  label +
                  "\tpadding-left:10px;\r\n\tcolor:blue;\r\n\tposition:relative;\r\n"
                  "\tborder-width:0px;\r\n\twidth:110px;\r\n\theight:20px;}\r\n"
                  "input.v\r\n" +
                  field +
                  "\tposition:absolute;\r\n\tborder-width:1px;\r\n\twidth:463px;\r\n"
                  "\theight:20px;}\r\n"
                  "input.g\r\n" +
                  field +
                  "\tborder-width:1px;\r\n\twidth:448px;\r\n\theight:20px;}\r\n"
                  "input.a\r\n" +
                  field +
                  "\tposition:absolute;\r\n\tborder-width:1px;\r\n\theight:20px;}\r\n"
                  "div.ht\r\n\t{font-family:Times New Roman;\r\n\tfont-size:12pt;\r\n"
                  "\tfont-weight:bold;\r\n\tcolor:dimgray;}\r\n"
                  "textarea.ta\r\n" +
                  field +
                  "\tborder-width:1px;\r\n\twidth:573px;\r\n\theight:150px;}\r\n"
                  "</STYLE>\r\n</HEAD>");
}

// "clean fb dir" takes the default output folder with what it holds, and
// nothing beside it; a second press finds nothing to do.
TEST(Fb2Services, CleanOutputFolderRemovesTheDefaultFolderOnly) {
    // Comes before the definitions are initialised, because the default output folder is derived
    // from the program folder.
    core::TempProgramFolder dir;
    core::InitGlobalDefinitions();
    const std::string out = core::Globals().OutFolderFb2;
    // Stops the test unless the folder lies inside the temporary one, since the call below deletes
    // it with its contents.
    ASSERT_EQ(out, dir / "fb2");
    core::MakeDir(core::JoinPath(out, "sub"));
    // A file in a subfolder means the removal has to go down the tree.
    core::WriteWholeFile(core::JoinPath(out, "sub\\a.fb2"), "x");
    core::WriteWholeFile(dir / "keep.fb2", "x");
    EXPECT_TRUE(fb2::CleanFb2OutputFolder());
    EXPECT_FALSE(core::FolderExists(out));
    EXPECT_TRUE(core::FileExists(dir / "keep.fb2"));
    // A folder that is already gone counts as success.
    EXPECT_TRUE(fb2::CleanFb2OutputFolder());
    EXPECT_TRUE(core::FileExists(dir / "keep.fb2"));
    // The global paths still name the temporary folder, so they must not stay for later tests.
    core::ResetGlobals();
}

TEST(Fb2Services, KeptDescriptionPageOfTheCurrentBook) {
    core::TempProgramFolder dir;
    textlib::ResetHtmlText();
    core::Session().BookFolder = dir / "book";
    core::CurrentBookFile() = core::JoinPath(dir / "book", "saga.html0");
    const std::string page = core::JoinPath(dir / "book", "sagaDescription.html0");
    // Emptied so that the check after the call proves the call filled it.
    fb2::Fb2().DescriptionHtmlPath.clear();
    // The page does not exist yet, so the answer is false, but its path is stored all the same:
    // "Description" goes between the book's base name and its extension, and saga.html0 gives
    // sagaDescription.html0.
    EXPECT_FALSE(fb2::CheckForFb2Description());
    EXPECT_EQ(fb2::Fb2().DescriptionHtmlPath, page);
    core::MakeDir(dir / "book");
    core::WriteWholeFile(page, "<HTML></HTML>");
    EXPECT_TRUE(fb2::CheckForFb2Description());
    EXPECT_EQ(fb2::ImportedCoverPathForBook(), core::JoinPath(dir / "book", "Fb2CoverImp.jpg"));
    textlib::ResetHtmlText();
    core::CurrentBookFile().clear();
    fb2::ResetFb2State();
}

// "import id" takes the id of the description kept from the book's own
// file; a blank one gives a new id, and without the option or the file
// nothing changes.
TEST(Fb2Services, KeptIdOfTheCurrentBook) {
    core::TempProgramFolder dir;
    core::ResetSettings();
    core::Settings().Fb2ImportDescription = core::SettingsFlag{1};
    textlib::ResetHtmlText();
    core::Session().BookFolder = dir / "book";
    core::MakeDir(dir / "book");
    core::CurrentBookFile() = core::JoinPath(dir / "book", "saga.html0");
    // Same base name as the book but with the fb2 extension: saga.html0 gives sagaDescription.fb2.
    const std::string kept = core::JoinPath(dir / "book", "sagaDescription.fb2");
    EXPECT_EQ(fb2::KeptFb2IdForBook(), std::nullopt);  // no kept description
    core::WriteWholeFile(kept, "<description><id>Kept-7</id></description>");
    EXPECT_EQ(fb2::KeptFb2IdForBook(), std::optional<std::string>("Kept-7"));
    // An id of one blank counts as empty, which leads to a new id instead of an empty result.
    core::WriteWholeFile(kept, "<description><id> </id></description>");
    core::Settings().Fb2IdStart = "Lib-";
    const std::optional<std::string> fresh = fb2::KeptFb2IdForBook();
    // Must be an assertion that ends the test, as the lines below dereference the optional.
    ASSERT_TRUE(fresh.has_value());
    EXPECT_EQ(fresh->rfind("Lib-", 0), 0u);
    // Four characters for "Lib-" and 38 for the generated part, 42 in all.
    EXPECT_EQ(fresh->size(), 4u + 38u);
    // The kept file is still there, so the empty result comes from the option alone.
    core::Settings().Fb2ImportDescription = core::SettingsFlag{0};
    EXPECT_EQ(fb2::KeptFb2IdForBook(), std::nullopt);
    textlib::ResetHtmlText();
    core::CurrentBookFile().clear();
    core::ResetSettings();
}

TEST(Fb2Services, DescriptionViewerBrowserFollowsTheWindow) {
    // The browser is 15 narrower and 32 lower than the window: 500 by 320 gives 485 by 288. In the
    // third call 30 less 32 would be negative and the flag is set; no size comes back.
    EXPECT_EQ(fb2::FitViewerBrowser(500, 320, 4, false), (fb2::ViewerBrowserSize{485, 288}));
    EXPECT_EQ(fb2::FitViewerBrowser(800, 600, 4, false), (fb2::ViewerBrowserSize{785, 568}));
    EXPECT_EQ(fb2::FitViewerBrowser(160, 30, 4, true), std::nullopt);
}

// The declaration names the code page the book's bytes are in, whatever the
// book language's own code page is.
TEST(Fb2Services, DeclaredEncodingFollowsTheOptionAndTheBookFile) {
    core::TempProgramFolder dir;
    core::InitGlobalDefinitions();
    core::ResetSettings();
    // Saved because the loop overwrites the global book language; it is put back at the end.
    const std::string language = textlib::BookLanguage();
    // Russian and German with the same document charset declare the same encoding, so the language
    // plays no part. The UTF-8 option overrides a windows-1251 document, and a UTF-8 document is
    // declared as utf-8 without the option.
    const struct {
        const char* Language;
        const char* DocumentCharset;
        int Utf8;
        const char* Declared;
    } cases[] = {{"Russian", "windows-1251", 0, "windows-1251"},
                 {"German", "windows-1251", 0, "windows-1251"},
                 {"Russian", "windows-1252", 0, "windows-1252"},
                 {"Russian", "windows-1251", 1, "utf-8"},
                 {"Russian", "UTF-8", 0, "utf-8"}};
    for (const auto& c : cases) {
        textlib::BookLanguage() = c.Language;
        textlib::TextLib().OwnDocumentCharset = c.DocumentCharset;
        core::Settings().Fb2Utf8Output = static_cast<core::SettingsFlag>(c.Utf8);
        // Built anew in each pass, after the language, charset and option of the case are set.
        fb2::PagePieces pieces = fb2::BuildFb2PagePieces({});
        const std::string written =
            fb2::Fb2MakeDescription(pieces, nullptr, fb2::DescriptionWriteRequestFor(""));
        // True only when the declaration stands at the very start of the description, where XML
        // requires it.
        EXPECT_EQ(written.rfind(
                      std::string("<?xml version=\"1.0\" encoding=\"") + c.Declared + "\"?>", 0),
                  0u)
            << c.Language << " " << c.DocumentCharset;
    }
    textlib::BookLanguage() = language;
    textlib::TextLib().OwnDocumentCharset = "windows-1251";
    core::ResetSettings();
}

}  // namespace
