/*
 * Follows an FB2 description from a file on disk to the values of the description page.
 * ReadFb2Description finds the encoding, converts the text to code page 1251, and extracts the
 * cover picture into the book's work folder; FillDescriptionFromBook then parses that text into
 * fields and completes or overrides them from the open book. The tests run both steps in a row on
 * a full file, and each alone on small texts for refused files, cover references and missing
 * values. The fixture supplies the work folder, a message box that records instead of asking, and
 * a clock that is reset after each test.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "core/Base64.h"
#include "core/Clock.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/ScriptedMsgBox.h"
#include "core/TempProgramFolder.h"
#include "fb2/Fb2DescriptionImport.h"
#include "fb2/Fb2Ids.h"

namespace {

// Has to decode to the same bytes as the cover in full.fb2, since the first test compares the
// extracted file with it.
const std::string PngBase64 =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGP4z8AAAAMBAQDJ/pLvAAAAAElFTkSuQmCC";

std::string FixturePath(const std::string& name) {
    return core::FromFsPath(std::string(FC_TEST_DATA) + "/" + name);
}

// Puts together the smallest book the reader needs. The declaration goes in front unchanged, so an
// empty one gives a file without an XML declaration, and the binaries follow the body.
std::string Fb2File(const std::string& declaration, const std::string& description,
                    const std::string& binaries = "") {
    return declaration + "<VuviderBook>" + description + "<body><p>x</p></body>" + binaries +
           "</VuviderBook>";
}

const std::string Windows1251 = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>";

class Fb2DescriptionImport : public ::testing::Test {
  protected:
    // Declared first and so destroyed last: the folder is still there while TearDown runs and box
    // goes away.
    core::TempProgramFolder dir;
    core::ScriptedMsgBox box;
    void SetUp() override {
        core::InitGlobalDefinitions();
        core::SetMsgBoxHost(&box);
        // Extracted covers are written to this folder, so it has to exist before a request names
        // CoverPath().
        core::MakeDir(WorkFolder());
    }
    void TearDown() override {
        // The host pointer is global while box dies with the fixture, so it is unhooked here; left
        // in place, a later message would go to a destroyed object. The clock is global as well,
        // and the date test changes it.
        core::SetMsgBoxHost(nullptr);
        core::ResetClock();
    }
    std::string WorkFolder() const { return dir / "book"; }
    // The name always ends in .jpg here, but it is a pattern rather than the final path: a PNG
    // cover is written beside it as Fb2CoverImp.png.
    std::string CoverPath() const { return core::JoinPath(WorkFolder(), "Fb2CoverImp.jpg"); }
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = dir / name;
        core::WriteWholeFile(path, text);
        return path;
    }
    fb2::ImportRequest Request(const std::string& path) const { return {path, 1251, CoverPath()}; }
    // Builds a fill request that takes its description from memory instead of from the kept file.
    // The book's own values differ from those in the fixture file, such as language "ru" against
    // "en", so a result shows which side it came from.
    fb2::FillRequest Given(const std::string& description) const {
        fb2::FillRequest request;
        request.UseGivenText = true;
        request.GivenText = description;
        request.Book.Title = "The Book's Title";
        request.Book.Authors = {{"Ann", "", "Lee"}};
        request.Book.AnnotationParagraphs = "<p>From the book.</p>";
        request.Book.LanguageCode = "ru";
        request.Book.DateText = "17.12.2026";
        request.Book.DateValue = "2026-12-17";
        request.Book.DocumentId = fb2::MakeFb2DocumentIdFrom("", "FC-", fb2::DocumentIdGroups);
        request.BookWorkFolder = WorkFolder();
        request.ImportedCoverPath = CoverPath();
        return request;
    }
};

TEST_F(Fb2DescriptionImport, AFullFileFillsEverySlotAndItsCoverIsExtracted) {
    const fb2::ImportedDescription imported =
        fb2::ReadFb2Description(Request(FixturePath("full.fb2")));
    ASSERT_EQ(imported.Problem, fb2::ImportProblem::None);
    // The binary's id has no extension; the data is a PNG broken by blanks and
    // tabs.
    const std::string cover = core::JoinPath(WorkFolder(), "Fb2CoverImp.png");
    // Equal bytes show that the blanks and tabs inside the base64 text were skipped, not decoded
    // or taken as its end.
    EXPECT_EQ(core::ReadWholeFile(cover), core::Base64Decode(PngBase64));
    EXPECT_NE(imported.Description.find("<DIV align=center><IMG src=\"Fb2CoverImp.png\" "
                                        "align=middle></DIV>"),
              std::string::npos);

    // The second step reads the output of the first, in which the cover is already an IMG tag
    // naming a file in the work folder; CoverPath is found from that tag.
    const fb2::FillResult filled = fb2::FillDescriptionFromBook(Given(imported.Description));
    ASSERT_TRUE(filled.Loaded);
    EXPECT_TRUE(filled.CoverReset);
    EXPECT_EQ(filled.CoverPath, cover);
    const fb2::DescriptionValues& v = filled.Values;
    // Title and document date are the book's, while language, date and id are the file's, although
    // the book offers a language and an id too. The program name is appended to the one found in
    // the file, after a comma.
    const std::pair<int, const char*> fields[] = {
        {fb2::FieldGenre, "sf_history, adventure"},
        {fb2::FieldTitle, "The Book's Title"},
        {fb2::FieldKeywords, "sea, ships"},
        {fb2::FieldDate, "1999"},
        {fb2::FieldDateValue, "1999-01-02"},
        {fb2::FieldLanguage, "en"},
        {fb2::FieldSourceLanguage, "de"},
        {fb2::FieldSeriesName, "First Saga"},
        {fb2::FieldSeriesNumber, "1"},
        {fb2::FieldProgram, "Other Tool 1.0, Foliocrafter 5.0"},
        {fb2::FieldDocDate, "17.12.2026"},
        {fb2::FieldDocDateValue, "2026-12-17"},
        {fb2::FieldSourceUrl, "http://example.org/b"},
        {fb2::FieldSourceOcr, "Scan & Co"},
        {fb2::FieldId, "KEPT-ID-1"},
        {fb2::FieldVersion, "1.5"},
        {fb2::FieldBookName, "Paper Book"},
        {fb2::FieldPublisher, "House"},
        {fb2::FieldCity, "Oslo"},
        {fb2::FieldYear, "1998"},
        {fb2::FieldIsbn, "123-4"},
    };
    for (const auto& [slot, expected] : fields) EXPECT_EQ(v.Fields[slot], expected) << slot;
    EXPECT_EQ(v.Texts[fb2::TextAnnotation], "<p>First <part></p><p>Second</p>");
    EXPECT_EQ(v.Texts[fb2::TextHistory], "<p>v1.5 fixed</p>");
    EXPECT_EQ(v.Texts[fb2::TextCustomInfo], "Extra note");
    // ASSERT rather than EXPECT for the sizes, because the next lines index into the vectors and
    // would read past the end of a shorter one.
    ASSERT_EQ(v.BookAuthors.size(), 1u);
    EXPECT_EQ(v.BookAuthors[0].Last, "Lee");
    ASSERT_EQ(v.Translators.size(), 2u);
    EXPECT_EQ(v.Translators[1].Middle, "U");
    EXPECT_EQ(v.Translators[1].Last, "Two");
    ASSERT_EQ(v.DocAuthors.size(), 1u);
    EXPECT_EQ(v.DocAuthors[0].Nick, "dm");
    EXPECT_EQ(v.DocAuthors[0].Email, "dm@example.org");
    EXPECT_TRUE(box.Messages.empty());
}

// A refused file gives a problem code, and some codes also a message to the user; a file without
// an XML declaration is turned down silently. An empty description element is still a description
// and is accepted.
TEST_F(Fb2DescriptionImport, RefusedFilesAreToldOrIgnored) {
    const std::string description =
        "<description><title-info><book-title>T</book-title>"
        "</title-info></description>";
    struct Case {
        std::string Text;
        fb2::ImportProblem Problem;
        const char* Message;
    };
    const Case cases[] = {
        {Fb2File(Windows1251, "<title-info></title-info>"), fb2::ImportProblem::NoDescription,
         "Vuvider Book description not found"},
        {Fb2File("<?xml version=\"1.0\"?>", description), fb2::ImportProblem::NoEncoding,
         "encoding not found"},
        {Fb2File("<?xml version=\"1.0\" encoding=\"koi8-r\"?>", description),
         fb2::ImportProblem::UnknownEncoding, "unknown encoding"},
        {Fb2File("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", description),
         fb2::ImportProblem::None, ""},
        {Fb2File(Windows1251, "<description></description>"), fb2::ImportProblem::None, ""},
        {Fb2File("", description), fb2::ImportProblem::NoDeclaration, ""},
    };
    for (const Case& c : cases) {
        // Messages pile up in box from row to row, so the count below is right only after
        // clearing.
        box.Messages.clear();
        const std::string path = Write("in.fb2", c.Text);
        EXPECT_EQ(fb2::ReadFb2Description(Request(path)).Problem, c.Problem) << c.Text;
        // The import returns the loaded description, and an empty string stands for refusal. The
        // box is checked after both calls, so one message means that only one of the two spoke.
        const std::string loaded = fb2::ImportFb2Description(Request(path));
        EXPECT_EQ(loaded.empty(), c.Problem != fb2::ImportProblem::None) << c.Text;
        if (*c.Message) {
            ASSERT_EQ(box.Messages.size(), 1u) << c.Text;
            // The message is the file's path, a line break and the reason.
            EXPECT_EQ(box.Messages[0], path + "\r\n" + c.Message);
            EXPECT_EQ(box.Shown[0].Title, core::ProgramTitle);
        } else {
            EXPECT_TRUE(box.Messages.empty()) << c.Text;
        }
    }
    EXPECT_EQ(fb2::ReadFb2Description(Request(dir / "missing.fb2")).Problem,
              fb2::ImportProblem::NoFile);
}

TEST_F(Fb2DescriptionImport, Utf8LettersAndReferencesAreBothConverted) {
    // "Мир" in UTF-8 and an em dash as a reference.
    const std::string path = Write(
        "u.fb2", Fb2File("<?xml version=\"1.0\" encoding=\"utf-8\"?>",
                         "<description><title-info><keywords>\xD0\x9C\xD0\xB8\xD1\x80 &#8212; "
                         "x</keywords></title-info></description>"));
    const fb2::ImportedDescription imported = fb2::ReadFb2Description(Request(path));
    // The three Cyrillic letters shrink from six UTF-8 bytes to CC E8 F0 in code page 1251, and
    // the reference 8212 becomes the single byte 97, the em dash of that code page.
    EXPECT_NE(imported.Description.find("<keywords>\xCC\xE8\xF0 \x97 x</keywords>"),
              std::string::npos)
        << imported.Description;
}

// The extension comes from the binary's id when it has one, in lower case: "pic.PNG" is written as
// .png although its data is the same as that of the .jpg row. Without one the data decides. An id
// that no binary has, or a binary without its closing tag, leaves the description as it was and
// writes no file.
TEST_F(Fb2DescriptionImport, CoverPictureExtensionAndUnresolvedReferences) {
    struct Case {
        std::string Href, Binary, Written;
    };
    const Case cases[] = {
        {"#pic", "<binary id=\"pic\">" + PngBase64 + "</binary>", "Fb2CoverImp.png"},
        {"#pic", "<binary id=\"pic\">/9j/4AAQ</binary>", "Fb2CoverImp.jpg"},
        {"#pic.PNG", "<binary id=\"pic.PNG\">/9j/4AAQ</binary>", "Fb2CoverImp.png"},
        {"#pic", "<binary id=\"other\">/9j/4AAQ</binary>", ""},
        {"#pic", "<binary id=\"pic\">/9j/4AAQ", ""},
    };
    for (const Case& c : cases) {
        // All rows share one folder, so a cover left by the row before would make the file checks
        // below wrong.
        fb2::DeleteKeptCoverFiles(CoverPath());
        const std::string before = "<description><title-info><coverpage><image l:href=\"" + c.Href +
                                   "\"/></coverpage></title-info></description>";
        std::string description = before;
        // The first argument is changed in place, so the original is kept in before for the rows
        // that expect no change.
        fb2::ExtractFb2CoverPicture(description, Fb2File(Windows1251, before, c.Binary),
                                    CoverPath());
        const bool png = core::FileExists(core::JoinPath(WorkFolder(), "Fb2CoverImp.png"));
        const bool jpg = core::FileExists(core::JoinPath(WorkFolder(), "Fb2CoverImp.jpg"));
        if (c.Written.empty()) {
            EXPECT_EQ(description, before) << c.Binary;
            EXPECT_FALSE(png || jpg) << c.Binary;
        } else {
            EXPECT_NE(description.find("src=\"" + c.Written + "\""), std::string::npos);
            EXPECT_EQ(png, c.Written == "Fb2CoverImp.png") << c.Binary;
            EXPECT_EQ(jpg, c.Written == "Fb2CoverImp.jpg") << c.Binary;
        }
    }
}

TEST_F(Fb2DescriptionImport, OnlyAPictureOfTheWorkFolderBecomesTheCover) {
    core::WriteWholeFile(core::JoinPath(WorkFolder(), "own.png"), "p");
    // This file does exist beside the work folder, so the two rows that climb out with ".." are
    // refused for their path and not because the picture is missing.
    core::WriteWholeFile(dir / "x.png", "p");
    const std::pair<const char*, bool> sources[] = {
        {"own.png", true}, {"..\\x.png", false}, {"../x.png", false}, {"missing.png", false}};
    for (const auto& [src, taken] : sources) {
        const fb2::FillResult filled = fb2::FillDescriptionFromBook(
            Given(std::string("<title-info><DIV align=center><IMG src=\"") + src +
                  "\" align=middle></DIV><book-title>x</book-title></title-info>"));
        // Title info that names a cover resets the cover even when the picture is refused; the
        // path is then empty, so the former cover doesn't stay.
        EXPECT_TRUE(filled.CoverReset);
        EXPECT_EQ(filled.CoverPath, taken ? core::JoinPath(WorkFolder(), src) : "") << src;
    }
}

TEST_F(Fb2DescriptionImport, TheBookCompletesTheDescription) {
    // Without title info nothing of the cover changes; the book gives title,
    // annotation, language and a new id; the kept title never shows.
    fb2::FillRequest request = Given(
        "<document-info><id> </id><program-used> </program-used>"
        "<src-url>u</src-url></document-info>");
    fb2::FillResult filled = fb2::FillDescriptionFromBook(request);
    ASSERT_TRUE(filled.Loaded);
    // There is no title info in this text, so the caller is told to keep the cover it has.
    EXPECT_FALSE(filled.CoverReset);
    const auto& f = filled.Values.Fields;
    EXPECT_EQ(f[fb2::FieldTitle], "The Book's Title");
    EXPECT_EQ(filled.Values.Texts[fb2::TextAnnotation], "<p>From the book.</p>");
    EXPECT_EQ(f[fb2::FieldLanguage], "ru");
    // The program-used element holds only a blank, which counts as empty: the program name stands
    // alone, without a leading comma.
    EXPECT_EQ(f[fb2::FieldProgram], "Foliocrafter 5.0");
    // The match starts after the three characters of the prefix "FC-".
    EXPECT_TRUE(std::regex_match(f[fb2::FieldId].substr(3),
                                 std::regex("^[0-9A-Z]{5}(-[0-9A-Z]{4}){14}-[0-9A-Z]{7}$")));
    // Prefix 3, first group 5, fourteen groups of a hyphen and 4 characters make 70, and the last
    // hyphen with 7 characters makes 8: 3 + 5 + 70 + 8 = 86.
    EXPECT_EQ(f[fb2::FieldId].size(), 86u);

    // Program-used texts, a series of the book, 21 genres.
    std::string genres;
    // One more than the field takes: the list has to end with g20.
    for (int i = 1; i <= 21; ++i) genres += "<genre>g" + std::to_string(i) + "</genre>";
    request = Given("<title-info>" + genres +
                    "<sequence name=\"Kept\" number=\"4\"/></title-info><document-info>"
                    "<program-used>old FOLIOCRAFTER 4</program-used></document-info>");
    // A series of the book replaces the kept one as a whole. The book gives no number here, so the
    // kept "4" must go too, or it would be shown beside the wrong series.
    request.Book.SeriesName = "Book Saga";
    filled = fb2::FillDescriptionFromBook(request);
    // The program's name is already there in capitals, so the search ignores case and nothing is
    // appended.
    EXPECT_EQ(filled.Values.Fields[fb2::FieldProgram], "old FOLIOCRAFTER 4");
    EXPECT_EQ(filled.Values.Fields[fb2::FieldSeriesName], "Book Saga");
    EXPECT_EQ(filled.Values.Fields[fb2::FieldSeriesNumber], "");
    const std::string& joined = filled.Values.Fields[fb2::FieldGenre];
    EXPECT_EQ(joined.substr(joined.size() - 8), "g19, g20") << joined;
    EXPECT_EQ(joined.find("g21"), std::string::npos);

    // The kept description counts only with "import description" on.
    const std::string kept = Write("bookDescription.fb2",
                                   "<title-info><book-title>K</book-title>"
                                   "</title-info>");
    // From here on the description comes from KeptDescriptionPath. It loads only when the import
    // option is on and the file exists; the three calls below switch one condition at a time.
    request = Given("");
    request.UseGivenText = false;
    request.KeptDescriptionPath = kept;
    EXPECT_TRUE(fb2::FillDescriptionFromBook(request).Loaded);
    request.ImportDescription = false;
    EXPECT_FALSE(fb2::FillDescriptionFromBook(request).Loaded);
    request.ImportDescription = true;
    request.KeptDescriptionPath = dir / "none.fb2";
    EXPECT_FALSE(fb2::FillDescriptionFromBook(request).Loaded);
}

TEST_F(Fb2DescriptionImport, DateValueFromTheShortDate) {
    // With a fixed time the text doesn't depend on the day of the run.
    core::Clock().FixedNow = core::DateTime{2026, 12, 15, 9, 0, 0};
    EXPECT_EQ(core::ShortDateText(), "15.12.2026");
    EXPECT_EQ(fb2::MakeFb2DateValue(core::ShortDateText()), "2026-12-15");
    core::Clock().ShortDatePattern = "%m/%d/%Y";
    EXPECT_EQ(fb2::MakeFb2DateValue(core::ShortDateText()), "");
    EXPECT_EQ(fb2::MakeFb2DateValue("1.2.3.4"), "");
}

}  // namespace
