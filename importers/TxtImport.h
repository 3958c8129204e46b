#pragma once
// The plain-text import engine's driver: the values that its phases share,
// and the preparation passes that free the text of markup, clean it, choose
// the paragraph mode and write the first work file for the line phases.
#include <cstdint>
#include <string>
#include <vector>

#include "core/BookSession.h"
#include "core/PassedIn.h"

namespace importers {

// The values shared by the engine, its writers and the detection routines;
// emptied at the start of every conversion. The lines read, the subtitle line
// and the contents placeholder flag are TxtLines()'s; the after-title and
// first-block flags are the detectors' (textlib's TxtImport()); the markup
// protection's answer is bookdoc's ImportMarkup().
struct PlainTextImportState {
    std::string ContentsLines;
    int32_t TitleCount = 0;
    int64_t LastTitlePosition = 0;
    // The last title's words as letters ("a") and numbers ("9"), its signs
    // kept: "a 9." for "April 8.".
    std::string LastTitleShape;
    bool KeywordTitleSeen = false;
    // Where the first heading that names a part of the book (a chapter, an
    // act, a preface, the contents) starts; npos in a book without one.
    // What stands before it is the book's title page and front matter.
    size_t FirstPartHeading = std::string::npos;
    // The paragraph mode as the book information shows it ("simple" for
    // "spaces").
    std::string ParagraphMode;
    int64_t ConversionTimeMs = 0;
};
PlainTextImportState& PlainTextImport();
void ResetPlainTextImport();

struct TxtImportRequest;

// The markup-preserving engine; while none is passed in, text with markup
// takes the plain route.
class IMarkedTextEngine {
  public:
    virtual ~IMarkedTextEngine() = default;
    virtual std::string ConvertMarkedTxtToHtml0(std::string& text, const TxtImportRequest& request);
};
core::PassedIn<IMarkedTextEngine>& MarkedTextEngine();

// The editing operations' picture tags of an import.
class IImportPictureTags {
  public:
    virtual ~IImportPictureTags() = default;
    // A new IMG tag for a picture file copied to `target` (a gif as a png,
    // `target` then changed), scaled into the maxima (0 or less: no limit),
    // src the bare file name with `nameOnly`; "" when the picture cannot be
    // had.
    virtual std::string MakeImgTagForPictureFile(const std::string& picture, std::string& target,
                                                 bool nameOnly, float maxWidth, float maxHeight);
};
core::PassedIn<IImportPictureTags>& ImportPictureTags();

struct TxtImportRequest {
    std::string SourcePath;
    // Handed to the markup-preserving engine only.
    std::string PassOption;
    // Write to OutputPath, with bookmarks and contents off and no signature.
    bool ExplicitOutput = false;
    std::string OutputPath;
    // The session of the book being converted (every request names one):
    // without ExplicitOutput the book goes to its book folder; the pictures
    // of a text with kept markup go there too, and it is told of those left
    // out.
    core::BookSession* Book = nullptr;
    // Skips the tag handling of the preparation.
    bool RawText = false;
    bool LitSource = false;
    // The source gives each paragraph as one line (the office suite's text,
    // a document's own text): no line is joined to the next.
    bool LinesAreParagraphs = false;
    // The source is words alone (a document's own text): a bracket in it is
    // the text's, never markup.
    bool TextIsWords = false;
    // The lines of a text whose markup is kept are the text's own (a page of
    // preformatted text, no block markup): its blank lines and its verse are
    // read as a text file's.
    bool OwnTextLines = false;
    // The lower-case extension of the book being opened ("txt", "kml" ...).
    std::string InputExtension;
    // The variant for the text of a PDF file.
    bool PdfText = false;
    // Lines that the book's own format marks as its headings (an eReader
    // book's chapter titles): each is a heading wherever it stands.
    std::vector<std::string> FormatHeadings = {};
};

// Paragraph modes.
inline constexpr const char* ModeTabulators = "tabulators";
inline constexpr const char* ModeSpaces = "spaces";
inline constexpr const char* ModeLineEnds = "line ends";
inline constexpr const char* ModeAdvanced = "advanced";

// What the preparation hands to the line phases.
struct TxtPreparation {
    // The markup route ran; MarkupResult is the book path it gave.
    bool TookMarkupRoute = false;
    // This preparation is the markup-preserving engine's own: kept markup
    // travels through every phase as marker characters and picture lines.
    bool MarkedText = false;
    std::string MarkupResult;
    std::string Mode;
    // The blank lines that parted paragraphs became indents of their first
    // lines (the paragraph mode then follows the indents).
    bool ParagraphStartsIndented = false;
    int32_t LineCount = 0;
    // Per cent of progress per line read.
    double ProgressStep = 1;
    std::string FirstWorkFile, SecondWorkFile, OutputPath;
    int64_t StartMs = 0;
    // The settings that an explicit-output run switched off, to give back.
    bool SavedBookmarks = false, SavedContents = false;
};

// The preparation passes; the first work file then holds the text with its
// end line and sentinel line.
TxtPreparation PrepareTxtImport(const TxtImportRequest& request);
// The same passes for text whose markup is kept (already protected by the
// plain route): bad symbols go but the markers stay, and a tag broken over
// lines is joined.
TxtPreparation PrepareMarkedTxtImport(std::string& text, const TxtImportRequest& request);
// Gives back the settings that the conversion switched off and sets the text
// formatting type back to "auto".
void EndTxtConversion(const TxtImportRequest& request, const TxtPreparation& prep);

}  // namespace importers
