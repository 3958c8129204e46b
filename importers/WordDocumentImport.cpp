#include "importers/WordDocumentImport.h"

#include <filesystem>

#include "convert/DocTextReader.h"
#include "convert/DocumentSniffing.h"
#include "convert/HtmlTextExtraction.h"
#include "convert/WordAutomation.h"
#include "convert/WordPipeline.h"
#include "core/BookSession.h"
#include "core/FileExtension.h"
#include "core/FileOperations.h"
#include "core/MainWindowHost.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "importers/ImportersMessages.h"
#include "importers/TxtConversion.h"
#include "importers/TxtImport.h"
#include "textlib/HtmlTags.h"
#include "textlib/HtmlTextState.h"

namespace importers {
namespace {

std::string BookFileNamedAs(core::BookSession& book, const std::string& inputPath,
                            const char* extension) {
    return core::JoinPath(book.BookFolder,
                          core::FileOperation(core::FaFileNameNoExtension, inputPath) + extension);
}

bool IsNonEmptyFile(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(core::ToFsPath(path), ec);
    return !ec && size > 0;
}

// The failure message; the rtf and html imports also remove the book folder.
void ReportFailure(core::BookSession& book, const std::string& inputPath, bool removeFolder) {
    ShowImportFailure(inputPath, ImportMsg::CannotTransform);
    if (removeFolder) core::FileOperation(core::FaDeleteFolderTree, book.BookFolder);
}

// True when the user chose to try the complete re-formatting (the second
// button, or the box closed).
bool AskForReformatting(const std::string& inputPath) {
    core::MsgBoxResult().MsgBoxAnswer.clear();
    core::MsgAsk(core::Utf8Text(core::ShownPath(inputPath)) + "\r\n" +
                     MessageText(ImportMsg::KeepFormatFailedQuestion),
                 "", MessageText(ImportMsg::No), MessageText(ImportMsg::Yes));
    return core::MsgBoxResult().MsgBoxAnswer != "yes";
}

// The doc file's text: the own reader of old documents first, then the
// word processor's text route.
std::string ReformatDoc(core::BookSession& book, const std::string& inputPath,
                        std::string& target) {
    std::string result = convert::ConvertDocWithoutWordToHtml0(book, inputPath, target);
    if (!core::FileExists(result))
        result = convert::ConvertWithWordAsTextToHtml0(book, inputPath, target);
    return result;
}

enum class KeepFormatOutcome { Built, Declined, Reformat };

// The keep-format route of a doc file; after a failure the user chooses
// whether the complete re-formatting is tried.
KeepFormatOutcome KeepDocFormat(core::BookSession& book, const std::string& inputPath,
                                std::string& target, std::string& result) {
    result = convert::ConvertWithWordToHtml0(book, inputPath, target, false) ? target : "";
    if (!result.empty() && IsNonEmptyFile(target)) return KeepFormatOutcome::Built;
    result.clear();
    if (!AskForReformatting(inputPath)) return KeepFormatOutcome::Declined;
    core::DeleteFiles(target);
    return KeepFormatOutcome::Reformat;
}

// The keep-format route of an rtf file; a document whose formatting the
// suite cannot give back comes in with its text, and the person is told.
std::string KeepRtfFormat(core::BookSession& book, const std::string& inputPath,
                          std::string& target) {
    if (convert::ConvertWithWordToHtml0(book, inputPath, target, false) && core::FileExists(target))
        return target;
    // Without the suite its missing is told already.
    if (!convert::CreateWordApplication()) return "";
    std::string result = convert::ConvertWithWordAsTextToHtml0(book, inputPath, target);
    if (core::FileExists(target)) ShowImportFailure(inputPath, ImportMsg::FormatNotKept);
    return result;
}

// The words of a page as its reader sees them, its head left aside (and
// its tables, which the import drops by its setting).
size_t WordsOfPage(std::string page) {
    if (const size_t head = core::FindNoCaseAscii(page, "</head>"); head != std::string::npos)
        page.erase(0, head);
    if (core::Settings().RemoveTables == 1)
        textlib::RemoveTagBlocks(page, "<TABLE", "</TABLE>", false, 30000, 200, false);
    convert::ExtractTextFromHtml(page, {}, "");
    size_t words = 0;
    bool inWord = false;
    for (const unsigned char c : page) {
        const bool letter = std::isalnum(c) || c >= 0xC0;
        words += letter && !inWord;
        inWord = letter;
    }
    return words;
}

// A book that kept less than this share of the page's words lost text.
constexpr double KeptWordsShare = 0.9;

// The page's text through the plain-text engine: no suite, every word.
std::string ReformatPage(core::BookSession& book, const std::string& inputPath) {
    core::ShowStatusBusy(StatusText(ImportStatus::ExtractingText));
    core::DeleteFiles(BookFileNamedAs(book, inputPath, ".html0"));
    TxtImportRequest request;
    request.SourcePath = inputPath;
    request.InputExtension = core::LowerExtension(inputPath);
    request.Book = &book;
    return ConvertTxtToHtml0(request);
}

// The keep-format route of a page. A page whose formatting the suite cannot
// give back, or whose text it gives back only in part, comes in through
// the plain-text engine, and the person is told.
std::string KeepPageFormat(core::BookSession& book, const std::string& inputPath,
                           const std::string& page, std::string& target) {
    if (convert::ConvertWithWordToHtml0(book, inputPath, target, false) && IsNonEmptyFile(target)) {
        const size_t given = WordsOfPage(page);
        const size_t kept = WordsOfPage(core::ReadWholeFile(target));
        if (kept >= given * KeptWordsShare) return target;
        std::string told =
            core::ReplaceText(MessageText(ImportMsg::TextLostBySuite), "%1", std::to_string(kept));
        core::MsgInfo(core::Utf8Text(core::ShownPath(inputPath)) + "\r\n" +
                      core::ReplaceText(told, "%2", std::to_string(given)));
    } else if (!convert::CreateWordApplication()) {
        return "";
    } else {
        ShowImportFailure(inputPath, ImportMsg::FormatNotKept);
    }
    return target = ReformatPage(book, inputPath);
}

}  // namespace

std::string ConvertRtfToHtml0(core::BookSession& book, const std::string& inputPath) {
    std::string target = BookFileNamedAs(book, inputPath, ".html0");
    const core::SettingsState& s = core::Settings();
    std::string result;
    const std::string type = convert::DetectDocumentType(inputPath);
    if (type == "zip") {
        ShowImportFailure(inputPath, ImportMsg::ZipHoldsNoDocument);
        core::FileOperation(core::FaDeleteFolderTree, book.BookFolder);
        return "";
    }
    if (type == "txt")
        result = convert::ConvertAsPlainTextToHtml0(book, inputPath, target, true);
    else if (s.KeepBookFormat)
        result = KeepRtfFormat(book, inputPath, target);
    else if (s.ReformatHTML)
        result = convert::ConvertWithWordAsTextToHtml0(book, inputPath, target);
    else
        result = convert::SaveAsHtmlWithWord(inputPath, target, false) ? target : "";
    if (!core::FileExists(target)) ReportFailure(book, inputPath, true);
    return result;
}

std::string ConvertDocToHtml0(core::BookSession& book, const std::string& inputPath) {
    std::string target = BookFileNamedAs(book, inputPath, ".html0");
    core::DeleteFiles(target);
    const core::SettingsState& s = core::Settings();
    std::string result;
    bool reformat = s.ReformatHTML;
    const std::string type = convert::DetectDocumentType(inputPath);
    if (type == "zip") {
        ShowImportFailure(inputPath, ImportMsg::ZipHoldsNoDocument);
        return "";
    }
    if (type == "txt") {
        // A text that gives no book is still tried as a document.
        result = convert::ConvertAsPlainTextToHtml0(book, inputPath, target, true);
        reformat = result.empty();
    } else if (!reformat && !s.KeepBookFormat) {
        // Quiet: the word processor's own message is the only one.
        return convert::SaveAsHtmlWithWord(inputPath, target, true) ? target : "";
    } else if (!reformat) {
        const KeepFormatOutcome outcome = KeepDocFormat(book, inputPath, target, result);
        if (outcome == KeepFormatOutcome::Declined) return "";
        reformat = outcome == KeepFormatOutcome::Reformat;
    }
    if (reformat) result = ReformatDoc(book, inputPath, target);
    if (!core::FileExists(target)) ReportFailure(book, inputPath, false);
    return result;
}

std::string ConvertHtmlToHtml0(core::BookSession& book, const std::string& inputPath, bool& asIs) {
    const core::SettingsState& s = core::Settings();
    if (!s.KeepBookFormat && !s.ReformatHTML) {
        asIs = true;
        const std::string copy = BookFileNamedAs(book, inputPath, ".htm");
        core::DeleteFiles(copy);
        // (What the page would run or load from other places goes where
        // the opening takes every book.)
        core::FileOperation(core::FaCopyFiles, inputPath, copy);
        if (!core::FileExists(copy)) ReportFailure(book, inputPath, true);
        return copy;
    }
    std::string target = BookFileNamedAs(book, inputPath, ".html0");
    core::DeleteFiles(target);
    core::FileOperation(core::FaCopyFiles, inputPath, target);
    if (inputPath.find("FoliocrafterBlank") != std::string::npos) return target;
    std::string result;
    std::string page;
    if (!convert::IsHtmlText(page, inputPath)) {
        result = convert::ConvertAsPlainTextToHtml0(book, inputPath, target, true);
    } else if (s.KeepBookFormat) {
        result = KeepPageFormat(book, inputPath, page, target);
    } else {
        target = result = ReformatPage(book, inputPath);
    }
    if (!core::FileExists(target)) ReportFailure(book, inputPath, true);
    return result;
}

}  // namespace importers
