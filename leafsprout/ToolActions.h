#pragma once
// The tools window's actions besides paging and boxes: the box sized to the
// reader's screen, the selection saved as a picture, the images folder and
// the start of a book.
#include <string>

namespace leafsprout {

// "ReaderSize": the box at the picture's corner around exactly the reader's
// screen; "ReaderSizeFit": the same size where the box stands, kept inside
// the page window. A reader size of 0 or no number changes nothing.
void FitSelectionToReader(const std::string& mode);

// The first free name 1000 + page "_" k "." extension in the images folder.
std::string AutomaticImageName(int pageNumber, const std::string& extension);
// The save dialog's filter, GIF first for exactly "Kavo Varnel".
std::string SaveDialogFilter(const std::string& readerName);

// Captures the selection of the page on display and saves it; an empty
// path takes an automatic name, written back. False when nothing was saved.
bool SaveSelectionAsImage(std::string& path);

// The images folder made when missing and shown.
void ShowImagesFolder();
void DeleteAllImages();

// Windows the book start closes or opens (the program sets them).
struct BookStartWindows {
    void (*ClosePreviewAndSummary)() = nullptr;
    void (*CloseTitleWindow)() = nullptr;
    void (*ShowTitleWindow)() = nullptr;
};
void SetBookStartWindows(BookStartWindows windows);
// A test book at once, or the title window for a book.
void StartBookMaking(bool test);

}  // namespace leafsprout
