#pragma once
// Page-image books for the two reader models: every page one full-screen
// picture. The page-image maker hands in its values and the elements of each
// page document; the LRS book is written here and compiled by Typemill in
// the work folder, where the page pictures N.png lie.
#include <cstdint>
#include <string>
#include <vector>

namespace lrf {

// One element of a page document, as the contents entries read it.
struct PageImageElement {
    std::string TagName = {};
    std::string Align = {};
    std::string InnerText = {};
};

// The header fields of a book of a batch job.
struct PageImageBatchBook {
    std::string Title = {};
    std::string Author = {};
    std::string Genre = {};
    std::string LanguageName = {};
    std::string Annotation = {};
};

// The values of the page-image maker and its window, and the contents list
// this writer builds.
struct PageImageBook {
    std::string Device = {};  // the window's device list: "Kavo Reader", "Kavo Varnel", ...
    std::string OutputFile = {};
    std::string Title = {};
    std::string Author = {};
    std::string Genre = {};
    bool Contents = true;
    bool AutoLoad = false;
    int32_t PageNumber = 0;  // the page being made; at the end the last page
    int32_t CodePage = 1251;
    float PageWidth = 0, PageHeight = 0;
    double Rotation = 0;
    bool BatchMode = false;
    std::string BatchOutputFile = {};
    PageImageBatchBook Batch = {};
    std::string TocLabels = {};
};

struct ScreenSize {
    int32_t Width = 0, Height = 0;
};
ScreenSize PageImageScreen(const std::string& device);

// The contents entry of the page after the book.PageNumber pages made, whose
// title follows elements[startIndex] (0-based): the first H1 or centred DIV
// among the next 20 elements, with the heading right below it when only the
// markup of headings stands between them (a part's heading and its first
// chapter share a page and so the entry).
void AddImageBookTocLabel(PageImageBook& book, const std::vector<PageImageElement>& elements,
                          int32_t startIndex);
// Appends page N and its picture stream (latin text, converted at the end).
void AddImageBookPageLrs(const PageImageBook& book, std::string& pageText, std::string& objectText,
                         int32_t pageNumber);
// The head with FF FE in front; adds "First Page" and "Last Page" to the contents.
std::string WriteImageBookInformation(PageImageBook& book, const std::string& coverPicturePath);
// The style section as UTF-16LE bytes without a mark.
std::string WriteImageBookStyleSection(const std::string& device);

// The whole LRS as UTF-16LE bytes; the cover page and stream go in front
// when the cover picture could be made.
std::string MakeImageBookLrs(PageImageBook& book, const std::string& coverPicturePath,
                             std::string pageText, std::string objectText);
// Writes tmplrs.lrs, compiles it with Typemill in the work folder and copies
// a non-empty book to the output file; false (with the failure message
// shown) otherwise.
bool MakeImageBookLrf(PageImageBook& book, const std::string& coverPicturePath,
                      std::string& pageText, std::string& objectText);

}  // namespace lrf
