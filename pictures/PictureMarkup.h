#pragma once
// The IMG markup that the picture dialog writes, what it reads back from a
// picture of the book, and the picture files it keeps in the book's work
// folder. Paths are program paths.
#include <functional>
#include <string>

namespace html {
class Document;
}

namespace pictures {

// Finds the element that the dialog has just pasted; never left in the book.
inline constexpr const char* PastedPictureId = "&$@&%@GH[[";
// Marks a picture that sits inside the text.
inline constexpr const char* InlinePictureId = "_InLineImg_";

// The dialog's fields as the user left them.
struct PictureMarkupFields {
    std::string Align, Border, HorSpace, VertSpace;
    std::string Source;  // a path or a file name; only the file name is written
    std::string Width, Height;
};

// One IMG tag: id, align, border, hspace, src, style (height, width), vspace.
// Numbers are written as whole numbers ("0" when not a number that fits), the
// alignment as one of the dialog's words ("baseline" otherwise) and the source
// escaped, so that no field can end the tag or add an attribute.
std::string BuildPictureMarkup(const PictureMarkupFields& fields,
                               const std::string& id = PastedPictureId);

// The markup as a paragraph of its own.
std::string CentredPictureBlock(const std::string& markup);

// A whole number of the size or spacing fields as the markup takes it: the
// nearest 16-bit whole number (a half to the even neighbour); false when the
// text is not a number or does not fit.
bool ReadPictureNumber(const std::string& text, int& value);

// A selection's HTML split around its first IMG tag.
struct SelectionPicture {
    bool Found = false;
    std::string Before, Tag, After;
};
SelectionPicture SplitSelectionPicture(const std::string& selectionHtml);

// The edited tag written back between what surrounded it; wrapped in a
// centred block when the result holds no block of its own.
std::string JoinEditedPicture(const SelectionPicture& parts, const std::string& markup);

// What the dialog shows of a picture of the book.
struct PictureReadBack {
    std::string Source, Align;
    float Width = 0, Height = 0;
    int HorSpace = 0, VertSpace = 0, Border = 0;
};
PictureReadBack ReadPictureTag(const std::string& tag);

// A free name for a new picture file with the extension.
using PictureNameMaker = std::function<std::string(const std::string& extension)>;

// A picture copied (png, jpg) or converted to JPEG into the folder under a
// fresh name; the path then names the copy. False, path unchanged, when the
// picture has no extension or nothing was written.
bool PreparePictureFile(std::string& path, const std::string& folder,
                        const PictureNameMaker& makeName);

// The folder where the dialog keeps pictures taken in but not yet inserted:
// "TmpImg" in the book's work folder; "" when no book is open.
std::string PictureStagingFolder();

// A dropped or chosen picture prepared for the book: into the book's work
// folder (`toBook`) or the staging folder, which is made when missing.
bool PreparePictureForInsert(std::string& path, bool toBook, const PictureNameMaker& makeName);

// Where an edited picture of another format goes as a JPEG: the same base
// name with ".jpg" in the work folder, or a fresh name when that one is taken.
std::string EditedPictureTarget(const std::string& picture, const std::string& workFolder,
                                const PictureNameMaker& makeName);

// How many IMG elements of the book name the file (by file name).
int CountPicturesNaming(const html::Document& doc, const std::string& fileName);

// An old picture file of the book removed once nothing names it any more;
// true when it went.
bool DeleteUnusedPicture(const html::Document& doc, const std::string& path);

}  // namespace pictures
