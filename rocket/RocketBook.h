#pragma once
// The "make rb file" command: the book fields, the work folder TmpOut, the
// page and its index files, the info file, the container, its copy to the
// output folder, the preview page and the hand-over to a librarian program;
// and the same container made from a page-image book.
#include <string>
#include <vector>

#include "rocket/RocketHtml.h"
#include "rocket/RocketIndex.h"

namespace rocket {

// What the Rocket window holds when "make rb file" is clicked.
struct RocketBookRequest {
    std::string TitleBox, AuthorBox, GenreBox;
    bool RussianSystem = false;       // "Russian eBook system"
    std::string ParIndentText = "2";  // "paragraph indent (0-6)"
    RocketPageOptions Page;           // ParagraphIndent is set from ParIndentText
    bool SaveFile = false;            // "save rb-file"
    bool ShowPreview = true;          // "show rb-file preview"
    bool RunLibrarian = false;        // "load rb-file to RocketLibrarian"
    bool RunEbookLibrarian = false;   // "load rb-file to eBookLibrarian"
    bool FontsAvailable = false;      // the device font list is not empty
    std::string OutputPath;           // where "save rb-file" puts the book
};

// What the window does after the run.
struct RocketBookResult {
    bool Ran = false;              // false: another export was running
    bool Stopped = false;          // the font question's first button
    bool UntickHyphenate = false;  // the fonts were missing
    bool ContainerMade = false;
    bool Saved = false;         // the copy arrived at the output path
    bool PreviewReady = false;  // the preview page was made
    bool CloseWindow = false;
    std::vector<std::string> ContainerFiles;  // the work files packed, in order
};

// The book fields of the boxes for the character system.
RocketBookFields MakeBookFields(const std::string& title, const std::string& author,
                                const std::string& genre, bool russianSystem);
// "paragraph indent (0-6)": a whole number (a half rounded to even), 2 for
// anything else, clamped to 0..6.
int ParseParagraphIndent(const std::string& text);
// The info file's text; the menu line only with a menu page.
std::string RocketInfoText(const RocketBookFields& fields, const std::string& pageName,
                           const std::string& menuPageName);
// Info, page, index, pictures (paths in the folder), then the menu page and
// its index when there is a menu.
std::vector<std::string> RocketContainerFiles(const RocketWorkPaths& paths,
                                              const std::vector<std::string>& pictures,
                                              bool withMenu);

RocketBookResult MakeRbBook(RocketBookRequest& request);

// Copies the container as rb_00.rb into the chosen librarian's folder and
// starts it there, not waiting; eBookLibrarian wins when both are chosen.
// False (after a message) when the program is missing or the copy failed.
bool LoadRbToLibrarian(const std::string& containerPath, bool runLibrarian, bool runEbookLibrarian);

// The page-image route: the page FcRbBook.html and the pictures are in
// TmpOut; `pictureFiles` holds paths at 1 .. size - 2 (the first and the last
// element are not used). True when the container was made and copied.
struct PageImageBook {
    std::string Title, Author;
    bool RussianSystem = false;
    std::string OutputPath;
    bool HandToLibrarian = true;  // not during a batch
    bool RunLibrarian = false, RunEbookLibrarian = false;
};
bool MakeRbFileWithFc_BookImg(const std::vector<std::string>& pictureFiles,
                              const PageImageBook& book);

}  // namespace rocket
