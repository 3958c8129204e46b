/*
 * Turns the marked work text of the word-processor pipeline into a finished html0 page.
 * FinishWordHtml0 changes one string step by step: marks become tags, blanks and breaks are
 * tidied, headings are moved, punctuation is corrected, and the signature, head, body and page
 * breaks are added. Many steps search for the exact text that earlier ones leave, such as a BR
 * without blanks around it, so their order matters.
 */
#include "convert/WordFinishing.h"

#include <algorithm>
#include <vector>

#include "bookdoc/BookMetadata.h"
#include "bookdoc/BookPages.h"
#include "bookdoc/Html0Dialect.h"
#include "bookdoc/OwnBookHost.h"
#include "bookdoc/PageBreaks.h"
#include "convert/ConvertMessages.h"
#include "convert/HtmlTextExtraction.h"
#include "convert/TextHelpers.h"
#include "convert/WordHtmlCleaning.h"
#include "convert/WordWorkText.h"
#include "core/GlobalDefinitions.h"
#include "core/MainWindowHost.h"
#include "core/RegExpHelpers.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "textlib/BookLanguage.h"
#include "textlib/HtmlTags.h"
#include "textlib/TextPrimitives.h"
#include "textlib/Typography.h"

namespace convert {
namespace {

const std::string Nbsp4 = "&nbsp;&nbsp;&nbsp;&nbsp;";

void SqueezeBreaks(std::string& text) {
    // With the setting at 1 the unit handed to Squeeze is a pair of breaks, otherwise a single
    // one.
    Squeeze(text, core::Settings().WordHtmlKeepAllBreaks == 1 ? "<BR><BR>" : "<BR>");
}

// The rows are applied in turn, so a later row can match what an earlier one wrote.
void ReplaceEach(std::string& text,
                 std::initializer_list<std::pair<const char*, std::string>> steps) {
    std::vector<core::ReplaceRow> rows;
    for (const auto& [find, with] : steps) rows.push_back({find, with});
    core::ReplaceRowsInTurn(text, rows);
}

void MarksToMarkup(std::string& text) {
    core::ShowStatusBusy(Msg(MsgId::FormatCleaningFile));
    std::replace(text.begin(), text.end(), TagOpenMark, '<');
    std::replace(text.begin(), text.end(), TagCloseMark, '>');
    // Removes the control bytes 1 to 4 that are still there. Letters above 127 stay whether char
    // is signed or not, as they are then either negative or far above 4.
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c >= 1 && c <= 4; }),
               text.end());
    // Leftover entities go, but not the letters the code page lacks; the
    // ampersands of the text are still marked.
    RemoveEntityRuns(text);
    RestoreTextAmpersands(text);
    core::ShowStatusBusy(Msg(MsgId::FormatRestoringStyles));
    ReplaceEach(
        text,
        {{"\x14", "<B>"}, {"\x15", "</B>"}, {"\x16", "<I>"}, {"\x17", "</I>"}, {"\x19", "<BR>"}});
}

void TidyBlanksAndBreaks(std::string& text) {
    Squeeze(text, " ");
    textlib::RemoveBlanksBetweenTags(text, false, true);
    // Blanks beside breaks go before the squeeze, because two breaks with a blank between them are
    // not yet neighbours.
    ReplaceEach(text, {{" <BR>", "<BR>"}, {"<BR> ", "<BR>"}});
    SqueezeBreaks(text);
    // The first row must lead, since the others look for the written-out entity. A dash or bullet
    // after the four-blank indent gets a fixed blank, which keeps it on one line with its first
    // word.
    ReplaceEach(text, {{"\xA0", "&nbsp;"},
                       {"&nbsp;&nbsp;&nbsp;&nbsp;- ", Nbsp4 + "-&nbsp;"},
                       {"&nbsp;&nbsp;&nbsp;&nbsp;\x95 ", Nbsp4 + "\x95&nbsp;"},
                       {"&nbsp; <B>", "&nbsp;<B>"},
                       {"<B> -&nbsp;", "<B>-&nbsp;"},
                       {"&nbsp;<B> ", "&nbsp;<B>"},
                       {"&nbsp; <I>", "&nbsp;<I>"},
                       {"<I> -&nbsp;", "<I>-&nbsp;"},
                       {"&nbsp;<I> ", "&nbsp;<I>"}});
}

void HeadingsToTop(std::string& text) {
    bookdoc::MoveBookTitleAuthorToTop(text);
    // Pairs go first and single breaks after them, so with the setting on, even three breaks after
    // an H2 disappear.
    if (core::Settings().WordHtmlKeepAllBreaks == 1)
        ReplaceEach(text, {{"</H2><BR><BR>", "</H2>"}, {"<BR><BR><H2", "<H2"}});
    ReplaceEach(text, {{"</H2><BR>", "</H2>"}, {"<BR><H2", "<H2"}});
    // Moving the headings can bring breaks together that stood apart before.
    SqueezeBreaks(text);
}

void AddHeadAndBody(std::string& text) {
    // Expects the bare body text; the steps before it therefore never meet the head.
    const core::GlobalDefinitions& g = core::Globals();
    const std::string charset = textlib::GetLanguageCharsetName();
    text = bookdoc::MakeHtmlBodyHeader(g.DefaultBackColour, g.DefaultTextColour, "small",
                                       g.DefaultFontFace, false, "normal", "245px", "normal", false,
                                       charset) +
           text + "\r\n</BODY></HTML>";
}

}  // namespace

void FinishWordHtml0(std::string& text) {
    MarksToMarkup(text);
    TidyBlanksAndBreaks(text);
    HeadingsToTop(text);
    core::ShowStatusBusy(Msg(MsgId::FormatLineEnds));
    // The single angle marks are the document's literal brackets or its own
    // guillemets, as most of them came in.
    textlib::CorrectPunctuation(text, true, false, false,
                                textlib::AngleMarksAreBrackets(text, WordPipeline().HeldBrackets));
    core::ReplaceAll(text, core::Globals().WordContentMarkerEscaped, "");
    bookdoc::AppendSignatureBlock(text, true);
    // Squeezed again, because the removed content marker and the added signature can leave breaks
    // side by side.
    SqueezeBreaks(text);
    textlib::NormalizeLineBreaks(text, true);
    bookdoc::AddLineEndsAtElements(text, false);
    AddHeadAndBody(text);
    bookdoc::InsertImportPageBreaks(text);
    bookdoc::CleanUpRules()->ApplyCleanUpFile(core::Settings().CleanerInAfterFile, text, -1, true,
                                              "");
    // Comes last, since the steps above match breaks by their BR text.
    bookdoc::BrToEmptyParagraphs(text);
}

}  // namespace convert
