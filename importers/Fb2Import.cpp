#include "importers/Fb2Import.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "bookdoc/BookPictures.h"
#include "core/Base64.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "importers/ImportersHooks.h"
#include "importers/ImportersMessages.h"
#include "platform/html/Codec.h"
#include "platform/imaging/Imaging.h"
#include "platform/winapi/CodePages.h"
#include "textlib/CodePageConversions.h"
#include "textlib/HtmlTags.h"
#include "textlib/Language.h"
#include "textlib/MarkupTokens.h"
#include "textlib/TextLibState.h"

namespace importers {

namespace {

constexpr int MaxPictureTags = 4000;

// Where the Base64 data of one binary element lies in the text.
struct BinarySpan {
    size_t Start = 0, Length = 0;
};

std::string ExactIdOf(const std::string& tag) {
    size_t at = tag.find(" id=\"");
    if (at == std::string::npos) return "";
    at += 5;
    size_t end = tag.find('"', at);
    return end == std::string::npos ? "" : tag.substr(at, end - at);
}

// Each binary element's data by its exact id; the first element of an id wins.
std::unordered_map<std::string, BinarySpan> IndexBinaries(const std::string& text) {
    std::unordered_map<std::string, BinarySpan> index;
    size_t pos = 0;
    while ((pos = text.find("<binary", pos)) != std::string::npos) {
        size_t tagEnd = text.find('>', pos);
        if (tagEnd == std::string::npos) break;
        size_t dataEnd = text.find("</binary>", tagEnd);
        if (dataEnd == std::string::npos) break;
        std::string id = ExactIdOf(text.substr(pos, tagEnd - pos + 1));
        if (!id.empty()) index.emplace(id, BinarySpan{tagEnd + 1, dataEnd - tagEnd - 1});
        pos = dataEnd;
    }
    return index;
}

// The extension that the picture's own bytes name, for the kinds the view
// shows as they are; "" for another kind.
const char* ExtensionOfBytes(const std::string& data) {
    if (data.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) return ".png";
    if (data.compare(0, 3, "\xFF\xD8\xFF") == 0) return ".jpg";
    if (data.compare(0, 6, "GIF87a") == 0 || data.compare(0, 6, "GIF89a") == 0) return ".gif";
    return "";
}

// The picture of a binary's data as a file of the book folder named `stem`
// and the extension of its kind (another kind the imaging layer reads
// becomes PNG): its name, or "" when the layer cannot read it whole, which
// the book is told by the binary's own name.
std::string KeepPicture(core::BookSession& book, const std::string& data, const std::string& stem,
                        const std::string& id) {
    const std::string extension = ExtensionOfBytes(data);
    const std::string written =
        core::JoinPath(book.BookFolder, stem + (extension.empty() ? ".bin" : extension));
    if (!core::WriteWholeFile(written, data) || !core::FileExists(written)) return "";
    imaging::Picture picture;
    const bool read = picture.LoadBitmap(core::ToFsPath(written));
    if (!read || !picture.DamageText().empty()) {
        core::DeleteFiles(written);
        core::TellPictureLeftOut(book, id, bookdoc::WhyPictureRefused(picture));
        return "";
    }
    if (!extension.empty()) return stem + extension;
    const bool saved =
        picture.Save(core::ToFsPath(core::JoinPath(book.BookFolder, stem + ".png")), "PNG");
    core::DeleteFiles(written);
    return saved ? stem + ".png" : "";
}

// The file of one binary, written once however many tags show it: its name,
// or "" when it was left out or could not be written.
std::string PictureFileFor(core::BookSession& book, const std::string& text,
                           const std::string& href, int counter, const BinarySpan& span,
                           std::unordered_map<std::string, std::string>& written) {
    auto known = written.find(href);
    if (known != written.end()) return known->second;
    // The decoder skips every blank, tab and line end of wrapped data; data
    // whose text was damaged is no picture to keep, whatever it decodes to.
    std::string data;
    if (!core::Base64DecodeWhole(text.substr(span.Start, span.Length), data)) {
        core::TellPictureLeftOut(book, href, core::LeftOutBecause::Damaged);
        written.emplace(href, "");
        return "";
    }
    const std::string name = KeepPicture(book, data, "Fb2toFcIm_" + std::to_string(counter), href);
    written.emplace(href, name);
    return name;
}

// The picture line of one tag, or "" when its picture is left out (a tag
// that names no data of the book is told as not found, or as of another
// place).
std::string PictureLineFor(core::BookSession& book, const std::string& text, const std::string& tag,
                           int counter, bool inLine,
                           const std::unordered_map<std::string, BinarySpan>& binaries,
                           std::unordered_map<std::string, std::string>& written) {
    const std::string href = textlib::GetAttributeValue(tag, "href", true);
    const auto found = href.empty() ? binaries.end() : binaries.find(href);
    if (found == binaries.end()) {
        const bool inBook =
            tag.find("href=\"#") != std::string::npos || tag.find("href='#") != std::string::npos;
        if (!href.empty())
            core::TellPictureLeftOut(book, href,
                                     inBook ? core::LeftOutBecause::NotFound
                                            : core::LeftOutBecause::NotInTheDocumentsFolder);
        return "";
    }
    const std::string name = PictureFileFor(book, text, href, counter, found->second, written);
    if (name.empty()) return "";
    const std::string picture = "<IMG src=\"" + name + "\" align=middle>";
    // A picture inside a paragraph stays in its line.
    if (inLine) return picture;
    std::string line = "<DIV align=center>" + picture + "</DIV>";
    if (counter == 1) Fb2Import().CoverHtml = line;
    return line;
}

// The elements of the format whose content is a line of text.
bool HoldsLine(std::string_view name) {
    for (std::string_view n : {"p", "v", "subtitle", "text-author", "td", "th"})
        if (name == n) return true;
    return false;
}

// The open lines after the tags of `stretch`: start tags of line elements
// open one, their end tags close one.
int LinesOpenAfter(std::string_view stretch, int open) {
    for (size_t lt = stretch.find('<'); lt != std::string_view::npos;
         lt = stretch.find('<', lt + 1)) {
        const bool end = lt + 1 < stretch.size() && stretch[lt + 1] == '/';
        const size_t from = lt + (end ? 2 : 1);
        const size_t stop = stretch.find_first_of(" \t\r\n/>", from);
        if (stop == std::string_view::npos) break;
        if (!HoldsLine(stretch.substr(from, stop - from))) continue;
        const size_t gt = stretch.find('>', stop);
        if (gt == std::string_view::npos) break;
        if (end)
            open = open > 0 ? open - 1 : 0;
        else if (stretch[gt - 1] != '/')
            ++open;
    }
    return open;
}

std::string TitleText(std::string element) {
    core::ReplaceAll(element, "\r", "");
    core::ReplaceAll(element, "\n", "");
    return textlib::StripMarkup(element, "");
}

// Letter case folded in the book language's code page.
std::string Lower(const std::string& text) {
    return winapi::LowerInCodePage(text, textlib::GetLanguageCodePage());
}

}  // namespace

Fb2ImportValues& Fb2Import() {
    static Fb2ImportValues values;
    return values;
}

void ResetFb2Import() {
    Fb2Import() = Fb2ImportValues();
}

std::string GetXmlEncoding(const std::string& text) {
    size_t start = text.find("<?xml");
    size_t end = start == std::string::npos ? start : text.find('>', start);
    if (end == std::string::npos) return "windows-1251";
    std::string declaration = text.substr(start, end - start + 1);
    size_t at = declaration.find("encoding=");
    if (at == std::string::npos) return "windows-1251";
    at += 9;
    char quote = at < declaration.size() ? declaration[at] : '\0';
    if (quote == '"' || quote == '\'') ++at;
    size_t stop = declaration.find_first_of(
        quote == '"' || quote == '\'' ? std::string(1, quote) : std::string(" ?>"), at);
    std::string value = declaration.substr(at, stop == std::string::npos ? stop : stop - at);
    value = core::TrimBlanks(value);
    return value.empty() ? "windows-1251" : winapi::LowerAscii(value);
}

bool TakeUtf16Fb2Text(std::string& text) {
    const bool littleMark = text.compare(0, 2, "\xFF\xFE") == 0;
    const bool bigMark = text.compare(0, 2, "\xFE\xFF") == 0;
    if (!littleMark && !bigMark && !textlib::IsUnicodeText(text)) return false;
    std::string units = littleMark || bigMark ? text.substr(2) : text;
    if (bigMark)
        for (size_t i = 0; i + 1 < units.size(); i += 2) std::swap(units[i], units[i + 1]);
    text = winapi::Utf16LeToUtf8(units);
    // The declaration names what the text is now.
    const size_t start = text.find("<?xml");
    const size_t end = start == std::string::npos ? start : text.find('>', start);
    if (end != std::string::npos) {
        const std::string declaration =
            core::RegExpReplace(text.substr(start, end + 1 - start),
                                "encoding=(\"[^\"]*\"|'[^']*')", "encoding=\"utf-8\"", false);
        text.replace(start, end + 1 - start, declaration);
    }
    return true;
}

bool DecodeFb2Text(std::string& text, std::string& encoding) {
    if (TakeUtf16Fb2Text(text)) encoding = "utf-8";
    if (encoding.empty()) encoding = GetXmlEncoding(text);
    if (encoding == "windows-1251") textlib::BookCharset() = "Win1251";
    ImportTextEditing()->ReplaceFarHtmlCodesByAscii(text, false);
    int32_t working = textlib::GetLanguageCodePage();
    int declared = html::CodePageFromCharset(encoding);
    const bool known = declared != 0 && winapi::IsCodePageInstalled(declared);
    // A page other than the book language's is read through UTF-8, as a
    // UTF-8 book is.
    if (known && declared != winapi::Utf8CodePage && declared != working) {
        text = winapi::SingleByteToUtf8(text, declared);
        declared = winapi::Utf8CodePage;
    }
    if (known && declared == winapi::Utf8CodePage) {
        ImportTextEditing()->ReplaceFarUtf8Codes(text, false, false, true);
        textlib::Utf8ToCodePage(text, working);
        textlib::SetDetectedCharsetFromCodePage(working);
    }
    textlib::TypographicReferences()->ReplaceNonStandardHtmlCodes(text, false, true);
    return known;
}

void RestoreFb2Images(core::BookSession& book, std::string& text) {
    if (text.empty() || text.find("<image ") == std::string::npos) return;
    const auto binaries = IndexBinaries(text);
    std::unordered_map<std::string, std::string> written;
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    int openLines = 0;
    for (int counter = 1; counter <= MaxPictureTags; ++counter) {
        textlib::ShowStatusBusy(StatusText(ImportStatus::RestoringImages) +
                                std::to_string(counter));
        size_t start = text.find("<image ", pos);
        if (start == std::string::npos) break;
        size_t end = text.find('>', start);
        if (end == std::string::npos) break;
        out.append(text, pos, start - pos);
        openLines = LinesOpenAfter(std::string_view(text).substr(pos, start - pos), openLines);
        out += PictureLineFor(book, text, text.substr(start, end - start + 1), counter,
                              openLines > 0, binaries, written);
        pos = end + 1;
    }
    out.append(text, pos, std::string::npos);
    text = std::move(out);
}

void RemoveRepeatedBookTitle(std::string& text, const std::string& author,
                             const std::string& title) {
    if (author.empty() && title.empty()) return;
    const std::string a = Lower(author), t = Lower(title);
    auto firstTitle = [&text](size_t& start, size_t& length) {
        start = text.find("<title>");
        size_t end = start == std::string::npos ? start : text.find("</title>", start);
        if (end == std::string::npos) return false;
        length = end + 8 - start;
        return true;
    };
    size_t start = 0, length = 0;
    if (!firstTitle(start, length)) return;
    const std::string element = text.substr(start, length);
    if (core::TrimBlanks(TitleText(element)).empty()) return;
    int32_t paragraphs = core::CountOccurrencesByInStr(element, "</p>", true);
    if (paragraphs == 0) return;
    if (paragraphs == 1) {
        std::string plain = Lower(TitleText(element));
        if (plain != a && plain != t) return;
        text.erase(start, length);
        if (!firstTitle(start, length)) return;
        plain = Lower(TitleText(text.substr(start, length)));
        if (plain == a || plain == t) text.erase(start, length);
        return;
    }
    // Two or more paragraphs: the first two lines, both present, one of them
    // the author or the title; and no line that the book's head does not
    // show, whose words would go with it.
    std::vector<std::string> parts;
    for (size_t from = 0, cut; (cut = element.find("</p>", from)) != std::string::npos;
         from = cut + 4)
        parts.push_back(Lower(core::TrimBlanks(TitleText(element.substr(from, cut - from)))));
    const bool repeats = parts.size() >= 2 && !parts[0].empty() && !parts[1].empty() &&
                         (parts[0] == a || parts[0] == t || parts[1] == a || parts[1] == t);
    const bool onlyHead = std::all_of(parts.begin(), parts.end(), [&](const std::string& part) {
        return part.empty() || part == a || part == t;
    });
    if (repeats && onlyHead) text.erase(start, length);
}

}  // namespace importers
