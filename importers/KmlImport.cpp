/*
 * Cuts the book element out of a kml file, turns its para elements into indented plain-text lines
 * and passes the result to the plain-text import. ConvertKmlToHtml0 works on a copy in the book
 * folder: PrepareKmlText changes the text in memory, the copy is overwritten with it, and the
 * import request names that copy as its source.
 */
#include "importers/KmlImport.h"

#include "bookdoc/BookPages.h"
#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/MainWindowHost.h"
#include "core/Paths.h"
#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "importers/ImportersMessages.h"
#include "importers/TxtConversion.h"
#include "textlib/HtmlTextState.h"
#include "textlib/MarkupTokens.h"
#include "textlib/NumericEntities.h"

namespace importers {
namespace {

// Content of four characters or fewer is no book.
constexpr size_t ShortestBook = 5;
const std::string ParaIndent = "     ";

// The text between the book tags, or false when there is none.
bool TakeBookText(std::string& text) {
    const size_t open = core::FindNoCaseAscii(text, "<book>");
    if (open == std::string::npos) return false;
    const size_t close = core::FindNoCaseAscii(text, "</book>", open);
    // The 6 is the length of "<book>". With the tag at 0, four characters of content put the end
    // tag at 10, below 11, and are refused; five put it at 11 and pass.
    if (close == std::string::npos || close < open + 6 + ShortestBook) return false;
    text = text.substr(open + 6, close - open - 6);
    return true;
}

// One indented line per paragraph; a grave accent opens a dialogue.
void ParagraphLines(std::string& text) {
    core::ShowStatusBusy(StatusText(ImportStatus::ExtractingText));
    core::ReplaceAll(text, "`", "-&nbsp;");
    // The source's own line breaks go first, so that the ones put in for the closing para tags
    // below are the paragraph ends. StripMarkup has to wait until both para patterns have run,
    // since it would take their tags away.
    core::ReplaceAll(text, "\r\n", "");
    text = core::ReplaceText(text, "<para></para>", "", 1);
    text = core::RegExpReplace(text, "<para[^>]*>", ParaIndent, false);
    text = core::RegExpReplace(text, "</para[^>]*>", "\r\n", false);
    text = textlib::StripMarkup(text, "");
    textlib::ByteEntitiesToExtendedAscii(text);
    bookdoc::RemoveSignatureBlock(text);
}

}  // namespace

bool PrepareKmlText(std::string& text) {
    if (!TakeBookText(text)) return false;
    ParagraphLines(text);
    return true;
}

std::string ConvertKmlToHtml0(core::BookSession& book, const std::string& inputPath, bool& failed) {
    failed = false;
    const std::string target = core::JoinPath(
        book.BookFolder, core::FileOperation(core::FaFileNameNoExtension, inputPath) + ".html0");
    core::FileOperation(core::FaCopyFiles, inputPath, target);
    core::ShowStatusBusy(StatusText(ImportStatus::KmlConverting));
    std::string text = core::ReadWholeFile(target);
    if (!PrepareKmlText(text)) {
        failed = true;
        ShowImportFailure(inputPath, ImportMsg::CannotConvertKml);
        return "";
    }
    core::WriteWholeFile(target, text);
    TxtImportRequest request;
    request.SourcePath = target;
    request.InputExtension = "kml";
    request.Book = &book;
    return ConvertTxtToHtml0(request);
}

}  // namespace importers
