#pragma once
// What the VuviderBook window and the rest of the program ask of the
// current book's description: its kept page, the requests the description
// import and writer take from the book and the settings.
#include <optional>
#include <string>

#include "editops/EditopsHooks.h"
#include "fb2/Fb2DescriptionImport.h"
#include "fb2/Fb2DescriptionWriter.h"

namespace fb2 {

// The cite ids the save tidying asks of the VuviderBook export.
class CiteIds final : public editops::IFb2CiteIds {
  public:
    std::string GetFirstCiteId(std::string& text, const std::string& startMarker,
                               const std::string& endMarker, bool binary, bool more) override;
};

// Binds the routines of the VuviderBook export that lower folders reach
// through their service slots.
void RegisterFb2Services();

// Sets Fb2().DescriptionHtmlPath to the current book's kept description page
// and tells whether that file exists.
bool CheckForFb2Description();

// The imported cover's path in the current book's work folder.
std::string ImportedCoverPathForBook();

// The id "import id" brings back: the kept description's own id, a new one
// (with the current prefix) when that is blank; nothing while "import
// description" is off or the book has no kept description.
std::optional<std::string> KeptFb2IdForBook();

// The import request for a chosen file, in the editor's code page.
ImportRequest ImportRequestFor(const std::string& path);

// The fill request for the current book: a given description, or the kept
// one when `useGivenText` is false.
FillRequest FillRequestForBook(bool useGivenText, const std::string& givenText);

// "clean fb dir": deletes the default VuviderBook output folder with its
// files; false when a folder that was there is still there.
bool CleanFb2OutputFolder();

// The writer's request from the settings and the book language.
DescriptionWriteRequest DescriptionWriteRequestFor(const std::string& coverPath);

// The description viewer's browser for the window's outer size (pixels): 15
// narrower than the window, its bottom 28 above the window's; nothing while
// the window is minimised.
struct ViewerBrowserSize {
    int Width = 0, Height = 0;
    bool operator==(const ViewerBrowserSize&) const = default;
};
std::optional<ViewerBrowserSize> FitViewerBrowser(int windowWidth, int windowHeight, int browserTop,
                                                  bool minimised);

}  // namespace fb2
