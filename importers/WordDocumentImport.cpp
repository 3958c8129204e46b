#include "importers/WordDocumentImport.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
#include <unordered_map>

#include "bookdoc/BookPictures.h"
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
#include "textlib/CharsetDetection.h"
#include "textlib/HtmlLinks.h"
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

// The words of a page as its reader sees them, each with how often it
// stands, its head left aside (and its tables, which the import drops by
// its setting).
using WordCounts = std::unordered_map<std::string, size_t>;

WordCounts WordsOfPage(std::string page) {
    if (const size_t head = core::FindNoCaseAscii(page, "</head>"); head != std::string::npos)
        page.erase(0, head);
    if (core::Settings().RemoveTables == 1)
        textlib::RemoveTagBlocks(page, "<TABLE", "</TABLE>", false, 30000, 200, false);
    convert::ExtractTextFromHtml(page, {}, "");
    std::erase(page, '\xAD');
    WordCounts words;
    std::string word;
    for (const char c : page + " ") {
        const auto b = static_cast<unsigned char>(c);
        if (std::isalnum(b) || b >= 0xC0) {
            word += c;
        } else if (!word.empty()) {
            ++words[core::LowerAnsi(word)];
            word.clear();
        }
    }
    return words;
}

size_t Total(const WordCounts& words) {
    size_t n = 0;
    for (const auto& [word, count] : words) n += count;
    return n;
}

// The page's words that the book holds too: letters misread in another
// code page make words of their own, which are none of the page's.
size_t WordsKept(const WordCounts& page, const WordCounts& book) {
    size_t kept = 0;
    for (const auto& [word, count] : page) {
        const auto found = book.find(word);
        if (found != book.end()) kept += std::min(count, found->second);
    }
    return kept;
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
    // A page's blocks come in a line each: one that runs past a printed
    // line is a paragraph, never a line to join to the next.
    request.LinesAreParagraphs = true;
    return ConvertTxtToHtml0(request);
}

// The keep-format route of a page. A page whose formatting the suite cannot
// give back, or whose text it gives back only in part, comes in through
// the plain-text engine, and the person is told.
std::string KeepPageFormat(core::BookSession& book, const std::string& inputPath,
                           const std::string& page, std::string& target) {
    if (convert::ConvertWithWordToHtml0(book, inputPath, target, false) && IsNonEmptyFile(target)) {
        const WordCounts words = WordsOfPage(page);
        const size_t given = Total(words);
        const size_t kept = WordsKept(words, WordsOfPage(core::ReadWholeFile(target)));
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

// Where the value of a tag's src attribute stands (its quotes left out);
// false when the tag has none.
bool SrcValueSpan(const std::string& tag, size_t& from, size_t& to) {
    for (size_t at = core::FindNoCaseAscii(tag, "src"); at != std::string::npos;
         at = core::FindNoCaseAscii(tag, "src", at + 3)) {
        if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
        size_t i = tag.find_first_not_of(" \t\r\n", at + 3);
        if (i == std::string::npos || tag[i] != '=') continue;
        i = tag.find_first_not_of(" \t\r\n", i + 1);
        if (i == std::string::npos) return false;
        const char quote = tag[i] == '"' || tag[i] == '\'' ? tag[i] : '\0';
        from = quote ? i + 1 : i;
        to = quote ? tag.find(quote, from) : tag.find_first_of(" \t\r\n>", from);
        if (to == std::string::npos) to = tag.size();
        return true;
    }
    return false;
}

// The picture's copy in the book folder, under its own name or, when another
// picture took that, a numbered one; its name there.
std::string CopyIntoBookFolder(const core::BookSession& book, const std::string& path,
                               std::map<std::string, std::string>& copied) {
    if (const auto known = copied.find(path); known != copied.end()) return known->second;
    const std::string own = core::FileOperation(core::FaFileName, path);
    std::string name = own;
    for (int n = 1; core::FileExists(core::JoinPath(book.BookFolder, name)); ++n)
        name = std::to_string(n) + "_" + own;
    core::FileOperation(core::FaCopyFiles, path, core::JoinPath(book.BookFolder, name));
    return copied[path] = name;
}

// A page taken as it is brings the pictures of its own folder into the book
// folder, each named there by its file name alone: the view shows them, and
// so does the copy of the last book, which keeps the book folder's files.
// A picture that is not there or that the imaging layer cannot read is
// named; the pictures of other places are the gate's.
void BringPagePictures(core::BookSession& book, const std::string& inputPath, std::string& page) {
    const std::string folder = core::FileOperation(core::FaFolderPart, inputPath);
    std::map<std::string, std::string> copied;
    for (size_t at = core::FindNoCaseAscii(page, "<img"); at != std::string::npos;
         at = core::FindNoCaseAscii(page, "<img", at + 1)) {
        const size_t end = page.find('>', at);
        if (end == std::string::npos) break;
        const std::string tag = page.substr(at, end - at);
        size_t from = 0, to = 0;
        if (!SrcValueSpan(tag, from, to)) continue;
        const std::string src = tag.substr(from, to - from);
        if (src.empty() || !textlib::IsOwnAddress(src) || src.rfind("data:", 0) == 0) continue;
        const std::string path = textlib::ResolvePicturePath(book, src, true, folder, true, "");
        if (path.empty() || !core::FileExists(path)) {
            core::TellPictureLeftOut(book, src, core::LeftOutBecause::NotFound);
            continue;
        }
        if (const auto why = bookdoc::RefusedBookPicture(path)) {
            core::TellPictureLeftOut(book, src, *why);
            continue;
        }
        const std::string name = CopyIntoBookFolder(book, path, copied);
        page.replace(at + from, to - from, name);
    }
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
        // the opening takes every book.) The view reads the page in the
        // charset its text shows, with its own pictures beside it.
        std::string page = core::ReadWholeFile(inputPath);
        textlib::DeclarePageCharset(page);
        BringPagePictures(book, inputPath, page);
        if (!core::WriteWholeFile(copy, page)) ReportFailure(book, inputPath, true);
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
