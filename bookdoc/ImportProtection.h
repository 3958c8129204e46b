#pragma once
// Lets a few kinds of source markup (bold, italic, underline, links and
// bookmarks, pictures) survive the plain-text and PDF imports: their angle
// brackets become control characters while every other tag is stripped and
// the lines are analysed, and come back at the end.
#include <cstdint>
#include <string>

namespace core {
struct BookSession;
}

namespace bookdoc {

// Marker characters.
inline constexpr char StyleOpenMark = '\x14';   // "<" of a kept B, I or U tag
inline constexpr char StyleCloseMark = '\x15';  // ">" of a kept B, I or U tag
inline constexpr char LinkOpenMark = '\x16';    // "<" of a kept A tag
inline constexpr char LinkCloseMark = '\x17';   // ">" of a kept A tag
inline constexpr char ImgOpenMark = '\x18';     // "<" of a kept IMG tag
inline constexpr char ImgCloseMark = '\x19';    // ">" of a kept IMG tag

// The markup of the text under import; the plain-text engines reset it when
// they start a run.
struct ImportMarkupState {
    bool ImportMarkupProtected = false;
    bool ImportHasPictures = false;
    bool ImportHasStyles = false;
    bool ImportHasLinks = false;
    bool ImportHasMarkup = false;
    int32_t ImportPictureCounter = 0;
    // The text's literal brackets that the import holds as the characters
    // 139 and 155, which its own single guillemets are too: the typography
    // pass tells them apart by this count.
    int32_t ImportHeldBrackets = 0;
};

ImportMarkupState& ImportMarkup();
void ResetImportMarkup();

// True when protected markup or pictures remain.
bool ProtectTxtMarkup(std::string& text);
bool ProtectPdfTextMarkup(std::string& text);
void RestoreMarkupBrackets(std::string& text);
bool HasImgTag(const std::string& line);
void RemoveMarkedRuns(std::string& line);
std::string RemoveMarkedRunsTwoKinds(const std::string& line);
// When the line is a picture line of a protected text: the picture is copied
// into the book folder of the session and its centred line appended (with
// CR LF) to `output`, the book being written. True when the line counts as
// handled.
bool WriteImportedPicture(core::BookSession& book, std::string& output, const std::string& line);
bool IsEnglishKeyboardLayout();

}  // namespace bookdoc
