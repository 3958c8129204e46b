#include "bookdoc/BookMakerHost.h"

#include <filesystem>
#include <random>
#include <set>

#include "bookdoc/BookdocMessages.h"
#include "bookdoc/LiveDocument.h"
#include "bookdoc/MakerText.h"
#include "bookdoc/OwnBookFile.h"
#include "bookdoc/OwnBookHost.h"
#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/FileExtension.h"
#include "core/FileOperations.h"
#include "core/MainWindowHost.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/ServiceSlot.h"
#include "core/StringHelpers.h"
#include "textlib/HtmlLinks.h"
#include "textlib/HtmlTextState.h"

namespace bookdoc {

namespace {

BookMakerState& StateInstance() {
    static BookMakerState state;
    return state;
}

}  // namespace

BookMakerState& BookMaker() {
    return StateInstance();
}
html::Document* MakerDocument() {
    return LiveDocHooks().FileDoc.IsBound() ? LiveDocHooks().FileDoc() : nullptr;
}
// Assigning a fresh object resets the fields but keeps the address, so references already taken
// from BookMaker() stay valid.
void ResetBookMaker() {
    StateInstance() = BookMakerState{};
}

// The holder is built on the first call, so it is ready even when the start-up listing below runs
// before main.
core::PassedIn<IMakerServices>& MakerServices() {
    static core::PassedIn<IMakerServices> holder{"IMakerServices", "apps/Foliocrafter"};
    return holder;
}
namespace {
[[maybe_unused]] const bool MakerServicesListed = core::ListSlotsAtStart(&MakerServices);
}  // namespace

void DefaultPrepareBookHtmlForSave(std::string& html, bool, bool) {
    core::ReplaceAll(html, "\r\n ", " ");
}

// The split returns an empty row 0 and puts the names at 1 to count. With count 2 and three rows,
// end is 3 and two names come back; the clamp to rows.size() guards against a count larger than
// the rows.
std::vector<AuthorName> SplitAuthorList(const std::string& authors) {
    int16_t count = 0;
    std::vector<AuthorName> rows = textlib::SplitAuthorNames(authors, count);
    const size_t end = std::min(rows.size(), static_cast<size_t>(count) + 1);
    if (end <= 1) return {};
    return std::vector<AuthorName>(rows.begin() + 1, rows.begin() + end);
}

std::string ResolveBookPicture(const std::string& src) {
    // The book folder and the folder of the file shown in the editor are where
    // the book's pictures lie.
    const std::string& shown = core::CurrentBookFile();
    const std::string& book = core::Session().BookFolder;
    return textlib::ResolvePicturePath(
        core::Session(), src, false, book.empty() ? "" : book + "\\", true,
        shown.empty() ? "" : core::FileOperation(core::FaFolderPart, shown));
}

void DefaultAppendFb2DescriptionSpan(std::string& html) {
    const core::BookSession& book = core::Session();
    // For an input file "Tales.epub" the file looked for is "TalesDescription.html0" in the book
    // folder. Without it the HTML stays unchanged.
    if (book.BookFolder.empty() || book.InputPath.empty()) return;
    const std::string path = core::JoinPath(
        book.BookFolder,
        core::FileOperation(core::FaFileNameNoExtension, book.InputPath) + "Description.html0");
    if (!core::FileExists(path)) return;
    html += "<SPAN id=Fb2Description>" + core::ReadWholeFile(path) + "</SPAN>";
}

void DefaultMakePictureDataBlocks(std::string& html, std::string& blocks, bool,
                                  const std::string&) {
    blocks.clear();
    std::set<std::string> stored;
    std::string out;
    out.reserve(html.size());
    int counter = 0;
    size_t p = 0;
    for (;;) {
        size_t a = html.find("<IMG ", p);
        if (a == std::string::npos) break;
        size_t g = html.find('>', a);
        if (g == std::string::npos) break;
        // The counter also runs for pictures that are dropped, so names can have gaps: files found
        // for tags 1 and 3 become FcIm__1 and FcIm__3.
        ++counter;
        core::ShowStatusBusy(StatusText(BookdocStatus::ArrangingPictures, std::to_string(counter)));
        out.append(html, p, a - p);
        std::string tag = html.substr(a, g - a + 1);
        p = g + 1;
        size_t vs = 0, vl = 0;
        const std::string src = TagAttribute(tag, "src", &vs, &vl);
        const std::string file = ResolveBookPicture(src);
        const std::string lower = core::LowerAnsi(src);
        if (!file.empty()) {
            const std::string ext = core::LowerExtension(file);
            const std::string name = "FcIm__" + std::to_string(counter) + "." + ext;
            if (stored.insert(name).second)
                blocks += MakePictureDataBlock(name, core::ReadWholeFile(file));
            // Just the src value is exchanged, so the tag's other attributes survive.
            tag.replace(vs, vl, name);
            out += tag;
        } else if (StartsWith(lower, "http:/") || StartsWith(lower, "https:/") ||
                   StartsWith(lower, "ftp:/")) {
            out += tag;
        }
        // Any other picture that is missing leaves the book.
    }
    // The rest is copied from p, which includes an IMG tag that never closes.
    out.append(html, p, std::string::npos);
    html.swap(out);
}

}  // namespace bookdoc
