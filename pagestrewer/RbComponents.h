#pragma once
// Pagestrewer takes a Rocket eBook book (.rb) apart: every entry of its
// table becomes a file of the components folder, compressed entries
// inflated; a Rocket font (.rbf) is copied there whole. Texts are program
// paths.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pagestrewer {

struct PagestrewerState {
    // The program folder + "\RB components".
    std::string ComponentsFolder;
    // One name per component in the book's order; never empty (an empty
    // book leaves one empty name).
    std::vector<std::string> ComponentNames{""};
    // The book loaded last; for a font, its copy in the components folder;
    // empty after a refused file.
    std::string CurrentBookPath;
    // The folder of the file loaded last, with its backslash.
    std::string LastFolder;
    // The component chosen last: the components folder, "\" and its name.
    std::string CurrentComponentPath;
    // The book loaded last could not be read whole: its table, or this many
    // of its entries (cut off or not inflating).
    bool TableUnread = false;
    size_t UnreadEntries = 0;
};
PagestrewerState& Pagestrewer();
// The state for a program folder: the components folder made when missing.
void StartPagestrewer(const std::string& programFolder);

// The names an entry's file takes: the file-name part of its stored name,
// "entry_N" (N from 1) when that is empty.
std::string ComponentFileName(const std::string& storedName, size_t index);

// Writes every entry of the book into the components folder and fills
// ComponentNames. An entry that lies outside the file or does not inflate is
// listed without a file; the entries after it are still written.
void ExtractRbComponents(const std::string& path);

// What the user is told of the book loaded last: empty when it was read
// whole, else that it is damaged and how much of it is missing.
std::string DamageReport();

// Loads a book or a font: "rb" and "rbf" (any case) only; another file
// clears `path` and changes nothing else. The folder is emptied first.
// True when a book or font was loaded.
bool LoadRbFile(std::string& path);

// The components folder emptied, the list one empty name, no book.
void ClearComponents();
// Some listed component has no file in the folder.
bool ComponentsMissing();

// The page of the widths of codes 32 to 255, one table row each.
std::string WidthTablePage(const std::array<uint8_t, 256>& widths);
// The page that shows a picture.
std::string PicturePage(const std::string& picturePath);
// A page of the book as the viewer is to read it: through the gate every
// book crosses, and, when it names no charset of its own, declared to be
// in the system code page, in which the book's pages are written.
std::string ViewedPage(std::string page);

}  // namespace pagestrewer
