#pragma once
// The contents block of an html0 book (the BCONTENTS span) and the named
// anchors its links point to: made for an imported book held as one text,
// put in place of an importer's placeholder, or placed in the live book.
#include <cstdint>
#include <string>

namespace html {
class Document;
}

namespace editops {

// Gives the titles of the book text named anchors (the first title with text
// and those closer than `minGap` characters to the last listed one get none),
// collects a contents line per anchored title and puts the contents block in
// place of the placeholder (when an importer wrote one), after the later of
// the book's author and title headings, after the BODY start tag, or in front
// of the text. The placeholder's first occurrence goes in every case.
// `counter` is the book's anchor counter. The block placed, or "" when no
// line was made.
std::string InsertTocIntoHtml(std::string& html, int32_t minGap, int32_t& counter,
                              const std::string& placeholder, bool utf8Bytes, bool quiet,
                              bool announce);

// An anchor name that the text does not use yet (" name=" + name, and with
// `checkHref` " href=\"" + name, ignoring case): the prefix ("aRan_" when
// empty) plus `extra`, then the counter counted up (counter >= 0) or random
// digits. A clash in counting mode switches the counter to -1 for good. ""
// when 20 random names of `length` digits and 20 of 64 digits are all taken.
std::string MakeUniqueTextAnchorName(const std::string& html, int32_t& counter, bool checkHref,
                                     const std::string& prefix, const std::string& extra,
                                     int16_t length);

// Wraps the importer's contents lines into the contents block and puts it in
// place of every placeholder; with no lines every placeholder just goes.
// `lines` ends up holding the whole block.
void PlaceTocBlock(std::string& html, std::string& lines, const std::string& placeholder,
                   bool restoreBrackets);

// Every start tag whose quoted id a quoted link ("href=\"#id") targets loses
// the id and is followed by an anchor "<tag name=id></tag>" of `anchorTag`.
// A, IMG and BR tags stay. Case-sensitive with `binaryCompare`.
void ConvertLinkedIdsToAnchors(std::string& html, const std::string& anchorTag, bool quiet,
                               bool binaryCompare);

// The source index of the element after which the corrector puts the
// contents block of the live book, or 0 for its own placement.
int32_t FindTocInsertIndex(const html::Document& doc);

}  // namespace editops
