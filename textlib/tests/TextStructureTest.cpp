/*
 * Feeds texts to the importer's detectors of titles, heading blocks, epigraphs and verses, and
 * checks what they write, what they return and which lines can still be read afterwards. The
 * detectors look ahead in a TxtInputFile, write through a TxtImportWriter and depend on flags in
 * TxtImport(). RecordingWriter logs the writes and sets such flags too, so a second block is
 * judged in the state the first one left. The fixture resets this state around each test and sets
 * the words, switches and lengths on which the expected logs rest; MarkedTextStructure adds text
 * with kept markup.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "DefaultSettings.h"
#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/SpecialWords.h"
#include "core/TempProgramFolder.h"
#include "core/TextServices.h"
#include "textlib/HtmlTextState.h"
#include "textlib/TextLibState.h"
#include "textlib/TextStructure.h"
#include "textlib/TitleHeuristics.h"

using namespace textlib;

namespace {

// The importer's writers as a log, with the flag effects the importer's own
// writers have.
class RecordingWriter : public TxtImportWriter {
  public:
    // One entry for each call in the order of the calls, the kind before the first ":" and the
    // text as it was handed over.
    std::vector<std::string> log;

    void WriteTxtParagraph(TxtInputFile&, const std::string& line, bool) override {
        log.push_back("par:" + line);
    }
    void WriteTxtTitle(TxtInputFile&, const std::string& line, bool, bool noBreak, bool& subtitle,
                       bool force) override {
        // The flags follow the kind in a fixed order, as in "subtitle/nobreak/force:(A novel)", so
        // one string compare checks them all.
        log.push_back(std::string(subtitle ? "subtitle" : "title") + (noBreak ? "/nobreak" : "") +
                      (force ? "/force" : "") + ":" + line);
        // An epigraph may follow a title but not a subtitle. This has to come before the next
        // line, which clears the flag it reads; the other way round, a subtitle would allow an
        // epigraph as well.
        TxtImport().EpigraphAllowed = !subtitle;
        // The flag belongs to the caller and is used up here, so the next title is not logged as a
        // subtitle by a leftover value.
        subtitle = false;
    }
    void WriteTxtEpigraphBlock(TxtInputFile&, const std::vector<std::string>& lines, bool,
                               bool withAuthor, int16_t count) override {
        log.push_back("epigraph" + Block(lines, withAuthor, count));
        // Stays on after an epigraph, so that another block right behind it is still tried as an
        // epigraph or as headings.
        TxtImport().EpigraphAllowed = true;
    }
    void WriteTxtVerseBlock(TxtInputFile&, const std::vector<std::string>& lines, bool,
                            bool& withAuthor, int16_t count) override {
        log.push_back("verse" + Block(lines, withAuthor, count));
        // A verse closes the stretch after a title: a short block behind it is no longer taken for
        // an epigraph.
        TxtImport().EpigraphAllowed = false;
    }

  private:
    static std::string Block(const std::vector<std::string>& lines, bool author, int16_t count) {
        const size_t last = count == 0 ? lines.size() - 1 : static_cast<size_t>(count);
        std::string s = author ? "/author:" : ":";
        for (size_t i = 1; i <= last; ++i) s += (i > 1 ? "|" : "") + lines[i];
        return s;
    }
};

std::string ReadStructureFixture(const std::string& name) {
    // Opened in binary mode, since text mode on Windows would change the line ends before the test
    // sets its own. A file that can't be opened gives an empty text and no error here; it shows up
    // as a wrong log in the test.
    std::ifstream in(std::string(FC_TEST_DATA) + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces just the "\n", so fixtures have to be stored with LF ends. A "\r" already in the file
// would stay and stand in front of the new line end.
std::string WithLineEnds(const std::string& lfText, const std::string& lineEnd) {
    std::string out;
    for (char c : lfText) {
        if (c == '\n')
            out += lineEnd;
        else
            out += c;
    }
    return out;
}

using Detector = std::function<bool(TxtInputFile&, TxtImportWriter&)>;

// What the detector wrote and returned, then every line the importer reads
// after it, for the fixture with CR LF, LF and CR line ends; the three must
// agree, and the first is returned.
std::vector<std::string> RunInAllLineEnds(
    const std::string& fixture, const Detector& detect,
    const std::function<void()>& prepare = [] {}) {
    std::vector<std::vector<std::string>> results;
    for (const char* lineEnd : {"\r\n", "\n", "\r"}) {
        // Runs before each pass, not once, because the detector and the writer change the flags
        // and the next pass would start from their values.
        prepare();
        TxtInputFile in(WithLineEnds(ReadStructureFixture(fixture), lineEnd));
        RecordingWriter out;
        const bool result = detect(in, out);
        std::vector<std::string> log = out.log;
        // The result stands between what was written and what is read afterwards. The "=" keeps it
        // apart from the other entries, so a test can tell whether a line was consumed, given back
        // or both written and given back.
        log.push_back(result ? "=true" : "=false");
        std::string line;
        while (in.ReadLine(line)) log.push_back("read:" + line);
        results.push_back(log);
    }
    EXPECT_EQ(results[0], results[1]) << fixture << ": LF-only differs from CR LF";
    EXPECT_EQ(results[0], results[2]) << fixture << ": CR-only differs from CR LF";
    return results[0];
}

// Gives a braced list its type, which EXPECT_EQ can't deduce from the braces.
std::vector<std::string> Lines(std::initializer_list<const char*> lines) {
    return {lines.begin(), lines.end()};
}

class TextStructure : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetTextLib();
        ResetTxtImport();
        ResetHtmlText();
        core::ResetGlobals();
        // The defaults come before the words and settings below, which are set over them; in the
        // other order they would be lost.
        RestoreDefaultSettings();
        core::ResetKeyWords();
        core::ResetCoreTextServices();
        RegisterCoreTextServices();
        core::Globals().ChapterWords = {"Chapter", core::AnsiText("Глава"), "Stave"};
        // These words are weaker than a capitalised line: they need a number beside them. "Act
        // II." and "Second Book" are headings, while "Act of mercy, at last" and "Book found." are
        // text.
        core::Globals().ActWords = {"Act",
                                    "Scene",
                                    "Partie",
                                    core::AnsiText("Акт"),
                                    "Book",
                                    "Letter",
                                    core::AnsiText("Песнь"),
                                    core::AnsiText("Письмо")};
        core::Settings().FindEpigraphs = 1;
        core::Settings().FindVerses = 1;
        // The two limits decide several cases below. "The wind is high above the hills tonight,"
        // has 41 bytes: short enough for an epigraph's line, too long for a verse's.
        core::Settings().MaxEpigraphLen = 50;
        core::Settings().MaxVerseLen = 35;
    }
    void TearDown() override {
        ResetTextLib();
        ResetTxtImport();
        core::ResetGlobals();
        core::ResetSettings();
        core::ResetKeyWords();
        core::ResetCoreTextServices();
    }
};

// Fixes the length limit at 60 and makes the last result optional. The return value does not tell
// whether something was written: a block of titles is written and still returns false, so a test
// that needs to know has to ask for written.
bool TitleBlock(TxtInputFile& in, TxtImportWriter& out, int16_t maxLines, bool* written = nullptr) {
    bool blockWritten = false;
    const bool result = DetectTxtTitleBlock(in, out, maxLines, 60, blockWritten);
    if (written) *written = blockWritten;
    return result;
}

}  // namespace

// A date names its month in the book's language, in full or in short, its
// accented letters in the book's code page; a line with a figure and no
// month is none.
TEST_F(TextStructure, DatesNameTheirMonthInTheBooksLanguage) {
    const struct {
        // One literal below is split after its accented letter, because a hex escape takes in all
        // hex digits that follow and would swallow the "c" of the month's name.
        std::string line;
        bool date;
    } lines[] = {
        {core::AnsiText("Апреля 8."), true},
        {"St. Petersburgh, Dec. 11th, 1790.", true},
        {"Paris, 12 d\xE9"
         "cembre 1830",
         true},
        {"3 f\xE9vrier 1831", true},
        {"le 3 ao\xFBt", true},
        {"9. M\xE4rz 1848", true},
        {"Chapter 12", false},
        {"The 12 apostles", false},
    };
    // No language is set between the lines, so Russian, English, French and German months are told
    // under the same state.
    for (const auto& [line, date] : lines) EXPECT_EQ(IsDateLine(line), date) << line;
}

// A contents list's line is read by its first and last words and what
// stands between them, whatever blanks or tabs part them.
TEST_F(TextStructure, ContentsListLinesByTheirFirstAndLastWords) {
    const struct {
        // An entry needs a number in front, a page at the end and more than figures between them.
        // "12. 233" has nothing between and "12. 1812 233" just a year, so neither counts; roman
        // pages such as "vii" do.
        std::string line;
        bool contents;
    } lines[] = {
        {"CHAPTER\tPAGE", true},
        {"  PAGES.  ", true},
        {"CHAP. \t PAGE \t", true},
        {"I. HER TWELFTH BIRTHDAY\t11", true},
        {"\tIV.\t\tx\t\tvii", true},
        {"CHAPTER ONE PAGE", false},
        {"12. 1812 233", false},
        {"12. 233", false},
        {"12. Conclusions", false},
        {"PAGE ONE", false},
        {"PAGE PAGE PAGE", false},
        {" \t ", false},
        {"", false},
    };
    for (const auto& [line, contents] : lines)
        EXPECT_EQ(IsContentsListLine(line), contents) << line;
}

TEST_F(TextStructure, HeadingRules) {
    struct Case {
        // A line in capitals is a heading by itself. In mixed case it takes a number with its full
        // stop ("12. End", not "12 End") or a key word in a short line, so "Chapter one." passes
        // and "Chapter one of the book" does not.
        const char* line;
        bool heading;
        // Set for lines that part the text rather than name a chapter, such as rows of stars. Rows
        // of dashes or underscores have force as well, but a row of twelve parted dashes is no
        // heading at all.
        bool subtitle;
        bool force;
    } cases[] = {
        {"CHAPTER ONE", true, false, false},
        {"Chapter one.", true, false, false},
        {"THE END OF IT ALL", true, false, false},
        {"Chapter one of the book", false, false, false},
        {"1. Introduction", true, false, false},
        {"1.2.3. Scope", false, false, false},
        {"1.2. Scope, part, two", false, false, false},
        {"12. End", true, false, false},
        {"12 End", false, false, false},
        {"12", true, false, false},
        {"1817-1822", false, false, false},
        {"conclusion.", false, false, false},
        {"* * *", true, true, false},
        {"***", true, true, false},
        {"x X x", true, true, false},
        {"A*B*C*", true, true, false},
        {"a*b*c*", false, false, false},
        {"A*B*C*/D", false, false, false},
        {"- - -", true, true, true},
        {"_______ end", true, true, true},
        {"- - - - - - - - - - - -", false, false, false},
        {"Contents:", false, false, false},
        {"FC JOINED FILE N=2:", true, true, false},
        // A book's contents list: its column heading and its numbered entries
        // with their pages stay text; titles that merely look alike do not.
        {"CHAPTER                                         PAGE", false, false, false},
        {"CHAP. PAGE", false, false, false},
        {"PAGE", false, false, false},
        {"I. HER TWELFTH BIRTHDAY                       11", false, false, false},
        {"XIII. \"THE RESCUE OF THE PRINCESS WINSOME\" 197", false, false, false},
        {"12. Conclusions 233", false, false, false},
        {"THE LAST PAGE", true, false, false},
        {"THE PAGE", true, false, false},
        {"CHAPTER XX. THE LAST PAGE", true, false, false},
        {"IV. HERO'S STORY", true, false, false},
        {"I. THE YEAR 1812", true, false, false},
        {"XII. 205", true, false, false},
        // A play's acts and scenes, but not a line that merely begins with
        // the word; initials sign a letter.
        {"Act II.", true, false, false},
        {"Scene three", true, false, false},
        {"Act of mercy, at last", false, false, false},
        // The same under the words of acts, parts, cantos and letters, the
        // number before or after the word; a word that is no number after
        // it makes no heading.
        {"\xC0\xEA\xF2 \xEF\xE5\xF0\xE2\xFB\xE9", true, false, false},
        {"\xCF\xE5\xF1\xED\xFC \xF2\xF0\xE5\xF2\xE8\xFF", true, false, false},
        {"Premi\xE8re partie", true, false, false},
        {"Second Book", true, false, false},
        {"Letter 1", true, false, false},
        {"Book found.", false, false, false},
        {"\xCF\xE8\xF1\xFC\xEC\xEE \xF1\xF2\xF0\xE0\xED\xED\xEE\xE5.", false, false, false},
        {"A. I.", false, false, false},
        {"E.M.L.", false, false, false},
        {"IV.", true, false, false},
        {"\x85"
         "and so on",
         false, false, false},
        {"", false, false, false},
    };
    for (const auto& c : cases) {
        TxtInputFile in;
        RecordingWriter out;
        // The flags have to go back for each line, since a heading leaves TitleJustWritten set and
        // the check below would pass for a line that was refused.
        ResetTxtImport();
        // Two blanks are put before the line and the expected log has none, which checks that
        // headings are trimmed before they are written.
        EXPECT_EQ(DetectTxtTitleLine(in, out, std::string("  ") + c.line, ""), c.heading) << c.line;
        EXPECT_EQ(TxtImport().TitleJustWritten, c.heading) << c.line;
        if (!c.heading) {
            EXPECT_TRUE(out.log.empty()) << c.line;
            continue;
        }
        // Ends the test when the log does not hold one entry, as log[0] is read below.
        ASSERT_EQ(out.log.size(), 1u) << c.line;
        const std::string expected = std::string(c.subtitle ? "subtitle" : "title") +
                                     (c.force ? "/force" : "") + ":" + c.line;
        EXPECT_EQ(out.log[0], expected);
    }

    // A title key word makes a longer line a heading; pending text holds the
    // heading back.
    core::KeyWords().SpecialWords = {"", "Chapter one"};
    core::KeyWords().SpecialWordsLoaded = true;
    TxtInputFile in;
    RecordingWriter out;
    // True with an empty log: the line is a heading, yet the text still pending came first. A
    // caller can't take true as a sign that the title has been written.
    EXPECT_TRUE(DetectTxtTitleLine(in, out, "Chapter one of the book", "pending"));
    EXPECT_TRUE(out.log.empty());
}

// A number alone on a line is a chapter's heading unless a note follows it:
// one line of text, then the next note's number, the next chapter's heading,
// a story's title or the end (or two lines, then the next number).
TEST_F(TextStructure, ANumberAloneBeforeItsNoteIsNoHeading) {
    const struct {
        const char* name;
        // In the last case "13" follows at once. No text stands between the numbers, so there is
        // no note and "12" remains a heading.
        std::string after;  // the text after the number's line
        bool heading;
    } cases[] = {
        {"note, next number", "\r\nA note on the word.\r\n\r\n13\r\n\r\nAnother note.\r\n", false},
        {"note, end of text", "\r\nThe last note (Latin).\r\n", false},
        {"note, next chapter", "A note.\r\n\r\nCHAPTER II\r\nIt began.\r\n", false},
        {"note, a story's title", "A note.\r\n\r\nThe Lost Letter\r\nIt began.\r\n", false},
        {"note of two lines, next number", "A note.\r\nIts remark.\r\n2\r\nA note.\r\n", false},
        {"chapter", "\r\nIt was late.\r\nShe went home.\r\nThe rain began.\r\n", true},
        {"numbers in a row", "13\r\n14\r\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TxtInputFile in("12\r\n" + c.after);
        // The number's line is read before the detector is called, as the importer does it; what
        // the detector reads beyond that is look-ahead it has to give back.
        std::string line;
        in.ReadLine(line);
        RecordingWriter out;
        ResetTxtImport();
        EXPECT_EQ(DetectTxtTitleLine(in, out, line, ""), c.heading);
        // The look ahead leaves the file where it was.
        std::string next;
        in.ReadLine(next);
        // The expected part runs up to and including the first "\n". For a text that starts with
        // an empty line that is "\r\n", so next must be empty; for the numbers in a row it is
        // "13\r\n".
        EXPECT_EQ(next + "\r\n", c.after.substr(0, c.after.find('\n') + 1));
    }
}

// A rule above a page's numbered notes is no subtitle, nor is the note a
// title; a rule above the text goes on parting it.
TEST_F(TextStructure, ARuleAboveNotesPartsNothing) {
    const struct {
        const char* text;
        // Holds what both detectors may write together. An empty list asks that neither the rule
        // nor the numbered note behind it leaves an entry.
        std::vector<std::string> log;
    } cases[] = {
        {"---\r\n1 What a horror! (French)\r\n\r\nThe story went on.\r\n", {}},
        {"---\r\n\r\n12 Oh no\r\n\r\nThe story went on.\r\n", {}},
        {"---\r\n\r\nThe story went on.\r\n", {"subtitle/force:---"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ResetTxtImport();
        TxtInputFile in(c.text);
        std::string line;
        in.ReadLine(line);
        RecordingWriter out;
        DetectTxtTitleLine(in, out, line, "");
        // The second detector continues where the first one stopped, as it would in an import.
        // Without this call a note's short line written as a title would go unseen.
        TitleBlock(in, out, 2);
        EXPECT_EQ(out.log, c.log);
    }
}

// Nor is the note's own text a heading, short as it may be.
TEST_F(TextStructure, TheTextOfANoteIsNoHeading) {
    // All calls below share one file and one state, with no reset between them, so the second
    // number and the earlier refusal are in the same position as in a real import.
    TxtInputFile in("11\r\n\r\nA turn of Latin syntax\r\n\r\n12\r\n\r\nThe last note.\r\n");
    std::string line;
    in.ReadLine(line);
    RecordingWriter out;
    EXPECT_FALSE(DetectTxtTitleLine(in, out, line, ""));
    in.ReadLine(line);
    // Looks ahead over the short line, which has a blank line on either side like a real title. It
    // must write nothing and give the line back, which the next read proves.
    TitleBlock(in, out, 2);
    in.ReadLine(line);
    EXPECT_EQ(line, "A turn of Latin syntax");
    EXPECT_FALSE(DetectTxtTitleLine(in, out, line, ""));
    // The text after "<<" is evaluated on failure alone, when the log has a first entry to print.
    EXPECT_TRUE(out.log.empty()) << out.log.front();
}

TEST_F(TextStructure, HeadingBlockIsWrittenAndTheClosingBlankLineReadAgain) {
    // The lambda sets this in each of the three passes, so it holds the value of the last one; the
    // logs compare the rest.
    bool written = false;
    const auto log = RunInAllLineEnds(
        "structure-heading-block.txt",
        [&](TxtInputFile& in, TxtImportWriter& out) { return TitleBlock(in, out, 2, &written); });
    EXPECT_TRUE(written);
    // The blank line that closes the block is needed to accept it but is not used up: it comes
    // back as the first line read.
    EXPECT_EQ(log, Lines({"title:Part One", "title:The Quiet Harbour", "=false", "read:",
                          "read:It was a calm morning, and the boats were still in the bay."}));
}

TEST_F(TextStructure, NineBlankLinesAreSkippedAndTheTenthFails) {
    // The leading blank lines count against a limit of nine; at the tenth the search gives up and
    // puts the file back where it began.
    auto detect = [](TxtInputFile& in, TxtImportWriter& out) { return TitleBlock(in, out, 2); };
    EXPECT_EQ(RunInAllLineEnds("structure-nine-blanks.txt", detect),
              Lines({"title:Part One", "=false", "read:", "read:It was a calm morning."}));
    const auto failed = RunInAllLineEnds("structure-ten-blanks.txt", detect);
    ASSERT_GE(failed.size(), 2u);
    EXPECT_EQ(failed[0], "=false");
    EXPECT_EQ(failed.size(), 1u + 10 + 3);  // every line read again from the start
    // Entry 0 is the result and entries 1 to 10 are the blank lines, so the first line of text is
    // entry 11.
    EXPECT_EQ(failed[11], "read:Part One");

    // The epigraph search counts blank lines the same way.
    auto epigraph = [](TxtInputFile& in, TxtImportWriter& out) {
        return DetectTxtEpigraphOrVerse(in, out, 16, 0, false, false);
    };
    EXPECT_EQ(RunInAllLineEnds("structure-ten-blanks.txt", epigraph).size(), 1u + 10 + 3);
}

TEST_F(TextStructure, FailedLookAheadReadsTheSameLinesAgain) {
    // Both detectors have to leave the same log on this fixture: no write, and all lines again
    // from the leading blank one on.
    const std::vector<std::string> untouched = {"=false",
                                                "read:",
                                                "read:Some ordinary paragraph text that goes on,",
                                                "read:and on for a while",
                                                "read:",
                                                "read:More text here."};
    EXPECT_EQ(RunInAllLineEnds(
                  "structure-no-heading.txt",
                  [](TxtInputFile& in, TxtImportWriter& out) { return TitleBlock(in, out, 2); }),
              untouched);
    EXPECT_EQ(RunInAllLineEnds("structure-no-heading.txt",
                               [](TxtInputFile& in, TxtImportWriter& out) {
                                   return DetectTxtEpigraphOrVerse(in, out, 16, 0, false, false);
                               }),
              untouched);
    // A marker line ends the look-ahead before it is consumed.
    TxtInputFile in("\nPart One\nSecond\x01 line\n\n");
    RecordingWriter out;
    EXPECT_FALSE(TitleBlock(in, out, 2));
    EXPECT_TRUE(out.log.empty());
    EXPECT_EQ(in.Position(), 0u);
}

TEST_F(TextStructure, HeadingBlockTests) {
    struct Case {
        const char* text;
        int16_t maxLines;
        // Two short lines closed by a blank line pass. The other cases each change one thing about
        // this block, so a failure points at the rule that moved.
        bool written;
    } cases[] = {
        {"\nPart One\nThe Harbour\n\nx\n", 2, true},
        {"\nPart One\nThe Harbour\nAgain\n\nx\n", 2, false},         // three lines
        {"\n- Part One\nThe Harbour\n\nx\n", 2, false},              // dialogue dash
        {"\nPart One,\nThe Harbour\n\nx\n", 2, false},               // ends with ","
        {"\nPart One\nA. B. Smith\n\nx\n", 2, false},                // two "." in the last line
        {"\nPart One. Again, here\n\nx\n", 2, false},                // "." and ","
        {"\nPart One", 2, false},                                    // the end of the file
        {"\nI. THE HARBOUR 11\nII. THE FLEET 25\n\nx\n", 2, false},  // a contents list
    };
    for (const auto& c : cases) {
        TxtInputFile in(c.text);
        RecordingWriter out;
        bool written = false;
        DetectTxtTitleBlock(in, out, c.maxLines, 60, written);
        EXPECT_EQ(written, c.written) << c.text;
        if (!c.written) {
            // A refused block must leave the file at its start, because the importer then reads
            // the same lines as ordinary text; any other position would lose them.
            EXPECT_EQ(in.Position(), 0u) << c.text;
        }
    }

    // An enclosed line at the start of the text is a subtitle without a break.
    TxtImport().AtTextStart = true;
    // Unlike the blocks above, this text has no blank line in front: the enclosed line is the very
    // first one.
    TxtInputFile in("(A novel)\n\nText.\n");
    RecordingWriter out;
    bool written = false;
    // Returns true here, where a plain block of titles returns false, so the two outcomes can be
    // told apart by the caller.
    EXPECT_TRUE(DetectTxtTitleBlock(in, out, 2, 60, written));
    EXPECT_EQ(out.log, Lines({"subtitle/nobreak/force:(A novel)"}));
    // The flag is spent by the first such line, so an enclosed line later in the text gets no such
    // treatment.
    EXPECT_FALSE(TxtImport().AtTextStart);

    // After a heading line a dash-led line may follow in the block.
    TxtInputFile after("\nCHAPTER ONE\n- the harbour -\n\nx\n");
    RecordingWriter out2;
    DetectTxtTitleBlock(after, out2, 2, 60, written);
    EXPECT_EQ(out2.log, Lines({"title:CHAPTER ONE", "title:- the harbour -"}));
}

TEST_F(TextStructure, EpigraphAfterATitleAndVerseOtherwise) {
    // EpigraphAllowed decides between the two outcomes in this test: set, the block is written as
    // an epigraph; left alone, a block of four short lines is written as a verse.
    const auto epigraph = RunInAllLineEnds(
        "structure-epigraph.txt",
        [](TxtInputFile& in, TxtImportWriter& out) {
            return DetectTxtEpigraphOrVerse(in, out, 16, 0, false, false);
        },
        [] { TxtImport().EpigraphAllowed = true; });
    // The author is no separate value. The last line stays in the block and the flag says that it
    // is to be read as the author.
    EXPECT_EQ(epigraph, Lines({"epigraph/author:To be or not to be,|That is the question.|"
                               "W. Shakespeare",
                               "=false", "read:", "read:The story began on a Monday."}));

    const auto verse =
        RunInAllLineEnds("structure-verse.txt", [](TxtInputFile& in, TxtImportWriter& out) {
            return DetectTxtEpigraphOrVerse(in, out, 16, 0, false, false);
        });
    // No author here: the last line ends with a full stop and is a line of the poem.
    EXPECT_EQ(verse, Lines({"verse:The wind is high,|The night is long,|I walk the sky|"
                            "And sing my song.",
                            "=false", "read:", "read:The story began on a Monday."}));

    // Off unless the setting asks for it.
    core::Settings().FindEpigraphs = 0;
    TxtInputFile in(ReadStructureFixture("structure-verse.txt"));
    RecordingWriter out;
    // FindVerses is still 1. The verse is not looked for either when FindEpigraphs is 0, and the
    // file stays at its start.
    EXPECT_FALSE(DetectTxtEpigraphOrVerse(in, out, 16, 0, false, false));
    EXPECT_TRUE(out.log.empty());
    EXPECT_EQ(in.Position(), 0u);
}

TEST_F(TextStructure, EpigraphSearchHandsOverToHeadings) {
    auto detect = [](TxtInputFile& in, TxtImportWriter& out) {
        return DetectTxtEpigraphOrVerse(in, out, 16, 0, false, false);
    };
    // Set anew for each pass, since the writer changes this flag with the blocks it logs.
    auto afterTitle = [] { TxtImport().EpigraphAllowed = true; };
    // A heading on the way: the heading search takes over from there.
    EXPECT_EQ(RunInAllLineEnds("structure-epigraph-meets-title.txt", detect, afterTitle),
              Lines({"title:CHAPTER TWO", "=false", "read:", "read:It was late."}));
    // A short block after a written epigraph that is no epigraph is tried as
    // a block of headings.
    EXPECT_EQ(RunInAllLineEnds("structure-epigraph-then-headings.txt", detect, afterTitle),
              Lines({"epigraph/author:To be or not,|That is all.|W. Shakespeare", "title:Part two",
                     "title:the return", "=false",
                     "read:", "read:Text, text, text, and more text here."}));
    // Long lines that do not all start with a capital are joined, a lost
    // hyphen joining without a blank.
    EXPECT_EQ(RunInAllLineEnds("structure-epigraph-joined.txt", detect, afterTitle),
              Lines({"epigraph/author:the first line of an epigraph that goes onward and into "
                     "the second line|Anna Lind",
                     "=false", "read:", "read:The story began."}));
}

TEST_F(TextStructure, VerseLines) {
    // The importer has just read the first line of the block.
    auto fromFirstLine = [](TxtInputFile& in, TxtImportWriter& out) {
        // The first line reaches the detector as an argument and not through the file, so the file
        // already stands at the second line.
        std::string first;
        in.ReadLine(first);
        return DetectTxtVerseLines(in, out, first);
    };
    EXPECT_EQ(RunInAllLineEnds("structure-verse-lines.txt", fromFirstLine),
              Lines({"verse:The wind is high,|The night is long,|I walk the sky|And sing my song.",
                     "=true", "read:", "read:The story began on a Monday."}));
    // The first line has 41 bytes and the limit is 35. The four lines are then written as
    // paragraphs of their own and the result is still true, because they have been consumed and
    // the caller must not write them again.
    EXPECT_EQ(RunInAllLineEnds("structure-verse-too-long.txt", fromFirstLine),
              Lines({"par:The wind is high above the hills tonight,", "par:The night is long,",
                     "par:I walk the sky", "par:And sing my song.", "=true",
                     "read:", "read:The story began on a Monday."}));
    // Three lines are too few for a verse. False leaves the first line with the caller, which is
    // why it does not appear in the log, and the other lines are read again from the file.
    EXPECT_EQ(RunInAllLineEnds("structure-three-lines.txt", fromFirstLine),
              Lines({"=false", "read:The night is long,", "read:I walk the sky",
                     "read:", "read:The story began on a Monday."}));
}

// A text with kept markup: kept tags (20/21, 22/23) and removed runs (2/3)
// are left out of every test and kept in what is written; a markup line (a
// picture) is never a heading and ends every look-ahead.
class MarkedTextStructure : public TextStructure {
  protected:
    void SetUp() override {
        TextStructure::SetUp();
        // Has to follow the SetUp of the base, whose ResetTxtImport would clear the flag again.
        TxtImport().MarkedText = true;
    }
};

// In hex these are the bytes 20 and 21, which enclose a kept tag.
const std::string ItalicOn = "\x14I\x15", ItalicOff = "\x14/I\x15";
// With its two markers the run is 35 bytes long and holds figures and a comma. A detector that
// fails to leave it out would see a longer line and signs that speak against a title.
const std::string Removed = "\x02[page 12, a note that is removed]\x03";

TEST_F(MarkedTextStructure, TitleLines) {
    struct Case {
        const char* name;
        // "Chapter 5" has 9 bytes by itself and 44 with the run, so it is a short key word line
        // just when the run is left out of the count. In "Contents:" the colon has to be found
        // although a closing tag stands behind it.
        std::string line;
        std::string written;  // "" when no heading
    } cases[] = {
        {"capitals in a kept tag", ItalicOn + "CHAPTER ONE" + ItalicOff,
         "title:" + ItalicOn + "CHAPTER ONE" + ItalicOff},
        {"keyword, short once the run is out", "Chapter 5" + Removed, "title:Chapter 5" + Removed},
        {"keyword in a long mixed-case line", "Chapter one of the " + ItalicOn + "book" + ItalicOff,
         ""},
        {"colon before a closing tag", ItalicOn + "Contents:" + ItalicOff, ""},
        {"a digit and a word", "1. " + ItalicOn + "Harbour" + ItalicOff,
         "title:1. " + ItalicOn + "Harbour" + ItalicOff},
        {"a decimal number", "12.5 metres of rope", ""},
        {"stars", "* * *" + Removed, "subtitle:* * *" + Removed},
        {"joined file", "FC JOINED FILE N=3", "subtitle:FC JOINED FILE N=3"},
        {"picture", "<IMG src=\"A.GIF\">", ""},
        {"only a removed run", Removed, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TxtInputFile in;
        RecordingWriter out;
        EXPECT_EQ(DetectTxtTitleLine(in, out, c.line, ""), !c.written.empty());
        // What is written keeps tags and runs byte for byte; they are ignored for the decision
        // alone.
        EXPECT_EQ(out.log, c.written.empty() ? Lines({}) : std::vector<std::string>{c.written});
    }
}

TEST_F(MarkedTextStructure, TitleBlocks) {
    // A text that starts with nine "\n" has nine blank lines before its title, the most that are
    // skipped; one more and the search fails.
    const std::string nine(9, '\n'), ten(10, '\n');
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> log;
    } cases[] = {
        {"two lines and a blank line",
         "\nPart " + ItalicOn + "One" + ItalicOff + "\nThe Harbour\n\nx\n",
         {"title:Part " + ItalicOn + "One" + ItalicOff, "title:The Harbour"}},
        {"no closing blank line, a picture", "\nPart One\nThe Harbour\n<IMG src=a.gif>\n", {}},
        {"no closing blank line, the end marker", "\nPart One\nThe Harbour\n\x01\x01\n", {}},
        {"a picture first", "\n<IMG src=a.gif>\nPart One\n\nx\n", {}},
        {"two full stops in a removed run",
         "\nPart One" + Removed + "\n\nx\n",
         {"title:Part One" + Removed}},
        {"nine blank lines", nine + "Part One\n\nx\n", {"title:Part One"}},
        {"ten blank lines", ten + "Part One\n\nx\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TxtInputFile in(c.text);
        RecordingWriter out;
        bool written = false;
        // False in all these cases, whether a block was written or not, so the log and the last
        // argument have to tell them apart.
        EXPECT_FALSE(DetectTxtTitleBlock(in, out, 2, 60, written));
        EXPECT_EQ(out.log, c.log);
        EXPECT_EQ(written, !c.log.empty());
        if (c.log.empty()) {
            // A picture or an end marker in place of the closing blank line refuses the block, and
            // the lines already looked at must be given back.
            EXPECT_EQ(in.Position(), 0u);
        }
    }
}

TEST_F(MarkedTextStructure, EpigraphsAndVerses) {
    // The line ends in a cut word. Joined with "phenated" it has to give "hyphenated", with
    // neither the hyphen nor a blank left between the halves.
    const std::string longLine = "the first line of an epigraph goes on, hy-";
    struct Case {
        const char* name;
        std::string text;
        // The same short lines are read in two ways. After a title a block may have up to six
        // lines, its author included, and seven are refused; otherwise four lines of equal
        // indentation make a verse, and two indented lines before two others do not.
        bool afterTitle;
        // An empty list means that nothing was written. The last case expects two entries from one
        // call: the search goes on behind the verse and finds the title block.
        std::vector<std::string> log;
    } cases[] = {
        {"epigraph with its author after a title",
         "\n" + ItalicOn + "To be or not to be," + ItalicOff +
             "\nThat is the question.\nW. Shakespeare\n\nx\n",
         true,
         {"epigraph/author:" + ItalicOn + "To be or not to be," + ItalicOff +
          "|That is the question.|W. Shakespeare"}},
        {"a quatrain",
         "\nThe wind is high,\nThe night is long,\nI walk the sky\nAnd sing my song.\n\nx\n",
         false,
         {"verse:The wind is high,|The night is long,|I walk the sky|And sing my song."}},
        {"2 + 2 indentation",
         "\n  The wind is high,\n  The night is long,\nI walk the sky\nAnd sing my song.\n\nx\n",
         false,
         {}},
        {"\"!\" at the end of a verse: no author",
         "\nThe wind is high,\nThe night is long,\nI walk the sky\nAnd Sing My Song!\n\nx\n",
         false,
         {"verse:The wind is high,|The night is long,|I walk the sky|And Sing My Song!"}},
        {"two capitals at the end of a verse: its author",
         "\nThe wind is high,\nThe night is long,\nI walk the sky\nAnd Sing My Song\n\nx\n",
         false,
         {"verse/author:The wind is high,|The night is long,|I walk the sky|And Sing My Song"}},
        {"prose epigraph joined without its hyphen",
         "\n" + longLine + "\nphenated word in the second line\nAnna Lind\n\nx\n",
         true,
         {"epigraph/author:the first line of an epigraph goes on, "
          "hyphenated word in the second line|Anna Lind"}},
        {"six lines",
         "\nOne,\nand two,\nand three,\nand four,\nand five,\nSeven\n\nx\n",
         true,
         {"epigraph/author:One,|and two,|and three,|and four,|and five,|Seven"}},
        {"seven lines",
         "\nOne,\nand two,\nand three,\nand four,\nand five,\nand six,\nSeven\n\nx\n",
         true,
         {}},
        {"a picture in the block",
         "\nTo be or not,\n<IMG src=a.gif>\nW. Shakespeare\n\nx\n",
         true,
         {}},
        {"a title block after a verse",
         "\nThe wind is high,\nThe night is long,\nI walk the sky\nAnd sing my song.\n\n"
         "Part Two\n\nIt was late, and the rest of the text goes on here.\n",
         false,
         {"verse:The wind is high,|The night is long,|I walk the sky|And sing my song.",
          "title:Part Two"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for each case, as the writer has left its own value from the case before.
        TxtImport().EpigraphAllowed = c.afterTitle;
        TxtInputFile in(c.text);
        RecordingWriter out;
        DetectTxtEpigraphOrVerse(in, out, 16, 0, false, false);
        EXPECT_EQ(out.log, c.log);
    }
}

TEST_F(MarkedTextStructure, VerseLines) {
    auto fromFirstLine = [](const std::string& text) {
        TxtInputFile in(text);
        RecordingWriter out;
        std::string first;
        in.ReadLine(first);
        // Lengths are taken without markup. With its removed run the last text's first line would
        // have 52 bytes, over the limit of 35; without it there are 17 and the block is a verse.
        const bool result = DetectTxtVerseLines(in, out, first);
        out.log.push_back(result ? "=true" : "=false");
        return out.log;
    };
    // The tags around the first line come back in the block, although the line was passed as an
    // argument and the others were read from the file.
    EXPECT_EQ(fromFirstLine(ItalicOn + "The wind is high," + ItalicOff +
                            "\nThe night is long,\nI walk the sky\nAnd sing my song.\n\nx\n"),
              std::vector<std::string>({"verse:" + ItalicOn + "The wind is high," + ItalicOff +
                                            "|The night is long,|I walk the sky|And sing my song.",
                                        "=true"}));
    // Too long: written as paragraphs, with the markup.
    EXPECT_EQ(
        fromFirstLine("The wind is high above the hills " + ItalicOn + "tonight" + ItalicOff +
                      ",\nThe night is long,\nI walk the sky\nAnd sing my song.\n\nx\n"),
        std::vector<std::string>(
            {"par:The wind is high above the hills " + ItalicOn + "tonight" + ItalicOff + ",",
             "par:The night is long,", "par:I walk the sky", "par:And sing my song.", "=true"}));
    // Short once the removed run is out.
    EXPECT_EQ(fromFirstLine("The wind is high," + Removed +
                            "\nThe night is long,\nI walk the sky\nAnd sing my song.\n\nx\n")
                  .front()
                  .substr(0, 6),
              "verse:");
}

TEST_F(TextStructure, LineEndHyphen) {
    // A hyphen goes when it touches the word before it. After a blank it is a dash and stays, and
    // so does a hyphen alone on its line. When one is removed, runs of blanks are squeezed and the
    // blanks at the end go as well.
    struct Case {
        const char* line;
        const char* result;
        bool removed;
    } cases[] = {
        {"a word-", "a word", true},       {"a word -", "a word -", false},
        {"a  word-  ", "a word", true},    {"-", "-", false},
        {"no hyphen", "no hyphen", false},
    };
    for (const auto& c : cases) {
        std::string line = c.line;
        // Starts as the opposite of the expected answer, so the check below fails if the routine
        // leaves it unset.
        bool removed = !c.removed;
        EXPECT_EQ(RemoveLineEndHyphen(line, removed), c.result) << c.line;
        EXPECT_EQ(removed, c.removed) << c.line;
    }
}

TEST_F(TextStructure, PicturesOfAnHtmlFileAreCopied) {
    core::TempProgramFolder folder;
    // The parent comes first, then the folder inside it.
    core::MakeDir(folder / "book");
    core::MakeDir(folder / "book\\pics");
    core::MakeDir(folder / "out");
    core::WriteWholeFile(folder / "book\\pics\\a.jpg", "jpeg");
    core::WriteWholeFile(folder / "book\\b.png", "png");
    // This file does exist, so its absence from the target can come from the unclosed tag alone
    // and not from a missing source.
    core::WriteWholeFile(folder / "book\\late.gif", "gif");
    const std::string html = folder / "book\\page.htm";
    core::WriteWholeFile(html,
                         "<p><img alt=x src=\"pics/a.jpg\"></p><IMG SRC=b.png><img src=missing.jpg>"
                         "<img src=http://host/c.jpg><img src=late.gif");
    // Sources are looked up from the page's own folder, with either kind of slash. The folder part
    // is then dropped: "pics/a.jpg" arrives as "a.jpg" directly in the target.
    CopyHtmlPicturesToFolder(core::Session(), html, folder / "out");
    EXPECT_EQ(core::ReadWholeFile(folder / "out\\a.jpg"), "jpeg");
    EXPECT_EQ(core::ReadWholeFile(folder / "out\\b.png"), "png");
    // The scan stops at a tag without its ">".
    EXPECT_FALSE(core::FileExists(folder / "out\\late.gif"));
    // A picture that is not on the disk leaves nothing behind, not even an empty file.
    EXPECT_FALSE(core::FileExists(folder / "out\\missing.jpg"));
}
