#pragma once
// The editor's paste: the program's own clipboard format (html0 of whole
// elements) and foreign content (turned into html0 through the hidden paste
// browser) go into the book as html0, with their pictures copied into the
// book's work folder and their anchors renamed where they could clash.
#include <cstdint>
#include <string>

namespace html {
class Browser;
class Document;
}  // namespace html

namespace editops {

struct PasteRequest {
    bool AsText = false;
    // The hidden browser that reads foreign clipboard content as HTML; null:
    // foreign content that is not pasted as text goes in as nothing.
    html::Browser* PasteBrowser = nullptr;
    // The last left-button release in the book view; a click selection
    // counts only when the press was at the same point.
    int32_t MouseUpPointX = 0, MouseUpPointY = 0;
};
void PasteFromClipboard(html::Document& doc, const PasteRequest& request);

// Pasted pictures copied into the book's work folder under fresh names
// ("pRnd_" + 10 digits; a gif as a bmp), their tags reduced to the src.
void PreparePastedPictures(html::Document& doc, std::string& html);
// The highest number of the book's own picture names ("FcIm...__" + number).
int32_t FindHighestPictureNumber(html::Document& doc);
// Every anchor and local link target of foreign markup gets a fresh name.
void PrepareAnchorsForPaste(html::Document& doc, std::string& html);
// Only the anchors and link targets of own-format markup that the book uses
// already get a fresh name.
void PrepareOwnAnchorsForPaste(html::Document& doc, std::string& html);

// An anchor name that no element of the book bears: prefix ("aRan_" when
// empty) + suffix + `length` random digits; "" when 40 tries fail.
std::string MakeUniqueAnchorName(html::Document& doc, const std::string& prefix,
                                 const std::string& suffix, int16_t length);
// A free file name in the book's work folder: prefix ("pRnd_" when empty) +
// 10 random digits + "." + extension; the full path unless `nameOnly`; ""
// when 40 tries fail.
std::string MakeRandomFileName(const std::string& extension, bool nameOnly,
                               const std::string& prefix);
// The same in the given folder (the work folder of a book being opened).
std::string MakeRandomFileNameIn(const std::string& folder, const std::string& extension,
                                 bool nameOnly, const std::string& prefix);

}  // namespace editops
