#pragma once
// Messages of the importers as (English, Russian) UTF-8 pairs, chosen by the
// interface language.
#include <string>

namespace importers {

enum class ImportMsg {
    CannotConvertKml,  // after the input path and a line end
    CannotConvertTcr,  // after the input path and a line end
    CannotTransform,   // after the input path and a line end
    // The question after a failed keep-format run of a doc file.
    KeepFormatFailedQuestion,
    No,
    Yes,
    CannotConvertPdf,    // after the input path and a line end
    CannotUnpackPalm,    // after the input path and a line end
    CannotConvertLit,    // after the input path and a line end
    CannotConvertRb,     // after the input path and a line end
    CannotPreviewRb,     // after the .rb path and a line end
    FormatNotKept,       // after the input path and a line end
    ZipHoldsNoDocument,  // after the input path and a line end
    // After the input path and a line end: "%1" the words the suite gave
    // back, "%2" the page's.
    TextLostBySuite,
    // After the input path and a line end: "%1" the encoding a book declares.
    UnknownDeclaredEncoding,
};

std::string MessageText(ImportMsg id);
// The program's box with the input path, a line end and the message, then
// why (when given) on a line of its own.
void ShowImportFailure(const std::string& inputPath, ImportMsg id, const std::string& why = "");

// The captions and labels of the folder's windows, as the system shows them.
enum class WinText {
    Encoding,
    Accept,
    Close,
    EncodingPreview,
};

const char* WinCaption(WinText id);

// The status texts of the import steps, in the interface language.
enum class ImportStatus {
    LookingForParagraphs,
    LookingForEpigraphs,
    LookingForStyles,
    Cleaning,
    RestoringBookmarks,
    LookingForTitles,
    ReplacingEntities,
    ReplacingBadSymbols,
    LookingForDialogs,
    GettingFb2Description,
    Fb2Decoding,
    Fb2LineEnds,
    Fb2Converting,
    RestoringImages,
    ExtractingText,
    KmlConverting,
    CombiningFiles,
    PreparingCover,
    LookingForImages,
    AnalyzingFileStructure,
    GettingComponents,
    AnalyzingFileList,
    ArrangingNbsp,
    RemovingHtmlHeaders,
    RemovingFcHeader,
    ArrangingTitles,
    ArrangingLineBreaks,
    RemovingUnusedTags,
    RemovingFcSign,
    InsertingIndents,
    RemovingHyphens,
    ArrangingHeaders,
    AssigningColors,
    RemovingFilepos,
    MakingBookStart,
    RemovingRepeatedBreaks,
    InsertingLineEnds,
    UnpackingFile,
    PalmConverting,
    FirstUserCleanUp,
    LastUserCleanUp,
    RemovingTags,
    ReplacingNonStandard,
    PdfLineEnds,
    PdfConverting,
    PdfPageHeaders,
    PdfDecoding,
    RbConverting,
    TcrConverting,
    PdfTextTitles,
    TxtTitles,
    PdfTextCleaning,
    TxtCleaning,
    PdfTextParagraphs,
    TxtParagraphs,
    RemovingBadSymbols,
    CheckingTags,
    RemovingLeadingSpaces,
    AnalyzingTextStructure,
    AnalysingTextStructure,
    TxtConverting,
    PdfTextConverting,
    LookingForChapters,
    MakingBookmarks,
    XmlConverting,
};

std::string StatusText(ImportStatus id, const std::string& first = "",
                       const std::string& second = "");

}  // namespace importers
