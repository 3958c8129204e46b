#include "importers/TxtFinishing.h"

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

namespace importers {
namespace {

// "Contents" in Russian capitals, in Windows-1251.
const std::string RussianContentsCaption = "\xD1\xCE\xC4\xC5\xD0\xC6\xC0\xCD\xC8\xC5";
const std::string ContentsCaptionColor = "#0000ff";

void PlaceContents(std::string& html) {
    const std::string& marker = core::Globals().BookContentMarker;
    if (PlainTextImport().ContentsLines.empty()) {
        core::ReplaceAll(html, marker, "");
        return;
    }
    const std::string block = MakeTxtContentsBlock();
    PlainTextImport().ContentsLines = block;
    core::ReplaceAll(html, marker, block);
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
