/*
 * Turns the book's markup into plain text and saves it as the iLiad's .txt file. MakeILiadTxt
 * settles the path, reads the book, has IliadBookToText convert it, then encodes and writes the
 * result. The conversion rewrites one string in a fixed order: the source's own line ends go,
 * paragraph starts become one-byte marks, closing tags become line ends, and the marks turn into
 * indents once the remaining tags are stripped. A second mark byte follows the heading until its
 * empty line is put in.
 */
#include "bookdoc/BookMakerHost.h"
#include "bookdoc/BookPages.h"
#include "bookdoc/ExportArrangement.h"
#include "convert/ConvertMessages.h"
#include "core/BookSession.h"
#include "core/Clock.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/MainWindowHost.h"
#include "core/MsgBox.h"
#include "core/RegExpHelpers.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "editops/Transforms.h"
#include "iliad/IliadBookPieces.h"
#include "iliad/IliadMessages.h"
#include "iliad/IliadOutput.h"
#include "iliad/IliadRoads.h"
#include "iliad/IliadState.h"
#include "importers/Fb2Kept.h"
#include "textlib/CodePageConversions.h"
#include "textlib/Language.h"
#include "textlib/MarkupTokens.h"
#include "textlib/NumericEntities.h"
#include "textlib/TextPrimitives.h"

namespace iliad {
namespace {

constexpr int WesternCodePage = 1252;
const std::string CrLf = "\r\n";
// A paragraph or line starts here; the heading ends here.
const std::string LineMark = "\x04";
const std::string HeadingEnd = "\x02";

void Collapse(std::string& text, const std::string& symbol) {
    textlib::CollapseRepeatedSymbol(text, symbol, "", true);
}

void RegExp(std::string& text, const char* pattern, const std::string& by, bool caseSensitive) {
    text = core::RegExpReplace(text, pattern, by, caseSensitive);
}

std::string TextCredit() {
    return "    This file was created with\r\n    Foliocrafter program\r\n    " +
           std::string(core::ContactAddress) + "\r\n    " + core::ShortDateText() + "\r\n";
}

// The book's own markup and head go; its kept description comes in.
void PrepareBookText(std::string& t, std::string& heading) {
    bookdoc::RemoveSignatureBlock(t);
    heading = ExtractIliadBookHeading(t, false);
    const size_t head = core::FindText(t, "</HEAD>", 1, 1);
    // FindText counts from 1: for a head end found at 11, the erase takes 10 + 7 characters, the
    // tag's own seven included.
    if (head != 0) t.erase(0, head - 1 + 7);
    bookdoc::ArrangeHtmlForExport(t, bookdoc::ExportRows::ILiad);
    importers::InsertFb2Description(core::Session(), t, false);
}

// Every paragraph and line start becomes a mark; a centred line and a heading
// two marks.
void MarkParagraphs(std::string& t, const std::string& heading) {
    core::ShowStatusBusy(convert::Msg(convert::MsgId::TextParagraphs), false, false);
    core::ReplaceAll(t, "\r\n ", " ");
    // From here the body's line ends come from markup alone; the heading joined below keeps its
    // own.
    core::ReplaceAll(t, CrLf, " ");
    if (!heading.empty()) t = heading + HeadingEnd + t;
    editops::SetParagraphIndent(t, 0, "", false);
    // Rules go before the heading step, whose pattern "<H[^>]*>" would take "<HR>" for a heading
    // and leave two marks.
    RegExp(t, "<HR[^>]*>", "", false);
    core::ReplaceAll(t, "&nbsp;", " ");
    core::ReplaceAll(t, "\xA0", " ");
    Collapse(t, " ");
    // A byte like this already in the text would later turn into an indent, so it goes before the
    // first mark is set.
    std::erase(t, '\x04');
    for (const char* start : {"<DIV align=right>", "<DIV align=left>", "<DIV align=justify>"})
        core::ReplaceAll(t, start, LineMark);
    // Centred paragraphs come before the general DIV pattern, which would give them a single mark.
    RegExp(t, "<DIV align=center[^>]*>", LineMark + LineMark, false);
    RegExp(t, "<DIV [^>]*>", LineMark, true);
    RegExp(t, "<H[^>]*>", LineMark + LineMark, false);
    core::ReplaceAll(t, LineMark + " ", LineMark);
    Collapse(t, " ");
    core::ReplaceAll(t, LineMark + " ", LineMark);
}

void EndLines(std::string& t) {
    core::ShowStatusBusy(convert::Msg(convert::MsgId::TextTitles), false, false);
    RegExp(t, "<SPAN[^>]*>", CrLf, true);
    core::ReplaceAll(t, "</SPAN>", CrLf);
    core::ReplaceAll(t, "</DIV>", CrLf);
    RegExp(t, "</H[^>]*>", CrLf + CrLf, false);
    Collapse(t, " ");
    core::ReplaceAll(t, " \r\n", CrLf);
    core::ReplaceAll(t, LineMark + " ", LineMark);
    core::ReplaceAll(t, " " + LineMark, LineMark);
}

void RemoveTags(std::string& t, const std::string& indent) {
    core::ShowStatusBusy(convert::Msg(convert::MsgId::TextRemovingTags), false, false);
    core::ReplaceAll(t, "<BR>", CrLf + CrLf);
    t = textlib::StripMarkup(t, "");
    // Marks with nothing after them would leave lines of bare blanks, so they go while they are
    // still marks. The double mark is tried first, as the single one would take only half of it.
    core::ReplaceAll(t, LineMark + LineMark + CrLf, CrLf);
    core::ReplaceAll(t, LineMark + CrLf, CrLf);
    // With an indent of 4, a paragraph starts after 4 blanks and a centred line or heading after
    // 8.
    core::ReplaceAll(t, LineMark, indent);
    core::ReplaceAll(t, " \r\n", CrLf);
    Collapse(t, CrLf + CrLf);
    // An odd run can still hold three line ends after the pairs are collapsed; three become two,
    // which is one empty line.
    core::ReplaceAll(t, CrLf + CrLf + CrLf, CrLf + CrLf);
    while (!t.empty() && t.back() == ' ') t.pop_back();
}

// One empty line after the heading, whatever line ends stood around its end.
void SeparateHeading(std::string& t) {
    const size_t end = t.find(HeadingEnd);
    if (end == std::string::npos) return;
    // The span grows both ways over whole CR LF pairs: "Title", CR LF, the mark and two more CR LF
    // become "Title" and exactly two CR LF.
    size_t from = end, to = end + 1;
    while (from >= 2 && t.compare(from - 2, 2, CrLf) == 0) from -= 2;
    while (t.compare(to, 2, CrLf) == 0) to += 2;
    t.replace(from, to - from, CrLf + CrLf);
}

void ReportTextFailure() {
    IliadOutput().IliadLastOutputFile.clear();
    core::MsgInfo(
        core::Msg("cannot transform to txt-file", "невозможно преобразовать в текстовый файл"));
}

}  // namespace

int IliadBookCodePage() {
    const int codePage = textlib::GetCurrentCodePage(false);
    return codePage == 0 ? 1251 : codePage;
}

std::string IliadBookToText(std::string t, bool test) {
    // A negative setting means no indent; cast unchecked, it would ask for an enormous string.
    const std::string indent(static_cast<size_t>(std::max<int>(0, core::Settings().IliadParIndent)),
                             ' ');
    std::string heading;
    PrepareBookText(t, heading);
    MarkParagraphs(t, heading);
    EndLines(t);
    RemoveTags(t, indent);
    if (!test) t = CrLf + CrLf + t + TextCredit();
    SeparateHeading(t);
    Collapse(t, CrLf + CrLf + CrLf);
    return t;
}

void MakeILiadTxt(IliadControls& controls, bool& test) {
    core::ShowStatusBusy(Msg(MsgId::ToText), true, true);
    IliadOutputState& state = IliadOutput();
    state.IliadTxtOutputPath = IliadOutputPath(controls, ".txt");
    if (!FreeIliadOutputFile(state.IliadTxtOutputPath)) return;
    const std::string path = state.IliadTxtOutputPath;
    std::string text = IliadBookToText(ReadIliadBookText(test), test);
    // A letter the book keeps as a reference is a letter of the text: a
    // Western book that holds one is written in UTF-8 as the others are.
    const int codePage = IliadBookCodePage();
    if (codePage != WesternCodePage || textlib::HoldsKeptReference(text)) {
        text = textlib::CodePageTextToUtf8(text, codePage);
        // The byte order mark goes in after the conversion, which would otherwise read its three
        // bytes as letters of the code page.
        text.insert(0, "\xEF\xBB\xBF");
    }
    core::WriteWholeFile(path, text);
    if (core::FileExists(path))
        ReportIliadSuccess(controls, path);
    else
        ReportTextFailure();
}

}  // namespace iliad
