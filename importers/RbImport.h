#pragma once
// Rocket eBook books (.rb): the container's pages and pictures unpacked into
// the book folder and made one html0 book by the route the import settings
// choose; and the preview page of a finished .rb book for the Rocket output
// window. Paths are program paths.
#include <string>

#include "core/BookSession.h"

namespace importers {

// Where the last preview was made; the Rocket output window shows the page
// and saves the copy under another name.
struct RbPreviewState {
    std::string PreviewFolder;  // program folder + "RBpreview"
    std::string CopyPath;       // the .rb copy in that folder
    std::string PagePath;       // the preview page in that folder
};
RbPreviewState& RbPreview();

// The path of the html0 book; "" on failure. A file that gives no main page
// or no book shows the message, sets `failed` and removes the book folder.
std::string ConvertRbToHtml0(core::BookSession& book, const std::string& inputPath, bool& failed);

// Writes the preview page of the .rb book; false (after the message) when
// the container has no main page.
bool ConvertRbToPreviewHtml(const std::string& rbPath);

}  // namespace importers
