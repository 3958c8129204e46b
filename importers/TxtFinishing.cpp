#include "importers/TxtFinishing.h"

#include <vector>

#include "bookdoc/BookPages.h"
#include "bookdoc/Html0Dialect.h"
#include "bookdoc/ImportProtection.h"
#include "bookdoc/OwnBookHost.h"
#include "bookdoc/PageBreaks.h"
#include "core/GlobalDefinitions.h"
#include "core/MainWindowHost.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "importers/ImportersHelpers.h"
#include "importers/ImportersMessages.h"
#include "importers/LineEnds.h"
#include "importers/TxtImport.h"
#include "textlib/TextLibState.h"
#include "textlib/TextPrimitives.h"
#include "textlib/TextStructure.h"

namespace importers {
namespace {

// "Contents" in Russian capitals, in Windows-1251.
const std::string RussianContentsCaption = "\xD1\xCE\xC4\xC5\xD0\xC6\xC0\xCD\xC8\xC5";
const std::string ContentsCaptionColor = "#0000ff";

// A subtitle that heads nothing: a separator (a row of asterisks, a rule)
// or one of the title writer's no-anchor marks.
bool IsSeparatorText(const std::string& text) {
    if (text.find_first_not_of("*-_ x") == std::string::npos) return true;
    for (const std::string& word : core::Globals().TxtTitleWords)
        if (text.starts_with(word)) return true;
    return false;
}

// A heading of the written book: where its text stands, and the anchor a
// title already has ("" for a subtitle).
struct WrittenHeading {
    size_t from, to;
    std::string anchor;
};

const std::string SubtitleOpen = "<SPAN id=subtitle><DIV align=center><B><FONT color=";
const std::string TitleOpen = "<SPAN id=title><DIV align=center><B><FONT color=";

// The book's titles that have their anchor and its subtitles that head
// something (no separators), in the book's order.
std::vector<WrittenHeading> WrittenHeadings(const std::string& html, size_t& subtitles) {
    std::vector<WrittenHeading> headings;
    subtitles = 0;
    for (size_t at = html.find("<SPAN id="); at != std::string::npos;
         at = html.find("<SPAN id=", at + 1)) {
        const bool title = html.compare(at, TitleOpen.size(), TitleOpen) == 0;
        if (!title && html.compare(at, SubtitleOpen.size(), SubtitleOpen) != 0) continue;
        const size_t from = html.find('>', at + (title ? TitleOpen : SubtitleOpen).size()) + 1;
        const size_t to = html.find("</FONT>", from);
        if (to == std::string::npos) break;
        const std::string text = html.substr(from, to - from);
        if (title) {
            const std::string mark = "<A name=";
            if (text.compare(0, mark.size(), mark) != 0) continue;
            headings.push_back({from, to, text.substr(mark.size(), text.find('>') - mark.size())});
        } else if (!IsSeparatorText(core::TrimBlanks(textlib::ReplaceTags(text, "")))) {
            headings.push_back({from, to, ""});
            ++subtitles;
        }
    }
    return headings;
}

// A book whose headings came in as subtitles (short pieces close behind
// each other), beside no title or a few (its notes), lists them all: each
// subtitle gets its anchor, and the contents names every heading in the
// book's order, separators none.
void ListSubtitleHeadings(std::string& html) {
    constexpr size_t FewestHeadings = 2, FewTitles = 2;
    size_t subtitles = 0;
    const std::vector<WrittenHeading> headings = WrittenHeadings(html, subtitles);
    const size_t titles = headings.size() - subtitles;
    if (subtitles < FewestHeadings || titles > FewTitles || subtitles <= titles) return;
    PlainTextImportState& state = PlainTextImport();
    state.ContentsLines.clear();
    std::string out;
    size_t copied = 0;
    for (const WrittenHeading& h : headings) {
        std::string text = html.substr(h.from, h.to - h.from);
        std::string name = h.anchor;
        if (name.empty()) {
            name = core::Globals().NoteAnchorPrefix + std::to_string(++state.TitleCount);
            out.append(html, copied, h.from - copied);
            out += "<A name=" + name + ">" + text + "</A>";
            copied = h.to;
        } else {
            text = text.substr(text.find('>') + 1);
            text = text.substr(0, text.rfind("</A>"));
        }
        state.ContentsLines +=
            "<DIV align=justify><A href=\"#" + name + "\">" + text + "</A></DIV>" + CrLf;
    }
    out.append(html, copied, std::string::npos);
    html = std::move(out);
}

// The contents block goes before the book's text, wherever the head left
// its placeholder (inside a publisher's header, after a chapter's first
// lines).
void PlaceContents(std::string& html) {
    core::ReplaceAll(html, core::Globals().BookContentMarker, "");
    ListSubtitleHeadings(html);
    if (PlainTextImport().ContentsLines.empty()) return;
    const std::string block = MakeTxtContentsBlock();
    PlainTextImport().ContentsLines = block;
    bookdoc::PlaceContentsBeforeText(html, block);
}

}  // namespace

std::string MakeTxtContentsBlock() {
    return MakeContentsBlock(PlainTextImport().ContentsLines);
}

std::string MakeContentsBlock(const std::string& lines) {
    const std::string& charset = textlib::BookCharset();
    const std::string caption =
        charset == "Win1252" || charset == "Win1250" ? "Table of Contents" : RussianContentsCaption;
    return "<SPAN id=BCONTENTS>" + CrLf +
           "<DIV align=center><B><FONT color=" + ContentsCaptionColor + ">" + caption +
           "</FONT></B></DIV><BR>" + CrLf + lines + CrLf + "</SPAN><BR>";
}

void TidyTxtBookBreaks(std::string& html, bool pdfText) {
    if (pdfText) {
        core::ReplaceAll(html, "<BR>\r\n", "<BR>");
        Squeeze(html, "<BR>");
        core::ReplaceAll(html, "<BR>", "<BR>\r\n");
        core::ReplaceAll(html, "</H2></DIV>\r\n<BR>", "</H2></DIV>");
    } else {
        const std::pair<const char*, const char*> steps[] = {
            {"<BR>\r\n", "<BR>"}, {"\r\n<BR>", "<BR>"},       {"</H2><BR>", "</H2>"},
            {"<BR><H2", "<H2"},   {"</H2>\r\n<BR>", "</H2>"}, {"<BR>\r\n<H2", "<H2"},
        };
        for (const auto& [find, replacement] : steps) core::ReplaceAll(html, find, replacement);
        Squeeze(html, "<BR>");
    }
    Squeeze(html, CrLf);
    Squeeze(html, " ");
}

void FinishTxtBook(std::string& html, const TxtFinishOptions& options) {
    core::ShowStatusBusy(options.PdfText ? StatusText(ImportStatus::PdfTextCleaning)
                                         : StatusText(ImportStatus::TxtCleaning));
    if (options.MarkedText) bookdoc::RestoreMarkupBrackets(html);
    // The lines of verse kept their lines; the book holds no mark of it.
    std::erase(html, textlib::VerseLineMark);
    std::erase(PlainTextImport().ContentsLines, textlib::VerseLineMark);
    bookdoc::RemoveSignatureBlock(html);
    if (!options.ExplicitOutput || options.PdfText) {
        bookdoc::AppendSignatureBlock(html, true);
        html += CrLf + "</BODY></HTML>";
    }
    if (core::Settings().Contents) PlaceContents(html);
    TidyTxtBookBreaks(html, options.PdfText);
    bookdoc::InsertImportPageBreaks(html);
    bookdoc::CleanUpRules()->ApplyCleanUpFile(core::Settings().CleanerInAfterFile, html, -1, true,
                                              "");
    bookdoc::BrToEmptyParagraphs(html);
}

}  // namespace importers
