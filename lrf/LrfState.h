#pragma once
// The book-wide state of the LRS writers: layout figures, the width table in
// use, the contents list, the objects text and the page counters. One struct,
// reset once per book; calls into other parts of the program go through
// ILrfBookServices.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/PassedIn.h"
#include "hyphen/WidthTableFile.h"

namespace lrf {

// The header of a character-width table file (.swt).
using WidthTableRecord = hyphen::WidthTableRecord;

inline constexpr int WidthArrayLength = hyphen::WidthBlockLength;

// What one export asks of the writers, built from its window: the writers
// read these values here, never from the window.
struct LrfExportRequest {
    std::string Title = {};
    std::string Author = {};
    std::string Genre = {};
    std::string BookId = {};
    std::string OutputFile = {};
    int32_t ParagraphIndent = 0;
    std::string CoverPicturePath = {};
    bool PageHeaders = false;
    // A test make: the writers convert only the beginning of the book.
    bool TestBook = false;
};

struct LrfState {
    // Width table in use and its header (set per book by PrepareLrsLayout).
    std::string LrsActiveWidthTable;  // program path
    WidthTableRecord LrsWidthTableHeader;
    int32_t LrsCodePageBlockOffset = 0;
    int32_t LrsLoadedTablePosition = -1;
    uint8_t LrsParagraphBlankWidth = 0;
    // The loaded width table is hyphen::TtfCharWidths(), which the line
    // fitter and the style section read.
    // The header bytes and the book code page's section, read once per book
    // so that a style change never reads the disk.
    std::vector<uint8_t> CachedHeaderBytes;
    std::vector<uint8_t> CachedSection;
    int32_t CachedSectionPosition = 0;  // 1-based file position of CachedSection[0]
    int32_t WidthTableFileReads = 0;    // disk reads of the table file, for the checks
    // Open bold tags of the paragraph writer (the paragraph table goes bold
    // while it is above 0).
    int32_t LrsBoldDepth = 0;
    // Inline tags open in the paragraph being scanned, bottom first, and
    // their copy at the last blank (with the bold depth, which goes back
    // with them when the line breaks there).
    std::vector<std::string> oTagsL, oTagsOnSp;
    int32_t BoldDepthAtBlank = 0;
    // Opening tags of the line being written that are still open.
    std::vector<std::string> oTagsLnL;
    // Opening tags that the next written line opens again.
    std::string LrsCarriedTags;
    float WidthFactor = 0, WidthFactorAtBlank = 0;

    // Layout figures.
    std::array<int16_t, 37> LrsFontSizeTable = {};
    int32_t LrfTextFontSize = 0, LrfHeaderFontSize = 0, LrfTitleFontSize = 0,
            LrfSubtitleFontSize = 0;
    int32_t LrfBaselineSkip = 0;
    int32_t LrfTextWidth = 0;
    // The page width in use for this book (the export window sets it; 0 takes
    // the kept width of the book style from the settings).
    int32_t LrfActivePageWidth = 0;
    float NormalWidthFactor = 0, BoldWidthFactor = 0;
    float LrsPageHeight = 0, LrsTopOffset = 0, LrsLineHeight = 0, LrsTextHeight = 0;
    int32_t LrfLinesPerPageCount = 0;
    int32_t LrfPictureColourCount = 64;

    // Book pieces.
    bool LrfFrontAnnotation = false;
    std::string LrsObjectsText;
    int32_t LrsPictureCount = 0;
    int32_t LrsPageNumber = 0;
    std::string LrsOddPageHead, LrsEvenPageHead;
    std::string LrsTocLabels;
    std::string LrsFooterText;
    // File-system path of the folder the book is compiled from.
    std::string TmpOutFolder;

    // The body of the advanced style as the page and line writer appends it,
    // and its page state (StartLrsBody sets the start values).
    std::string LrsBody;
    int32_t LrsLineNumber = 1;
    bool LrsPageIsFresh = true;
    // A heading (title or subtitle) opened this page, and no body text has
    // followed it yet: the titles after it belong to it and stay.
    bool LrsPageOpenedByTitle = false;
    // The whole text of the title being written line by line, and whether
    // its contents entry is made: a wrapped title has one whole entry.
    std::string LrsTitleText;
    bool LrsTitleLabelled = false;
    // The subtitle being written is a heading of the book (its subtitle
    // span), not a centred paragraph: it has its entry as a title has.
    bool LrsHeadingSubtitle = false;
    // A title of the book has been written: a subtitle above the first one
    // is the book's own, under its name, and no heading.
    bool LrsTitleSeen = false;
    int32_t LrsBlockCount = 0;
    float LrsTallLineCredit = 0;
    std::string LrsPageTopSpace, LrsBlockSpace;
    // Anchors with their pages and references with their ids, kept by the
    // link conversion of the written lines.
    std::vector<std::string> Names, NamesPg, Refs, RefsId;
    // Link buttons made so far ("but_" and the count is the latest id).
    int32_t LrsButtonCount = 0;
    // Set when a made book could not be handed to a reader program: the
    // status bar and the export window then say where the book is.
    std::string MadeBookNotice;
};

LrfState& Lrf();
void ResetLrf();

// Hands a finished book (program path) to the program the desktop registers
// for it; false when no program took it.
bool DefaultOpenMadeBook(const std::string& bookPath);

// What the LRF books read of the open book and ask of the pictures and the
// desktop. Passed in at start-up, so that the writers' tests make books
// without drawing pictures or starting a reader program; while none is,
// a book has no made thumbnail or cover, no annotation and English text.
class ILrfBookServices {
  public:
    virtual ~ILrfBookServices() = default;
    // Makes TmpOut's thumbnail from the cover picture; false leaves the
    // default thumbnail to be copied.
    virtual bool MakeLrfThumbnail(const std::string&) { return false; }
    // Makes TmpOut's cover picture from the chosen one and gives its size;
    // false leaves none.
    virtual bool MakeLrfCoverImage(const std::string&, int32_t&, int32_t&) { return false; }
    // The "auto load book" option's hand-over of a finished book.
    virtual bool OpenMadeBook(const std::string& bookPath) { return DefaultOpenMadeBook(bookPath); }
    // The code page of the book in the editor.
    virtual int32_t CurrentCodePage();
    // The book's annotation as plain text.
    virtual std::string AnnotationText() { return {}; }
    // The two-letter language code of the book.
    virtual std::string BookLanguageCode() { return "en"; }
};
core::PassedIn<ILrfBookServices>& BookServices();

// Hands the made book to a reader program; when none takes it, the notice
// that the book was made, with its path, is kept for the status bar and the
// window.
void HandOverMadeBook(const std::string& bookPath);
// The status text after a make: the notice, or "".
std::string MadeBookStatus();

// The path of a file in the work folder the books are made in.
std::string InWork(const std::string& name);

// Halves to the even neighbour, as the writers round every figure.
int32_t RoundEven(double value);

}  // namespace lrf
