/*
 * Inserts a dropped picture file into the book as an IMG element sized to the loaded picture. A
 * file that does not load as a picture changes nothing.
 */
#include "mainwin/DropPicture.h"

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "mainwin/MainState.h"
#include "platform/html/Dom.h"
#include "platform/imaging/Imaging.h"
#include "textlib/HtmlTextState.h"

namespace mainwin {

std::function<bool(const std::string&, int, int)>& DroppedPictureHook() {
    static std::function<bool(const std::string&, int, int)> hook;
    return hook;
}

bool InsertDroppedPictureFile(html::Document& doc, const std::string& picturePath,
                              html::Element* atPoint) {
    imaging::Picture picture;
    if (!picture.LoadBitmap(core::ToFsPath(picturePath))) return false;
    const std::string name = core::FileOperation(core::FaFileName, picturePath);
    const std::string& folder = textlib::HtmlText().BookFolder;
    std::string src = picturePath;
    if (!folder.empty() && core::FolderExists(folder)) {
        // With a book folder the picture is copied there and named without a path; otherwise src
        // keeps the full path. A file already at the target is not copied onto itself.
        const std::string target = core::JoinPath(folder, name);
        if (target != picturePath) core::FileOperation(core::FaCopyFiles, picturePath, target);
        src = name;
    }
    html::Element* body = doc.Body();
    if (!body) return false;
    html::Element* top = atPoint;
    // Climbs to the block directly under the body or a BASEFONT, so the picture lands after the
    // whole block and not inside it.
    while (top && top->Parent() && top->Parent() != body && !top->Parent()->Is("BASEFONT"))
        top = top->Parent();
    const std::string img = "<IMG src=\"" + src +
                            "\" width=" + std::to_string(picture.PictureWidth()) +
                            " height=" + std::to_string(picture.PictureHeight()) + ">";
    bool ok = top && top != body ? top->InsertAdjacentHtml("afterEnd", img)
                                 : body->InsertAdjacentHtml("beforeEnd", img);
    if (ok) core::Globals().BookSaved = false;
    return ok;
}

}  // namespace mainwin
