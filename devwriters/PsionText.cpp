#include "devwriters/PsionText.h"

#include "bookdoc/BookPages.h"
#include "bookdoc/ExportArrangement.h"
#include "core/BookSession.h"
#include "core/Clock.h"
#include "core/GlobalDefinitions.h"
#include "core/MainWindowHost.h"
#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "devwriters/DevwritersMessages.h"
#include "importers/Fb2Kept.h"
#include "textlib/HtmlTags.h"
#include "textlib/MarkupTokens.h"
#include "textlib/NumericEntities.h"
#include "textlib/TextPrimitives.h"

namespace devwriters {
namespace {

const std::string CrLf = "\r\n";
// Character 29 marks the centred lines of a kept description; the reader
// would show it.
constexpr char CentreMark = '\x1D';

void ReplacePsionNoCase(std::string& text, std::string_view find, std::string_view replacement) {
    core::ReplaceAll(text, find, replacement, core::AsciiLowerTable());
}

void SqueezeBlanks(std::string& text) {
    textlib::CollapseRepeatedSymbol(text, " ", "", true);
}

// Runs of more than `most` line ends become `most` of them.
void LimitLineEndRuns(std::string& text, int most) {
    std::string out;
    out.reserve(text.size());
    int run = 0;
    for (size_t i = 0; i < text.size();) {
        if (text.compare(i, 2, CrLf) == 0) {
            if (++run <= most) out += CrLf;
            i += 2;
            continue;
        }
        run = 0;
        out += text[i++];
    }
    text = std::move(out);
}

// Steps up to the tags: the book html without its head, signature and
// tables, with the kept description and the dashes.
void ArrangeBookHtml(std::string& html, const PsionTextOptions& o) {
    bookdoc::RemoveSignatureBlock(html);
    const size_t head = html.find("</HEAD>");
    if (head != std::string::npos) html.erase(0, head + 7);
    bookdoc::ArrangeHtmlForExport(html, bookdoc::ExportRows::Psion);
    core::RemoveTableTags(html, false);
    importers::InsertFb2Description(core::Session(), html, true);
    // The text holds the one code page the book's letters need.
    html = textlib::BookTextInLettersPage(html);
    if (o.DashesLength == "middle") PsionDashesReplacement(html, "\x96");
    if (o.DashesLength == "long") PsionDashesReplacement(html, "\x97");
}

// The block tags become line ends; a line that gets no indent keeps the
// mark "<C>" until the tags go.
void TagsToLines(std::string& html, const PsionTextOptions& o) {
    core::ShowStatusBusy(StatusText(WriterStatus::CleaningUnusedTags));
    core::ReplaceRowsInTurn(html, {{CrLf, " "}, {"&nbsp;", " "}, {"\xA0", " "}});
    SqueezeBlanks(html);
    for (const char* div : {"<DIV align=right>", "<DIV align=left>", "<DIV align=justify>"})
        ReplacePsionNoCase(html, div, "<DIV>");
    html = core::RegExpReplace(html, "<DIV [^>]*>", "<C>", false);
    html = core::RegExpReplace(html, "<H[^>]*>", "<C>", false);
    html = core::RegExpReplace(html, "<SPAN[^>]*>", o.Ppl ? CrLf + "* " : CrLf, false);
    ReplacePsionNoCase(html, "</SPAN>", CrLf);
    ReplacePsionNoCase(html, "</DIV>", CrLf);
    html = core::RegExpReplace(html, "</H[^>]*>", CrLf + CrLf, false);
    SqueezeBlanks(html);
    core::ReplaceAll(html, "<C> ", "<C>");
    ReplacePsionNoCase(html, "<BR>", o.RemoveEmptyLines ? CrLf : CrLf + CrLf);
    const std::string indent = o.Ppl ? "\t" : std::string(o.ParIndent, ' ');
    core::ReplaceAll(html, "<DIV> ", indent);
    core::ReplaceAll(html, "<DIV>", indent);
    textlib::RemoveBlanksBetweenTags(html, true, true);
    core::ReplaceAll(html, " " + CrLf, CrLf);
    core::ReplaceAll(html, CrLf + " ", CrLf);
    html = textlib::StripMarkup(html, "");
    textlib::NormalizeLineBreaks(html, false);
}

// Each short quotation in straight quotes gets guillemets; a quotation
// holds no double quote, so two on one line stay two.
void ReplaceQuotes(std::string& text, const PsionTextOptions& o) {
    if (o.Replace145) core::ReplaceRowsInTurn(text, {{"\x91", "\xAB"}, {"\x92", "\xBB"}});
    if (!o.Replace34) return;
    std::string limit = o.Max34Length;
    const int n = std::max<int>(1, core::ParseLooseInteger(limit));
    text = core::RegExpReplace(text, "\"([^\"\\r\\n][^\"\\r\\n]{1," + std::to_string(n) + "})\"",
                               "\xAB$1\xBB", true);
}

void ArrangeLines(std::string& text, const PsionTextOptions& o) {
    LimitLineEndRuns(text, 2);
    text = core::TrimBlanks(text);
    if (o.RemoveEmptyLines) LimitLineEndRuns(text, 1);
    const size_t first = text.find_first_not_of(" \r\n");
    text.erase(0, first == std::string::npos ? text.size() : first);
    text += "This file was created with" + CrLf + "Foliocrafter program" + CrLf +
            core::ContactAddress + CrLf + core::DateTimeText() + CrLf;
}

void MakePpl(std::string& text) {
    core::ReplaceRowsInTurn(
        text,
        {{"\t" + CrLf, CrLf}, {"\t " + CrLf, CrLf}, {"\t ", "\t"}, {"\x93", "\""}, {"\x94", "\""}});
    text = "PPL" + CrLf + text + CrLf + "<* >";
    core::ReplaceAll(text, "PPL" + CrLf + CrLf, "PPL" + CrLf);
}

}  // namespace

void PsionDashesReplacement(std::string& text, const std::string& dash) {
    SqueezeBlanks(text);
    core::ReplaceAll(text, " - ", " " + dash + " ");
    core::ReplaceAll(text, "&nbsp;-&nbsp;", " " + dash + " ");
}

std::string MakePsionText(std::string html, const PsionTextOptions& o) {
    ArrangeBookHtml(html, o);
    TagsToLines(html, o);
    ReplaceQuotes(html, o);
    ArrangeLines(html, o);
    if (o.Ppl) MakePpl(html);
    std::erase(html, CentreMark);
    return html;
}

}  // namespace devwriters
