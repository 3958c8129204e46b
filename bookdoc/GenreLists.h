#pragma once
// The genre lists of the export windows (.gen files: genres each followed by
// one carriage return) and the language and genre lists of the own-book-file
// maker window (FcLanguages.dat, FcGenres.dat: one entry a CR LF line). The
// windows hold the controls; these routines work on the box's text and list.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bookdoc {

// A drop-down genre box: its text field and its list.
struct GenreBox {
    std::string Text;
    std::vector<std::string> List;
};

// The largest genre or maker list file that is read: a list of some tens of
// words fits many times over, and a file chosen by mistake (a book, a
// picture) is refused with a message rather than read whole.
inline constexpr uint64_t MaxListFileBytes = uint64_t{1} << 20;

// The genre files of the export windows, in the GenreFiles folder.
inline constexpr const char* RocketGenresFile = "RocketGenres.gen";
inline constexpr const char* LrfGenresFile = "LrfGenres.gen";
inline constexpr const char* ReaderGenresFile = "ReaderGenres.gen";
std::string GenreFilesFolder();
std::string GenreFilePath(const char* fileName);

// Alt+Insert (45, shift 4) adds the box's text, Alt+Delete (46, 4) removes it.
void GenreComboHotKeys(int keyCode, int shift, GenreBox& box);
bool IsGenreInList(const std::string& text, const GenreBox& box);
void AddGenreToList(GenreBox& box);
void RemoveGenreFromList(GenreBox& box);
void LoadGenreList(const std::string& path, GenreBox& box, bool takeBookGenre);
void SaveGenreList(const std::string& path, const GenreBox& box);
// The open-file dialog gets the filter and the first folder and gives the
// chosen path, or an empty text for Cancel.
using OpenFileDialog =
    std::function<std::string(const std::string& filter, const std::string& folder)>;
void ImportGenreFile(GenreBox& box, const OpenFileDialog& dialog);
void SetGenreBoxFromBook(GenreBox& box);

// A list of the maker window: the text box above it, its entries and which of
// them are selected.
struct MakerList {
    std::string BoxText;
    std::vector<std::string> Items;
    std::vector<bool> Selected;  // as long as Items, or empty for none
};

inline constexpr const char* MakerLanguagesFile = "FcLanguages.dat";
inline constexpr const char* MakerGenresFile = "FcGenres.dat";
const std::vector<std::string>& DefaultMakerLanguages();
const std::vector<std::string>& DefaultMakerGenres();

void WriteDefaultMakerLanguages();
void LoadMakerLanguages(MakerList& langL);
void SaveMakerLanguages(const MakerList& langL);
void WriteDefaultMakerGenres();
void LoadMakerGenres(MakerList& genresL);
void SaveMakerGenres(const MakerList& genresL);

// The opening of the maker window: defaults for missing files, then genres
// and languages loaded; its closing saves genres, then languages.
void OpenMakerLists(MakerList& genresL, MakerList& langL);
void CloseMakerLists(const MakerList& genresL, const MakerList& langL);

// Events of the maker window's lists and buttons.
void MakerListClick(MakerList& list, size_t index, bool shiftOrCtrl);
void MakerLanguageAdd(MakerList& langL);
void MakerGenreAdd(MakerList& genresL);
void MakerListRemove(MakerList& list);
void MakerGenresDefault(MakerList& genresL);

}  // namespace bookdoc
