#pragma once
// Books that arrive packed in zip or rar archives: the archive is unpacked
// into the instance's extraction folder, the books in it are collected and
// one is chosen (by itself, or by a click in the book-list window). The
// chosen path is left in the opened book's ArchiveBookPath. Also the one zip
// writer.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/winapi/InputLimits.h"

namespace core {
struct BookSession;
}

namespace mainwin {

// The book-list window's logic: its caption, the names of its list box and
// the click (the window UnRarF shows them).
class UnRarFLogic {
  public:
    // The click chooses for the book being opened.
    explicit UnRarFLogic(core::BookSession& book) : book_(book) {}
    // Fills the caption and the list from the collected books.
    void Load();
    const std::string& Caption() const { return caption_; }
    const std::vector<std::string>& Items() const { return items_; }
    // A click on list row `row` (0-based) chooses that book.
    void ClickItem(int row);
    bool Closed() const { return closed_; }

  private:
    core::BookSession& book_;
    std::string caption_;
    std::vector<std::string> items_;
    bool closed_ = false;
};

// The windows and questions of the archive input, supplied by the GUI (or a
// test). Without one no book is chosen from several and no password is given.
class IArchiveInputHost {
  public:
    virtual ~IArchiveInputHost() = default;
    // Shows the book list modally; returns when the window closed.
    virtual void ShowBookList(UnRarFLogic& list) = 0;
    // A password box (what is typed is not shown); an empty answer when it
    // was cancelled.
    virtual std::string AskPassword(const std::string& prompt) = 0;
};

struct ArchiveInputState {
    IArchiveInputHost* Host = nullptr;
    // The most bytes one zip unpacking may write, so that a small hostile
    // archive cannot fill the disk.
    uint64_t UnpackSizeCap = 2ull * 1024 * 1024 * 1024;
    // The most bytes one unpacked file may hold: the limit of a book, so that
    // no book is unpacked that could not be opened.
    uint64_t BookSizeCap = winapi::MaxBookFileBytes;
};
ArchiveInputState& ArchiveInput();

// The file begins with a zip archive's first local header.
bool IsZipFile(const std::string& path);

// How an unpacking ended.
enum class ArchiveEnd {
    NotAnArchive,   // no unpacker took the file
    Chosen,         // the book's ArchiveBookPath names the book
    Told,           // stopped at a size cap and said so, or the person
                    // cancelled its password (the opening ends without a word)
    Damaged,        // the archive cannot be read, or it is no archive
    Locked,         // a rar archive whose first entry needs a password
    NoBook,         // it holds no file of an input extension
    NothingChosen,  // the book list was closed without a click
};

// Unpack the archive and choose its book for the book being opened.
ArchiveEnd UnpackZipArchive(core::BookSession& book, const std::string& path);
ArchiveEnd UnpackRarArchive(core::BookSession& book, const std::string& path);
bool TestRarArchive(const std::string& path);
// False when the extraction stopped at a size cap.
bool ExtractRarArchive(const std::string& path, const std::string& password);
bool ZipOneFile(const std::string& sourcePath, const std::string& zipPath, bool& deleteSource);

}  // namespace mainwin
