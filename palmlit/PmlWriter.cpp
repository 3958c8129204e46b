/*
 * Turns the current book's HTML into PML and hands it to an outside compiler. MakePalmReaderFile
 * holds the export run and the work folder around the whole job. MakePmlText sends one string
 * through a fixed chain of passes: cleaning, one line per paragraph, links, styles and pictures,
 * then the removal of leftover tags, and last the metadata and credit. Passes leave control bytes
 * in the text for later ones, and PmlWFinalCleaning turns them into PML, blanks or line ends, or
 * drops them. The order therefore matters: a pass that looks for tags has to run before
 * StripMarkup.
 */
#include "palmlit/PmlWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "bookdoc/BookPages.h"
#include "bookdoc/ExportArrangement.h"
#include "core/BookSession.h"
#include "core/Clock.h"
#include "core/ExportRun.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MainWindowHost.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/RegExpHelpers.h"
#include "core/SettingsStore.h"
#include "core/ShellWait.h"
#include "core/StringHelpers.h"
#include "hyphen/SoftHyphenPass.h"
#include "importers/Fb2Kept.h"
#include "palmlit/PalmFitting.h"
#include "palmlit/PalmMessages.h"
#include "palmlit/PalmText.h"
#include "palmlit/PmlLinks.h"
#include "palmlit/PmlPictures.h"
#include "pictures/PalmPictures.h"
#include "platform/winapi/CodePages.h"
#include "textlib/HtmlTags.h"
#include "textlib/Language.h"
#include "textlib/MarkupTokens.h"
#include "textlib/NumericEntities.h"
#include "textlib/TextPrimitives.h"

namespace palmlit {
namespace {

const std::string PmlWCrlf = "\r\n";
// These bytes stand in the text for things that the passes in between would fold or strip, such as
// empty lines and indents. Book text must not hold them itself, since a stray one would be treated
// as a mark.
constexpr char PmlWEndLinkMark = '\x03';
constexpr char PmlWEmptyLineMark = '\x04';
constexpr char PmlWIndentMark = '\x05';
constexpr char PmlWPageBreakMark = '\x07';
constexpr char PmlWTitleMark = '\x1C';
constexpr char PmlWSubtitleMark = '\x1D';

// Each run of CR and LF, however mixed, becomes one CRLF. Empty lines do not survive this, which
// is why wanted ones travel as PmlWEmptyLineMark.
void PmlWCollapseLineEnds(std::string& t) {
    PalmRegReplace(t, "[\r\n]+", PmlWCrlf, true);
}

// The run's indent: n marks of the first line and n blanks.
struct PmlIndent {
    int Count = 0;
    std::string Marks, Blanks;
};

// With Hyphenate on, exactly one of this and PmlWLineFittingWanted is true, so a book gets either
// soft hyphens or fitted lines. With it off, both are false.
bool PmlWSoftHyphensWanted(const PalmMakeOptions& o) {
    return o.Hyphenate && (o.DeviceType == DevicePocketPc || o.FileType == FileTypePalmReaderPro);
}
bool PmlWLineFittingWanted(const PalmMakeOptions& o) {
    return o.Hyphenate && o.DeviceType != DevicePocketPc && o.FileType != FileTypePalmReaderPro;
}

// FindText counts from 1 and gives 0 for no match. The 7 is the length of the closing tag: found
// at 10, it makes the cut 16 characters long, up to and including the tag.
void PmlWCutHead(std::string& text) {
    const size_t head = core::FindText(text, "</HEAD>", 1, 1);
    if (head != 0) text.erase(0, head - 1 + 7);
}

void PmlWPlainCharacters(std::string& text) {
    PalmReplaceAnyCase(text, "&nbsp;", " ");
    // Works byte by byte on single-byte text: 160 is the no-break space, the others are curly and
    // low quotes. The cast is needed because a signed char would hold these values as negative
    // numbers and match no case.
    for (char& c : text) {
        switch (static_cast<unsigned char>(c)) {
            case 160:
                c = ' ';
                break;
            case 132:
            case 147:
            case 148:
                c = '"';
                break;
            case 145:
            case 146:
                c = '\'';
                break;
            default:
                break;
        }
    }
}

void PmlWGeneralCleaning(std::string& text, const PalmMakeOptions& o) {
    bookdoc::RemoveSignatureBlock(text);
    core::RemoveTableTags(text, false);
    PmlWCutHead(text);
    bookdoc::ArrangeHtmlForExport(text, bookdoc::ExportRows::EReaderPml);
    importers::InsertFb2Description(core::Session(), text, true);
    // The link to the kept description is the editor's: the book has no use for it.
    bookdoc::ExtractFb2DescriptionLink(text, true);
    WithPalmLongDashes(o.UseLongDashes, core::PalmReplaceDashes, text);
    PmlWPlainCharacters(text);
}

void PmlWTitleSpansAndTags(std::string& text) {
    core::ShowStatusBusy(StatusText(PalmStatus::CleaningUnusedTags));
    // The span may stand on the line of its paragraph.
    for (const char* between : {"\r\n", ""}) {
        // The mark goes inside the DIV, as the span around it is about to be lost. This has to
        // come before the SPAN tags are removed below, or titles could no longer be told from
        // other centred paragraphs.
        PalmReplaceAnyCase(text, std::string("<SPAN id=title>") + between + "<DIV align=center>",
                           std::string("<DIV align=center>") + PmlWTitleMark);
        PalmReplaceAnyCase(text, std::string("<SPAN id=subtitle>") + between + "<DIV align=center>",
                           std::string("<DIV align=center>") + PmlWSubtitleMark);
    }
    PalmRegReplace(text, "<SPAN[^>]*>", "");
    PalmReplaceAnyCase(text, "</SPAN>", "");
    // These three replace a tag by itself to give it one spelling: "<a " and "<A " both end as "<A
    // ". Later exact searches, such as the one for "</A>" with a line end, rely on it.
    PalmReplaceAnyCase(text, "<IMG", "<IMG");
    PalmReplaceAnyCase(text, "<A ", "<A ");
    PalmReplaceAnyCase(text, "</A>", "</A>");
}

void PmlWChapterTitles(std::string& text) {
    core::ShowStatusBusy(StatusText(PalmStatus::CleaningChapterTitles));
    // Centred paragraphs are converted first, because the pattern for P two lines down takes a P
    // with any attributes and would make them justified.
    PalmReplaceAnyCase(text, "<P align=center>", "<DIV align=center>");
    PalmReplaceAnyCase(text, "</P>", "</DIV>");
    PalmRegReplace(text, "<P[^>]*>", "<DIV align=justify>");
    // Has to precede the heading pattern, which matches any tag beginning with H and would turn a
    // rule into a heading.
    PalmRegReplace(text, "<HR>", std::string(1, PmlWPageBreakMark), true);
    PalmRegReplace(text, "<H[^>]*>", "<H2 align=center>");
    PalmRegReplace(text, "</H[^>]*>", "</H2>");
    for (const char* form : {"<DIV>", "<DIV align=center>", "<DIV align=right>"})
        PalmReplaceAnyCase(text, form, form);
    // Left and justified paragraphs both end as the bare DIV, the form that later passes search
    // for when they drop empty paragraphs and add the indent.
    PalmReplaceAnyCase(text, "<DIV align=left>", "<DIV>");
    PalmReplaceAnyCase(text, "<DIV align=justify>", "<DIV>");
}

void PmlWSoftHyphens(std::string& text, const PalmMakeOptions& o) {
    if (!PmlWSoftHyphensWanted(o)) return;
    hyphen::InsertSoftHyphens(text, true, true, false);
    // Byte AD is the soft hyphen of the single-byte page; PML writes it as a backslash and a
    // hyphen.
    PalmReplace(text, "\xAD", "\\-");
}

// Keeps the stretch from the first "<" to the last ">": "x<DIV>a</DIV>y" becomes "<DIV>a</DIV>".
// Text without one of the two brackets is emptied, and the book then has little but its metadata
// and credit.
void PmlWCutOutsideTags(std::string& text) {
    const size_t first = text.find('<');
    const size_t last = text.rfind('>');
    if (first == std::string::npos || last == std::string::npos) {
        text.clear();
        return;
    }
    text = text.substr(first, last + 1 - first);
}

void PmlWOneLinePerParagraph(std::string& text, const PalmMakeOptions& o, const PmlIndent& indent) {
    PalmCollapseBlanks(text);
    PmlWCutOutsideTags(text);
    core::ShowStatusBusy(StatusText(PalmStatus::CleaningParagraphs));
    const std::string empty(1, PmlWEmptyLineMark);
    PalmReplaceAnyCase(text, "<BR>", empty);
    PalmReplace(text, "<DIV></DIV>", empty);
    PalmReplace(text, "<DIV> </DIV>", empty);
    PalmReplace(text, "<DIV> ", "<DIV>");
    PmlWCollapseLineEnds(text);
    // A line end right after a link is saved as a mark, since the next step deletes every CR and
    // LF. New line ends are then put after each DIV, and the saved ones come back with their
    // closing tag.
    PalmReplace(text, "</A>\r\n", std::string(1, PmlWEndLinkMark));
    text.erase(
        std::remove_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }),
        text.end());
    PalmReplace(text, "</DIV>", "</DIV>\r\n");
    PalmReplace(text, std::string(1, PmlWEndLinkMark), "</A>\r\n");
    PalmCollapseBlanks(text);
    textlib::RemoveBlanksBetweenTags(text, true, true);
    // Without hyphenation one mark stands for the whole indent. Line fitting is given as many
    // marks as the indent has blanks, so that each counts as one character. PmlWFinalCleaning
    // depends on this difference. Marks also keep the indent out of reach of PalmCollapseBlanks,
    // which still runs in MakePmlText.
    if (!o.Hyphenate) PalmReplace(text, "<DIV>", std::string("<DIV>") + PmlWIndentMark);
    if (PmlWLineFittingWanted(o)) {
        hyphen::DeviceFitOptions fit = PalmFitOptions(o);
        fit.IndentText = indent.Marks;
        hyphen::HyphenateForPalmReader(text, fit);
    }
}

// PML styles are toggles, so the opening and closing tags become the same code. Only bare tags
// match; one with attributes stays until StripMarkup removes it.
void PmlWStylesToPml(std::string& text) {
    core::ShowStatusBusy(StatusText(PalmStatus::PmlBold));
    for (const char* tag : {"<B>", "</B>", "<STRONG>", "</STRONG>"})
        PalmReplaceAnyCase(text, tag, "\\b");
    core::ShowStatusBusy(StatusText(PalmStatus::PmlItalic));
    for (const char* tag : {"<I>", "</I>", "<EM>", "</EM>"}) PalmReplaceAnyCase(text, tag, "\\i");
    for (const char* tag : {"<U>", "</U>"}) PalmReplaceAnyCase(text, tag, "\\u");
    for (const char* tag : {"<SUP>", "</SUP>"}) PalmReplaceAnyCase(text, tag, "\\Sp");
    for (const char* tag : {"<SUB>", "</SUB>"}) PalmReplaceAnyCase(text, tag, "\\Sb");
}

// Without a cover file, or when its picture cannot be made, the text is left as it was. Otherwise
// the cover is put in front as a centred picture with its own contents entry, and the last \c
// closes the centring before the book's text begins.
void PmlWInsertCover(std::string& text, const PalmMakeOptions& o, const PmlBookFacts& facts) {
    if (o.CoverFile.empty() || !core::FileExists(o.CoverFile)) return;
    core::ShowStatusBusy(StatusText(PalmStatus::PmlCover));
    core::MakeDirWithParents(facts.PictureFolder);
    std::string cover = core::JoinPath(facts.PictureFolder, "cover.png");
    if (!pictures::MakePalmReaderCoverImage(o.CoverFile, cover, o.DeviceType, PalmBlackWhite(o)))
        return;
    text = "\\c\\C2=\"BookCover\"\\m=\"cover.png\"" + PmlWCrlf + "\\c" + text;
}

void PmlWEmptyLinesAroundCentred(std::string& text, bool removeEmptyLines,
                                 const PmlIndent& indent) {
    const std::string& b = indent.Blanks;
    if (removeEmptyLines) {
        // Moves the next paragraph up to the line of the closing \c, so that no empty line shows.
        // With an indent of three, "\c", CRLF and "   Text" become "\c   Text". The next
        // replacement does the same when an italic toggle stands before the indent, and puts that
        // toggle ahead of the \c.
        PalmReplace(text, PmlWCrlf + "\\c" + PmlWCrlf + b, PmlWCrlf + "\\c" + b);
        PalmReplace(text, PmlWCrlf + "\\c" + PmlWCrlf + "\\i" + b, "\\i" + PmlWCrlf + "\\c" + b);
        for (const char* x : {"\\X0", "\\X1", "\\X2"})
            PalmReplace(text, x + PmlWCrlf + "\\c\\n" + PmlWCrlf + "\\c",
                        x + PmlWCrlf + "\\c\\n\\c");
        PalmReplace(text, "\\c\\n" + PmlWCrlf + "\\i", "\\c\\n\\i");
        PalmReplace(text, "\\c\\n" + PmlWCrlf, "\\c\\n");
    } else {
        // The empty line after a centred block becomes a line holding a
        // blank (a reader shows it even at the top of a page); the closing
        // tag stays at the start of its line, where a reader looks for it.
        PalmReplace(text, "\\c\\n" + PmlWCrlf + PmlWCrlf, "\\c \\n" + PmlWCrlf);
        PalmReplace(text, "\\c" + PmlWCrlf + PmlWCrlf, "\\c " + PmlWCrlf);
    }
}

void PmlWFinalCleaning(std::string& text, const PalmMakeOptions& o, const PmlIndent& indent) {
    core::ShowStatusBusy(StatusText(PalmStatus::CleaningPml));
    // Line ends are folded before the marks are expanded; the other way round, the empty lines
    // made from the marks would be folded away. A "\c", CRLF and mark thus become "\c" with two
    // CRLFs, which PmlWEmptyLinesAroundCentred turns into "\c " and one CRLF.
    PmlWCollapseLineEnds(text);
    PalmReplace(text, std::string(1, PmlWEmptyLineMark), o.RemoveEmptyLines ? "" : PmlWCrlf);
    // For an indent of 3, fitted lines carry three marks that become one blank each, while
    // unhyphenated paragraphs carry one mark that becomes three blanks.
    PalmReplace(text, std::string(1, PmlWIndentMark), o.Hyphenate ? " " : indent.Blanks);
    PalmReplace(text, std::string(1, PmlWPageBreakMark), "\\p");
    // Brings the paragraph after a picture up to the tag that closes the picture's alignment. It
    // searches for the indent as blanks, so it has to follow the expansion of the indent marks.
    for (const char* a : {"\\c", "\\r"})
        PalmReplace(text, ".png\"" + PmlWCrlf + a + PmlWCrlf + indent.Blanks,
                    ".png\"" + PmlWCrlf + a + indent.Blanks);
    PmlWEmptyLinesAroundCentred(text, o.RemoveEmptyLines, indent);
    text.erase(std::remove_if(text.begin(), text.end(),
                              [](char c) { return c == PmlWTitleMark || c == PmlWSubtitleMark; }),
               text.end());
    // Drops blanks and line ends at the very start, including the first paragraph's indent. Text
    // made of nothing else becomes empty.
    const size_t start = text.find_first_not_of(" \r\n");
    text.erase(0, start == std::string::npos ? text.size() : start);
}

std::string PmlWCreditBlock() {
    // Every line is centred by its own pair of tags. The first \c of a "\c\c" closes the line
    // above and the second opens the next, which keeps closing tags at the start of a line.
    return "\\cThis file was created with" + PmlWCrlf + "\\c\\cFoliocrafter program" + PmlWCrlf +
           "\\c\\c" + core::ContactAddress + PmlWCrlf + "\\c\\c" + core::ShortDateText() +
           PmlWCrlf + "\\c";
}

// A metadata value as the compiler reads it back: a quote would end it and a
// backslash start a tag, so both go as escapes.
std::string PmlWMetadataValue(const std::string& value) {
    // Line ends are dropped so that the value stays on the one metadata line. A value of A"B\C
    // comes out as A\a034B\\C.
    std::string out;
    for (char c : value) {
        if (c == '"')
            out += "\\a034";
        else if (c == '\\')
            out += "\\\\";
        else if (c != '\r' && c != '\n')
            out += c;
    }
    return out;
}

// The book's own title and author, which a reader shows; the window's book
// name goes into the database's name field afterwards.
std::string PmlWMetadataLine(const PalmMakeOptions& o) {
    // A book without a title takes the database name, so TITLE always has a source; an empty
    // author leaves AUTHOR out altogether.
    const std::string title = o.BookTitle.empty() ? o.DbName : o.BookTitle;
    std::string line = "\\vTITLE=\"" + PmlWMetadataValue(title) + "\"";
    if (!o.BookAuthor.empty()) line += " AUTHOR=\"" + PmlWMetadataValue(o.BookAuthor) + "\"";
    return line + "\\v";
}

void PmlWTitleAndCredit(std::string& text, const PalmMakeOptions& o, const PmlBookFacts& facts) {
    // Added after the final cleaning, so the replacements made there do not touch the metadata
    // line or the credit.
    text = PmlWMetadataLine(o) + PmlWCrlf + core::TrimBlanks(text) + PmlWCrlf + PmlWCreditBlock();
    if (facts.InputExtension == "fb2") {
        const std::string link = "\\q=\"#l1\"Vuvider Book Description\\q";
        // Centres the description link only where the text holds exactly this PML. If the link is
        // written differently elsewhere, this quietly does nothing.
        PalmReplace(text, link, "\\c" + link + PmlWCrlf + "\\c\\n");
    }
}

// Marks and Blanks have the same length, so either form gives the same indent width.
PmlIndent PmlWMakeIndent(const std::string& indentText) {
    PmlIndent indent;
    indent.Count = PmlParagraphIndent(indentText);
    core::Settings().ParIndent = indent.Count;
    indent.Marks.assign(static_cast<size_t>(indent.Count), PmlWIndentMark);
    indent.Blanks.assign(static_cast<size_t>(indent.Count), ' ');
    return indent;
}

}  // namespace

bool PalmBlackWhite(const PalmMakeOptions& options) {
    // A substring test: any device text that contains the black-and-white name counts, whereas the
    // Pocket PC tests above need the whole text to match.
    return options.DeviceType.find(DevicePalmBlackWhite) != std::string::npos;
}

int PmlParagraphIndent(const std::string& indentText) {
    const double n = core::LeadingNumber(core::TrimBlanks(indentText));
    // In the default rounding mode a half goes to the even neighbour: "2.5" gives 2 and "3.5"
    // gives 4. The clamp then turns "9" into 6 and "-1" into 0.
    const double rounded = std::nearbyint(n);
    return static_cast<int>(std::clamp(rounded, 0.0, 6.0));
}

namespace {

// The eReader text's one code page, by its format.
constexpr int32_t EReaderTextCodePage = 1252;

// A character Windows-1252 lacks, as the eReader text writes it.
std::string PmlUnicodeEscape(char32_t codePoint) {
    // The ranges a reader shows: Latin extensions, IPA, Greek, Hebrew,
    // punctuation, letter-like signs, arrows and mathematical signs.
    static constexpr std::pair<char32_t, char32_t> Shown[] = {
        {0x0100, 0x02FF}, {0x0370, 0x03FF}, {0x0590, 0x05FF}, {0x2000, 0x22FF}};
    for (const auto& [from, to] : Shown) {
        if (codePoint < from || codePoint > to) continue;
        // Holds a backslash, U, four hex digits and the closing zero, 7 bytes in all. The ranges
        // end at 22FF, so four digits are enough: U+03B1 becomes \U03B1. A wider range above FFFF
        // would need a larger buffer.
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\U%04X", static_cast<unsigned>(codePoint));
        return escape;
    }
    return textlib::NearestLettersOrMark(codePoint);
}

std::string PmlTextInItsPage(const std::string& text) {
    const int32_t bookPage = textlib::GetLanguageCodePage();
    // One code page, the one a Cyrillic book's letters need: an escape of the
    // readers' Western page beside the bytes of a Cyrillic one would mix two.
    if (textlib::LettersCodePage(text, bookPage) == winapi::AnsiCodePage)
        return textlib::BookTextInLettersPage(text);
    return textlib::TextInCodePage(text, bookPage, EReaderTextCodePage, PmlUnicodeEscape);
}

}  // namespace

std::string MakePmlText(std::string html, const PalmMakeOptions& options,
                        const PmlBookFacts& facts) {
    const PmlIndent indent = PmlWMakeIndent(options.ParIndentText);
    PmlWGeneralCleaning(html, options);
    PmlWTitleSpansAndTags(html);
    PmlWChapterTitles(html);
    PmlWSoftHyphens(html, options);
    PmlWOneLinePerParagraph(html, options, indent);
    core::ShowStatusBusy(StatusText(PalmStatus::PmlBookmarks));
    PalmReaderMakeBookmarks(html);
    PmlWCollapseLineEnds(html);
    PalmCollapseBlanks(html);
    PmlWStylesToPml(html);
    PalmReaderInsertPictures(html, {options.DeviceType, options.KeepPictureSize,
                                    PalmBlackWhite(options), facts.PictureFolder});
    core::ShowStatusBusy(StatusText(PalmStatus::PmlRemovingTags));
    // By now links, styles and pictures are PML, so only tags without a PML form are lost here.
    // The cover is added afterwards, already as PML.
    html = textlib::StripMarkup(html, "");
    PmlWInsertCover(html, options, facts);
    PmlWFinalCleaning(html, options, indent);
    PmlWTitleAndCredit(html, options, facts);
    // Late: the escapes must not meet the passes that read the text as HTML.
    return PmlTextInItsPage(html);
}

namespace {

bool PmlWCompilePml(const std::string& pml) {
    core::ShowStatusBusy(StatusText(PalmStatus::MakingPalmReader));
    CopyPalmTool("dropbook.exe");
    // If the text cannot be written, the compiler is not started. toolFolder lives until the
    // function returns, so it spans the whole run of the command, which names its files without a
    // folder.
    if (!core::WriteWholeFile(PalmWorkFile("tmp.pml"), pml)) return false;
    PalmToolFolder toolFolder;
    // A compiler stopped at its limit may have left a cut-off book.
    return core::RunDropbookAndWait("dropbook.exe tmp.pml", 5, "Errors");
}

bool PmlWFinishPdb(const PalmMakeOptions& options) {
    const std::string made = PalmWorkFile("tmp.pdb");
    // The name is written into the work copy first; if that fails, nothing is delivered to the
    // output path.
    return PutPalmDatabaseName(made, options.DbName) && DeliverPalmBook(made, options.OutputPath);
}

}  // namespace

PalmMakeResult MakePalmReaderFile(const PalmMakeOptions& options) {
    core::ExportRun run;
    PalmMakeResult result;
    if (!run.Held()) return result;
    core::ShowStatusBusy("", false, true);
    ResetPalmWorkFolder();
    PmlBookFacts facts;
    // Lower case is needed because PmlWTitleAndCredit compares the extension exactly with "fb2".
    facts.InputExtension = core::LowerAnsi(core::Session().InputExtension);
    facts.PictureFolder = PalmWorkFile("tmp_img");
    const std::string pml =
        MakePmlText(core::ReadWholeFile(core::CurrentBookFile()), options, facts);
    result.Made = PmlWCompilePml(pml) && PmlWFinishPdb(options);
    if (result.Made)
        result.OutputPath = options.OutputPath;
    else
        core::MsgInfo(MsgCannotCreatePalmReader());
    // Runs after success and failure alike, and only after delivery, because the made .pdb lies in
    // this folder.
    RemovePalmWorkFolder();
    core::ShowStatusDone("", true, true);
    return result;
}

}  // namespace palmlit
