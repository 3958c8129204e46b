#pragma once
// The head of an LRS book (declaration to the opening <Main>) and the book's
// contents list that the page writers fill.
#include <cstdint>
#include <string>

#include "lrf/LrfState.h"

namespace lrf {

// The thumbnail every LRF book takes from its work folder.
inline constexpr const char* LrfThumbnailFile = "VarnelImgTumb.gif";

// The head's stand-ins for a blank title, author and genre.
void FillHeadDefaults(std::string& title, std::string& author, std::string& genre);

// Today's date as the book heads write it, year-month-day.
std::string LrsCreationDate();

std::string MakeTocLabel(const std::string& refobj, const std::string& refpage,
                         const std::string& text);
// Adds the contents entry of a page. The heading is LRS text; its tags are
// dropped and what is left is escaped where it is not already.
void AddPageTocLabel(const std::string& heading, int32_t pageNumber, bool lastPage, bool cover);
// A title that wraps: the text of its next line joins the last entry, so
// that the contents hold the whole title.
void ExtendLastTocLabel(const std::string& heading);
void AddFirstPageTocLabel(bool frontPage);
void AddLastPageTocLabel(const std::string& bookText);

// The work folder's thumbnail made from the cover picture, else a copy of
// the default one of Tools\Varnel.
void PutLrsThumbnail(const std::string& coverPicturePath, const std::string& workFsFolder);

struct LrsHeadRequest {
    std::string CoverPicturePath = {};
    bool CoverPage = false;
    bool FrontPage = false;
    bool NoContents = false;
    // The export's boxes: title, author, genre and book id.
    LrfExportRequest Export = {};
};
// The head as UTF-16LE bytes with FF FE in front.
std::string WriteLrsBookInformation(const LrsHeadRequest& request);

}  // namespace lrf
