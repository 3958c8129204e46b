#include "platform/office/SuiteHtml.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/regexp/RegExp.h"
#include "platform/winapi/CodePages.h"
#include "platform/winapi/StringKit.h"
#include "platform/winapi/UnicodeUnits.h"

namespace office {
namespace {

namespace fs = std::filesystem;

// The pattern, in any letter case: the platform's engine, which scans a book
// some ten times as fast as the standard library's.
regexp::RegExp NoCase(const char* pattern, bool global = true) {
    return regexp::RegExp(pattern, true, global);
}

// Every match replaced; $1.. stand for its groups.
std::string ReplaceMatches(const std::string& text, const char* pattern, const std::string& with) {
    std::string out;
    return NoCase(pattern).Replace(text, with, out) ? out : text;
}

std::string CrLfLineEnds(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 20);
    for (char c : text) {
        if (c == '\r') continue;
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

std::string CharsetMeta(const std::string& html, int32_t codePage) {
    return ReplaceMatches(html, "charset=utf-8", "charset=windows-" + std::to_string(codePage));
}

std::string DropFontTags(const std::string& html) {
    return ReplaceMatches(html, "</?font\\b[^>]*>", "");
}

// align=center or text-align: center on a paragraph: the class, once.
std::string MarkCenteredParagraphs(const std::string& html) {
    std::string out =
        ReplaceMatches(html, "<p\\b([^>]*?)(align=\"?center\"?|text-align:\\s*center;?)([^>]*)>",
                       std::string("<p class=") + CenteredClass + "$1$3>");
    if (out == html) return out;
    const std::string rule = std::string("p.") + CenteredClass + "\n\t{text-align:center;}\n";
    const size_t styleEnd = out.find("</style>");
    if (styleEnd != std::string::npos) return out.insert(styleEnd, rule);
    const size_t headEnd = out.find("</head>");
    if (headEnd == std::string::npos) return out;
    return out.insert(headEnd, "<style>\n" + rule + "</style>\n");
}

std::string AuthorProperty(const std::string& html) {
    std::vector<regexp::Match> matches;
    NoCase("<meta name=\"author\" content=\"([^\"]*)\"[^>]*>", false).Execute(html, matches);
    if (matches.empty()) return html;
    std::string out = html;
    const std::string properties =
        "<!--[if gte mso 9]><xml>\n <o:DocumentProperties>\n  <o:Author>" +
        matches[0].SubMatches[0] + "</o:Author>\n </o:DocumentProperties>\n</xml><![endif]-->\n";
    const size_t headEnd = out.find("</head>");
    if (headEnd != std::string::npos) out.insert(headEnd, properties);
    return out;
}

bool TagAt(const std::string& lower, size_t i, const char* name) {
    const size_t n = std::char_traits<char>::length(name);
    if (lower.compare(i, n, name) != 0) return false;
    return i + n >= lower.size() || !std::isalnum(static_cast<unsigned char>(lower[i + n]));
}

// The bullet or number of an item, which the suite leaves to the list markup.
struct ListLevel {
    bool Numbered = false;
    int Count = 0;
};

std::string ItemText(std::vector<ListLevel>& lists) {
    if (lists.empty() || !lists.back().Numbered) return "&#183;&nbsp;";
    return std::to_string(++lists.back().Count) + ".&nbsp;";
}

// The suite leaves list items open before the next item or the list's end;
// each item gets its bullet or number in front of its text.
std::string CloseListItems(const std::string& html) {
    std::string lower = html;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string out;
    out.reserve(html.size());
    std::vector<ListLevel> lists;
    bool open = false;
    for (size_t i = 0; i < html.size(); ++i) {
        const bool item = html[i] == '<' && TagAt(lower, i, "<li");
        if (html[i] == '<') {
            const bool listEnd = TagAt(lower, i, "</ul") || TagAt(lower, i, "</ol");
            if (open && (item || listEnd)) out += "</li>";
            if (TagAt(lower, i, "<ul") || TagAt(lower, i, "<ol"))
                lists.push_back({TagAt(lower, i, "<ol"), 0});
            if (listEnd && !lists.empty()) lists.pop_back();
            open = item || (open && !listEnd && !TagAt(lower, i, "</li"));
        }
        out += html[i];
        if (!item) continue;
        size_t close = html.find('>', i);
        // The text starts inside the item's paragraph when it has one.
        const size_t next =
            close == std::string::npos ? close : html.find_first_not_of(" \t\r\n", close + 1);
        if (next != std::string::npos && TagAt(lower, next, "<p")) close = html.find('>', next);
        if (close == std::string::npos) continue;
        out.append(html, i + 1, close - i);
        i = close;
        out += ItemText(lists);
    }
    return out;
}

std::string EmptyParagraphs(const std::string& html) {
    return ReplaceMatches(html, "<p\\b([^>]*)>\\s*(<br\\s*/?>)?\\s*</p>",
                          "<p$1><o:p>&nbsp;</o:p></p>");
}

// The suite marks every block with the script kind of its fonts; the
// processor's paragraphs carry no such class.
std::string DropScriptClasses(const std::string& html) {
    return ReplaceMatches(html, " class=\"(western|cjk|ctl)\"", "");
}

// Each element from `open` to `close` (names found in any case) goes through
// `change`, start and end tag included; the rest stays.
template <typename Change>
std::string ChangeElements(const std::string& html, const char* open, const char* close,
                           Change change) {
    std::string out;
    out.reserve(html.size() + html.size() / 20);
    size_t last = 0;
    const size_t closeLength = std::char_traits<char>::length(close);
    for (size_t at = winapi::FindNoCaseAscii(html, open); at != std::string::npos;
         at = winapi::FindNoCaseAscii(html, open, last)) {
        const size_t nameEnd = at + std::char_traits<char>::length(open);
        const size_t end = winapi::FindNoCaseAscii(html, close, nameEnd);
        if (end == std::string::npos) break;
        if (nameEnd < html.size() && std::isalnum(static_cast<unsigned char>(html[nameEnd]))) {
            out.append(html, last, nameEnd - last);  // another element's name
            last = nameEnd;
            continue;
        }
        out.append(html, last, at - last);
        out += change(html.substr(at, end + closeLength - at));
        last = end + closeLength;
    }
    out.append(html, last, std::string::npos);
    return out;
}

// The suite underlines a link's text where the processor leaves that to the
// link's style; an underline inside a link would reach the book as markup.
std::string DropLinkUnderlines(const std::string& html) {
    return ChangeElements(html, "<a", "</a>", [](const std::string& link) {
        return ReplaceMatches(link, "</?u>", "");
    });
}

// The lines of one preformatted block as the processor writes them: a plain
// "<pre>" element per line, an empty line holding an empty o:p.
std::string PreformattedLines(const std::string& block) {
    std::string text = block;
    if (!text.empty() && text[0] == '\n') text.erase(0, 1);  // the newline after the tag
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    std::string out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out += "<pre>" + (line.empty() ? std::string("<o:p>&nbsp;</o:p>") : line) + "</pre>\n";
        start = end + 1;
    }
    return out;
}

// The suite writes a preformatted passage as one block with its line ends.
std::string SplitPreformattedBlocks(const std::string& html) {
    return ChangeElements(html, "<pre", "</pre>", [](const std::string& block) {
        const size_t start = block.find('>') + 1;
        return PreformattedLines(block.substr(start, block.size() - 6 - start));
    });
}

// A picture the suite wrote beside the page is named there by its bare file
// name.
bool WrittenBySuite(const std::string& src, const fs::path& folder) {
    std::error_code ec;
    return !src.empty() && src.find_first_of("/\\:") == std::string::npos && src != ".." &&
           fs::is_regular_file(folder / src, ec);
}

// The document's own picture that a source names through a climb out of the
// suite's folder: its path, or "" for a source of any other place.
fs::path DocumentPicture(const std::string& src, const SuiteHtmlRequest& request) {
    if (request.DocumentFolder.empty() || src.find(':') != std::string::npos) return {};
    std::error_code ec;
    const fs::path picture = fs::weakly_canonical(fs::path(request.SourceFolder) / src, ec);
    const fs::path folder = fs::weakly_canonical(request.DocumentFolder, ec);
    if (ec || !fs::is_regular_file(picture, ec)) return {};
    const auto ends = std::mismatch(folder.begin(), folder.end(), picture.begin(), picture.end());
    return ends.first == folder.end() ? picture : fs::path();
}

// A source that climbs out of the suite's folder to no picture of the
// document's, named so that it still says where it leads once the page has
// left that folder: within the document's folder as a path there, anywhere
// else as its whole path. Any other source stays as it is.
std::string ClimbNamed(const std::string& src, const SuiteHtmlRequest& request) {
    if (request.DocumentFolder.empty() || src.find(':') != std::string::npos ||
        src.rfind("..", 0) != 0)
        return src;
    const fs::path place = (fs::path(request.SourceFolder) / src).lexically_normal();
    const fs::path folder = fs::path(request.DocumentFolder).lexically_normal();
    const fs::path inside = place.lexically_relative(folder);
    if (!inside.empty() && inside.begin()->string() != "..") return inside.generic_string();
    return place.generic_string();
}

// A picture the suite wrote beside the page moves into "<stem>_files"; one
// of the document's own is copied there (it stays where the person keeps
// it).
std::string MovePictures(const std::string& html, const SuiteHtmlRequest& request) {
    if (request.TargetPath.empty()) return html;
    const fs::path target(request.TargetPath);
    const std::string folderName = target.stem().string() + "_files";
    std::vector<regexp::Match> matches;
    NoCase("(<img\\b[^>]*?\\bsrc=\"?)([^\" >]+)").Execute(html, matches);
    std::string out;
    size_t last = 0;
    for (const regexp::Match& m : matches) {
        std::string src = m.SubMatches[1];
        const bool written = WrittenBySuite(src, request.SourceFolder);
        const fs::path picture =
            written ? fs::path(request.SourceFolder) / src : DocumentPicture(src, request);
        std::error_code ec;
        if (!picture.empty()) {
            fs::create_directories(target.parent_path() / folderName, ec);
            const fs::path moved = target.parent_path() / folderName / picture.filename();
            if (written) fs::rename(picture, moved, ec);
            if (!written || ec)
                fs::copy_file(picture, moved, fs::copy_options::overwrite_existing, ec);
            src = folderName + "/" + picture.filename().string();
        } else {
            src = ClimbNamed(src, request);
        }
        out.append(html, last, m.FirstIndex - last);
        out += m.SubMatches[0] + src;
        last = m.FirstIndex + m.Length;
    }
    out.append(html, last, std::string::npos);
    return out;
}

}  // namespace

// Inside tags, ="value" loses its quotes when the value holds no blank,
// quote or angle bracket.
std::string UnquoteAttributeValues(const std::string& html) {
    std::string out;
    out.reserve(html.size());
    bool inTag = false;
    for (size_t i = 0; i < html.size(); ++i) {
        const char c = html[i];
        if (c == '<') inTag = html.compare(i, 4, "<!--") != 0;
        if (c == '>') inTag = false;
        if (inTag && c == '=' && i + 1 < html.size() && html[i + 1] == '"') {
            const size_t close = html.find('"', i + 2);
            if (close != std::string::npos) {
                const std::string value = html.substr(i + 2, close - i - 2);
                if (!value.empty() && value.find_first_of(" \t\r\n'<>") == std::string::npos) {
                    out += '=' + value;
                    i = close;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

std::string AdaptSuiteHtml(const SuiteHtmlRequest& request) {
    std::string html = MovePictures(request.Html, request);
    html = DropFontTags(html);
    html = DropScriptClasses(html);
    html = DropLinkUnderlines(html);
    html = SplitPreformattedBlocks(html);
    html = CloseListItems(html);
    html = EmptyParagraphs(html);
    html = MarkCenteredParagraphs(html);
    html = AuthorProperty(html);
    html = UnquoteAttributeValues(html);
    // Asked for UTF-8, the suite's own text and charset already are.
    if (request.CodePage != winapi::Utf8CodePage) {
        html = CharsetMeta(html, request.CodePage);
        html =
            winapi::UnicodeToSingleByteWithReferences(html, winapi::Utf8CodePage, request.CodePage);
    }
    return CrLfLineEnds(html);
}

}  // namespace office
