#include "importers/RbImport.h"

#include <vector>

#include "bookdoc/BookPages.h"
#include "bookdoc/OwnBookHost.h"
#include "bookdoc/RocketContainer.h"
#include "convert/DocumentSniffing.h"
#include "convert/HtmlTextExtraction.h"
#include "convert/WordAutomation.h"
#include "convert/WordPipeline.h"
#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/MainWindowHost.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "importers/ImportersMessages.h"
#include "importers/LineEnds.h"
#include "importers/OutsideTools.h"
#include "importers/TxtConversion.h"
#include "importers/TxtImport.h"
#include "textlib/BookLanguage.h"
#include "textlib/HtmlLinks.h"
#include "textlib/HtmlTags.h"
#include "textlib/HtmlTextState.h"
#include "textlib/Language.h"
#include "textlib/NumericEntities.h"

namespace importers {
namespace {

std::string BookFolderFile(core::BookSession& book, const std::string& name) {
    return core::JoinPath(book.BookFolder, name);
}

// The plain-text engine in its plain form; its book's path, or "" when it
// wrote none.
std::string TextToHtml0(core::BookSession& book, const std::string& textPath) {
    TxtImportRequest request;
    request.SourcePath = textPath;
    request.InputExtension = "rb";
    request.Book = &book;
    const std::string result = ConvertTxtToHtml0(request);
    return core::FileExists(result) ? result : "";
}

std::string PageText(const std::string& path) {
    std::string text = core::ReadWholeFile(path);
    convert::ExtractTextFromHtml(text, {}, "rb");
    return text;
}

// A page that names a Western or Central European code page (the suite's
// own Rocket books do) is read in it on every road: its letters reach the
// book in the book's page, those that page lacks as references, and the
// page then names the book's page.
void TakePageIntoBooksPage(const std::string& path) {
    const std::string page = core::ReadWholeFile(path);
    const std::string declared = textlib::GetMetaCharsetWinName(page);
    const int32_t codePage = declared == "Win1250" ? 1250 : declared == "Win1252" ? 1252 : 0;
    const int32_t bookPage = textlib::GetLanguageCodePage();
    if (codePage == 0 || codePage == bookPage) return;
    std::string text = textlib::TextInCodePage(page, codePage, bookPage, textlib::KeptAsReference);
    core::ReplaceAll(text, "charset=windows-" + std::to_string(codePage),
                     "charset=windows-" + std::to_string(bookPage));
    core::WriteWholeFile(path, text);
}

// The credit lines the suite's Rocket page ends with are no text of the
// book (it gets its own signature).
void DropCreditLines(const std::string& path) {
    std::string page = core::ReadWholeFile(path);
    const size_t size = page.size();
    bookdoc::RemoveDeviceCreditBlock(page);
    if (page.size() != size) core::WriteWholeFile(path, page);
}

// Both settings off: the main page itself (what it would run or load goes
// where the opening takes every book).
std::string LoadUnchanged(const std::string& mainPage, const std::string& target) {
    core::FileOperation(core::FaMoveFiles, mainPage, target);
    return core::FileExists(target) ? target : "";
}

// Keep format with a single page that is plain text.
std::string KeepTextPage(core::BookSession& book, const std::string& pagePath) {
    const std::string work = convert::WorkFilePath("0000_005.txt");
    core::WriteWholeFile(work, PageText(pagePath));
    const std::string result = TextToHtml0(book, work);
    core::DeleteFiles(work);
    core::DeleteFiles(pagePath);
    return result;
}

// Keep format: the pages joined and through the word processor's pipeline.
// A pipeline that failed after the processor wrote its page leaves the
// target: that counts as a book without a result.
std::string KeepFormat(core::BookSession& book, const std::vector<std::string>& pages,
                       const std::string& target, bool& ok) {
    if (pages.size() == 1) {
        std::string text = core::ReadWholeFile(pages[0]);
        if (!convert::IsHtmlText(text, "")) {
            const std::string result = KeepTextPage(book, pages[0]);
            ok = !result.empty();
            return result;
        }
    }
    const std::string joined = BookFolderFile(book, "JoinedHtmls.htm");
    convert::JoinHtmlFiles(book, pages, joined);
    std::string output = target;
    const bool converted = convert::ConvertWithWordToHtml0(book, joined, output, false);
    core::DeleteFiles(joined);
    ok = core::FileExists(target);
    return converted ? target : "";
}

// Re-format: the pages' texts, one empty line apart, through the plain-text
// engine; the text file stays in the book folder.
std::string ReformatRbPages(core::BookSession& book, const std::vector<std::string>& pages,
                            const std::string& bookName) {
    std::string text;
    for (const std::string& page : pages) {
        std::string pageText = PageText(page);
        core::DeleteFiles(page);
        text += pageText + CrLf + CrLf;
    }
    const std::string textPath = BookFolderFile(book, bookName + ".txt");
    core::WriteWholeFile(textPath, text);
    return TextToHtml0(book, textPath);
}

std::string ChooseRoute(core::BookSession& book, const std::string& mainPage,
                        const std::string& bookName, bool& ok) {
    std::vector<std::string>& pages = bookdoc::OwnBook().UnpackedRbPages;
    if (pages.size() <= 1) pages.assign(1, mainPage);
    for (const std::string& page : pages) {
        TakePageIntoBooksPage(page);
        DropCreditLines(page);
    }
    const std::string target = BookFolderFile(book, bookName + ".html0");
    const core::SettingsState& s = core::Settings();
    std::string result;
    if (s.KeepBookFormat) {
        result = KeepFormat(book, pages, target, ok);
    } else if (s.ReformatHTML) {
        result = ReformatRbPages(book, pages, bookName);
        ok = !result.empty();
    } else {
        result = LoadUnchanged(mainPage, target);
        ok = !result.empty();
    }
    return result;
}

std::string ConvertRb(core::BookSession& book, const std::string& inputPath, bool& failed) {
    PrepareBookFolder(book);
    core::ShowStatusBusy(StatusText(ImportStatus::RbConverting));
    const std::string mainPage = bookdoc::UnpackRbFile(inputPath, book.BookFolder, true);
    bool ok = false;
    std::string result;
    if (!mainPage.empty() && core::FileExists(mainPage))
        result = ChooseRoute(book, mainPage,
                             core::FileOperation(core::FaFileNameNoExtension, inputPath), ok);
    if (!ok) {
        ShowImportFailure(inputPath, ImportMsg::CannotConvertRb);
        failed = true;
        core::FileOperation(core::FaDeleteFolderTree, book.BookFolder);
    }
    return result;
}

void EraseFirstNoCase(std::string& text, const std::string& sought) {
    const size_t at = core::FindNoCaseAscii(text, sought);
    if (at != std::string::npos) text.erase(at, sought.size());
}

std::string PreviewPage(std::string page) {
    EraseFirstNoCase(page, "<HTML>");
    EraseFirstNoCase(page, "<BODY>");
    core::ReplaceAll(page, "\xAD", "&shy;");
    core::ReplaceAll(page, "\xA0", "&nbsp;");
    page = "<HTML><BODY>" + CrLf + textlib::MakeCharsetMetaTag(false) + CrLf +
           "<basefont size=\"3\" face=\"Verdana,Times New Roman\">" + CrLf + page;
    return textlib::MakeAllLinksLocal(page);
}

}  // namespace

RbPreviewState& RbPreview() {
    static RbPreviewState state;
    return state;
}

std::string ConvertRbToHtml0(core::BookSession& book, const std::string& inputPath, bool& failed) {
    failed = false;
    std::string result = ConvertRb(book, inputPath, failed);
    core::ShowStatusDone("", true, true);
    return result;
}

bool ConvertRbToPreviewHtml(const std::string& rbPath) {
    RbPreviewState& p = RbPreview();
    p.PreviewFolder = core::JoinPath(core::Core().ProgramFolder, "RBpreview");
    RemakeFolder(p.PreviewFolder);
    p.CopyPath = core::JoinPath(p.PreviewFolder, "RbPrevFile.rb");
    core::FileOperation(core::FaCopyFiles, rbPath, p.CopyPath);
    p.PagePath = core::JoinPath(p.PreviewFolder,
                                core::FileOperation(core::FaFileNameNoExtension, rbPath) + ".html");
    const std::string mainPage = bookdoc::UnpackRbFile(p.CopyPath, p.PreviewFolder, true);
    if (mainPage.empty() || !core::FileExists(mainPage)) {
        ShowImportFailure(rbPath, ImportMsg::CannotPreviewRb);
        return false;
    }
    core::WriteWholeFile(p.PagePath, PreviewPage(core::ReadWholeFile(mainPage)));
    return true;
}

}  // namespace importers
