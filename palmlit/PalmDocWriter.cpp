/*
 * Turns the book's html into the plain text makedoc8 compiles, and drives the PalmDOC make from
 * the current book file to the delivered prc. The text goes through cleaning, paragraph tags,
 * marks and credit in that order, since each pass matches the tag shapes the pass before it
 * leaves. With hyphenation on, the device fitting takes over straight after the cleaning. The make
 * works in the shared TmpOut folder, which is emptied first and removed last, so it touches that
 * folder only while it holds the export run.
 */
#include "palmlit/PalmDocWriter.h"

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
#include "core/RegExpHelpers.h"
#include "core/SettingsStore.h"
#include "core/ShellWait.h"
#include "core/StringHelpers.h"
#include "hyphen/PalmDocFitting.h"
#include "importers/Fb2Kept.h"
#include "palmlit/PalmFitting.h"
#include "palmlit/PalmMessages.h"
#include "palmlit/PalmText.h"
#include "textlib/MarkupTokens.h"
#include "textlib/NumericEntities.h"
#include "textlib/TextPrimitives.h"

namespace palmlit {
namespace {

const std::string PalmDocCrlf = "\r\n";
// One control character stands for the indent of a heading, a centred or a plain paragraph while
// tags are stripped and blanks collapsed. Real blanks put in that early would be collapsed with
// the rest.
const std::string PalmDocHeadingMark = "\x01";
const std::string PalmDocCentredMark = "\x02";
const std::string PalmDocPlainMark = "\x03";

void PalmDocGeneralCleaning(std::string& text, const PalmMakeOptions& o) {
    bookdoc::RemoveSignatureBlock(text);
    bookdoc::ArrangeHtmlForExport(text, bookdoc::ExportRows::PalmDoc);
    core::RemoveTableTags(text, false);
    importers::InsertFb2Description(core::Session(), text, false);
    // The text holds the one code page the book's letters need.
    text = textlib::BookTextInLettersPage(text);
    // The cleaning runs with the dash choice of these options, which in a batch need not be what
    // the window shows.
    WithPalmLongDashes(o.UseLongDashes, core::PalmReplaceDashes, text);
}

// Leaves two opening paragraph tags, centred and plain DIV, in one spelling each, and settles what
// an empty paragraph or a line break turns into.
void PalmDocParagraphTags(std::string& text, bool noEmpty) {
    PalmReplaceAnyCase(text, "&nbsp;", " ");
    // Replacing a tag by itself in any case leaves a single spelling, which the exact replacements
    // further down and in PalmDocMarks rely on.
    PalmReplaceAnyCase(text, "<DIV align=center>", "<DIV align=center>");
    PalmReplaceAnyCase(text, "</DIV>", "</DIV>");
    for (const char* a : {"<DIV align=justify>", "<DIV align=left>", "<DIV align=right>"})
        PalmReplaceAnyCase(text, a, "<DIV>");
    // The lookahead spares the centred tag; a DIV with other attributes loses them and counts as
    // plain.
    PalmRegReplace(text, "<DIV (?!align=center>)[^>]*>", "<DIV>", true);
    // Line breaks of the html source go before BR makes real ones; the other way round the real
    // ones would be lost too.
    PalmRegReplace(text, "\r\n|\r|\n", " ", true);
    // Without empty lines a line break still parts the words it stood between.
    PalmReplaceAnyCase(text, "<BR>", noEmpty ? " " : PalmDocCrlf);
    // The heading pattern of PalmDocMarks takes any tag that begins with H, so an HTML tag left
    // here would become a heading mark.
    PalmRegReplace(text, "<HTML[^>]*>", "");
    PalmRegReplace(text, "</HTML[^>]*>", "");
    PalmCollapseBlanks(text);
    // Runs after the blanks are collapsed, so a paragraph holding several blanks is caught by the
    // form with one blank.
    for (const char* e :
         {"<DIV align=center></DIV>", "<DIV align=center> </DIV>", "<DIV></DIV>", "<DIV> </DIV>"})
        PalmReplace(text, e, noEmpty ? "" : PalmDocCrlf);
}

void PalmDocMarks(std::string& text, int indent) {
    PalmRegReplace(text, "<H[^>]*>", PalmDocHeadingMark);
    // A centred paragraph also gets a line break in front, so it starts a line of its own even
    // after text that did not end one.
    PalmReplace(text, "<DIV align=center>", PalmDocCrlf + PalmDocCentredMark);
    PalmReplace(text, "<DIV> ", "<DIV>");
    PalmReplace(text, "<DIV>", PalmDocPlainMark);
    PalmRegReplace(text, "</H[^>]*>", PalmDocCrlf + PalmDocCrlf);
    PalmReplace(text, "</DIV>", PalmDocCrlf);
    core::ShowStatusBusy(StatusText(PalmStatus::RemovingFormatting));
    text = textlib::StripMarkup(text, " ");
    PalmCollapseBlanks(text);
    const std::pair<std::string, std::string> marks[] = {
        {PalmDocHeadingMark, std::string(6, ' ')},
        {PalmDocCentredMark, std::string(4, ' ')},
        {PalmDocPlainMark, std::string(static_cast<size_t>(indent), ' ')}};
    // A blank on one side of a mark is taken together with it before the bare mark is replaced.
    // With an indent of 2, a plain mark followed by "Word" or by " Word" gives two blanks and
    // "Word" in both cases.
    for (const auto& [mark, blanks] : marks) {
        PalmReplace(text, " " + mark, blanks);
        PalmReplace(text, mark + " ", blanks);
        PalmReplace(text, mark, blanks);
    }
    textlib::NormalizeLineBreaks(text, false);
}

void PalmDocCreditAndLines(std::string& text, bool noEmpty) {
    // The credit is added before the lines are tidied, so the rules below shape it like the book's
    // own text.
    text += PalmDocCrlf + "This file was created with" + PalmDocCrlf + "Foliocrafter program" +
            PalmDocCrlf + core::ContactAddress + PalmDocCrlf + core::ShortDateText();
    PalmRegReplace(text, " +\r\n", PalmDocCrlf, true);
    PalmReplace(text, PalmDocCrlf + " " + PalmDocCrlf, PalmDocCrlf + PalmDocCrlf);
    PalmReplace(text, PalmDocCrlf + "  " + PalmDocCrlf, PalmDocCrlf + PalmDocCrlf);
    // Three or more line breaks in a row become two, which leaves at most one empty line; the last
    // step closes that one too when empty lines are unwanted.
    PalmRegReplace(text, "(\r\n){3,}", PalmDocCrlf + PalmDocCrlf, true);
    PalmRegReplace(text, "^(\r\n)+", PalmDocCrlf, true);
    if (noEmpty) PalmRegReplace(text, "(\r\n)+", PalmDocCrlf, true);
}

}  // namespace

// The clamp keeps the result usable as a blank count: "9" gives 6. Halves follow the current
// rounding mode, by default to the even number, so "2.5" gives 2. A text without a digit never
// reaches the rounding.
int PalmDocParagraphIndent(const std::string& indentText) {
    const std::string t = core::TrimBlanks(indentText);
    if (t.empty() || t.find_first_of("0123456789") == std::string::npos) return 2;
    return static_cast<int>(std::clamp(std::nearbyint(core::LeadingNumber(t)), 0.0, 6.0));
}

std::string MakePalmDocText(std::string html, const PalmMakeOptions& options) {
    const int indent = PalmDocParagraphIndent(options.ParIndentText);
    core::Settings().ParIndent = indent;
    PalmDocGeneralCleaning(html, options);
    // The fitting gets the cleaned html with its tags still in place, and its result is the whole
    // text: the passes below, the credit included, do not run on it. The credit's date travels in
    // the fitting options instead.
    if (options.Hyphenate) {
        PalmMakeOptions fitted = options;
        hyphen::DeviceFitOptions fit = PalmFitOptions(fitted);
        // PalmFitOptions leaves the indent unset, so it is put in here as real blanks.
        fit.IndentText.assign(static_cast<size_t>(indent), ' ');
        hyphen::HyphenateForSimplePalm(html, fit);
        return html;
    }
    core::ShowStatusBusy(StatusText(PalmStatus::PreparingFormatting));
    PalmDocParagraphTags(html, options.RemoveEmptyLines);
    PalmDocMarks(html, indent);
    PalmDocCreditAndLines(html, options.RemoveEmptyLines);
    return html;
}

namespace {

bool PalmDocMakePrc(const std::string& text, const std::string& placeholder) {
    core::ShowStatusBusy(StatusText(PalmStatus::MakingPrc));
    if (!core::WriteWholeFile(PalmWorkFile("palm.txt"), text)) return false;
    CopyPalmTool("makedoc8.exe");
    // Makes TmpOut current until the tool has ended, so the bare file names in the command line
    // are found there.
    PalmToolFolder toolFolder;
    return core::RunAndWaitTimeout("makedoc8 -b palm.txt palm.prc " + placeholder, 0, "");
}

}  // namespace

PalmMakeResult MakeSimplePalmFile(const PalmMakeOptions& options) {
    core::ExportRun run;
    PalmMakeResult result;
    // Leaves before TmpOut is emptied, because the export that holds the run may be working in it.
    if (!run.Held()) return result;
    core::ShowStatusBusy("", false, true);
    ResetPalmWorkFolder();
    const std::string text = MakePalmDocText(core::ReadWholeFile(core::CurrentBookFile()), options);
    // The title is written over the placeholder byte for byte, so both need the same length: a
    // DbName of 7 bytes gives 7 marks. The placeholder also has no blanks, so it stays one
    // argument on the unquoted command line.
    const std::string placeholder(options.DbName.size(), '\x01');
    const std::string made = PalmWorkFile("palm.prc");
    // Each step needs the file the one before it made, so the chain stops at the first failure and
    // the same message reports whichever step it was.
    result.Made = PalmDocMakePrc(text, placeholder) &&
                  PutTitleOverPlaceholder(made, placeholder, options.DbName, 1) &&
                  DeliverPalmBook(made, options.OutputPath);
    if (result.Made) {
        result.OutputPath = options.OutputPath;
    } else {
        core::MsgInfo(MsgPrcTransformationFailed());
    }
    // Runs after success and failure alike, but not before the delivery, which copies the book out
    // of this folder.
    RemovePalmWorkFolder();
    core::ShowStatusDone("", true, true);
    return result;
}

}  // namespace palmlit
