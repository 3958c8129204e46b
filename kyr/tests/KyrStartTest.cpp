/*
 * Drives a program start through KyrMain, which takes a folder and a command line, and checks what
 * came of it: the outcome, the window, boxes, reports, sounds and books handed to the loader. A
 * table test first pins how the line is split into an action and a path; the later tests build on
 * those splits. The tests share the program state behind kyr::Kyr() and the recorders of the
 * fixture. Where a setting matters to a start, it is saved with SaveKyrSettings before KyrMain
 * runs. The encoding, sample, genre and schema tests skip the start and call ValidateFb2File
 * directly, where an ErrorCode of 0 means a valid book.
 */
#include <gtest/gtest.h>

#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "kyr/tests/KyrFixture.h"
#include "textlib/CodePageConversions.h"

namespace {

using kyr::CommandKind;
using kyrtest::KyrFixture;

// Options are upper case and follow a space: " -V" is cut off and asks for validation, " -L" is
// cut off and asks for a load. A lower-case " -l" or " -v" is no option and stays part of the
// path.
TEST(KyrCommandLine, ActionsAndPaths) {
    struct Case {
        std::string line;
        CommandKind kind;
        std::string path;
    };
    // The hyphen in "a-b.fb2" must not be taken for the start of an option, so the path comes back
    // whole with and without one. An option split as "- L" or "- V" still sets the kind but leaves
    // the path empty. A lone quote is too short to be a quoted line and is kept as the path.
    const Case cases[] = {
        {"", CommandKind::ShowWindow, ""},
        {"\"C:\\My Books\\a b.fb2\"", CommandKind::Load, "C:\\My Books\\a b.fb2"},
        // A quoted path with an option is no quoted line: the quotes stay.
        {"\"C:\\My Books\\a.fb2\" -V", CommandKind::Validate, "\"C:\\My Books\\a.fb2\""},
        {"C:\\My Books\\a-b.fb2 -V", CommandKind::Validate, "C:\\My Books\\a-b.fb2"},
        {"C:\\My Books\\a-b.fb2 -L", CommandKind::Load, "C:\\My Books\\a-b.fb2"},
        {"C:\\My Books\\a-b.fb2", CommandKind::Load, "C:\\My Books\\a-b.fb2"},
        {"C:\\Books\\a.fb2 -l", CommandKind::Load, "C:\\Books\\a.fb2 -l"},
        {"C:\\Books\\a.fb2 -v", CommandKind::Load, "C:\\Books\\a.fb2 -v"},
        {"C:\\Books\\a.fb2 - L", CommandKind::Load, ""},
        {"C:\\Books\\a.fb2 - V", CommandKind::Validate, ""},
        {"\"", CommandKind::Load, "\""},
        {"C:\\Books\\plain.fb2", CommandKind::Load, "C:\\Books\\plain.fb2"},
    };
    for (const Case& c : cases) {
        // Parsing alone touches no file, so the paths in the table need not exist.
        const kyr::CommandLineAction action = kyr::ParseKyrCommandLine(c.line);
        EXPECT_EQ(action.Kind, c.kind) << c.line;
        EXPECT_EQ(action.Path, c.path) << c.line;
    }
}

class KyrStart : public KyrFixture {};

// The test folder holds no settings file, which is what sets NoSettingsFile. The start itself has
// to create the folder for temporary images.
TEST_F(KyrStart, NoArgumentShowsTheWindowAndMarksTheFirstRun) {
    EXPECT_EQ(kyr::KyrMain(folder.Path(), ""), kyr::RunOutcome::Running);
    EXPECT_EQ(mainWindowShown, 1);
    EXPECT_TRUE(kyr::Kyr().NoSettingsFile);
    EXPECT_TRUE(core::FolderExists(kyr::Kyr().TempImagesFolder));
}

// The lower-case " -l" is part of the path, as the parser table shows, so the start looks for a
// file named "a.fb2 -l". The message goes to the status line, with a sound, and the program stays
// open.
TEST_F(KyrStart, MissingBookOfAPlainStartIsReportedInTheWindow) {
    EXPECT_EQ(kyr::KyrMain(folder.Path(), "C:\\Books\\a.fb2 -l"), kyr::RunOutcome::Running);
    EXPECT_EQ(mainWindowShown, 1);
    EXPECT_EQ(status, std::vector<std::string>{"file not found"});
    EXPECT_EQ(sounds, std::vector<std::string>{"FileLoadError.wav"});
    EXPECT_TRUE(loaded.empty());
}

// The loader must get the path with " -L" removed; the comparison is exact, so a trailing space
// would fail it too.
TEST_F(KyrStart, LoadOptionHandsTheBookToTheLoader) {
    const std::string book = Fixture("valid.fb2");
    EXPECT_EQ(kyr::KyrMain(folder.Path(), book + " -L"), kyr::RunOutcome::Running);
    EXPECT_EQ(loaded, std::vector<std::string>{book});
}

TEST_F(KyrStart, WrongExtensionIsRefused) {
    // The file has to exist, otherwise the start would stop at "file not found" and never get to
    // judge the extension.
    const std::string book = folder / "book.txt";
    ASSERT_TRUE(core::WriteWholeFile(book, "<VuviderBook/>"));
    EXPECT_EQ(kyr::KyrMain(folder.Path(), book), kyr::RunOutcome::Running);
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(box.Messages,
              std::vector<std::string>{"file loading error: not allowed file extension"});
    // The same refusal under " -V" ends the program instead of leaving the window open. The state
    // is not reset between the two starts, so the boxes add up: one from the plain start and one
    // from this one make 2.
    EXPECT_EQ(kyr::KyrMain(folder.Path(), book + " -V"), kyr::RunOutcome::Ended);
    EXPECT_EQ(box.Messages.size(), 2u);
    EXPECT_EQ(box.Shown.back().Title, "Kyr: book.txt");
}

// "- V" parses to a validation with an empty path, so the book is missing whatever the disk holds.
// The user is told in a message box, and validation does not begin, which is why not even the
// "validating file" report is there.
TEST_F(KyrStart, ValidateOfAMissingBookEndsWithItsBox) {
    EXPECT_EQ(kyr::KyrMain(folder.Path(), "C:\\Books\\a.fb2 - V"), kyr::RunOutcome::Ended);
    EXPECT_EQ(box.Messages, std::vector<std::string>{"file not found"});
    EXPECT_TRUE(reports.empty());
}

// " -V" on books in both modes: what is reported, sounded and loaded.
TEST_F(KyrStart, ValidateReportsOrLoadsTheBook) {
    struct Case {
        const char* fixture;
        const char* mode;
        bool valid;
        const char* report;
    };
    // A book without a section passes against the namespace and fails against the schema, so the
    // two modes must really differ. "Namespace" and "Schema" with a capital check that the mode is
    // read without regard to case, while the report spells it in lower case. The report column is
    // read for valid books alone and stays empty in the other rows.
    const Case cases[] = {
        {"valid.fb2", "schema", true, "No errors (against schema)"},
        {"valid.fb2", "namespace", true, "No errors (against namespace)"},
        {"nosection.fb2", "Namespace", true, "No errors (against namespace)"},
        {"nosection.fb2", "Schema", false, ""},
        {"badgenre.fb2", "schema", false, ""},
        {"broken.fb2", "namespace", false, ""},
        {"broken.fb2", "schema", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + " " + c.mode);
        // A round has to begin like a fresh program. Without the reset the CommandLineValidation
        // flag of a failed book would carry over, and without the clearing the exact comparisons
        // of sounds, reports and loads would see entries of earlier rounds.
        kyr::ResetKyr();
        sounds.clear();
        reports.clear();
        loaded.clear();
        Define();
        CopySchemas();
        const std::string book = Fixture(c.fixture);
        // The mode comes from the settings file, as a start reads it.
        kyr::Kyr().Settings.ValidationMode = c.mode;
        ASSERT_TRUE(kyr::SaveKyrSettings({0, 0, 9000, 6000, false}));
        const kyr::RunOutcome outcome = kyr::KyrMain(folder.Path(), book + " -V");
        // Stops the test before front() is called on an empty vector, which would be undefined
        // behaviour.
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(reports.front().Text, "...validating file...wait, please...");
        EXPECT_FALSE(reports.front().Modal);
        // A valid book takes two reports, the wait notice and the modal verdict, and then the
        // program ends without loading it. For the first row the verdict reads "No errors (against
        // schema)", a line break and "valid.fb2".
        if (c.valid) {
            EXPECT_EQ(outcome, kyr::RunOutcome::Ended);
            EXPECT_EQ(sounds, std::vector<std::string>{"NoParseError.wav"});
            ASSERT_EQ(reports.size(), 2u);
            EXPECT_EQ(reports[1].Text, std::string(c.report) + "\r\n" + c.fixture);
            EXPECT_TRUE(reports[1].Modal);
            EXPECT_FALSE(kyr::Kyr().CommandLineValidation);
            EXPECT_TRUE(loaded.empty());
        } else {
            EXPECT_EQ(outcome, kyr::RunOutcome::Running);
            EXPECT_EQ(sounds, std::vector<std::string>{"bul'.wav"});
            // The verdict first, in a box the user closes: what is wrong, where, in
            // which book; then the book goes to the editor.
            ASSERT_EQ(reports.size(), 3u);
            // A book that is no XML is told as such in either mode.
            const std::string verdict = std::string(c.fixture) == "broken.fb2"
                                            ? "The book is not well-formed XML: "
                                            : "Error against " + core::LowerAnsi(c.mode) + ". ";
            // rfind with start position 0 can match at the very beginning only, so a result of 0
            // means that the text starts with the verdict.
            EXPECT_EQ(reports[1].Text.rfind("validation failed\r\n" + verdict, 0), 0u)
                << reports[1].Text;
            EXPECT_NE(reports[1].Text.find(" (line "), std::string::npos) << reports[1].Text;
            // The text after the last line break must be the bare file name, without its folder.
            EXPECT_EQ(reports[1].Text.substr(reports[1].Text.rfind("\r\n") + 2), c.fixture);
            if (std::string(c.fixture) == "badgenre.fb2") {
                EXPECT_NE(reports[1].Text.find("'genre'"), std::string::npos) << reports[1].Text;
            }
            EXPECT_TRUE(reports[1].Modal);
            EXPECT_EQ(reports[2].Text, "...loading file to Kyr...wait, please...");
            EXPECT_FALSE(reports[2].Modal);
            // The flag has to outlive the start: once the book is shown, the window reads it to
            // validate again, and clears it then.
            EXPECT_TRUE(kyr::Kyr().CommandLineValidation);
            // The recorder adds " (clear)" to this load, whereas the load by " -L" above is
            // recorded as the bare path.
            EXPECT_EQ(loaded, std::vector<std::string>{book + " (clear)"});
        }
    }
}

// A UTF-8 book cut short inside a letter: the verdict says that it is not
// well-formed XML, that it ends early and on which line, not the parser's
// internal error against the schema.
TEST_F(KyrStart, ABookCutShortIsToldAsNoXml) {
    Define();
    CopySchemas();
    kyr::Kyr().Settings.ValidationMode = "schema";
    ASSERT_TRUE(kyr::SaveKyrSettings({0, 0, 9000, 6000, false}));
    const std::string book =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<VuviderBook "
        "xmlns=\"http://www.vuviderbook.org/xml/2.0\">\r\n<description><title-info>"
        "<genre>sf</genre><author><last-name>A</last-name></author><book-title>B</book-title>"
        "</title-info></description>\r\n<body><section>\r\n<p>\xD0\x9C\xD0\xB8\xD1\x85";
    const std::string path = folder / "cut.fb2";
    // The last letter takes two bytes, D1 85. Dropping one byte leaves the lead byte D1 alone at
    // the end, so the file stops inside a letter as well as inside the open elements.
    ASSERT_TRUE(core::WriteWholeFile(path, book.substr(0, book.size() - 1)));
    EXPECT_EQ(kyr::KyrMain(folder.Path(), path + " -V"), kyr::RunOutcome::Running);
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[1].Text.rfind("validation failed\r\nThe book is not well-formed XML: "
                                    "Premature end of data",
                                    0),
              0u)
        << reports[1].Text;
    EXPECT_NE(reports[1].Text.find(" (line 5)"), std::string::npos) << reports[1].Text;
    EXPECT_EQ(reports[1].Text.find("internal error"), std::string::npos) << reports[1].Text;
}

TEST_F(KyrStart, ValidBookWithoutReportEndsAfterTheSound) {
    Define();
    CopySchemas();
    // With CommandLineInfo at 0 the closing verdict is left out. One report remains, the wait
    // notice, where the same book gives two in the test above.
    kyr::Kyr().Settings.CommandLineInfo = 0;
    ASSERT_TRUE(kyr::SaveKyrSettings({0, 0, 9000, 6000, false}));
    EXPECT_EQ(kyr::KyrMain(folder.Path(), Fixture("valid.fb2") + " -V"), kyr::RunOutcome::Ended);
    EXPECT_EQ(sounds, std::vector<std::string>{"NoParseError.wav"});
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(KyrStart, SoundsOffLeaveOnlyTheAskedBeep) {
    Define();
    // With sounds off neither file is played. The second argument asks for a beep in its place, so
    // of the two calls just the first one beeps.
    kyr::Kyr().Settings.Sounds = 0;
    kyr::PlaySoundFile("ParseError.wav", true);
    kyr::PlaySoundFile("NoParseError.wav", false);
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(beeps, 1);
}

// Books in every encoding pass, decoded before they are parsed.
TEST_F(KyrStart, BooksOfEveryEncodingValidate) {
    Define();
    CopySchemas();
    const std::string cp1251 = core::ReadWholeFile(Fixture("valid.fb2"));
    // CodePageToUtf8 converts the string in place, so the original bytes are kept in cp1251 for
    // their own case. It changes the letters but not the declaration, which still says
    // windows-1251 and has to be replaced by hand.
    std::string utf8 = cp1251;
    textlib::CodePageToUtf8(utf8, 1251);
    // The position is found once and used on both copies, which holds because they are taken from
    // utf8 before either is changed. The 12 in the replacements is the length of "windows-1251".
    const size_t declared = utf8.find("windows-1251");
    std::string utf8Declared = utf8;
    utf8Declared.replace(declared, 12, "UTF-8");
    std::string utf16Declared = utf8;
    utf16Declared.replace(declared, 12, "UTF-16");
    // The declaration is already changed to UTF-16 while the text is still UTF-8, hence the source
    // code page 65001.
    const std::string utf16Book = textlib::CodePageToUtf16(utf16Declared, 65001, true);
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {{"cp1251", cp1251},
                          {"utf-8", utf8Declared},
                          {"utf-8 with mark", "\xEF\xBB\xBF" + utf8Declared},
                          {"utf-16", utf16Book}};
    for (const Case& c : cases) {
        const std::string book = folder / "book.fb2";
        ASSERT_TRUE(core::WriteWholeFile(book, c.bytes));
        const xml::ParseError error = kyr::ValidateFb2File(book);
        EXPECT_EQ(error.ErrorCode, 0) << c.name << ": " << error.Reason;
    }
}

// The program's sample book and the books the FB2 export writes (their
// pictures stand in as a word) are valid against the program's schema.
TEST_F(KyrStart, SampleAndExportedBooksValidate) {
    Define();
    CopySchemas();
    const std::string books[] = {
        std::string(FC_KYR_SAMPLES) + "/Sample.fb2",
        std::string(FC_FB2_WRITER_BOOKS) + "/sea.cp1251.fb2",
        std::string(FC_FB2_WRITER_BOOKS) + "/sea.utf8.fb2",
        std::string(FC_FB2_WRITER_BOOKS) + "/sea.nolineends.fb2",
    };
    for (const std::string& source : books) {
        std::string bytes = core::ReadWholeFile(core::FromFsPath(source));
        // An empty result would mean that the source book could not be read, so the test stops
        // here and names it.
        ASSERT_FALSE(bytes.empty()) << source;
        bytes = core::ReplaceText(bytes, ">BASE64", ">QkFTRTY0");
        const std::string book = folder / "book.fb2";
        ASSERT_TRUE(core::WriteWholeFile(book, bytes));
        const xml::ParseError error = kyr::ValidateFb2File(book);
        EXPECT_EQ(error.ErrorCode, 0) << source << ": " << error.Reason;
    }
}

// A genre outside the list is a schema error that names the genre element.
TEST_F(KyrStart, GenreErrorNamesTheGenre) {
    Define();
    CopySchemas();
    const xml::ParseError error = kyr::ValidateFb2File(Fixture("badgenre.fb2"));
    EXPECT_NE(error.ErrorCode, 0);
    // Without its namespace, as the editor's report shows it.
    const std::string reason =
        core::ReplaceText(error.Reason, std::string("{") + kyr::VuviderBookNamespaceUri + "}", "");
    EXPECT_NE(reason.find("'genre'"), std::string::npos) << error.Reason;
    EXPECT_EQ(error.Line, 3);
}

TEST_F(KyrStart, UnreadableSchemaIsAnErrorWithItsReason) {
    Define();
    CopySchemas();
    const std::string book = Fixture("valid.fb2");
    // First the schema file is there but breaks off inside a tag, and the reason must name the
    // file. Further down it is deleted, and the reason must say that it cannot be read.
    ASSERT_TRUE(core::WriteWholeFile(kyr::Kyr().Settings.SchemaPath, "<xs:schema xmlns:xs="));
    xml::ParseError error = kyr::ValidateFb2File(book);
    EXPECT_NE(error.ErrorCode, 0);
    EXPECT_NE(error.Reason.find("VuviderBook.xsd"), std::string::npos) << error.Reason;
    core::DeleteFiles(kyr::Kyr().Settings.SchemaPath);
    error = kyr::ValidateFb2File(book);
    EXPECT_NE(error.ErrorCode, 0);
    EXPECT_NE(error.Reason.find("cannot be read"), std::string::npos) << error.Reason;
    // A schema that cannot be read counts as an error of the book, so a missing schema never lets
    // a book pass as valid.
    EXPECT_TRUE(kyr::FileHasValidationErrors(book));
}

}  // namespace

namespace {

// "-V" finds what the editor's validation finds beside the parser: a picture
// without its binary element, a declared encoding the book's bytes
// contradict or Kyr does not know, each with its line.
TEST_F(KyrStart, CommandLineValidationFindsMissingPicturesAndWrongEncodings) {
    Define();
    CopySchemas();
    // Declared windows-1251, with Russian letters in that code page.
    const std::string valid = core::ReadWholeFile(Fixture("valid.fb2"));
    // The bytes become UTF-8 while the declaration keeps saying windows-1251; this is the
    // contradiction the third case needs.
    std::string utf8 = valid;
    textlib::CodePageToUtf8(utf8, 1251);
    const std::string declared = "encoding=\"windows-1251\"";
    struct Case {
        std::string Bytes, Reason;
        int Line;
    };
    // The cases spoil the valid book in one point at a time: a picture link without a target, an
    // unknown encoding name, and bytes that do not match the declared name. The unknown name falls
    // back to windows-1251, which happens to be right for these bytes, yet it is still reported.
    const Case cases[] = {
        {core::ReplaceText(valid, "</section>", "<image l:href=\"#nosuch.jpg\"/></section>", 0, 1),
         "The picture #nosuch.jpg has no binary element in the book", 0},
        {core::ReplaceText(valid, declared, "encoding=\"no-such-enc\""),
         "The book declares the encoding \"no-such-enc\", which Kyr does not know: its text was "
         "read as windows-1251",
         1},
        {utf8, "The book declares the encoding windows-1251, but its text is UTF-8", 1},
    };
    for (const Case& c : cases) {
        const std::string book = folder / "book.fb2";
        ASSERT_TRUE(core::WriteWholeFile(book, c.Bytes));
        const xml::ParseError error = kyr::ValidateFb2File(book);
        EXPECT_EQ(error.Reason, c.Reason);
        // A 0 in the table means that the line is not compared for that case.
        if (c.Line) {
            EXPECT_EQ(error.Line, c.Line);
        }
        EXPECT_TRUE(kyr::FileHasValidationErrors(book));
    }
    // The unspoiled book passes at the end, so the errors above come from the changes and not from
    // the fixture.
    const std::string book = folder / "book.fb2";
    ASSERT_TRUE(core::WriteWholeFile(book, valid));
    EXPECT_FALSE(kyr::FileHasValidationErrors(book));
}

}  // namespace
