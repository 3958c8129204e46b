#pragma once
// The text routines of Formshifter's renaming and of its HTML-to-text
// command. Texts are Windows-1251 byte strings; positions are 1-based.
#include <cstdint>
#include <string>

namespace formshifter {

// Cyrillic letters in Latin letters (Ж "Sz", Ц "Z", Щ "Sh", Ъ a blank, Ь an
// apostrophe), whatever the working code page.
std::string TransliterateCyrillic(const std::string& text);
// Removes what must not stand in a file name, blanks what should not, makes
// runs of blanks single and trims, in place. A letter kept as its reference
// stays: the file system holds it.
void CleanFileName(std::string& name);

// Nothing but tabs, blanks, CRs and LFs; with `alsoNbsp` no-break spaces and
// "&nbsp;" count as blanks too.
bool IsBlankText(const std::string& text, bool alsoNbsp);

// Cuts from startMarker (searched at or after `position`) through the first
// endMarker after it. `position` goes out as the start marker's place (0 when
// it is missing), `endPosition` as the place after the end marker; `piece`
// is the cut and `plainPiece` the cut with each tag a blank. Without an end
// marker both stay empty and endPosition is 0.
struct TaggedPiece {
    int32_t Position = 1;
    int32_t EndPosition = 0;
    std::string Piece;
    std::string PlainPiece;
};
void CutTaggedPiece(const std::string& text, const std::string& startMarker,
                    const std::string& endMarker, TaggedPiece& cut);

// The value of the attribute (name="v", name=v) or style property (name: v;)
// `name` of one tag; "" when it has none. Line breaks and runs of blanks of
// tagText are made single blanks in place.
std::string ReadTagAttribute(std::string& tagText, const std::string& name, bool caseSensitive);

// "doc" for a compound document, "rtf" for "{\rtf", else (a missing file
// too) "txt", from the file's first bytes.
std::string DetectFileKind(const std::string& path);

// The HTML source as plain text, in place: a page's head dropped, headings,
// paragraphs, breaks and divisions as line ends, tags as blanks, a few named
// entities replaced, runs of blanks made single.
void HtmlToText(std::string& text);

}  // namespace formshifter
