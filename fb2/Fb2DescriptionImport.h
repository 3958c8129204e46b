#pragma once
// The values of the description page taken from a VuviderBook description:
// another file's (import, with its cover picture), the one kept beside the
// book by the VuviderBook importer, and the open book itself.
#include <string>

#include "fb2/Fb2Page.h"

namespace fb2 {

// Why an import was refused; the first three are told to the user.
enum class ImportProblem {
    None,
    NoDescription,
    NoEncoding,
    UnknownEncoding,
    NoFile,
    NoDeclaration
};

struct ImportRequest {
    std::string Path = {};
    // The code page of the document in the editor (0: the system's).
    int EditorCodePage = 0;
    // The imported cover's path; its extension is replaced by the picture's.
    std::string ImportedCoverPath = {};
};

struct ImportedDescription {
    ImportProblem Problem = ImportProblem::None;
    // The description element in the editor's code page, its cover reference
    // turned into an IMG of the extracted picture.
    std::string Description = {};
};

// Reads the file's description; the cover binary it references is written
// beside the imported cover path.
ImportedDescription ReadFb2Description(const ImportRequest& request);
// The message for a problem the user is told about ("" for the others).
std::string ImportProblemMessage(ImportProblem problem, const std::string& path);

// ReadFb2Description that tells the user of a refused file in a box; the
// description, or "" when there is none to load.
std::string ImportFb2Description(const ImportRequest& request);

// Writes the cover binary the description's image references and puts an IMG
// of it in the description's place. A reference that cannot be resolved
// changes nothing.
void ExtractFb2CoverPicture(std::string& description, const std::string& wholeText,
                            const std::string& importedCoverPath);
// Deletes the imported cover's .png and .jpg.
void DeleteKeptCoverFiles(const std::string& importedCoverPath);

// The texts of up to `maxCount` elements, joined by ", ".
std::string JoinFb2ElementTexts(const std::string& text, const std::string& startTag,
                                const std::string& endTag, int maxCount);

struct FillRequest {
    // A given (imported) description, else the kept one is read.
    bool UseGivenText = false;
    std::string GivenText = {};
    bool ImportDescription = true;
    std::string KeptDescriptionPath = {};
    // What the open book gives: title, authors, series, annotation, language,
    // today's date text and a new id.
    BookFacts Book = {};
    // The book's work folder, where a cover of the description must lie.
    std::string BookWorkFolder = {};
    std::string ImportedCoverPath = {};
};

struct FillResult {
    // False when no description was taken (the page falls back to the book).
    bool Loaded = false;
    DescriptionValues Values = {};
    // The description's title info was read: the cover starts afresh, with
    // CoverPath when the description shows one.
    bool CoverReset = false;
    std::string CoverPath = {};
};

FillResult FillDescriptionFromBook(const FillRequest& request);

// Today's date as year-month-day from a short date written with dots; "" for
// any other form.
std::string MakeFb2DateValue(const std::string& shortDate);

}  // namespace fb2
