#pragma once
// The IMP build of a page-image book: the page-image subsystem has written an
// HTML file that lists the page pictures, and the publisher compiles it. The
// builder holds the publisher's events for one call; checking the result,
// messages, sound, preview and the project file are the caller's.
#include <string>

namespace devwriters {

// What the page-image window shows when the book is made.
struct BookImgWindowValues {
    std::string Device;      // DeviceTypeL
    std::string Title;       // BookTitleB
    std::string Author;      // BookAuthorB
    std::string Genre;       // GenreC
    std::string OutputPath;  // FileSavedB
};

// The book of a batch, prepared by the caller ("untitled", "unknown" for a
// book without them; the genre may be empty).
struct BookImgBatchValues {
    std::string Title, Author, Genre;
    std::string OutputPath;
};

struct BookImgImpRequest {
    std::string HtmlFile;      // the page-image book's HTML, already written
    std::string OutputFolder;  // BookImgOutputFolder
    bool Batch = false;
    BookImgWindowValues Window;
    BookImgBatchValues BatchBook;
};

struct BookImgImpResult {
    std::string OutputPath;  // where the book was to be made
    std::string LastPublisherMessage;
};

class ImpBuilderF {
  public:
    // Builds the IMP book of the page-image HTML file. The book counts as made
    // when a non-empty file stands at the result's path; an old book there
    // comes back when none was made.
    BookImgImpResult BookImg_MakeImpFile(const BookImgImpRequest& request);
};

// One call with a fresh builder, as every page-image build starts.
BookImgImpResult BookImgMakeImpFile(const BookImgImpRequest& request);

}  // namespace devwriters
