#pragma once
// The state the LRS writers of the Kavo Reader book share while one export
// runs: page and text-block framing, the contents entries, the objects
// text, the running header's texts and the page's text width. One struct,
// reset by the export at its start; the framing routines append to the
// book text being written.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace reader2 {

// The page of the reader's 584 by 754 screen, in pixels, as the options
// settle it before the book is written.
struct ReaderPageGeometry {
    int16_t MarginLeft = 0, MarginRight = 0, MarginTop = 0, MarginBottom = 0;
    int16_t HeadHeight = 0, HeadSep = 0, FootHeight = 0, FootSpace = 0;
    int16_t TextWidth = 0, TextHeight = 0, TextHeightPlain = 0;
};

struct ReaderWriterState {
    int32_t LrsPageCount = 0;  // pages started; the open page is "pg_" + this
    bool PageOpen = false;
    std::string CurrentPageId = {};   // empty when no page is open
    std::string CurrentPageTag = {};  // the open page's start tag as written
    int32_t LrsBlockCount = 0;        // text blocks of the whole book
    bool BlockOpen = false;
    std::string OpenBlockStyle = {};  // element style of the open block
    std::string CurrentBlockId = {};
    int32_t PageStartPos = 0;                      // 1-based position of the last page break
    int32_t CurrentTitlePos = 0;                   // 1-based position of the title converted
    std::vector<std::string> PageTagList = {};     // with running footers on
    std::vector<std::string> FooterTextList = {};  // one per listed page
    std::string LastRunningTitle = {};
    int32_t PageTitleCount = 0;
    std::string TocEntriesText = {};
    std::string LrsObjectsText = {};
    int32_t LrsPictureCount = 0;
    int32_t ReaderTextWidth = 0;
    std::string HeaderAuthorText = {};
    std::string HeaderTitleText = {};
    ReaderPageGeometry Geometry = {};
    // Header height, header separation, footer space and 0: what header and
    // footer take from a page, for the picture makers.
    std::array<int16_t, 4> HeaderFooterSpace = {};
    std::string HeaderText = {};  // the running header line
    // The RegistFont elements of the fonts that travel with the book, each
    // with its line end; emptied when the window's settings are read.
    std::string RegistFontTags = {};
};

ReaderWriterState& ReaderWriter();
void ResetReaderWriter();

}  // namespace reader2
