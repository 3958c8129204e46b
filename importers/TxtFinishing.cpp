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

// A book whose headings all came in as subtitles (short pieces close behind
// each other) lists them: each of them gets its anchor and its contents
// line, separators none.
void ListSubtitleHeadings(std::string& html) {
    constexpr size_t FewestHeadings = 2;
    const std::string open = "<SPAN id=subtitle><DIV align=center><B><FONT color=";
    struct Heading {
        size_t from, to;
    };
    std::vector<Heading> headings;
    for (size_t at = html.find(open); at != std::string::npos; at = html.find(open, at + 1)) {
        const size_t from = html.find('>', at + open.size()) + 1;
        const size_t to = html.find("</FONT>", from);
        if (to == std::string::npos) break;
        const std::string text = html.substr(from, to - from);
        if (!IsSeparatorText(core::TrimBlanks(textlib::ReplaceTags(text, ""))))
            headings.push_back({from, to});
    }
    if (headings.size() < FewestHeadings) return;
    PlainTextImportState& state = PlainTextImport();
    std::string out;
    size_t copied = 0;
    for (const Heading& h : headings) {
        const std::string text = html.substr(h.from, h.to - h.from);
        const std::string name =
            core::Globals().NoteAnchorPrefix + std::to_string(++state.TitleCount);
        out.append(html, copied, h.from - copied);
        out += "<A name=" + name + ">" + text + "</A>";
        copied = h.to;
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
    if (PlainTextImport().ContentsLines.empty()) ListSubtitleHeadings(html);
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
