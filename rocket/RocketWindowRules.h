#pragma once
// The rules of the Rocket export window as logic on a plain copy of its
// controls: the boxes filled from the settings and stored back, the book
// name and output path, the librarian check boxes, the cover preview size,
// the request of the make command and the preview window's navigation.
#include <optional>
#include <string>

#include "core/ServiceSlot.h"
#include "lrf/ExportDialog.h"
#include "rocket/RocketBook.h"

namespace rocket {

struct RocketControls {
    lrf::TextBox AuthBox, TitBox, FileSavedB, ParIndB;
    lrf::TextBox Text1{.Text = "314", .Enabled = false};  // the cover width (px)
    lrf::ListBox GenreC = {};
    lrf::ListBox OrientT{.Text = "portrait", .Items = {"portrait", "landscape"}, .PickList = true};
    lrf::CheckBox SaveFileB, LatFileB, AutInBook, RusSupportB, HypHard, HypSoft, RemoveREBparSepB,
        KeepPictureSizeB, RunLibrarianB, RunEbookB, RbPrevBox;
    bool MakeEnabled = true;
    std::string FileSavedL = "save file as";
    // The cover panel's picture and, when taken from the book, its IMG tag.
    std::string RbCoverFile, RocketCoverTag;
};

// What the window reads of the book in the editor.
struct RocketBookFacts {
    std::string Title, Author, SeriesTag;
};

struct RocketHooksState {
    // The quick help of the window; an empty caption and height 0 leave the
    // help window's caption and placement as they are.
    core::ServiceSlot<void(const std::string& russianPage, const std::string& englishPage,
                           const std::string& caption, float height)>
        ShowCurrentHelp{"RocketHooks.ShowCurrentHelp", "navhelp", core::NothingToDo};
};
RocketHooksState& RocketHooks();
// The quick help's caption and height (twips) for the window's pages.
inline constexpr char RocketHelpCaption[] = "VO Vizudod \"Quick Help\"";
inline constexpr float RocketHelpHeight = 8000;
void ResetRocketHooks();

// Opening: the option boxes from the settings (the program-run ones from
// their program-wide values); the boxes' click rules are the window's.
void LoadRocketControls(RocketControls& c);
// Closing, by any way: every box into its setting.
void StoreRocketControls(const RocketControls& c);

// The book name: the author's last name (and the series tag) before "_" when
// "author in book title" is ticked, transliterated unless "Russian eBook system".
std::string MakeRbBookName(const RocketControls& c, const RocketBookFacts& book);
// The output path from the title box (an empty box becomes "untitled");
// in MultiBook mode both boxes are emptied and "make rb file" disabled.
void MakeRbFileName(RocketControls& c, bool multiBookOpen);
// "Russian eBook system" clicked: the plain title and author, transliterated
// unless ticked.
void RussianSystemClicked(RocketControls& c, const RocketBookFacts& book);
// "clean rb dir": the program's own "rb" folder goes, whatever the output
// folder setting says.
void CleanRbDir(RocketControls& c, bool multiBookOpen);

enum class Librarian { Rocket, Ebook };
// A librarian box clicked: the other one is cleared, and a ticked box checks
// its program.
void LibrarianClicked(RocketControls& c, Librarian which);
// True when the program is at its path; otherwise the user was told that the
// librarian is not part of this system and the box, its setting and the path
// are cleared.
bool CheckForLibrarian(RocketControls& c, Librarian which);

// The four cover controls follow whether the cover file exists.
void UpdateRocketCoverButtons(RocketControls& c);
struct PictureSize {
    float Width = 0, Height = 0;
    bool operator==(const PictureSize&) const = default;
};
// The size the device preview shows the cover at, or nothing.
std::optional<PictureSize> RocketCoverPreviewSize(const RocketControls& c);

// The author, title, genre, path and font boxes take the Western character
// set for a book in a language other than Russian, English or "auto".
bool RocketBoxesWestern();

// "make rb file" keeps the librarian and preview choices at once.
void StoreMakeChoices(const RocketControls& c);

// The make command's request from the controls.
RocketBookRequest RequestFromControls(const RocketControls& c, bool fontsAvailable);

// The preview browser follows the book's own pages only.
bool RbPreviewNavigationAllowed(const std::string& url);
// A file URL of a path ("\" read as "/"), every byte outside the safe set
// percent-encoded, so that "#" and "%" in a folder name stay part of the path.
std::string FileUrl(const std::string& path);

}  // namespace rocket
