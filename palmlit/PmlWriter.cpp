#include "palmlit/PmlWriter.h"

#include <algorithm>
#include <cmath>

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
#include "palmlit/PmlLinks.h"
#include "palmlit/PmlPictures.h"
#include "pictures/PalmPictures.h"
#include "textlib/HtmlTags.h"
#include "textlib/TextPrimitives.h"

namespace palmlit {
namespace {

const std::string Crlf = "\r\n";
constexpr char EndLinkMark = '\x03';
constexpr char EmptyLineMark = '\x04';
constexpr char IndentMark = '\x05';
constexpr char PageBreakMark = '\x07';
constexpr char TitleMark = '\x1C';
constexpr char SubtitleMark = '\x1D';

void Rep(std::string& t, const std::string& find, const std::string& with) {
    if (t.find(find) != std::string::npos) t = core::ReplaceText(t, find, with);
}
void RepAnyCase(std::string& t, const std::string& find, const std::string& with) {
    t = core::ReplaceText(t, find, with, 1);
}
void RegRep(std::string& t, const std::string& pattern, const std::string& with,
            bool caseSensitive = false) {
    core::RegExpReplaceInPlace(t, pattern, with, caseSensitive);
}
void CollapseBlanks(std::string& t) {
    textlib::CollapseRepeatedSymbol(t, " ", "", true);
}
void CollapseLineEnds(std::string& t) {
    RegRep(t, "[\r\n]+", Crlf, true);
}

// The run's indent: n marks of the first line and n blanks.
struct PmlIndent {
    int Count = 0;
    std::string Marks, Blanks;
};

bool SoftHyphensWanted(const PalmMakeOptions& o) {
    return o.Hyphenate && (o.DeviceType == DevicePocketPc || o.FileType == FileTypePalmReaderPro);
}
bool LineFittingWanted(const PalmMakeOptions& o) {
    return o.Hyphenate && o.DeviceType != DevicePocketPc && o.FileType != FileTypePalmReaderPro;
}

void CutHead(std::string& text) {
    const size_t head = core::FindText(text, "</HEAD>", 1, 1);
    if (head != 0) text.erase(0, head - 1 + 7);
}

void PlainCharacters(std::string& text) {
    RepAnyCase(text, "&nbsp;", " ");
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

void GeneralCleaning(std::string& text, const PalmMakeOptions& o) {
    bookdoc::RemoveSignatureBlock(text);
    core::RemoveTableTags(text, false);
    CutHead(text);
    bookdoc::ArrangeHtmlForExport(text, bookdoc::ExportRows::EReaderPml);
    importers::InsertFb2Description(text, true);
    WithPalmLongDashes(o.UseLongDashes, core::PalmReplaceDashes, text);
    PlainCharacters(text);
}

void TitleSpansAndTags(std::string& text) {
    core::ShowStatusBusy("...cleaning html-file: non-used tags...");
    // The span may stand on the line of its paragraph.
    for (const char* between : {"\r\n", ""}) {
        RepAnyCase(text, std::string("<SPAN id=title>") + between + "<DIV align=center>",
                   std::string("<DIV align=center>") + TitleMark);
        RepAnyCase(text, std::string("<SPAN id=subtitle>") + between + "<DIV align=center>",
                   std::string("<DIV align=center>") + SubtitleMark);
    }
    RegRep(text, "<SPAN[^>]*>", "");
    RepAnyCase(text, "</SPAN>", "");
    RepAnyCase(text, "<IMG", "<IMG");
    RepAnyCase(text, "<A ", "<A ");
    RepAnyCase(text, "</A>", "</A>");
}

void ChapterTitles(std::string& text) {
    core::ShowStatusBusy("...cleaning html-file: chapter titles...");
    RepAnyCase(text, "<P align=center>", "<DIV align=center>");
    RepAnyCase(text, "</P>", "</DIV>");
    RegRep(text, "<P[^>]*>", "<DIV align=justify>");
    RegRep(text, "<HR>", std::string(1, PageBreakMark), true);
    RegRep(text, "<H[^>]*>", "<H2 align=center>");
    RegRep(text, "</H[^>]*>", "</H2>");
    for (const char* form : {"<DIV>", "<DIV align=center>", "<DIV align=right>"})
        RepAnyCase(text, form, form);
    RepAnyCase(text, "<DIV align=left>", "<DIV>");
    RepAnyCase(text, "<DIV align=justify>", "<DIV>");
}

void SoftHyphens(std::string& text, const PalmMakeOptions& o) {
    if (!SoftHyphensWanted(o)) return;
    hyphen::InsertSoftHyphens(text, true, true, false);
    Rep(text, "\xAD", "\\-");
}

void CutOutsideTags(std::string& text) {
    const size_t first = text.find('<');
    const size_t last = text.rfind('>');
    if (first == std::string::npos || last == std::string::npos) {
        text.clear();
        return;
    }
    text = text.substr(first, last + 1 - first);
}

void OneLinePerParagraph(std::string& text, const PalmMakeOptions& o, const PmlIndent& indent) {
    CollapseBlanks(text);
    CutOutsideTags(text);
    core::ShowStatusBusy("...cleaning html-file: paragraphs...");
    const std::string empty(1, EmptyLineMark);
    RepAnyCase(text, "<BR>", empty);
    Rep(text, "<DIV></DIV>", empty);
    Rep(text, "<DIV> </DIV>", empty);
    Rep(text, "<DIV> ", "<DIV>");
    CollapseLineEnds(text);
    Rep(text, "</A>\r\n", std::string(1, EndLinkMark));
    text.erase(
        std::remove_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }),
        text.end());
    Rep(text, "</DIV>", "</DIV>\r\n");
    Rep(text, std::string(1, EndLinkMark), "</A>\r\n");
    CollapseBlanks(text);
    textlib::RemoveBlanksBetweenTags(text, true, true);
    if (!o.Hyphenate) Rep(text, "<DIV>", std::string("<DIV>") + IndentMark);
    if (LineFittingWanted(o)) {
        hyphen::DeviceFitOptions fit = PalmFitOptions(o);
        fit.IndentText = indent.Marks;
        hyphen::HyphenateForPalmReader(text, fit);
    }
}

void StylesToPml(std::string& text) {
    core::ShowStatusBusy("...preparing pml-file: arranging bold style...");
    for (const char* tag : {"<B>", "</B>", "<STRONG>", "</STRONG>"}) RepAnyCase(text, tag, "\\b");
    core::ShowStatusBusy("...preparing pml-file: arranging italic style...");
    for (const char* tag : {"<I>", "</I>", "<EM>", "</EM>"}) RepAnyCase(text, tag, "\\i");
    for (const char* tag : {"<U>", "</U>"}) RepAnyCase(text, tag, "\\u");
    for (const char* tag : {"<SUP>", "</SUP>"}) RepAnyCase(text, tag, "\\Sp");
    for (const char* tag : {"<SUB>", "</SUB>"}) RepAnyCase(text, tag, "\\Sb");
}

void InsertCover(std::string& text, const PalmMakeOptions& o, const PmlBookFacts& facts) {
    if (o.CoverFile.empty() || !core::FileExists(o.CoverFile)) return;
    core::ShowStatusBusy("...preparing pml-file: inserting cover...");
    core::MakeDirWithParents(facts.PictureFolder);
    std::string cover = core::JoinPath(facts.PictureFolder, "cover.png");
    if (!pictures::MakePalmReaderCoverImage(o.CoverFile, cover, o.DeviceType, PalmBlackWhite(o)))
        return;
    text = "\\c\\C2=\"BookCover\"\\m=\"cover.png\"" + Crlf + "\\c" + text;
}

void EmptyLinesAroundCentred(std::string& text, bool removeEmptyLines, const PmlIndent& indent) {
    const std::string& b = indent.Blanks;
    if (removeEmptyLines) {
        Rep(text, Crlf + "\\c" + Crlf + b, Crlf + "\\c" + b);
        Rep(text, Crlf + "\\c" + Crlf + "\\i" + b, "\\i" + Crlf + "\\c" + b);
        for (const char* x : {"\\X0", "\\X1", "\\X2"})
            Rep(text, x + Crlf + "\\c\\n" + Crlf + "\\c", x + Crlf + "\\c\\n\\c");
        Rep(text, "\\c\\n" + Crlf + "\\i", "\\c\\n\\i");
        Rep(text, "\\c\\n" + Crlf, "\\c\\n");
    } else {
        Rep(text, "\\c\\n" + Crlf + Crlf, " \\c \\n" + Crlf);
        Rep(text, "\\c" + Crlf + Crlf, " \\c" + Crlf);
    }
}

void FinalCleaning(std::string& text, const PalmMakeOptions& o, const PmlIndent& indent) {
    core::ShowStatusBusy("...cleaning up pml-file...");
    CollapseLineEnds(text);
    Rep(text, std::string(1, EmptyLineMark), o.RemoveEmptyLines ? "" : Crlf);
    Rep(text, std::string(1, IndentMark), o.Hyphenate ? " " : indent.Blanks);
    Rep(text, std::string(1, PageBreakMark), "\\p");
    for (const char* a : {"\\c", "\\r"})
        Rep(text, ".png\"" + Crlf + a + Crlf + indent.Blanks, ".png\"" + Crlf + a + indent.Blanks);
    EmptyLinesAroundCentred(text, o.RemoveEmptyLines, indent);
    text.erase(std::remove_if(text.begin(), text.end(),
                              [](char c) { return c == TitleMark || c == SubtitleMark; }),
               text.end());
    const size_t start = text.find_first_not_of(" \r\n");
    text.erase(0, start == std::string::npos ? text.size() : start);
}

std::string CreditBlock() {
    return "\\cThis file was created with" + Crlf + "\\c\\cFoliocrafter program" + Crlf + "\\c\\c" +
           core::ContactAddress + Crlf + "\\c\\c" + core::ShortDateText() + Crlf + "\\c";
}

void TitleAndCredit(std::string& text, const PalmMakeOptions& o, const PmlBookFacts& facts) {
    const std::string placeholder(o.DbName.size(), '#');
    text = "\\vTITLE=\"" + placeholder + "\"\\v" + Crlf + core::TrimBlanks(text) + Crlf +
           CreditBlock();
    if (facts.InputExtension == "fb2") {
        const std::string link = "\\q=\"#l1\"Vuvider Book Description\\q";
        Rep(text, link, "\\c" + link + Crlf + "\\c\\n");
    }
}

PmlIndent MakeIndent(const std::string& indentText) {
    PmlIndent indent;
    indent.Count = PmlParagraphIndent(indentText);
    core::Settings().ParIndent = indent.Count;
    indent.Marks.assign(static_cast<size_t>(indent.Count), IndentMark);
    indent.Blanks.assign(static_cast<size_t>(indent.Count), ' ');
    return indent;
}

}  // namespace

bool PalmBlackWhite(const PalmMakeOptions& options) {
    return options.DeviceType.find(DevicePalmBlackWhite) != std::string::npos;
}

int PmlParagraphIndent(const std::string& indentText) {
    const double n = core::LeadingNumber(core::TrimBlanks(indentText));
    const double rounded = std::nearbyint(n);
    return static_cast<int>(std::clamp(rounded, 0.0, 6.0));
}

std::string MakePmlText(std::string html, const PalmMakeOptions& options,
                        const PmlBookFacts& facts) {
    const PmlIndent indent = MakeIndent(options.ParIndentText);
    GeneralCleaning(html, options);
    TitleSpansAndTags(html);
    ChapterTitles(html);
    SoftHyphens(html, options);
    OneLinePerParagraph(html, options, indent);
    core::ShowStatusBusy("...preparing pml-file: arranging bookmarks...");
    PalmReaderMakeBookmarks(html);
    CollapseLineEnds(html);
    CollapseBlanks(html);
    StylesToPml(html);
    PalmReaderInsertPictures(html, {options.DeviceType, options.KeepPictureSize,
                                    PalmBlackWhite(options), facts.PictureFolder});
    core::ShowStatusBusy("...preparing pml-file: removing html-tags...");
    RegRep(html, "<[^>]*>", "");
    InsertCover(html, options, facts);
    FinalCleaning(html, options, indent);
    TitleAndCredit(html, options, facts);
    return html;
}

namespace {

bool CompilePml(const std::string& pml) {
    core::ShowStatusBusy("...making Palm Reader file...wait please...");
    CopyPalmTool("dropbook.exe");
    if (!core::WriteWholeFile(PalmWorkFile("tmp.pml"), pml)) return false;
    PalmToolFolder toolFolder;
    // A compiler stopped at its limit may have left a cut-off book.
    return core::RunDropbookAndWait("dropbook.exe tmp.pml", 5, "Errors");
}

bool FinishPdb(const PalmMakeOptions& options) {
    const std::string made = PalmWorkFile("tmp.pdb");
    const std::string placeholder(options.DbName.size(), '#');
    return PutTitleOverPlaceholder(made, placeholder, options.DbName, 2) &&
           DeliverPalmBook(made, options.OutputPath);
}

}  // namespace

PalmMakeResult MakePalmReaderFile(const PalmMakeOptions& options) {
    core::ExportRun run;
    PalmMakeResult result;
    if (!run.Held()) return result;
    core::ShowStatusBusy("", false, true);
    ResetPalmWorkFolder();
    PmlBookFacts facts;
    facts.InputExtension = core::LowerAnsi(core::Session().InputExtension);
    facts.PictureFolder = PalmWorkFile("tmp_img");
    const std::string pml =
        MakePmlText(core::ReadWholeFile(core::CurrentBookFile()), options, facts);
    result.Made = CompilePml(pml) && FinishPdb(options);
    if (result.Made)
        result.OutputPath = options.OutputPath;
    else
        core::MsgInfo(MsgCannotCreatePalmReader());
    RemovePalmWorkFolder();
    core::ShowStatusDone("", true, true);
    return result;
}

}  // namespace palmlit
