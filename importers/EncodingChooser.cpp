#include "importers/EncodingChooser.h"

#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "importers/ImportersHooks.h"
#include "importers/LineEnds.h"
#include "platform/winapi/CodePages.h"
#include "textlib/HtmlTags.h"

namespace importers {
namespace {

// The first charset meta tag of a text: from "<meta content=" to the next
// ">"; "" when there is none.
std::string FirstMetaTag(const std::string& text) {
    const size_t start = core::FindNoCaseAscii(text, "<meta content=");
    if (start == std::string::npos) return "";
    const size_t end = text.find('>', start);
    return end == std::string::npos ? "" : text.substr(start, end - start + 1);
}

void RemoveAll(std::string& text, const std::string& part) {
    if (!part.empty()) core::ReplaceAll(text, part, "");
}

// A long file is cut before the first "<DIV " after its first 4000 bytes,
// and its links go.
std::string PreviewPart(const std::string& fileText) {
    if (fileText.size() <= WholePreviewBytes) return fileText;
    std::string text = fileText;
    const size_t div = core::FindNoCaseAscii(text, "<DIV ", WholePreviewBytes);
    if (div != std::string::npos) text.resize(div);
    text = core::RegExpReplace(text, "<A[^>]*>", " ", false);
    return core::RegExpReplace(text, "</A>", " ", false);
}

// The code pages of the Cyrillic charsets that a book read in the working
// page may be given afterwards.
int32_t CyrillicCodePage(const std::string& charset) {
    const std::string c = core::LowerAscii(charset);
    if (c == "koi8-r") return 20866;
    if (c == "koi8-u") return 21866;
    if (c == "iso-8859-5") return 28595;
    return 0;
}

bool IsWorkingCharset(const std::string& charset) {
    const std::string c = core::LowerAscii(charset);
    return c.empty() || c == "windows-1251";
}

// The signs that the import writes in the working page whatever page the
// text was in: the ellipsis it makes of three stops and the guillemets it
// makes of doubled angle brackets. A page that reads their bytes as a
// box-drawing sign or a control ("\x85" is a corner in KOI8-R) would show
// that in their place: they become the references of what they are.
void KeepImportSigns(std::string& text, int32_t codePage) {
    static const std::pair<char, const char*> signs[] = {
        {'\x85', "&#8230;"}, {'\xAB', "&#171;"}, {'\xBB', "&#187;"}};
    for (const auto& [byte, reference] : signs) {
        const std::u16string read = winapi::MultiByteToWideChar(codePage, std::string(1, byte));
        const char16_t c = read.empty() ? 0 : read[0];
        const bool noSign = (c >= 0x80 && c < 0xA0) || (c >= 0x2500 && c < 0x25A0);
        if (noSign) core::ReplaceAll(text, std::string(1, byte), reference);
    }
}

}  // namespace

std::string GetEncodingNameFromCharset(const std::string& charset) {
    for (const EncodingEntry& e : EncodingTable())
        if (core::LowerAscii(e.Charset) == core::LowerAscii(charset)) return e.DisplayName;
    return "";
}

std::string GetEncodingCharsetFromName(const std::string& displayName) {
    for (const EncodingEntry& e : EncodingTable())
        if (core::LowerAscii(e.DisplayName) == core::LowerAscii(displayName)) return e.Charset;
    return "";
}

std::string CharsetMetaTag(const std::string& charset) {
    return "<meta content=\"text/html; charset=" + charset + "\" http-equiv=\"Content-Type\">";
}

std::string EncodingPreviewText(const std::string& fileText, const std::string& charset) {
    std::string text = PreviewPart(fileText);
    const std::string oldTag = FirstMetaTag(text);
    const int32_t page = CyrillicCodePage(charset);
    if (page != 0 && IsWorkingCharset(textlib::GetAttributeValue(oldTag, "charset", false)))
        KeepImportSigns(text, page);
    RemoveAll(text, oldTag);
    return CharsetMetaTag(charset) + text;
}

std::optional<std::string> TextWithCharset(const std::string& fileText,
                                           const std::string& charset) {
    const std::string tag = CharsetMetaTag(charset);
    const std::string oldTag = FirstMetaTag(fileText);
    const std::string oldCharset = textlib::GetAttributeValue(oldTag, "charset", false);
    if (core::LowerAscii(oldCharset) == core::LowerAscii(charset)) return std::nullopt;
    std::string text = fileText;
    if (const int32_t page = CyrillicCodePage(charset); page != 0 && IsWorkingCharset(oldCharset))
        KeepImportSigns(text, page);
    if (!oldTag.empty()) {
        core::ReplaceAll(text, oldTag, tag);
        return text;
    }
    const size_t html = core::FindNoCaseAscii(text, "<html");
    const size_t close = html == std::string::npos ? html : text.find('>', html);
    if (close != std::string::npos) return text.insert(close + 1, tag);
    return "<HTML>" + CrLf + tag + text;
}

EncodingApply ApplyChosenEncoding(core::BookSession& book, const std::string& charset) {
    const std::string path = book.LoadedPath;
    std::optional<std::string> text = TextWithCharset(core::ReadWholeFile(path), charset);
    if (!text) return EncodingApply::Unchanged;
    if (!book.BookSaved) {
        if (!core::AskToSaveChanges()) {
            book.BookSaved = false;  // the question was closed: the edits stay unsaved
            return EncodingApply::Cancelled;
        }
        // A save may have rewritten the file.
        text = TextWithCharset(core::ReadWholeFile(path), charset);
        if (!text) return EncodingApply::Unchanged;
    }
    core::WriteWholeFile(path, *text);
    BookReload()->ReloadBookFile(path);
    return EncodingApply::Applied;
}

}  // namespace importers
