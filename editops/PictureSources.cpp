#include "editops/PictureSources.h"

#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/FolderSearch.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "editops/TableMarkup.h"
#include "textlib/HtmlTextState.h"

namespace editops {
namespace {

std::string ExistingFile(const std::string& path) {
    return !path.empty() && core::FileExists(path) ? path : "";
}

// A file url or a path with "/" as a program path. The url's third slash
// stays: it is the root of this system's paths.
std::string AsProgramPath(std::string source) {
    core::ReplaceAll(source, "%20", " ");
    core::ReplaceAll(source, "file://", "");
    core::ReplaceAll(source, "/", "\\");
    return source;
}

std::string FindInFolder(const std::string& folder, const std::string& name) {
    if (folder.empty() || name.empty()) return "";
    if (std::string direct = ExistingFile(core::JoinPath(folder, name)); !direct.empty())
        return direct;
    return core::FindFileInTree(folder, name);
}

// The picture file a source stands for: the source as a path, then the file
// name in the book's work folder and in the loaded book's folder, each first
// directly, then anywhere below it. "" when none exists.
std::string FindPictureFile(const std::string& source) {
    const std::string path = AsProgramPath(source);
    if (std::string found = ExistingFile(path); !found.empty()) return found;
    const std::string name = core::FileOperation(core::FaFileName, path);
    const core::BookSession& book = core::Session();
    if (std::string found = FindInFolder(book.BookFolder, name); !found.empty()) return found;
    return FindInFolder(book.LoadedFolder, name);
}

// Where the tag writes its source: quoted or bare, as the markup has it.
TextSpan SourceInTag(const std::string& tag) {
    const size_t name = core::LowerAscii(tag).find(" src=");
    if (name == std::string::npos) return {};
    size_t start = name + 5;
    const char quote =
        start < tag.size() && (tag[start] == '"' || tag[start] == '\'') ? tag[start] : 0;
    if (quote) ++start;
    const size_t end = quote ? tag.find(quote, start) : tag.find_first_of(" \t\r\n>", start);
    if (end == std::string::npos) return {};
    return {start, end};
}

// Rewrites the source of the picture tag at [start, end]. Only inside the
// tag: the same text elsewhere in the markup is not a source.
void MakeTagSourceAbsolute(std::string& html, size_t start, size_t end) {
    const std::string tag = html.substr(start, end - start + 1);
    const TextSpan at = SourceInTag(tag);
    const std::string source = tag.substr(at.Start, at.End - at.Start);
    if (source.empty() || core::FileExists(source)) return;
    const std::string found = FindPictureFile(source);
    if (!found.empty()) html.replace(start + at.Start, source.size(), found);
}

}  // namespace

void MakePictureSourcesAbsolute(std::string& html) {
    for (size_t start = html.find("<IMG"); start != std::string::npos;
         start = html.find("<IMG", start + 1)) {
        const size_t end = html.find('>', start);
        if (end == std::string::npos) return;
        MakeTagSourceAbsolute(html, start, end);
    }
}

}  // namespace editops
