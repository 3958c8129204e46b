/*
 * Turns a lit book into one html0 file in the book folder. ConvertLitToHtml0 wraps ConvertLit,
 * which unpacks the book, reads its package, joins the pages by the chosen route, adds the cover
 * and writes the result. The unpack folder lasts no longer than that call, so pictures and style
 * sheets have to be copied out of it before ConvertLit returns. Title and author travel through
 * the shared textlib::HtmlText() state, and unpacking moves the process's current folder until the
 * wrapper sets it back.
 */
#include "importers/LitImport.h"

#include <algorithm>
#include <filesystem>

#include "bookdoc/Html0Dialect.h"
#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MainWindowHost.h"
#include "core/Paths.h"
#include "core/RegExpHelpers.h"
#include "core/SettingsStore.h"
#include "core/ShellWait.h"
#include "core/StringHelpers.h"
#include "importers/ImportersHooks.h"
#include "importers/ImportersMessages.h"
#include "importers/LineEnds.h"
#include "importers/OutsideTools.h"
#include "importers/TxtImport.h"
#include "textlib/HtmlLinks.h"
#include "textlib/HtmlTextState.h"
#include "textlib/MarkupTokens.h"
#include "textlib/NumericEntities.h"
#include "textlib/TextPrimitives.h"

namespace importers {
namespace {

constexpr float CoverMaxHeight = 400;

// KeepFormat joins the pages into one file and converts it with Word, Reformat sends the joined
// text through the plain-text import, and Plain keeps the pages' own markup and merely repairs
// links, pictures and titles.
enum class Route { KeepFormat, Reformat, Plain };

// KeepBookFormat wins: ReformatHTML counts only when it is off.
Route ChosenRoute() {
    const core::SettingsState& s = core::Settings();
    if (s.KeepBookFormat) return Route::KeepFormat;
    return s.ReformatHTML ? Route::Reformat : Route::Plain;
}

// The text between the first `start` and the next `end` after it, both matched in exact case. A
// missing mark gives "", the same as an empty stretch, so callers cannot tell the two apart.
std::string Between(const std::string& text, const std::string& start, const std::string& end) {
    const size_t from = text.find(start);
    if (from == std::string::npos) return "";
    const size_t to = text.find(end, from + start.size());
    if (to == std::string::npos) return "";
    return text.substr(from + start.size(), to - from - start.size());
}

// The content of the first element that starts with `open` (its attributes
// skipped) and ends with `close`.
std::string ElementTextBetween(const std::string& text, const std::string& open,
                               const std::string& close) {
    // For <dc:Title id="t">War</dc:Title> the search for `close` begins at the '>' of the opening
    // tag, and the result is "War". A tag that is never closed by '>' carries npos through to the
    // last check and gives "".
    const size_t from = text.find(open);
    if (from == std::string::npos) return "";
    const size_t gt = text.find('>', from);
    const size_t to = gt == std::string::npos ? gt : text.find(close, gt);
    if (to == std::string::npos) return "";
    return text.substr(gt + 1, to - gt - 1);
}

// Takes a copy because the test removes the entities from it. The byte A0 is the no-break space of
// the single-byte Windows code pages.
bool IsBlankValue(std::string value) {
    core::ReplaceAll(value, "&nbsp;", "");
    return value.find_first_not_of(" \t\r\n\xA0") == std::string::npos;
}

// A manifest or guide href that stays inside the unpack folder.
bool IsSafeHref(const std::string& href) {
    // A colon rules out drive letters and addresses with a scheme. An empty href is refused too,
    // which is how items without a readable href drop out of the manifest.
    if (href.empty() || href[0] == '/' || href[0] == '\\' || href.find(':') != std::string::npos)
        return false;
    // Whole path parts are compared, with both kinds of slash taken as separators: "img\..\a.jpg"
    // is refused at its second part, while "a..b/c.jpg" passes because no part is exactly "..".
    std::string parts = href;
    std::replace(parts.begin(), parts.end(), '\\', '/');
    size_t at = 0;
    for (;;) {
        const size_t slash = parts.find('/', at);
        if (parts.substr(at, slash - at) == "..") return false;
        if (slash == std::string::npos) return true;
        at = slash + 1;
    }
}

// The href of a manifest item: up to the quote before " media".
std::string ItemHref(const std::string& item) {
    // The media-type attribute has to follow the href directly: href="p1.htm"
    // media-type="text/html" gives "p1.htm". With another attribute between them the result is "",
    // and ReadManifest skips the item.
    const size_t start = item.find("href=\"");
    if (start == std::string::npos) return "";
    const size_t end = item.find("\" media", start + 6);
    return end == std::string::npos ? "" : item.substr(start + 6, end - start - 6);
}

// Both lists grow together here, so an index into one is valid in the other; CopyPlainPictures and
// CoverTag rely on that.
void AddPicture(LitPackage& p, const std::string& href) {
    p.PictureNames.push_back(core::FileOperation(core::FaFileName, href));
    p.PictureRefs.push_back(href);
}

// Every item of the manifest, however many there are.
void ReadManifest(LitPackage& p, const std::string& folder, const std::string& manifest) {
    size_t at = 0;
    for (;;) {
        const size_t start = manifest.find("<item id=", at);
        if (start == std::string::npos) return;
        // An item without "/>" takes the rest of the manifest as its text, and `at` then moves to
        // the end, so that the next search finds nothing and the loop stops.
        const size_t end = manifest.find("/>", start);
        const std::string item =
            manifest.substr(start, end == std::string::npos ? end : end - start);
        at = end == std::string::npos ? manifest.size() : end;
        const std::string href = ItemHref(item);
        if (!IsSafeHref(href) || !core::FileExists(core::JoinPath(folder, href))) continue;
        // The order of the items becomes the order of the pages in the book. An item that is
        // neither text nor image is dropped, and so is the image with the id "thumb".
        if (item.find("media-type=\"text/") != std::string::npos)
            p.PageFiles.push_back(core::JoinPath(folder, href));
        else if (item.find("media-type=\"image/") != std::string::npos &&
                 item.find("item id=\"thumb\"") == std::string::npos)
            AddPicture(p, href);
    }
}

void ReadGuide(LitPackage& p, const std::string& folder, const std::string& guide) {
    // The added "/>" gives Between an end to find even when the cover's reference is not closed
    // inside the guide.
    const std::string cover = Between(guide + "/>", "other.ms-coverimage", "/>");
    const size_t start = cover.find("href=\"");
    if (start == std::string::npos) return;
    const size_t end = cover.find('"', start + 6);
    const std::string href =
        cover.substr(start + 6, end == std::string::npos ? end : end - start - 6);
    if (!IsSafeHref(href) || !core::FileExists(core::JoinPath(folder, href))) return;
    AddPicture(p, href);
    // Taken after the push, so the size is the 1-based position of the cover: with three manifest
    // pictures the cover becomes the fourth, CoverIndex is 4 and CoverTag reads PictureRefs[3].
    p.CoverIndex = static_cast<int32_t>(p.PictureNames.size());
}

std::string FirstPackageFile(const std::string& folder) {
    std::vector<std::string> found;
    std::error_code ec;
    // A folder that cannot be opened sets `ec` and yields no entries, so the result is "" and no
    // exception leaves the constructor.
    for (const auto& e : std::filesystem::directory_iterator(core::ToFsPath(folder), ec)) {
        const std::string name = e.path().filename().string();
        if (name.size() > 4 && core::EqualsNoCase(name.substr(name.size() - 4), ".opf"))
            found.push_back(name);
    }
    if (found.empty()) return "";
    // Directory order is unspecified. Sorting makes the choice the same on each run when there are
    // several packages.
    std::sort(found.begin(), found.end());
    return core::JoinPath(folder, core::FromFsPath(found.front()));
}

// --- the routes ---

void RemoveFirstHead(std::string& page, bool anyCase) {
    const size_t head = anyCase ? core::FindNoCaseAscii(page, "</head>") : page.find("</head>");
    if (head != std::string::npos) page.erase(0, head + 7);
}

// Makes one page fit to stand behind the others in a single document. The page at index 0 keeps
// its head and its HTML and BODY tags, which then serve the whole book.
std::string PlainPage(std::string page, const std::string& path, size_t index) {
    const std::string name = core::FileOperation(core::FaFileName, path);
    // The pages end up in one file, so a link such as "page2.htm#n3" must become "#n3". This
    // happens before the first page returns, because its links need it as well.
    core::ReplaceAll(page, name + "#", "#");
    if (index == 0) return page;
    core::ShowStatusBusy(StatusText(ImportStatus::CombiningFiles) + std::to_string(index + 1));
    RemoveFirstHead(page, true);
    for (const char* tag : {"<META[^>]*>", "<HTML[^>]*>", "</HTML>", "<BODY[^>]*>", "</BODY>"})
        page = core::RegExpReplace(page, tag, "", false);
    return page;
}

std::string ConcatenatedPages(const LitPackage& p, Route route) {
    std::string text;
    for (size_t i = 0; i < p.PageFiles.size(); ++i) {
        // A style sheet is listed as a text item too; its rules are no book
        // text.
        if (core::EqualsNoCase(core::FileOperation(core::FaExtension, p.PageFiles[i]), "css"))
            continue;
        std::string page = core::ReadWholeFile(p.PageFiles[i]);
        // Reformat cuts the head from the first page too, unlike PlainPage.
        if (route == Route::Reformat)
            RemoveFirstHead(page, false);
        else
            page = PlainPage(std::move(page), p.PageFiles[i], i);
        text += page;
    }
    return text;
}

std::string CoverTag(core::BookSession& book, const LitPackage& p, const std::string& folder) {
    if (p.CoverIndex == 0) return "";
    core::ShowStatusBusy(StatusText(ImportStatus::PreparingCover));
    const std::string picture = core::JoinPath(folder, p.PictureRefs[p.CoverIndex - 1]);
    // The picture gets a fixed name with its extension in lower case: "Front.JPG" becomes
    // "CoverPicture.jpg".
    std::string target = core::JoinPath(
        book.BookFolder,
        "CoverPicture." + core::LowerAscii(core::FileOperation(core::FaExtension, picture)));
    return ImportPictureTags()->MakeImgTagForPictureFile(picture, target, true, 0, CoverMaxHeight);
}

// The plain route's pictures: copied beside the book, found by name when the
// reference does not lead to them.
void CopyPlainPictures(core::BookSession& book, std::string& text, const LitPackage& p,
                       const std::string& folder) {
    core::ShowStatusBusy(StatusText(ImportStatus::LookingForImages));
    const std::string& bookFolder = book.BookFolder;
    for (size_t i = 0; i < p.PictureNames.size(); ++i) {
        const std::string& name = p.PictureNames[i];
        // A picture whose file name does not occur in the text is not copied, which keeps unused
        // manifest images out of the book folder.
        if (text.find(name) == std::string::npos) continue;
        core::ShowStatusBusy(StatusText(ImportStatus::LookingForImages) + std::to_string(i + 1));
        const std::string direct = core::JoinPath(folder, name);
        if (core::FileExists(direct)) {
            core::FileOperation(core::FaCopyFiles, direct, core::JoinPath(bookFolder, name));
            continue;
        }
        const std::string found = textlib::ResolvePicturePath(book, name, false, "", false, folder);
        if (found.empty()) continue;
        core::FileOperation(core::FaCopyFiles, found, core::JoinPath(bookFolder, name));
        // The copy lies directly beside the book, so the reference loses its folder:
        // src="images/a.jpg" becomes src="a.jpg". A picture found directly in the unpack folder
        // keeps its reference as written.
        core::ReplaceAll(text, "src=\"" + p.PictureRefs[i], "src=\"" + name);
    }
}

void RemoveEmptyDivs(std::string& text) {
    int32_t limit = 0;
    bookdoc::RemoveEmptyDivs(text, limit);
}

void FinishPlain(core::BookSession& book, std::string& text, const LitPackage& p,
                 const std::string& folder) {
    CopyPlainPictures(book, text, p, folder);
    // What PlainPage leaves are links to other files than the page they stand in: <a
    // href="ch2.htm#n5 becomes <a href="#n5. At least one character is needed before the "#", so
    // links that are already local do not match.
    text = core::RegExpReplace(text, "<a href=\"[^\\#]{1,100}\\#", "<a href=\"#", false);
    ImportTextEditing()->ConvertLinkedIdsToAnchors(text, "A", true, true);
    // A later page with a head has lost its declaration together with it; the first page still
    // carries its own.
    text = core::RegExpReplace(text, "<\\?xml version[^>]*>", "", false);
    LitPageConversion()->RebuildLitTitles(text);
    RemoveEmptyDivs(text);
}

// Re-format route: the joined text through the plain-text import's lit
// mode, the package's title and author put back.
std::string ReformatLitHtml(core::BookSession& book, std::string& text, const LitPackage& p) {
    // The import writes its own file, whose path replaces the caller's result. The text is read
    // back from there, so what `text` held before is gone.
    const std::string path = LitPageConversion()->FormatLitHtmlAsHtml0(book, text);
    if (path.empty() || !core::FileExists(path)) return "";
    text = core::ReadWholeFile(path);
    textlib::HtmlTextState& h = textlib::HtmlText();
    // These must be set after the import and before RebuildLitTitles. An empty package value
    // leaves whatever title or author the state holds by then.
    if (!p.Title.empty()) h.CurrentTitle = p.Title;
    if (!p.Author.empty()) h.CurrentAuthor = p.Author;
    LitPageConversion()->RebuildLitTitles(text);
    RemoveEmptyDivs(text);
    textlib::CollapseRepeatedSymbol(text, CrLf, "", true);
    return path;
}

// The joined book text, or false when the route gave none.
bool JoinPages(core::BookSession& book, const LitPackage& p, Route route, const std::string& result,
               std::string& text) {
    core::ShowStatusBusy(StatusText(ImportStatus::AnalyzingFileStructure));
    if (route == Route::KeepFormat) {
        const std::string joined = core::JoinPath(book.BookFolder, "LitHtml_000.htm");
        LitPageConversion()->JoinLitHtmlFiles(book, p.PageFiles, joined);
        std::string output = result;
        const bool converted = LitPageConversion()->ConvertWithWordToHtml0(book, joined, output);
        // The temporary file is deleted before the outcome is checked, so it goes after a failed
        // conversion too.
        core::DeleteFiles(joined);
        if (!converted || !core::FileExists(output)) return false;
        text = core::ReadWholeFile(output);
        return true;
    }
    // A book left by an earlier import is removed first, so that a run which stops later does not
    // leave it under this name. These two routes return true even when the joined text is empty.
    core::DeleteFiles(result);
    text = ConcatenatedPages(p, route);
    return true;
}

void CopyStyleSheets(core::BookSession& book, const std::string& folder) {
    const std::string css = core::JoinPath(core::Core().ProgramFolder, "Tools\\Css");
    // The parent folder is made before the one inside it. Only sheets at the top level of the
    // unpack folder are seen, since the iterator does not descend.
    core::MakeDir(core::JoinPath(core::Core().ProgramFolder, "Tools"));
    core::MakeDir(css);
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(core::ToFsPath(folder), ec)) {
        const std::string name = core::FromFsPath(e.path().filename().string());
        if (core::FindNoCaseAscii(name, ".css") == std::string::npos) continue;
        const std::string from = core::JoinPath(folder, name);
        core::FileOperation(core::FaCopyFiles, from, core::JoinPath(css, name));
        core::FileOperation(core::FaCopyFiles, from, core::JoinPath(book.BookFolder, name));
    }
}

// Unpacking; false when the tool could not be started or a limit stopped it
// (why in `stopped`).
bool UnpackLit(core::BookSession& book, const std::string& inputPath, const std::string& folder,
               std::string& stopped) {
    // Starting from an empty folder keeps the files of an earlier book out of this package.
    RemakeFolder(folder);
    const std::string packed = core::JoinPath(folder, "tmp.lit");
    core::FileOperation(core::FaCopyFiles, inputPath, packed);
    const std::string& toolName = core::Globals().ClitExeName;
    CopyTool(core::JoinPath(core::Core().ProgramFolder, toolName),
             core::JoinPath(folder, toolName));
    core::ShowStatusBusy(StatusText(ImportStatus::GettingComponents));
    // The command names the tool without a path and finds the copy made above through the current
    // folder, so this has to come before the run.
    MakeCurrent(folder);
    // A tool that ends by itself counts as success even if it unpacked nothing. ConvertLit notices
    // that later, when the package lists no pages.
    if (!RunBookTool(toolName + " \"" + packed + "\"", inputPath, stopped)) return false;
    CopyStyleSheets(book, folder);
    return true;
}

std::string ConvertLit(core::BookSession& book, const std::string& inputPath,
                       const std::string& folder, bool& failed) {
    PrepareBookFolder(book);
    std::string stopped;
    if (!UnpackLit(book, inputPath, folder, stopped)) {
        failed = true;
        ShowImportFailure(inputPath, ImportMsg::CannotConvertLit, stopped);
        return "";
    }
    core::ShowStatusBusy(StatusText(ImportStatus::AnalyzingFileList));
    const Route route = ChosenRoute();
    const LitPackage p = ReadLitPackage(folder, route == Route::KeepFormat);
    textlib::HtmlTextState& h = textlib::HtmlText();
    // Set even when empty, so the title and author of a book imported before do not carry over
    // into this one.
    h.CurrentTitle = p.Title;
    h.CurrentAuthor = p.Author;
    // From here on an empty result leaves `failed` false and shows no message; only the unpacking
    // step above reports a failure.
    if (p.PageFiles.empty()) return "";
    std::string result = core::JoinPath(
        book.BookFolder, core::FileOperation(core::FaFileNameNoExtension, inputPath) + ".html0");
    std::string text;
    if (!JoinPages(book, p, route, result, text)) return "";
    if (route == Route::Reformat) {
        result = ReformatLitHtml(book, text, p);
        if (result.empty()) return "";
    }
    InsertLitCover(text, CoverTag(book, p, folder));
    if (route == Route::Plain) FinishPlain(book, text, p, folder);
    // The other two routes have already removed empty divs, in ReformatLitHtml and FinishPlain.
    if (route == Route::KeepFormat) RemoveEmptyDivs(text);
    return core::WriteWholeFile(result, text) ? result : "";
}

}  // namespace

std::string CleanLitHeadValue(const std::string& value, bool keepFormat) {
    std::string v = value;
    if (keepFormat) {
        core::ReplaceAll(v, "&nbsp;", " ");
        textlib::CollapseRepeatedSymbol(v, " ", "", true);
        return core::TrimBlanks(v);
    }
    // Cyrillic entities must become letters before the pattern below runs, because it turns each
    // remaining entity of up to eight characters into a blank: "A&amp;B" comes out as "A B", and
    // an undecoded letter would be lost in the same way.
    textlib::CyrillicEntitiesToCp1251(v);
    v = core::TrimBlanks(textlib::StripMarkup(v, ""));
    core::ReplaceAll(v, "&nbsp;", " ");
    v = core::RegExpReplace(v, "&[^;]{0,8};", " ", true);
    textlib::CollapseRepeatedSymbol(v, " ", "", true);
    return core::TrimBlanks(v);
}

LitPackage ReadLitPackage(const std::string& folder, bool keepFormat) {
    LitPackage p;
    p.PackagePath = FirstPackageFile(folder);
    // Without a package file the empty lists go back, and the caller takes that as a book without
    // pages.
    if (p.PackagePath.empty()) return p;
    const std::string opf = core::ReadWholeFile(p.PackagePath);
    for (auto [open, close, target] : {std::tuple{"<dc:Title", "</dc:Title>", &p.Title},
                                       std::tuple{"<dc:Creator", "</dc:Creator>", &p.Author}}) {
        const std::string value = ElementTextBetween(opf, open, close);
        // A blank element leaves the field at "", so later code can test for emptiness alone.
        if (!IsBlankValue(value)) *target = CleanLitHeadValue(value, keepFormat);
    }
    ReadManifest(p, folder, Between(opf, "<manifest>", "</manifest>"));
    // Must follow ReadManifest: the cover has to be the last picture for CoverIndex to match.
    ReadGuide(p, folder, Between(opf, "<guide>", "</guide>"));
    return p;
}

void InsertLitCover(std::string& html, const std::string& coverTag) {
    if (coverTag.empty()) return;
    const std::string block = "<DIV align=center>" + coverTag + "</DIV>" + CrLf;
    for (const char* tag : {"<BODY", "<HTML"}) {
        const size_t at = core::FindNoCaseAscii(html, tag);
        // A tag without its '>' counts as not found, and the next choice is tried. In "<body>Text"
        // the '>' is at 5 and the block goes in at 6, before "Text".
        const size_t end = at == std::string::npos ? at : html.find('>', at);
        if (end == std::string::npos) continue;
        html.insert(end + 1, block);
        return;
    }
    html.insert(0, block);
}

std::string ConvertLitToHtml0(core::BookSession& book, const std::string& inputPath, bool& failed) {
    failed = false;
    const std::string& folder = core::Globals().UnpackedHtmlsFolder;
    std::string result = ConvertLit(book, inputPath, folder, failed);
    // Leave the unpack folder before deleting it, since Windows does not remove a folder that is a
    // process's current one. Cleaning up here covers each early return of ConvertLit.
    MakeCurrent(core::Core().ProgramFolder);
    core::FileOperation(core::FaDeleteFolderTree, folder);
    core::ShowStatusDone("", true, true);
    return result;
}

}  // namespace importers
