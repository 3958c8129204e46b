#include "palmlit/PalmDocWriter.h"

#include <algorithm>
#include <cmath>

#include "bookdoc/BookPages.h"
#include "bookdoc/ExportArrangement.h"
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
#include "textlib/TextPrimitives.h"

namespace palmlit {
namespace {

const std::string DocCrlf = "\r\n";
const std::string HeadingMark = "\x01";
const std::string CentredMark = "\x02";
const std::string PlainMark = "\x03";

void DocGeneralCleaning(std::string& text, const PalmMakeOptions& o) {
    bookdoc::RemoveSignatureBlock(text);
    bookdoc::ArrangeHtmlForExport(text, bookdoc::ExportRows::PalmDoc);
    core::RemoveTableTags(text, false);
    importers::InsertFb2Description(text, false);
    WithPalmLongDashes(o.UseLongDashes, core::PalmReplaceDashes, text);
}

void DocParagraphTags(std::string& text, bool noEmpty) {
    PalmReplaceAnyCase(text, "&nbsp;", " ");
    PalmReplaceAnyCase(text, "<DIV align=center>", "<DIV align=center>");
    PalmReplaceAnyCase(text, "</DIV>", "</DIV>");
    for (const char* a : {"<DIV align=justify>", "<DIV align=left>", "<DIV align=right>"})
        PalmReplaceAnyCase(text, a, "<DIV>");
    PalmRegReplace(text, "<DIV (?!align=center>)[^>]*>", "<DIV>", true);
    PalmRegReplace(text, "\r\n|\r|\n", " ", true);
    // Without empty lines a line break still parts the words it stood between.
    PalmReplaceAnyCase(text, "<BR>", noEmpty ? " " : DocCrlf);
    PalmRegReplace(text, "<HTML[^>]*>", "");
    PalmRegReplace(text, "</HTML[^>]*>", "");
    PalmCollapseBlanks(text);
    for (const char* e :
         {"<DIV align=center></DIV>", "<DIV align=center> </DIV>", "<DIV></DIV>", "<DIV> </DIV>"})
        PalmReplace(text, e, noEmpty ? "" : DocCrlf);
}

void DocMarks(std::string& text, int indent) {
    PalmRegReplace(text, "<H[^>]*>", HeadingMark);
    PalmReplace(text, "<DIV align=center>", DocCrlf + CentredMark);
    PalmReplace(text, "<DIV> ", "<DIV>");
    PalmReplace(text, "<DIV>", PlainMark);
    PalmRegReplace(text, "</H[^>]*>", DocCrlf + DocCrlf);
    PalmReplace(text, "</DIV>", DocCrlf);
    core::ShowStatusBusy("...removing formatting tags...");
    PalmRegReplace(text, "<[^>]*>", " ", true);
    PalmCollapseBlanks(text);
    const std::pair<std::string, std::string> marks[] = {
        {HeadingMark, std::string(6, ' ')},
        {CentredMark, std::string(4, ' ')},
        {PlainMark, std::string(static_cast<size_t>(indent), ' ')}};
    for (const auto& [mark, blanks] : marks) {
        PalmReplace(text, " " + mark, blanks);
        PalmReplace(text, mark + " ", blanks);
        PalmReplace(text, mark, blanks);
    }
    textlib::NormalizeLineBreaks(text, false);
}

void DocCreditAndLines(std::string& text, bool noEmpty) {
    text += DocCrlf + "This file was created with" + DocCrlf + "Foliocrafter program" + DocCrlf +
            core::ContactAddress + DocCrlf + core::ShortDateText();
    PalmRegReplace(text, " +\r\n", DocCrlf, true);
    PalmReplace(text, DocCrlf + " " + DocCrlf, DocCrlf + DocCrlf);
    PalmReplace(text, DocCrlf + "  " + DocCrlf, DocCrlf + DocCrlf);
    PalmRegReplace(text, "(\r\n){3,}", DocCrlf + DocCrlf, true);
    PalmRegReplace(text, "^(\r\n)+", DocCrlf, true);
    if (noEmpty) PalmRegReplace(text, "(\r\n)+", DocCrlf, true);
}

}  // namespace

int PalmDocParagraphIndent(const std::string& indentText) {
    const std::string t = core::TrimBlanks(indentText);
    if (t.empty() || t.find_first_of("0123456789") == std::string::npos) return 2;
    return static_cast<int>(std::clamp(std::nearbyint(core::LeadingNumber(t)), 0.0, 6.0));
}

std::string MakePalmDocText(std::string html, const PalmMakeOptions& options) {
    const int indent = PalmDocParagraphIndent(options.ParIndentText);
    core::Settings().ParIndent = indent;
    DocGeneralCleaning(html, options);
    if (options.Hyphenate) {
        PalmMakeOptions fitted = options;
        hyphen::DeviceFitOptions fit = PalmFitOptions(fitted);
        fit.IndentText.assign(static_cast<size_t>(indent), ' ');
        hyphen::HyphenateForSimplePalm(html, fit);
        return html;
    }
    core::ShowStatusBusy("...preparing formatting...");
    DocParagraphTags(html, options.RemoveEmptyLines);
    DocMarks(html, indent);
    DocCreditAndLines(html, options.RemoveEmptyLines);
    return html;
}

namespace {

bool MakePrc(const std::string& text, const std::string& placeholder) {
    core::ShowStatusBusy("...making prc-file...wait please...");
    if (!core::WriteWholeFile(PalmWorkFile("palm.txt"), text)) return false;
    CopyPalmTool("makedoc8.exe");
    PalmToolFolder toolFolder;
    return core::RunAndWaitTimeout("makedoc8 -b palm.txt palm.prc " + placeholder, 0, "");
}

}  // namespace

PalmMakeResult MakeSimplePalmFile(const PalmMakeOptions& options) {
    core::ExportRun run;
    PalmMakeResult result;
    if (!run.Held()) return result;
    core::ShowStatusBusy("", false, true);
    ResetPalmWorkFolder();
    const std::string text = MakePalmDocText(core::ReadWholeFile(core::CurrentBookFile()), options);
    const std::string placeholder(options.DbName.size(), '\x01');
    const std::string made = PalmWorkFile("palm.prc");
    result.Made = MakePrc(text, placeholder) &&
                  PutTitleOverPlaceholder(made, placeholder, options.DbName, 1) &&
                  DeliverPalmBook(made, options.OutputPath);
    if (result.Made) {
        result.OutputPath = options.OutputPath;
    } else {
        core::MsgInfo(MsgPrcTransformationFailed());
    }
    RemovePalmWorkFolder();
    core::ShowStatusDone("", true, true);
    return result;
}

}  // namespace palmlit
