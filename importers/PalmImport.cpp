#include "importers/PalmImport.h"

#include "bookdoc/BookPages.h"
#include "bookdoc/Html0Dialect.h"
#include "bookdoc/OwnBookHost.h"
#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MainWindowHost.h"
#include "core/Paths.h"
#include "core/RegExpHelpers.h"
#include "core/SettingsStore.h"
#include "core/ShellWait.h"
#include "core/StringHelpers.h"
#include "importers/Fb2Import.h"
#include "importers/ImportersHelpers.h"
#include "importers/ImportersMessages.h"
#include "importers/LineEnds.h"
#include "importers/OutsideTools.h"
#include "importers/TxtConversion.h"
#include "textlib/HtmlTags.h"
#include "textlib/HtmlTextState.h"
#include "textlib/MarkupTokens.h"
#include "textlib/TextPrimitives.h"

namespace importers {
namespace {

const std::string MakeDocToolName = "makedoc8.exe";
const std::string OutputName = "Tmp.txt";
constexpr float ToolTimeoutSeconds = 10;

// The text between the first start tag and the next end tag (any case).
std::string TagValue(const std::string& text, const std::string& start, const std::string& end) {
    const size_t from = core::FindNoCaseAscii(text, start);
    if (from == std::string::npos) return "";
    const size_t to = core::FindNoCaseAscii(text, end, from);
    if (to == std::string::npos || to <= from + start.size()) return "";
    return text.substr(from + start.size(), to - from - start.size());
}

void Status(const std::string& text) {
    core::ShowStatusBusy(text);
}

// Steps 2 to 4 of the HTML route.
void ArrangeSpacesAndHeaders(std::string& t) {
    Status(StatusText(ImportStatus::ArrangingNbsp));
    SqueezeBlanks(t);
    textlib::RemoveBlanksBetweenTags(t, false, false);
    core::ReplaceAll(t, "\xA0", "&nbsp;");
    textlib::CollapseRepeatedSymbol(t, "&nbsp;", "", true);
    core::ReplaceAll(t, "<DIV></DIV>", "<BR>");
    core::ReplaceAll(t, "<DIV>&nbsp;</DIV>", "<BR>");
    Status(StatusText(ImportStatus::RemovingHtmlHeaders));
    core::RemoveSpansBetween(t, "<HEAD>", "</HEAD>", true);
    // Lazy over any character: an unclosed block cannot make it backtrack
    // without end.
    t = core::RegExpReplace(t, "<STYLE>[\\s\\S]*?</STYLE>", "", false);
    Status(StatusText(ImportStatus::RemovingFcHeader));
    t = core::RegExpReplace(t, " <!fcfile[^>]*>", "", true);
}

// The suite's own publisher writes the book's author and title as this (and
// in its older books every heading); another's headings are the book's
// chapter titles.
constexpr std::string_view SuiteHeading = "<H2 align=center>";

bool IsHeadingTag(const std::string& t, size_t at) {
    return at + 3 < t.size() && (t[at + 1] == 'h' || t[at + 1] == 'H') && t[at + 2] >= '1' &&
           t[at + 2] <= '6' && (t[at + 3] == '>' || t[at + 3] == ' ');
}

// The suite's own publisher writes a subtitle that heads a part of the book
// as this, a heading of the level below its titles'.
constexpr std::string_view SuiteSubheading = "<H3 align=center>";
// Marks the centred block of such a subtitle until step 5 has made the
// title spans.
constexpr char SubtitleBlockMark = '\x06';

// Another publisher's headings, and the suite's own after the first two
// (the book's author and title, step 11), become centred blocks, which step
// 5 makes title spans: the chapter headings of a MobiPocket book the suite
// made are its chapters again, and its subtitles its subtitles.
void ArrangeForeignHeadings(std::string& t) {
    std::erase(t, SubtitleBlockMark);
    std::string out;
    size_t done = 0, at = t.find('<');
    int bookHeadings = 0;
    while (at != std::string::npos) {
        if (!IsHeadingTag(t, at) ||
            (t.compare(at, SuiteHeading.size(), SuiteHeading) == 0 && bookHeadings++ < 2)) {
            at = t.find('<', at + 1);
            continue;
        }
        const bool subtitle = t.compare(at, SuiteSubheading.size(), SuiteSubheading) == 0;
        const size_t open = t.find('>', at);
        const std::string close = "</" + t.substr(at + 1, 2) + ">";
        const size_t end = open == std::string::npos ? open : core::FindNoCaseAscii(t, close, open);
        if (end == std::string::npos) break;
        out.append(t, done, at - done);
        // The subtitle's colour comes after its bold: step 12 gives the
        // title's colour to the blocks that open with a colour.
        out += subtitle ? "<DIV align=center>" + std::string(1, SubtitleBlockMark) +
                              "<B><FONT color=" + core::Settings().SubtitleColor + ">"
                        : "<DIV align=center><FONT color=" + core::Settings().TitleColor + "><B>";
        out.append(t, open + 1, end - open - 1);
        out += subtitle ? "</FONT></B></DIV>" : "</B></FONT></DIV>";
        done = end + close.size();
        at = t.find('<', done);
    }
    if (done == 0) return;
    out.append(t, done, std::string::npos);
    t = std::move(out);
}

// A title span of the suite's subtitle, or of a line of separators alone
// (which heads nothing), is a subtitle span.
void MakeSubtitleSpans(std::string& t) {
    static constexpr std::string_view Title = "<SPAN id=title>";
    std::string out;
    out.reserve(t.size());
    size_t copied = 0;
    for (size_t at = t.find(Title); at != std::string::npos; at = t.find(Title, at + 1)) {
        const size_t end = t.find("</SPAN>", at);
        if (end == std::string::npos) break;
        const std::string inner = t.substr(at + Title.size(), end - at - Title.size());
        std::string words = textlib::StripMarkup(inner, "");
        std::erase(words, SubtitleBlockMark);
        words = core::TrimBlanks(core::ReplaceAllCopy(words, "&nbsp;", " "));
        const bool separators = !words.empty() && !textlib::HasTextBesidesSeparators(words);
        if (inner.find(SubtitleBlockMark) == std::string::npos && !separators) continue;
        out.append(t, copied, at - copied);
        out += "<SPAN id=subtitle>";
        copied = at + Title.size();
    }
    if (copied == 0) return;
    out.append(t, copied, std::string::npos);
    t = std::move(out);
    std::erase(t, SubtitleBlockMark);
}

// Step 5: every centred block becomes a title span, but for the subtitles.
void ArrangeTitles(std::string& t) {
    Status(StatusText(ImportStatus::ArrangingTitles));
    // The suite's own credit lines end its book: no heading of it.
    bookdoc::RemoveDeviceCreditBlock(t);
    core::ReplaceAll(t, "<DIV>", "<DIV align=justify>");
    std::erase(t, '\x01');
    std::erase(t, '\x02');
    core::ReplaceAll(t, "<DIV align=center>", "\x01");
    core::ReplaceAll(t, "</DIV>", "\x02");
    t = core::RegExpReplace(t, "(\\x01[^\\x02]*\\x02)", "<SPAN id=title>$1</SPAN>", true);
    core::ReplaceAll(t, "\x01", "<DIV align=center>");
    core::ReplaceAll(t, "\x02", "</DIV>");
    MakeSubtitleSpans(t);
}

// Steps 6 to 10.
void ArrangeBreaksAndParagraphs(std::string& t) {
    Status(StatusText(ImportStatus::ArrangingLineBreaks));
    t = core::RegExpReplace(t, "</BR>|<br />", "<BR>", false);
    t = core::RegExpReplace(t, "<hr[^>]*>", "", false);
    Status(StatusText(ImportStatus::RemovingUnusedTags));
    for (const char* tag : {"<HTML[^>]*>", "</HTML[^>]*>", "<BODY[^>]*>", "</BODY>", "<meta[^>]*>"})
        t = core::RegExpReplace(t, tag, "", false);
    Status(StatusText(ImportStatus::RemovingFcSign));
    bookdoc::RemoveSignatureBlock(t);
    bookdoc::AppendSignatureBlock(t, true);
    Status(StatusText(ImportStatus::InsertingIndents));
    SqueezeBlanks(t);
    core::ReplaceAll(t, "<DIV align=justify>&nbsp;", "<DIV align=justify>");
    core::ReplaceAll(t, "<DIV align=justify>", "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;");
    t = core::RegExpReplace(t, "<BLOCKQUOTE>", "<DIV align=justify>", false);
    t = core::RegExpReplace(t, "</BLOCKQUOTE>", "</DIV>", false);
    Status(StatusText(ImportStatus::RemovingHyphens));
    core::ReplaceAll(t, "-\r\n", "");
    core::ReplaceAll(t, CrLf, " ");
}

// Step 11: the first two centred H2 are the book's author and title.
void ArrangeBookHeadings(std::string& t) {
    Status(StatusText(ImportStatus::ArrangingHeaders));
    textlib::RemoveBlanksBetweenTags(t, false, false);
    for (int i = 0; i < 2; ++i) {
        const size_t at = core::FindNoCaseAscii(t, "<H2 align=center>");
        if (at == std::string::npos) break;
        t.replace(at, 17, "<H2 id=BookTitle align=center>");
    }
    const size_t first = t.find("<H2 id=BookTitle");
    if (first != std::string::npos) t.replace(first, 16, "<H2 id=BookAuthor");
}

// A book without headings of its own is headed by its metadata.
void PutMetadataHeadings(std::string& t, const PalmBookHead& head) {
    if (t.find("<H2 id=BookAuthor") != std::string::npos) return;
    const core::SettingsState& s = core::Settings();
    std::string headings;
    if (!head.Author.empty())
        headings += MakeBookHeading("BookAuthor", s.BookAuthorColor, head.Author);
    if (!head.Title.empty()) headings += MakeBookHeading("BookTitle", s.BookTitleColor, head.Title);
    t.insert(0, headings);
}

// Steps 12 to 16.
void MakeBookPage(std::string& t) {
    const core::SettingsState& s = core::Settings();
    Status(StatusText(ImportStatus::AssigningColors));
    t = core::RegExpReplace(t, "<DIV align=center><FONT color=[^>]*>",
                            "<DIV align=center><FONT color=" + s.TitleColor + ">", false);
    Status(StatusText(ImportStatus::RemovingFilepos));
    t = core::RegExpReplace(t, " filepos=[^>]*>", ">", true);
    Status(StatusText(ImportStatus::MakingBookStart));
    core::GlobalDefinitions& g = core::Globals();
    t = bookdoc::MakeHtmlBodyHeader(g.DefaultBackColour, g.DefaultTextColour, g.DefaultFontSize,
                                    g.DefaultFontFace, false, "normal", "245px", "normal", false,
                                    "") +
        t + "</BODY></HTML>";
    Status(StatusText(ImportStatus::RemovingRepeatedBreaks));
    core::ReplaceAll(t, CrLf, " ");
    SqueezeBlanks(t);
    SqueezeBlanks(t);
    textlib::RemoveBlanksBetweenTags(t, false, false);
    textlib::CollapseRepeatedSymbol(t, "<BR>", "", true);
    core::ReplaceAll(t, "<BR><H2", "<H2");
    Status(StatusText(ImportStatus::InsertingLineEnds));
    bookdoc::BrToEmptyParagraphs(t);
    core::ReplaceAll(t, "</DIV>", "</DIV>" + CrLf);
    core::ReplaceAll(t, "</H2>", "</H2>" + CrLf);
    textlib::CollapseRepeatedSymbol(t, CrLf, "", true);
    textlib::RemoveBlanksBetweenTags(t, false, false);
}

struct Unpacked {
    std::string Output;  // the tool's output file, "" when it wrote none
    std::string Extension;
    // Why the tool wrote none, or what was wrong with a book it unpacked
    // all the same (a file cut short), in its words.
    std::string Said;
};

Unpacked UnpackPalm(const std::string& inputPath) {
    Unpacked u;
    u.Extension = core::LowerAscii(core::FileOperation(core::FaExtension, inputPath));
    const std::string& work = core::Globals().TmpOutFolder;
    RemakeFolder(work);
    const std::string copy = "tmp." + u.Extension;
    const std::string tool = FindProgramTool(MakeDocToolName);
    const std::string toolCopy = core::JoinPath(
        work, tool.empty() ? MakeDocToolName : core::FileOperation(core::FaFileName, tool));
    if (!tool.empty()) CopyTool(tool, toolCopy);
    core::FileOperation(core::FaCopyFiles, inputPath, core::JoinPath(work, copy));
    Status(StatusText(ImportStatus::UnpackingFile));
    MakeCurrent(work);
    std::string title = core::GetShortPath(toolCopy);
    const std::string errors = ToolErrorFile(work);
    core::RunPalmToolWithTimeoutPrompt("makedoc8 -d -b " + copy + " " + OutputName,
                                       ToolTimeoutSeconds, title, errors);
    MakeCurrent(core::Core().ProgramFolder);
    const std::string output = core::JoinPath(work, OutputName);
    if (core::FileExists(output)) u.Output = output;
    u.Said = ToolSaid(errors);
    return u;
}

std::string TextRoute(core::BookSession& book, const Unpacked& u, std::string text,
                      const PalmBookHead& head, const std::string& result) {
    if (core::FindNoCaseAscii(text, "<HTML>") != std::string::npos &&
        !core::Settings().ReformatHTML) {
        core::FileOperation(core::FaCopyFiles, u.Output, result);
        return result;
    }
    PreparePalmText(text, head);
    if (!core::WriteWholeFile(result, text)) return "";
    TxtImportRequest request;
    request.SourcePath = result;
    request.PassOption = "yes";
    request.InputExtension = u.Extension;
    request.FormatHeadings = head.Chapters;
    request.Book = &book;
    return ConvertTxtToHtml0(request);
}

std::string ConvertPalm(core::BookSession& book, const std::string& inputPath, bool& failed,
                        std::string& damage) {
    const Unpacked u = UnpackPalm(inputPath);
    if (u.Output.empty()) {
        failed = true;
        ShowImportFailure(inputPath, ImportMsg::CannotUnpackPalm, u.Said);
        return "";
    }
    damage = u.Said;
    Status(StatusText(ImportStatus::PalmConverting));
    std::string text = core::ReadWholeFile(u.Output);
    const PalmBookHead head = ReadPalmBookHead(text);
    PrepareBookFolder(book);
    const std::string result = core::JoinPath(
        book.BookFolder, core::FileOperation(core::FaFileNameNoExtension, inputPath) + ".html0");
    const bool html = core::FindNoCaseAscii(text, "<HTML>") != std::string::npos &&
                      core::Settings().KeepBookFormat;
    if (!html || u.Extension != "prc") return TextRoute(book, u, std::move(text), head, result);
    CleanPalmHtml(text, head);
    return core::WriteWholeFile(result, text) ? result : "";
}

}  // namespace

PalmBookHead ReadPalmBookHead(const std::string& output) {
    PalmBookHead head{TagValue(output, "<dc:Creator>", "</dc:Creator>"),
                      TagValue(output, "<dc:Title>", "</dc:Title>")};
    const size_t end = output.find("</metadata>");
    const std::string_view metadata(output.data(), end == std::string::npos ? 0 : end);
    const std::string open = "<chapter>", close = "</chapter>";
    for (size_t at = metadata.find(open); at != std::string_view::npos;
         at = metadata.find(open, at + 1)) {
        const size_t to = metadata.find(close, at);
        if (to == std::string_view::npos) break;
        head.Chapters.emplace_back(metadata.substr(at + open.size(), to - at - open.size()));
    }
    return head;
}

void CleanPalmHtml(std::string& html, const PalmBookHead& head) {
    Status(StatusText(ImportStatus::FirstUserCleanUp));
    ApplyCleanUp(core::Settings().CleanerInBeforeFile, html);
    ArrangeSpacesAndHeaders(html);
    ArrangeForeignHeadings(html);
    ArrangeTitles(html);
    ArrangeBreaksAndParagraphs(html);
    ArrangeBookHeadings(html);
    PutMetadataHeadings(html, head);
    MakeBookPage(html);
    Status(StatusText(ImportStatus::LastUserCleanUp));
    ApplyCleanUp(core::Settings().CleanerInAfterFile, html);
}

void PreparePalmText(std::string& text, const PalmBookHead& head) {
    Status(StatusText(ImportStatus::RemovingTags));
    const size_t meta = text.find("<metadata>");
    const size_t metaEnd = meta == std::string::npos ? meta : text.find("</metadata>", meta);
    if (metaEnd != std::string::npos) text.erase(meta, metaEnd - meta);
    // A book written on one line keeps its paragraphs and headings as lines.
    text = core::RegExpReplace(text,
                               "(</(p|div|h[1-6])>|<br\\s*/?>|<mbp:pagebreak\\s*/?>)(?![\\r\\n]|$)",
                               "$1\r\n", false);
    text = textlib::StripMarkup(text, "");
    Status(StatusText(ImportStatus::ReplacingNonStandard));
    core::ReplaceAll(text, "\xA0", " ");
    core::ReplaceAll(text, "&#160;", " ");
    core::ReplaceAll(text, "&nbsp;", " ");
    std::erase_if(text, [](char c) { return static_cast<unsigned char>(c) <= 8; });
    // The book's head from its metadata, author above title; a title alone
    // would read as the author above the book's own head, and is left to
    // the headings put in from the metadata.
    if (head.Author.empty()) return;
    if (!head.Title.empty()) text = head.Title + CrLf + text;
    text = head.Author + CrLf + text;
}

std::string ConvertPalmToHtml0(core::BookSession& book, const std::string& inputPath, bool& failed,
                               std::string* damage) {
    failed = false;
    std::string said;
    std::string result = ConvertPalm(book, inputPath, failed, said);
    if (damage) *damage = said;
    if (!failed && (result.empty() || !core::FileExists(result))) result.clear();
    core::ShowStatusDone("", true, true);
    return result;
}

}  // namespace importers
