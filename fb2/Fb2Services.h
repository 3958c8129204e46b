#pragma once
// What the VuviderBook window and the rest of the program ask of the
// current book's description: its kept page, the requests the description
// import and writer take from the book and the settings.
#include <string>

#include "fb2/Fb2DescriptionImport.h"
#include "fb2/Fb2DescriptionWriter.h"

namespace fb2 {

// Sets Fb2().DescriptionHtmlPath to the current book's kept description page
// and tells whether that file exists.
bool CheckForFb2Description();

// The imported cover's path in the current book's work folder.
std::string ImportedCoverPathForBook();

// The import request for a chosen file, in the editor's code page.
ImportRequest ImportRequestFor(const std::string& path);

// The fill request for the current book: a given description, or the kept
// one when `useGivenText` is false.
FillRequest FillRequestForBook(bool useGivenText, const std::string& givenText);

// The writer's request from the settings and the book language.
DescriptionWriteRequest DescriptionWriteRequestFor(const std::string& coverPath);

}  // namespace fb2
