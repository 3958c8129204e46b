/*
 * Turns the references in a book's HTML into local ones, finds the picture file that a source
 * means, and reduces HTML to plain text. ResolvePicturePath builds a PictureFinder from the
 * session's folders, then offers it one candidate after another; the first accepted wins, so the
 * order of steps decides between files of the same name. Tree searches pass their result through
 * the shared core::FolderSearch() state. The text functions are chains of replacements, many on
 * the caller's string, where an earlier step prepares the text for the next.
 */
#include "textlib/HtmlLinks.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/FolderSearch.h"
#include "core/Paths.h"
#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "textlib/HtmlTags.h"
#include "textlib/HtmlTextState.h"
#include "textlib/TextPrimitives.h"

namespace textlib {
namespace {

namespace fs = std::filesystem;

// Only a backslash separates here, so callers turn "/" round first; "pics/a.jpg" would come back
// whole.
std::string FileNamePart(const std::string& path) {
    const size_t slash = path.rfind('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Up to and including the last backslash; "" without one.
std::string FolderPart(const std::string& path) {
    const size_t slash = path.rfind('\\');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string WithoutTrailingBackslash(std::string folder) {
    while (folder.size() > 1 && folder.back() == '\\') folder.pop_back();
    return folder;
}

bool IsPictureFile(const std::string& path) {
    static const char* const types[] = {"jpg",  "jpeg", "jpe", "gif", "png", "bmp",  "tif",
                                        "tiff", "wmf",  "emf", "ico", "svg", "webp", "pcx"};
    const std::string name = FileNamePart(path);
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    // The dot is sought in the file name alone, so a dot in a folder name gives no type; "A.JPG"
    // matches through the lower-casing.
    const std::string ext = core::LowerAnsi(std::string_view(name).substr(dot + 1));
    return std::any_of(std::begin(types), std::end(types), [&](const char* t) { return ext == t; });
}

// Resolves "..", and links where the path exists, so that IsInside compares real places; an error
// gives an empty path, which callers treat as a refusal.
fs::path Canonical(const std::string& programPath) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::absolute(core::ToFsPath(programPath), ec), ec);
    return ec ? fs::path() : p;
}

// Compares whole path components, not characters: "C:\books2\a.png" is not inside "C:\books".
bool IsInside(const fs::path& path, const fs::path& root) {
    // An empty root would otherwise count as the start of every path.
    if (root.empty() || path.empty()) return false;
    auto r = root.begin(), p = path.begin();
    for (; r != root.end(); ++r, ++p) {
        if (r->empty()) continue;  // a trailing separator
        if (p == path.end() || *p != *r) return false;
    }
    return true;
}

// The folders whose trees a picture may come from: those of the book and of
// the input being imported.
class PictureFinder {
  public:
    PictureFinder(const core::BookSession& s, const std::string& baseFolder,
                  const std::string& searchFolder) {
        // baseFolder counts up to its last backslash, so "D:\in\page.htm" gives "D:\in\";
        // searchFolder is taken whole.
        for (const std::string& folder :
             {s.BookFolder, s.LoadedFolder, s.InputFolder, FolderPart(s.InputPath),
              FolderPart(baseFolder), searchFolder, FolderPart(s.SourceDocumentPath)}) {
            if (folder.empty()) continue;
            const fs::path root = Canonical(WithoutTrailingBackslash(folder));
            // A drive's root is left out, since it would admit every picture on that drive.
            if (!root.empty() && root != root.root_path()) roots_.push_back(root);
        }
    }

    // The cheap tests come first. The place is judged on the canonical path, so a candidate with
    // ".." is measured where it really leads, while callers go on using the candidate as written.
    bool Accept(const std::string& candidate) const {
        if (candidate.empty() || !IsPictureFile(candidate) || !core::FileExists(candidate))
            return false;
        std::error_code ec;
        const fs::path path = Canonical(candidate);
        if (path.empty() || !fs::is_regular_file(path, ec)) return false;
        return std::any_of(roots_.begin(), roots_.end(),
                           [&](const fs::path& root) { return IsInside(path, root); });
    }

  private:
    // Canonical folders, none empty or a bare drive root; duplicates do no harm. With no entry,
    // Accept refuses everything.
    std::vector<fs::path> roots_;
};

std::string SearchTree(const std::string& folder, const std::string& name) {
    if (folder.empty() || name.empty() || !core::FolderExists(folder)) return "";
    // The answer comes back through shared state, so it is emptied first; otherwise an earlier
    // search's hit could pass for this one's.
    core::FolderSearch().FoundFilePath.clear();
    core::FindFileInTreeToGlobal(folder, name);
    return core::FolderSearch().FoundFilePath;
}

}  // namespace

std::string ResolvePicturePath(const core::BookSession& s, const std::string& source, bool urlFlag,
                               const std::string& baseFolder, bool cleanRelative,
                               const std::string& searchFolder) {
    const PictureFinder finder(s, baseFolder, searchFolder);
    const std::string& program = core::Core().ProgramFolder;
    // Each cleaning step below changes p for good, and all later candidates are built from that
    // form.
    std::string p = source;
    if (finder.Accept(p)) return p;
    if (cleanRelative) {
        p = core::ReplaceText(p, "%20", " ");
        p = core::ReplaceText(p, "file:///", "", 1);
        p = core::ReplaceText(p, "..\\", "");
        if (core::TrimBlanks(p).rfind("./", 0) == 0) p = core::ReplaceText(p, "./", "");
        std::replace(p.begin(), p.end(), '/', '\\');
        if (finder.Accept(p)) return p;
    }
    if (urlFlag && core::FindText(p, "file:///", 1, 1) != 0) {
        p = core::ReplaceText(p, "%20", " ");
        p = core::ReplaceText(p, "file:///", "", 1);
        std::replace(p.begin(), p.end(), '/', '\\');
        if (finder.Accept(p)) return p;
    }
    const std::string name = FileNamePart(p);
    auto tryPath = [&](const std::string& candidate) { return finder.Accept(candidate); };
    // The relative path below the book goes before any search by bare name, which could hit a
    // namesake in another subfolder.
    if (tryPath(s.BookFolder + "\\" + p)) return s.BookFolder + "\\" + p;
    if (!baseFolder.empty() && tryPath(FolderPart(baseFolder) + p))
        return FolderPart(baseFolder) + p;
    if (!searchFolder.empty()) {
        const std::string found = SearchTree(searchFolder, name);
        if (tryPath(found)) return found;
    }
    if (const std::string found = SearchTree(s.BookFolder, name); tryPath(found)) return found;
    // LoadedFolder and InputFolder are joined as they are and must end in a backslash; BookFolder
    // gets one added.
    std::vector<std::string> candidates = {
        s.LoadedFolder + name,      s.InputFolder + name,           s.InputFolder + p,
        s.BookFolder + "\\" + name, FolderPart(s.InputPath) + name, FolderPart(s.InputPath) + p};
    // For "x\pics\a.jpg" the parent is "pics", so "pics\a.jpg" is tried beside the input and in
    // the book. With a single backslash p itself already has that form.
    if (std::count(p.begin(), p.end(), '\\') >= 2) {
        const std::string folder = WithoutTrailingBackslash(FolderPart(p));
        const std::string parent = FileNamePart(folder);
        candidates.push_back(FolderPart(s.InputPath) + parent + "\\" + name);
        candidates.push_back(s.BookFolder + "\\" + parent + "\\" + name);
    }
    // p brings its own leading backslash, so the folder's is dropped: "D:\src\" and "\img\a.png"
    // give "D:\src\img\a.png".
    if (!p.empty() && p[0] == '\\') {
        candidates.push_back(WithoutTrailingBackslash(FolderPart(s.SourceDocumentPath)) + p);
        candidates.push_back(program + p);
    }
    // The program folder is no root of its own; its candidates pass only where they lie inside one
    // of the finder's roots.
    candidates.push_back(program + "\\" + name);
    int32_t count = 0;
    const std::vector<std::string> folders = core::SplitNonBlank(FolderPart(p), '\\', count, "");
    // The list is read from 1, so folders[count] is the innermost folder of p.
    if (count > 0) candidates.push_back(program + "\\" + folders[count] + "\\" + name);
    for (const std::string& candidate : candidates)
        if (tryPath(candidate)) return candidate;
    return "";
}

// The sources come from the editor's document, while the replacing is done in html, which may
// spell the same picture as a URL or as a plain path; both spellings are tried, the source as
// written first.
void ShortenPicturePaths(const core::BookSession& book, std::string& html) {
    const std::string& bookFolder = book.BookFolder;
    for (const std::string& src : EditorPictures()->DocumentImageSources()) {
        std::string path;
        if (src.find("file:///") != std::string::npos) {
            path = FileUrlToPath(src);
        } else if (src.find('\\') != std::string::npos) {
            path = src;
        } else {
            continue;
        }
        const std::string name = FileNamePart(path);
        // Shortening needs a file of that name in the book folder, or the bare name would lead
        // nowhere.
        if (name.empty() || !core::FileExists(bookFolder + "\\" + name)) continue;
        if (html.find(src) != std::string::npos)
            html = core::ReplaceText(html, src, name);
        else if (html.find(path) != std::string::npos)
            html = core::ReplaceText(html, path, name);
    }
}

void MakeFileLinksLocal(std::string& html) {
    if (html.find("href=\"file") == std::string::npos) return;
    // The file part ends at the quote too, so that a link without an anchor
    // never reaches into the text after it.
    html = core::RegExpReplace(html, "href=\"file[^#\"]{1,300}#", "href=\"#", true);
}

// Changes the caller's string and returns a copy of it: HREF="ch2.htm#p5" becomes HREF="#p5".
std::string MakeAllLinksLocal(std::string& html) {
    // Stop at the closing quote: a link without "#" stays as it is.
    html = core::RegExpReplace(html, "HREF=\"[^#\"]*#", "HREF=\"#", false);
    return html;
}

// Converts without testing for the prefix, so every "/" is turned, even in a web address; callers
// check first. Of the escapes only "%20" is read.
std::string FileUrlToPath(const std::string& value) {
    std::string out = core::ReplaceText(value, "%20", " ");
    out = core::ReplaceText(out, "file:///", "");
    std::replace(out.begin(), out.end(), '/', '\\');
    return out;
}

std::string LocalPathFromUrl(const std::string& value) {
    // Unlike FileUrlToPath, a value without the prefix comes back untouched, slashes and outer
    // blanks included.
    if (core::FindText(value, "file:///", 1, 1) == 0) return value;
    std::string out = core::ReplaceText(value, "file:///", "");
    out = core::ReplaceText(out, "%20", " ");
    std::replace(out.begin(), out.end(), '/', '\\');
    return core::TrimBlanks(out);
}

std::string RemoveAnchorTags(std::string& text) {
    // A blank replaces each tag so that the words on either side do not join; the squeezing
    // afterwards covers the whole text, not just these places.
    text = core::RegExpReplace(text, "<A[^>]*>", " ", false);
    text = core::RegExpReplace(text, "</A[^>]*>", " ", false);
    CollapseRepeatedSymbol(text, " ", "", true);
    text = core::TrimBlanks(text);
    return text;
}

void RemoveAnchorTagsAndTidy(std::string& text) {
    RemoveAnchorTags(text);
    // Exact case means that only upper-case inline tags such as "<B>" protect a neighbouring
    // blank; the last argument lets a blank before "</p>" go too.
    RemoveBlanksBetweenTags(text, true, true);
}

namespace {

// The no-break space is passed in because its bytes depend on the encoding: replacing a lone A0 in
// UTF-8 would break letters such as "à" (C3 A0).
std::string PlainText(const std::string& html, bool joinLines, bool decodeAngles,
                      std::string_view nbsp) {
    std::string t = html;
    if (joinLines) {
        t = core::ReplaceText(t, "\r\n", " ");
        std::replace(t.begin(), t.end(), '\r', ' ');
        std::replace(t.begin(), t.end(), '\n', ' ');
        CollapseRepeatedSymbol(t, " ", "", true);
    }
    // Done before the tags go, so markup written as entities goes with them: "a &lt;i&gt;b" ends
    // as "a b".
    if (decodeAngles) t = core::ReplaceText(core::ReplaceText(t, "&lt;", "<"), "&gt;", ">");
    t = ReplaceTags(t, "");
    // Must precede the entity step, which puts nothing in an entity's place and would join the
    // words around it.
    t = core::ReplaceText(t, "&nbsp;", " ");
    t = core::ReplaceText(t, nbsp, " ");
    return ReplaceEntityForms(t, "");
}

}  // namespace

std::string HtmlToPlainText(const std::string& html, bool joinLines) {
    return PlainText(html, joinLines, true, "\xA0");
}

std::string Utf8HtmlToPlainText(const std::string& html, bool joinLines) {
    return PlainText(html, joinLines, false, "\xC2\xA0");
}

std::string HtmlBodyToPlainText(const std::string& html) {
    size_t start = 0;  // 0-based offset of the body
    // Tried in this order, not by position, and in upper case only; an opener without ">" passes
    // to the next, and with none the whole text is used.
    for (const char* opener : {"<BASEFONT", "<BODY", "</HEAD"}) {
        const size_t at = html.find(opener);
        if (at == std::string::npos) continue;
        const size_t gt = html.find('>', at);
        if (gt == std::string::npos) continue;
        start = gt + 1;
        if (html.compare(start, 2, "\r\n") == 0) start += 2;
        break;
    }
    std::string t = ReplaceTags(std::string_view(html).substr(start), "");
    t = core::ReplaceText(t, "&nbsp;", "\xA0");
    // A line break after a blank is a mere wrap and joins the lines; only then do the remaining
    // CRLFs become CRs. The other order would leave no wraps to recognise.
    t = core::ReplaceText(t, " \r\n", " ");
    return core::ReplaceText(t, "\r\n", "\r");
}

int16_t FontSizeKeywordToNumber(std::string& keyword) {
    keyword = core::LowerAnsi(keyword);
    static const char* const names[] = {"xx-small", "x-small", "small",   "medium",
                                        "large",    "x-large", "xx-large"};
    for (int16_t i = 0; i < 7; ++i)
        if (keyword == names[i]) return static_cast<int16_t>(i + 1);
    // Unknown text such as "12pt" shares its number with "small".
    return 3;
}

std::string FontSizeNumberToKeyword(double number) {
    // Zero and negative numbers end here too, as the smallest size.
    if (number <= 1) return "xx-small";
    if (number == 2) return "x-small";
    if (number == 3) return "small";
    if (number == 4) return "medium";
    if (number == 5) return "large";
    if (number == 6) return "x-large";
    return "xx-large";
}

}  // namespace textlib
