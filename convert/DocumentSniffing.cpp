/*
 * Tells a document's kind from its content and turns pages of text or HTML into html0 through the
 * plain-text engine. The kind is decided by signatures at the start of the file, then by the
 * markup inside, with plain text as what is left. Joining runs each page through the HTML test: an
 * HTML page is stripped to its body, a plain one goes through the engine, and the results are
 * gathered in one file. The routes to the engine pass the text in work files with set names, which
 * are deleted afterwards.
 */
#include "convert/DocumentSniffing.h"

#include <fstream>

#include "convert/ConvertServices.h"
#include "convert/HtmlTextExtraction.h"
#include "convert/WordAutomation.h"
#include "core/FileOperations.h"
#include "core/InterfaceLanguage.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "textlib/CodePageConversions.h"
#include "textlib/HtmlTags.h"
#include "textlib/Language.h"
#include "textlib/TextPrimitives.h"

namespace convert {
namespace {

// Must run before any search for markup: in UTF-16 a zero byte stands between the letters of
// "<HTML", so a byte search would miss it.
void ConvertUtf16(std::string& text) {
    if (textlib::IsUnicodeText(text))
        textlib::Utf16ToCodePage(text, textlib::GetLanguageCodePage());
}

// Works byte by byte and keeps the length, so a position found in the copy is valid in the
// original.
std::string LowerCopy(const std::string& text) {
    std::string lower = text;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// A plain-text page as html0, through the engine's explicit output.
std::string TextPageAsHtml0(core::BookSession& book, std::string text) {
    ExtractTextFromHtml(text, {}, "");
    return PlainPageThroughEngine(book, text);
}

// An HTML page without its head and its html and body tags; the first "^" goes.
std::string HtmlPageBody(std::string page) {
    const std::string lower = LowerCopy(page);
    const size_t headEnd = lower.find("</head>");
    if (headEnd != std::string::npos) {
        // 7 is the length of "</head>". Without that tag the page is cut just before "<body", and
        // the tag itself goes in the replacements below; with neither, nothing is cut here.
        page.erase(0, headEnd + 7);
    } else if (const size_t body = lower.find("<body"); body != std::string::npos) {
        page.erase(0, body);
    }
    if (const size_t caret = page.find('^'); caret != std::string::npos) page.erase(caret, 1);
    page = core::RegExpReplace(page, "<html[^>]*>", "", false);
    page = core::RegExpReplace(page, "</html[^>]*>", "", false);
    page = core::RegExpReplace(page, "<body[^>]*>", "", false);
    return core::RegExpReplace(page, "</body>", "", false);
}

std::string JoinedPage(core::BookSession& book, const std::string& pagePath) {
    std::string page = core::ReadWholeFile(pagePath);
    core::DeleteFiles(pagePath);
    // The test converts its argument in place, so it gets a copy. An HTML page goes on in the
    // converted form, a plain one as it was read.
    std::string probe = page;
    if (!IsHtmlText(probe, "")) return TextPageAsHtml0(book, page);
    return HtmlPageBody(probe);
}

}  // namespace

bool IsHtmlText(std::string& text, const std::string& path) {
    if (!path.empty()) text = core::ReadWholeFile(path);
    ConvertUtf16(text);
    // The count keeps out a text that merely mentions the tag: "<HTML><p>a</p></HTML>" has four
    // "<" and is not taken for HTML.
    return core::FindNoCaseAscii(text, "<HTML") != std::string::npos &&
           core::CountSubstring(text, "<", true) >= 5;
}

namespace {

// A zip archive that is a word processor's document: the entry of its text,
// or the kind that opens its files (stored, as its first entry).
bool IsZippedDocument(const std::string& zip) {
    // A zip's first local header takes 30 bytes and the entry's name follows, so "mimetype" fills
    // bytes 30 to 37. The type is stored uncompressed and can be found as plain text; when it is
    // absent, npos fails the "< 256" test.
    const bool open = zip.size() >= 38 && zip.compare(30, 8, "mimetype") == 0 &&
                      zip.find("application/vnd.oasis.opendocument.text") < 256;
    return open || zip.find("word/document.xml") != std::string::npos;
}

// An open document text in one XML file: its root is the document, of the
// text kind (the suite reads it, whatever its name).
bool IsFlatOpenDocument(const std::string& text) {
    const std::string start = text.substr(0, 4096);
    size_t root = start.find("<office:document");
    if (root == std::string::npos) return false;
    const size_t end = start.find('>', root);
    // When the root tag does not close within the first 4096 bytes, the part that is there is
    // searched.
    const std::string tag = start.substr(root, end == std::string::npos ? end : end - root);
    // The closing quote in the second search ends the type's name, so a longer one such as
    // "text-template" does not match.
    return tag.find("urn:oasis:names:tc:opendocument:xmlns:office:1.0") != std::string::npos &&
           tag.find("application/vnd.oasis.opendocument.text\"") != std::string::npos;
}

}  // namespace

std::string DetectDocumentType(const std::string& path) {
    std::string text = core::ReadWholeFile(path);
    // The signatures are compared on the raw bytes, so they come before IsHtmlText, which may
    // convert the text.
    if (text.compare(0, 4, "\xD0\xCF\x11\xE0") == 0) return "doc";
    if (text.compare(0, 5, "{\\rtf") == 0) return "rtf";
    // A document of a later processor is a zip; any other zip is no text.
    if (text.compare(0, 4, "PK\x03\x04") == 0) return IsZippedDocument(text) ? "doc" : "zip";
    if (IsFlatOpenDocument(text)) return "doc";
    if (IsHtmlText(text, "")) return "html";
    return "txt";
}

std::string PlainPageThroughEngine(core::BookSession& book, const std::string& text) {
    const std::string textFile = WorkFilePath("0000_005.txt");
    const std::string htmlFile = WorkFilePath("0000_005.html");
    core::WriteWholeFile(textFile, text);
    // With the explicit output the page is read from `htmlFile`, so the returned path is not
    // needed.
    ConversionSteps()->ConvertTxtToHtml0({&book, textFile, true, htmlFile});
    std::string page = core::ReadWholeFile(htmlFile);
    core::DeleteFiles(textFile);
    core::DeleteFiles(htmlFile);
    return page;
}

std::string ConvertAsPlainTextToHtml0(core::BookSession& book, const std::string& inputPath,
                                      std::string& outputPath, bool quiet) {
    const std::string workFile =
        WorkFilePath(core::FileOperation(core::FaFileNameNoExtension, inputPath) + ".txt");
    core::DeleteFiles(outputPath);
    core::DeleteFiles(workFile);
    {
        // The inner block frees the text before the engine starts.
        std::string text = core::ReadWholeFile(inputPath);
        ConvertUtf16(text);
        ExtractTextFromHtml(text, {}, "");
        core::WriteWholeFile(workFile, text);
    }
    outputPath = ConversionSteps()->ConvertTxtToHtml0({&book, workFile, false, ""});
    core::DeleteFiles(workFile);
    if (!outputPath.empty() && core::FileExists(outputPath)) return outputPath;
    if (!quiet)
        core::MsgInfo(core::Utf8Text(core::ShownPath(inputPath)) + "\r\n" +
                      core::Msg("cannot transform to Foliocrafter format",
                                "преобразование в Foliocrafter формат невозможно"));
    return "";
}

void JoinHtmlFiles(core::BookSession& book, const std::vector<std::string>& pages,
                   const std::string& outputPath) {
    // The extension differs from those of PlainPageThroughEngine, which may run while this file is
    // still open.
    const std::string joinedPath = WorkFilePath("0000_005.tmp0");
    core::DeleteFiles(joinedPath);
    {
        // The stream must be closed before the file is read back, or the last buffered pages could
        // be missing; the inner block does that.
        std::ofstream joined(core::ToFsPath(joinedPath), std::ios::binary | std::ios::trunc);
        for (const std::string& page : pages) joined << JoinedPage(book, page) << "<br>";
    }
    std::string text = core::ReadWholeFile(joinedPath);
    core::DeleteFiles(joinedPath);
    textlib::CollapseRepeatedSymbol(text, " ", "", true);
    textlib::RemoveBlanksBetweenTags(text, false, true);
    // The pages lost their own html and body tags, so the joined file gets one pair around them.
    core::WriteWholeFile(outputPath, "<html><body>" + text + "</body></html>");
}

}  // namespace convert
