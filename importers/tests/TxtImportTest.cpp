#include <gtest/gtest.h>

#include <string>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"
#include "core/StatusLogWindow.h"
#include "core/TempProgramFolder.h"
#include "importers/TxtImport.h"
#include "textlib/HtmlTextState.h"
#include "textlib/TextStructure.h"

namespace importers {
namespace {

const std::string CrLf = "\r\n";
const std::string Tail = "\r\n\r\n\r\nAAA ERT TYU\r\n\x01\x01\r\n";

// `count` lines of exactly `length` characters, every `indentEvery`-th one
// (from the first) starting with `indent`.
std::string Lines(int count, size_t length, int indentEvery = 0, const std::string& indent = " ") {
    std::string text;
    for (int i = 0; i < count; ++i) {
        std::string line = indentEvery > 0 && i % indentEvery == 0 ? indent : "";
        while (line.size() < length) line += "word ";
        line.resize(length);
        if (line.back() == ' ') line.back() = 'x';
        text += line + CrLf;
    }
    return text;
}

struct Outcome {
    TxtPreparation prep;
    std::string work;    // the first work file
    std::string status;  // every status text, "|" after each
};

class TxtImportTest : public ::testing::Test {
  protected:
    core::TempProgramFolder dir;
    core::StatusLogWindow status;
    // The session of the book being converted.
    core::BookSession session;
    void SetUp() override {
        session.BookFolder = dir.Path();
        core::ResetSettings();
        core::SetRecordDefaults(core::Settings(), core::Globals());
        ResetPlainTextImport();
    }
    void TearDown() override { core::ResetSettings(); }

    Outcome Run(const std::string& text, const std::string& extension = "txt",
                const std::string& formatType = "auto", bool pdf = false) {
        core::Settings().LastFormatType = formatType;
        const std::string source = dir / ("book." + extension);
        core::WriteWholeFile(source, text);
        TxtImportRequest request;
        request.SourcePath = source;
        request.InputExtension = extension;
        request.Book = &session;
        request.PdfText = pdf;
        status.shown.clear();
        Outcome o;
        o.prep = PrepareTxtImport(request);
        o.work = core::ReadWholeFile(o.prep.FirstWorkFile);
        o.status = status.shown;
        return o;
    }
    static bool Analysed(const Outcome& o) {
        return o.status.find("...analyzing text structure...") != std::string::npos;
    }
};

struct ModeCase {
    const char* name;
    std::string text;
    const char* extension;
    const char* formatType;
    bool pdf;
    const char* mode;
    bool analysed;
};

// Short and long lines by turns, so that their lengths vary enough for the
// text not to be taken as hard-wrapped; every `indentEvery`-th line (from the
// first) starts with `indent`.
std::string VariedLines(int count, int indentEvery, const std::string& indent, size_t shortLen = 10,
                        size_t longLen = 250) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += Lines(1, i % 2 == 0 ? shortLen : longLen,
                      indentEvery > 0 && i % indentEvery == 0 ? 1 : 0, indent);
    return text;
}

TEST_F(TxtImportTest, ModeTable) {
    // 4995 bytes of text and the two line breaks appended make 4999.
    const std::string small = Lines(1, 4993);
    const std::string exact = Lines(1, 4994);
    const ModeCase cases[] = {
        {"4999 bytes auto", small, "txt", "auto", false, "advanced", false},
        {"5000 bytes auto", exact, "txt", "auto", false, "line ends", true},
        {"simple", Lines(5, 40), "txt", "simple", false, "spaces", false},
        {"tabulators setting", Lines(5, 40), "txt", "tabulators", false, "tabulators", false},
        {"line ends setting", Lines(5, 40), "txt", "line ends", false, "line ends", false},
        {"advanced setting", Lines(5, 40), "txt", "advanced", false, "advanced", false},
        {"kml", VariedLines(40, 1, " "), "kml", "auto", false, "tabulators", false},
        {"uniform, a fifth indented", Lines(200, 60, 5), "txt", "auto", false, "tabulators", true},
        // The lines read are the text's and the two empty ones appended, and n
        // is one more: 10 of 97 lines give I = 10 / 100, on the bound.
        {"uniform, I on the bound", Lines(97, 60, 10), "txt", "auto", false, "advanced", true},
        {"all indented", VariedLines(40, 1, " "), "txt", "auto", false, "line ends", true},
        {"long lines", VariedLines(40, 0, "", 60, 340), "txt", "auto", false, "line ends", true},
        // 32 lines of 5600 characters: A = 5600 / 35 is on the bound.
        {"mean line on the bound", Lines(31, 160) + Lines(1, 640), "txt", "auto", false, "advanced",
         true},
        {"mean line over the bound", Lines(31, 160) + Lines(1, 641), "txt", "auto", false,
         "line ends", true},
        // The text extraction squeezes blanks: a text file never shows the
        // two-blank indent; the PDF text, not extracted, does.
        {"a fifth at the indent", VariedLines(40, 5, "  "), "txt", "auto", false, "advanced", true},
        // The PDF text's indents are printed paragraph starts, which the
        // "spaces" rules would join: it is read in "advanced", which keeps them.
        {"pdf: a fifth at the indent", VariedLines(40, 5, "  "), "pdf", "auto", true, "advanced",
         false},
        // 21 of 39 lines: starts / n = 21 / 42 is on the bound.
        {"pdf: half at the indent", VariedLines(37, 2, "  ", 10, 300) + "  x\r\n  y\r\n", "pdf",
         "auto", true, "advanced", false},
        {"pdf: kml is analysed", VariedLines(40, 1, " "), "kml", "auto", true, "line ends", false},
        {"lit: no indented line", VariedLines(40, 0, ""), "lit", "auto", false, "advanced", true},
        {"lit: some indented", VariedLines(40, 2, " "), "lit", "auto", false, "spaces", true},
    };
    for (const ModeCase& c : cases) {
        const Outcome o = Run(c.text, c.extension, c.formatType, c.pdf);
        EXPECT_EQ(o.prep.Mode, c.mode) << c.name;
        if (!c.pdf) {
            EXPECT_EQ(Analysed(o), c.analysed) << c.name;
        }
        EXPECT_EQ(PlainTextImport().ParagraphMode,
                  std::string(c.mode) == "spaces" ? "simple" : c.mode)
            << c.name;
        EXPECT_EQ(core::Settings().LastFormatType, "auto") << c.name;
        EXPECT_TRUE(o.work.ends_with(Tail)) << c.name;
    }
}

TEST_F(TxtImportTest, LineCountAndProgressStep) {
    const Outcome set = Run(Lines(4, 30), "txt", "line ends");
    EXPECT_EQ(set.prep.LineCount, 4 + 2);  // the two line breaks appended count
    EXPECT_DOUBLE_EQ(set.prep.ProgressStep, 100.0 / 6);
    const Outcome analysed = Run(Lines(200, 60, 5));
    EXPECT_EQ(analysed.prep.LineCount, 200 + 2 + 1);  // lines read, plus one
    const Outcome empty = Run("");
    EXPECT_DOUBLE_EQ(empty.prep.ProgressStep, 100.0 / 2);
}

TEST_F(TxtImportTest, LeadingSpacesRemovedWhenNearlyEveryLineIsIndented) {
    // 38 of 40 lines indented: I = 38 / 43, between 0.85 and 0.9.
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += Lines(1, i % 2 == 0 ? 10 : 250, i != 5 && i != 15 ? 1 : 0, " ");
    const Outcome o = Run(text);
    EXPECT_EQ(o.prep.Mode, "advanced");
    EXPECT_NE(o.status.find("...removing leading spaces..."), std::string::npos);
    EXPECT_EQ(o.work.find("\r\n "), std::string::npos);
    EXPECT_NE(o.work.find(' '), 0u);

    const Outcome lit = Run(text, "lit");
    EXPECT_EQ(lit.status.find("...removing leading spaces..."), std::string::npos);
    EXPECT_EQ(lit.prep.Mode, "spaces");
}

TEST_F(TxtImportTest, HardWrappedTextJoinsHyphenatedWords) {
    std::string text = Lines(50, 60);
    const std::string split = std::string(57, 'a') + "wo-\r\nrd" + std::string(58, 'b') + CrLf;
    const std::string dash = std::string(58, 'c') + " -\r\n" + std::string(60, 'd') + CrLf;
    // A double dash, and a hyphen before an indented line (a new paragraph).
    const std::string doubled = std::string(57, 'e') + "--\r\n" + std::string(60, 'f') + CrLf;
    const std::string indented = std::string(58, 'g') + "-\r\n  " + std::string(58, 'h') + CrLf;
    const Outcome o = Run(text + split + dash + doubled + indented + text);
    EXPECT_NE(o.work.find("awordb"), std::string::npos);
    EXPECT_EQ(o.work.find("wo-"), std::string::npos);
    EXPECT_NE(o.work.find(" -\r\n"), std::string::npos);
    EXPECT_NE(o.work.find("e-\r\nf"), std::string::npos);
    EXPECT_NE(o.work.find("g-\r\n h"), std::string::npos);
}

TEST_F(TxtImportTest, BlankLineTable) {
    // 100 single blank lines among 300 lines: untouched.
    std::string few;
    for (int i = 0; i < 100; ++i) few += "line a\r\nline b\r\n\r\n";
    EXPECT_EQ(Run(few, "txt", "line ends").work.substr(0, few.size()), few);

    // 60 runs of three blank lines (120 pairs) among 700 line breaks, between
    // paragraphs of nine lines: each run shrinks to one blank line, and each
    // paragraph starts indented.
    std::string sparse;
    for (int i = 0; i < 60; ++i) sparse += Lines(8, 30) + "end\r\n\r\n\r\n\r\n";
    const Outcome halved = Run(sparse, "txt", "line ends");
    // (The punctuation correction squeezes the indent to one blank.)
    EXPECT_NE(halved.work.find("end\r\n\r\n word"), std::string::npos);
    EXPECT_EQ(halved.work.substr(0, halved.work.size() - Tail.size()).find("end\r\n\r\n\r\n"),
              std::string::npos);
    EXPECT_TRUE(halved.prep.ParagraphStartsIndented);

    // 101 single blank lines between paragraphs of two lines: more than a
    // fifth; they go, and each leaves its paragraph's first line indented,
    // which the paragraph mode follows.
    std::string parted;
    for (int i = 0; i < 101; ++i) parted += Lines(2, 30) + CrLf;
    const Outcome starts = Run(parted);
    EXPECT_EQ(starts.work.substr(0, starts.work.size() - Tail.size()).find("\r\n\r\n"),
              std::string::npos);
    EXPECT_EQ(starts.work.find(" word word"), 0u);
    EXPECT_EQ(starts.prep.Mode, "tabulators");

    // Chapters of one paragraph a line, each line ending its sentence (over
    // the 5000 bytes that are analysed), and a notes section of a number, a
    // blank line and its note: the blank lines part no paragraphs, each line
    // stays one.
    std::string notes;
    for (int chapter = 0; chapter < 3; ++chapter) {
        notes += "Chapter\r\n\r\n";
        for (int i = 0; i < 60; ++i) notes += "He said it was late. She went home.\r\n";
        notes += CrLf;
    }
    for (int note = 1; note <= 60; ++note)
        notes += std::to_string(note) + "\r\n\r\nA note.\r\n\r\n";
    const Outcome lines = Run(notes);
    EXPECT_FALSE(lines.prep.ParagraphStartsIndented);
    EXPECT_EQ(lines.prep.Mode, "line ends");
    // (Its chapters' blocks of short lines that open with capitals read as
    // verse: their lines carry the mark that keeps each a line.)
    std::string work = lines.work;
    std::erase(work, textlib::VerseLineMark);
    EXPECT_NE(work.find("home.\r\nHe said"), std::string::npos);

    // 101 blank lines, each between two lines: more than a fifth, none left.
    std::string dense;
    for (int i = 0; i < 101; ++i) dense += "line\r\n\r\n";
    const Outcome gone = Run(dense, "txt", "line ends");
    EXPECT_EQ(gone.work.substr(0, gone.work.size() - Tail.size()).find("\r\n\r\n"),
              std::string::npos);

    // The PDF text keeps 500 pairs and halves 501.
    std::string pdf500, pdf501;
    for (int i = 0; i < 500; ++i) pdf500 += "line\r\n\r\n";
    pdf501 = pdf500 + "line\r\n\r\n";
    EXPECT_EQ(Run(pdf500, "pdf", "line ends", true).work.substr(0, pdf500.size()), pdf500);
    EXPECT_EQ(Run(pdf501, "pdf", "line ends", true).work.find("\r\n\r\n"), 501 * 6 - 2);
}

struct CharCase {
    const char* name;
    std::string in;
    const char* extension;
    std::string firstLine;
};

TEST_F(TxtImportTest, CharacterTable) {
    std::string controls = "a";
    // (A zero byte would make the text pass for UTF-16.)
    for (int c = 1; c < 32; ++c)
        if (c != 9 && c != 10 && c != 13) controls += static_cast<char>(c);
    controls +=
        "b\xAD"
        "c, then a line of ordinary words";
    const CharCase cases[] = {
        {"tab", "a\tb", "txt", "a b"},
        {"control codes and soft hyphen", controls, "txt", "abc, then a line of ordinary words"},
        {"dashes", "a == b -- c \x96 d \x97 e", "txt", "a - b - c - d - e"},
        // A plain text's brackets are its own: they stay the book's literal
        // brackets (139 and 155), a quoted tag among them.
        {"brackets", "a<b and c>d <p>e", "txt",
         "a\x8B"
         "b and c\x9B"
         "d \x8Bp\x9B"
         "e"},
        // A page saved under a text name loses its tags, as a page does.
        {"a page as a text", "<html><body>a<b and c>d <p>e", "txt", " a d e"},
        {"tags on every other line", "<p>a\r\nb\r\n<p>c\r\nd\r\n<p>e\r\nf\r\n<p>g", "txt", " a"},
        // Guillemets written as brackets: a quotation that begins with a
        // tag's letter is no tag, and the pair becomes one guillemet.
        {"bracket quotes", "he said: <<Pardon, monsieur>> and <<Ah!>> and <<absolument>>.", "txt",
         "he said: \xABPardon, monsieur\xBB and \xAB"
         "Ah!\xBB and \xAB"
         "absolument\xBB."},
        // Spaced brackets keep their blanks; the text's own single
        // guillemets lose the blanks inside them.
        {"spaced brackets", "if a < b and c > d then e <= f", "txt",
         "if a \x8B b and c \x9B d then e \x8B= f"},
        {"spaced single guillemets", "Il dit \xE2\x80\xB9 oui \xE2\x80\xBA et part.", "txt",
         "Il dit \x8Boui\x9B et part."},
        {"a tag name that begins a word", "a <Paris> b <Hello there> c <Albert>", "txt",
         "a \x8BParis\x9B b \x8BHello there\x9B c \x8B"
         "Albert\x9B"},
        {"tcr marks", "PPLbook <* >text", "tcr", "book text"},
        {"tcr PPL only at the start", "xyPPL", "tcr", "xyPPL"},
        // The PPL form's span marks go.
        {"tcr span marks", "PPL* One two\r\n\tText\r\n<* >", "tcr", "One two"},
        {"tcr stars without the PPL form", "* One\r\nText", "tcr", "* One"},
    };
    for (const CharCase& c : cases) {
        const Outcome o = Run(c.in, c.extension, "line ends");
        EXPECT_EQ(o.work.substr(0, o.work.find(CrLf)), c.firstLine) << c.name;
        EXPECT_EQ(core::Settings().LastFormatType, "auto") << c.name;
    }
}

TEST_F(TxtImportTest, PdfStatusTexts) {
    const Outcome txt = Run(Lines(200, 60, 5));
    EXPECT_NE(txt.status.find("...converting txt to html0..."), std::string::npos);
    const Outcome pdf = Run(Lines(200, 60, 5), "pdf", "auto", true);
    EXPECT_EQ(pdf.status.find("html0"), std::string::npos);
    EXPECT_NE(pdf.status.find("...converting txt to html..."), std::string::npos);
    EXPECT_NE(pdf.status.find("...analysing text structure..."), std::string::npos);
}

struct VariantCase {
    const char* name;
    std::string in;
    std::string txtWork, pdfWork;  // how each work file begins
};

TEST_F(TxtImportTest, PdfPreparationDifferences) {
    core::InitGlobalDefinitions();
    const std::string rule = core::Globals().UnderscoreRule;
    ASSERT_FALSE(rule.empty());
    const VariantCase cases[] = {
        // The line holding one blank stays a line of its own in the PDF text.
        {"blank line", "a\r\n \r\nb", "a\r\n\r\nb\r\n", "a\r\n \r\nb\r\n"},
        // No tag handling: the PDF text keeps its brackets, where a page
        // saved as a text loses its tags.
        {"tags", "<body>a <b>c</b> <p>d", " a c d", "<body>a <b>c</b> <p>d"},
        // No line break after the separator rule.
        {"separator rule", "x" + rule + "y", "x" + rule + "\r\ny", "x" + rule + "y"},
        // Lone line feeds become CR LF in both.
        {"line feeds", "a\nb", "a\r\nb", "a\r\nb"},
    };
    for (const VariantCase& c : cases) {
        const Outcome txt = Run(c.in, "txt", "line ends");
        EXPECT_TRUE(txt.work.starts_with(c.txtWork)) << c.name << ": " << txt.work;
        const Outcome pdf = Run(c.in, "pdf", "line ends", true);
        EXPECT_TRUE(pdf.work.starts_with(c.pdfWork)) << c.name << ": " << pdf.work;
    }
    // The PDF text never keeps an author or title from before.
    textlib::HtmlText().CurrentAuthor = "Someone";
    Run("text", "pdf", "line ends", true);
    EXPECT_EQ(textlib::HtmlText().CurrentAuthor, "");
}

TEST_F(TxtImportTest, ExplicitOutputSwitchesBookmarksAndContentsOffUntilTheEnd) {
    core::Settings().Bookmarks = core::Settings().Contents = true;
    const std::string source = dir / "book.txt";
    core::WriteWholeFile(source, "text");
    TxtImportRequest request;
    request.SourcePath = source;
    request.InputExtension = "txt";
    request.ExplicitOutput = true;
    request.OutputPath = dir / "out.html0";
    const TxtPreparation prep = PrepareTxtImport(request);
    EXPECT_EQ(prep.OutputPath, request.OutputPath);
    EXPECT_FALSE(core::Settings().Bookmarks);
    EXPECT_FALSE(core::Settings().Contents);
    EndTxtConversion(request, prep);
    EXPECT_TRUE(core::Settings().Bookmarks);
    EXPECT_TRUE(core::Settings().Contents);
}

}  // namespace
}  // namespace importers
