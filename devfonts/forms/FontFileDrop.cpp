/*
 * Turns the names of one drop into program paths and passes them to the handler in a single call.
 */
#include "devfonts/forms/FontFileDrop.h"

#include "core/Paths.h"

namespace devfonts {

bool FontFileDrop::OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) {
    std::vector<std::string> paths;
    for (const wxString& f : files) paths.push_back(core::FromFsPath(f.utf8_string()));
    handler_(paths);
    return true;
}

}  // namespace devfonts
