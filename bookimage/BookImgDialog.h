#pragma once
// What the Book Image dialog computes: the book's title and author, the
// output path by device, a device applied, a file dropped on the dialog, the
// page preview's picture and book estimate, and the make, test, preview and
// cancel commands. The window copies its controls into BookImgControls and
// back; tests drive these routines without it.
#include <cstdint>
#include <functional>
#include <string>

#include "bookimage/BookImageParameters.h"

namespace imaging {
class Picture;
}

namespace bookimage {

// What the dialog's commands need of the windows around them; the windows
// set their parts while they are open.
struct DialogHooks {
    // Closes the page preview window when it is loaded.
    std::function<void()> ClosePreviewWindow;
    // Shows the estimate in the dialog's parameter box.
    std::function<void(const std::string&)> ShowBookParams;
};
DialogHooks& DialogSteps();

// The output file's extension by device (".imp", ".rb", ".kml", ".lrf").
std::string OutputExtensionOf(const std::string& device);
// The title and author boxes from the book; in Latin letters unless the
// device is one of the two Kavo models.
void ImgRefreshTitleAndAuthor(BookImgControls& dialog);
// The output path from the title and device, into FileSavedB and the
// capture's output path; empty boxes become "untitled" and "unknown".
void MakeBookImgFileName(BookImgControls& dialog);
// A device picked in the list; nothing when it is the one applied.
void ApplyDevice(BookImgControls& dialog, std::string& previousDevice);

// A file dropped on the dialog: an IMP book opens in the viewer; any other
// file gets the "wrong file type" message. True when the viewer started.
bool OpenDroppedBook(const std::string& path);

// The estimate shown in the dialog's parameter box.
std::string PreviewPageReport(int64_t pageBytes, int32_t pages, int64_t elapsedMs,
                              const std::string& device);
// The page at the top of the pagination window taken and processed as a
// book page; the picture to show and the report. False when no page was
// taken (the report is made all the same).
bool MakePagePreviewAndEstimate(const BookImgControls& dialog, imaging::Picture& shown,
                                std::string& report);

// "make book" (test false) and "test book" (test true). A file of the
// output's name (another device's book, another book of the title) is
// replaced only when the person says so; else the book gets a free name.
void BookImgMakeBook(BookImgControls& dialog, bool test, const std::string& coverPath);
// "page preview".
void ImgShowPreview(BookImgControls& dialog);
// Cancel: true when the dialog closes; while a book is made the stop is
// requested and the dialog stays.
bool BookImgCancel();

}  // namespace bookimage
