#pragma once
// The three lists of the Book Image dialog kept in files of the program
// folder: font names ("FontsImg.dat", CR LF lines), line heights and the
// recently used genres (entries each followed by a lone CR). Files are read
// when the dialog opens and written when it closes.
#include <string>
#include <vector>

#include "bookimage/BookImageParameters.h"
#include "core/ComboLists.h"

namespace bookimage {

const std::vector<std::string>& DefaultFontList();
const std::vector<std::string>& DefaultLineHeightList();
std::string FontListPath();

void ImgWriteDefaultFontList();
// Writes the defaults when the file is missing, then lists its non-empty lines.
void ImgLoadFontList(core::ListControl& fontNameL);
// An empty list leaves an empty file.
void ImgSaveFontList(const core::ListControl& fontNameL);

// "add": the face chosen in the font dialog at the end, even when listed;
// an empty face (cancelled) adds nothing. "remove": the selected entries go.
void ImgAddFont(core::ListControl& fontNameL, const std::string& faceName);
void ImgRemoveFont(core::ListControl& fontNameL);

void ImgFillLineHeightList(core::ListControl& lineHeightC);
void ImgSaveLineHeightList(const core::ListControl& lineHeightC);
// The normalised line height on top of the list unless listed.
void ImgStoreLineHeight(BookImgControls& dialog);
// Alt+Insert adds the normalised line height, Alt+Delete removes the box's
// text; true when the key was taken.
bool LineHeightHotKey(BookImgControls& dialog, int keyCode, bool alt);

void ImgLoadGenreList(core::ListControl& genreC);
void ImgSaveGenreList(const core::ListControl& genreC);
bool ImgIsGenreListed(const std::string& text, const core::ListControl& genreC);
void ImgAddGenre(core::ListControl& genreC);
void ImgRemoveGenre(core::ListControl& genreC);

}  // namespace bookimage
