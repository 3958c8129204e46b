#include "importers/TxtConversion.h"

#include <algorithm>

#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/MainWindowHost.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "importers/ImportersHelpers.h"
#include "importers/ImportersMessages.h"
#include "importers/LineEnds.h"
#include "importers/TxtBookParts.h"
#include "importers/TxtFinishing.h"
#include "importers/TxtParagraphs.h"
#include "importers/TxtWriters.h"
#include "textlib/TextPrimitives.h"
#include "textlib/TextStructure.h"

namespace importers {
namespace {

struct Search {
    textlib::TxtInputFile& in;
    Html0LineWriter& out;
    const TxtImportRequest& request;
    const TxtPreparation& prep;
    int32_t lineCount = 0;
    // The head took its last line out below a line of the text: the next
    // line with text starts a paragraph.
    bool breakAfterHead = false;
    LineProgress progress{prep.ProgressStep};
};

bool IsLowerStart(const std::string& line) {
    const size_t at = line.find_first_not_of(' ');
    return at != std::string::npos &&
           textlib::IsLowerCaseLetter(static_cast<unsigned char>(line[at]));
}

// An indented line that does not go on in lower case starts a paragraph of
// a text whose paragraphs are indented.
bool StartsParagraphByIndent(const Search& s, const std::string& line) {
    return s.prep.Mode == ModeTabulators && !line.empty() && line[0] == ' ' && !IsLowerStart(line);
}

// True (once) when the head left its break to the next line with text.
bool TakeHeadBreak(Search& s) {
    const bool pending = s.breakAfterHead;
    s.breakAfterHead = false;
    return pending;
}

// False once the runaway guard fired.
bool Progress(Search& s) {
    return s.progress.Show(s.lineCount);
}

// False at the end of the text.
bool ReadLine(Search& s, std::string& line) {
    if (!s.in.ReadLine(line) || line.find('\x01') != std::string::npos ||
        textlib::IsTxtEndLine(s.in, line))
        return false;
    ++s.lineCount;
    return true;
}

// Title block then epigraphs and verses; true when a title block was found.
bool DetectBlocks(Search& s, int16_t titleLines, bool afterTitle, bool& epigraphWritten) {
    bool block = false;
    const bool found = textlib::DetectTxtTitleBlock(s.in, s.out, titleLines, 60, block);
    epigraphWritten =
        textlib::DetectTxtEpigraphOrVerse(s.in, s.out, 16, 0, false, afterTitle || found);
    return found;
}

bool HasText(const std::string& line) {
    return !textlib::IsEmptyText(line, false, true);
}

// Room for the html0 written from the input: its text and the markup of a
// paragraph for every few lines.
size_t BookRoom(const textlib::TxtInputFile& in) {
    return in.Size() + in.Size() / 2 + 4096;
}

enum class Step { Next, Title, End };

// A kept picture of a marked text, written centred; true when the line was
// one.
bool TakePicture(Search& s, const std::string& line) {
    return s.prep.MarkedText && WriteKeptPicture(*s.request.Book, s.out, line);
}

bool IsMarkupLine(const Search& s, const std::string& line) {
    return s.prep.MarkedText && line.find('<') != std::string::npos;
}

void CopyTextLine(Search& s, const std::string& line) {
    s.out.WriteLine(line);
    textlib::TxtImport().EpigraphAllowed = false;
}

// The line with text after blank lines: a line that goes on in lower case
// continues the sentence before the blank lines and is copied (true);
// otherwise a break marks the new paragraph and the line is still to be
// taken.
bool ContinuesAfterBlankLines(Search& s, const std::string& line) {
    if (!TakeHeadBreak(s) && s.prep.Mode != ModeLineEnds && IsLowerStart(line)) {
        CopyTextLine(s, line);
        return true;
    }
    s.out.WriteLine("<BR>");
    return false;
}

// Step 4.5: blank lines; the line with text after them stays in `line`.
Step AfterBlankLine(Search& s, std::string& line) {
    bool written = false;
    DetectBlocks(s, 2, true, written);
    if (written) return Step::Next;
    do {
        if (!ReadLine(s, line)) return Step::End;
        if (TakePicture(s, line)) return Step::Next;
    } while (!HasText(line));
    return ContinuesAfterBlankLines(s, line) ? Step::Next : Step::Title;
}

// The title test of a line with text; true when it was written as a title.
bool TakeTitleLine(Search& s, const std::string& line) {
    if (!textlib::DetectTxtTitleLine(s.in, s.out, line, "JustCheck")) return false;
    bool separator = textlib::TxtImport().SubtitleCandidate;
    s.out.WriteTxtTitle(s.in, line, false, false, separator, false);
    return true;
}

// A line of the book's head that is neither its author nor its title is a
// line of the text and meets the title test as in the loop; after blank
// lines, or after a line that the head took out, it starts a paragraph (the
// head's lines stand apart, and none goes on from the licence above it).
void PassHeadLine(Search& s, const std::string& line, bool apart) {
    if (apart) s.out.WriteLine("<BR>");
    if (!TakeTitleLine(s, line)) CopyTextLine(s, line);
}

// Steps 4.3 and 4.4 on a line with text.
void TakeLine(Search& s, const std::string& line) {
    if (TakeTitleLine(s, line)) {
        bool written = false;
        DetectBlocks(s, 1, false, written);
        return;
    }
    // The first line fits the verse length the person set, as every other
    // line of the stanza must.
    const core::SettingsState& settings = core::Settings();
    if (settings.FindVerses == 1 && !IsMarkupLine(s, line) &&
        core::TrimBlanks(line).size() <=
            static_cast<size_t>(std::max<int16_t>(settings.MaxVerseLen, 0)) &&
        textlib::DetectTxtVerseLines(s.in, s.out, line))
        return;
    CopyTextLine(s, line);
}

// Step 4: false when abandoned.
bool SearchLoop(Search& s) {
    std::string& line = TxtLines().CurrentLine;
    for (;;) {
        if (!Progress(s)) return false;
        if (!ReadLine(s, line)) return true;
        if (TakePicture(s, line)) {
            s.breakAfterHead = false;
            continue;
        }
        if (HasText(line) && TakeHeadBreak(s) && !StartsParagraphByIndent(s, line))
            s.out.WriteLine("<BR>");
        if (!HasText(line)) {
            const Step step = AfterBlankLine(s, line);
            if (step == Step::End) return true;
            if (step == Step::Next) continue;
        }
        TakeLine(s, line);
    }
}

}  // namespace

bool SearchTxtTitles(const TxtImportRequest& request, const TxtPreparation& prep,
                     int32_t& linesRead) {
    core::ShowStatusBusy(request.PdfText ? StatusText(ImportStatus::PdfTextTitles)
                                         : StatusText(ImportStatus::TxtTitles));
    textlib::TxtInputFile in;
    in.Open(prep.FirstWorkFile);
    FindBookParts(in.Content());
    textlib::TxtImport().LineParagraphs =
        prep.Mode == ModeLineEnds     ? textlib::TxtLineParagraphs::EachLine
        : prep.Mode == ModeTabulators ? textlib::TxtLineParagraphs::IndentedStarts
                                      : textlib::TxtLineParagraphs::Joined;
    Html0LineWriter out;
    out.Reserve(BookRoom(in));
    Search s{in, out, request, prep};
    int16_t blanks = 0;
    const HeadLinePass passOver = [&s](const std::string& line, bool afterBlank) {
        PassHeadLine(s, line, afterBlank);
    };
    if (request.PdfText) {
        WritePdfTextAuthorTitle(in, out, s.lineCount, blanks, passOver);
    } else {
        s.breakAfterHead =
            DetectTxtAuthorTitle(*request.Book, in, out, s.lineCount, blanks, passOver);
        textlib::TxtImport().AtTextStart = true;
    }
    bool written = false;
    DetectBlocks(s, 1, false, written);
    const bool finished = SearchLoop(s);
    std::string book = out.TakeOutput();
    // The detection routines read on without counting, and the formatting
    // reads every line written here: the guard measures against those.
    linesRead = std::max(s.lineCount, core::CountSubstring(book, CrLf, true));
    core::WriteWholeFile(prep.SecondWorkFile, book);
    if (finished) {
        book += CrLf + "\x01\x01";
        core::WriteWholeFile(prep.FirstWorkFile, book);
    }
    return finished;
}

std::string RunTxtLinePhases(const TxtImportRequest& request, const TxtPreparation& prep) {
    int32_t linesRead = 0;
    if (!SearchTxtTitles(request, prep, linesRead)) return "";
    textlib::TxtInputFile in;
    in.Open(prep.FirstWorkFile);
    Html0LineWriter out;
    out.Reserve(BookRoom(in));
    TxtParagraphRequest p;
    p.Mode = prep.Mode;
    p.ExplicitOutput = request.ExplicitOutput && !request.PdfText;
    p.LitSource = request.LitSource;
    p.RawText = request.RawText;
    p.PdfText = request.PdfText;
    p.TitleSearchLines = linesRead;
    if (!FormatTxtParagraphs(in, out, p)) return "";
    std::string html = out.TakeOutput();
    FinishTxtBook(html, {p.ExplicitOutput, request.PdfText, prep.MarkedText});
    if (!core::WriteWholeFile(prep.OutputPath, html)) return "";
    core::DeleteFiles(prep.FirstWorkFile);
    core::DeleteFiles(prep.SecondWorkFile);
    return prep.OutputPath;
}

std::string ConvertTxtToHtml0(const TxtImportRequest& request) {
    if (!request.Book) {
        core::WriteErrorLog("text conversion without the book's session: " + request.SourcePath);
        return "";
    }
    const TxtPreparation prep = PrepareTxtImport(request);
    if (prep.TookMarkupRoute) return prep.MarkupResult;
    std::string result = RunTxtLinePhases(request, prep);
    EndTxtConversion(request, prep);
    PlainTextImport().KeywordTitleSeen = false;
    return result;
}

std::string ConvertPdfTextToHtml0(core::BookSession& book, const std::string& sourcePath) {
    TxtImportRequest request;
    request.SourcePath = sourcePath;
    request.Book = &book;
    request.InputExtension = "pdf";
    request.PdfText = true;
    return ConvertTxtToHtml0(request);
}

}  // namespace importers
