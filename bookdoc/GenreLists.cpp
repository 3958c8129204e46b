/*
 * Keeps the genre and language lists in files of the program folder and carries out the commands
 * that change them. Two kinds of list live side by side: a GenreBox with its text, stored with a
 * carriage return after each genre, and a MakerList with selection marks, stored as ordinary
 * lines. Maker lists are loaded by OpenMakerLists, changed in memory by clicks, additions and
 * removals, and written back by CloseMakerLists. Each change must keep the selection marks in step
 * with the items.
 */
#include "bookdoc/GenreLists.h"

#include "bookdoc/BookdocMessages.h"
#include "bookdoc/OwnBookFile.h"
#include "bookdoc/OwnBookHost.h"
#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/MsgBox.h"
#include "core/Paths.h"

namespace bookdoc {

namespace {

std::string SqueezeBlanks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (!(c == ' ' && !out.empty() && out.back() == ' ')) out += c;
    return out;
}

// The text must be UTF-8, which is why list entries pass through Utf8Text before they join a
// message.
void Show(const std::string& utf8) {
    core::MsgInfo(utf8);
}

// The text of a list file; empty, after a message, for a file over the limit.
std::string ReadListFile(const std::string& path) {
    std::string text;
    if (core::ReadWholeFileWithin(path, MaxListFileBytes, text) == core::ReadOutcome::TooLarge)
        Show(FileTooLargeText(path, MaxListFileBytes));
    return text;
}

std::string MakerFilePath(const char* name) {
    return core::JoinPath(core::Core().ProgramFolder, name);
}

void WriteMakerFile(const char* name, const std::vector<std::string>& items) {
    const std::string path = MakerFilePath(name);
    // The old file goes first, so an emptied list leaves none behind. A failed write is only
    // logged, and the former list is then gone as well.
    core::FileOperation(core::FaDeleteFiles, path);
    if (items.empty()) return;  // no file, so the next opening writes the defaults
    std::string text;
    for (const std::string& item : items) text += item + "\r\n";
    if (!core::WriteWholeFile(path, text)) core::WriteErrorLog("cannot write file: " + path);
}

void LoadMakerFile(const char* name, MakerList& list) {
    list.Items.clear();
    // The marks belong to the old items and would point at wrong entries after loading.
    list.Selected.clear();
    const std::string text = ReadListFile(MakerFilePath(name));
    size_t p = 0;
    while (p < text.size()) {
        size_t e = text.find('\n', p);
        // A last line without a line break still counts, unlike in LoadGenreList.
        if (e == std::string::npos) e = text.size();
        std::string line = text.substr(p, e - p);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        line = TrimBlanks(line);
        if (!line.empty()) list.Items.push_back(line);
        p = e + 1;
    }
}

void InsertAtTop(MakerList& list, const std::string& item) {
    list.Items.insert(list.Items.begin(), item);
    // An empty Selected means that no marks are kept; otherwise the new item needs its own,
    // unselected, or all marks would slip by one.
    if (!list.Selected.empty()) list.Selected.insert(list.Selected.begin(), false);
}

void EraseItem(MakerList& list, size_t i) {
    list.Items.erase(list.Items.begin() + static_cast<std::ptrdiff_t>(i));
    // Marks may be fewer than items; an item beyond them has none to erase.
    if (i < list.Selected.size())
        list.Selected.erase(list.Selected.begin() + static_cast<std::ptrdiff_t>(i));
}

// Index of the first entry equal to the text with letter case ignored, or -1.
long FindNoCase(const MakerList& list, const std::string& text) {
    for (size_t i = 0; i < list.Items.size(); ++i)
        if (core::EqualsNoCase(list.Items[i], text)) return static_cast<long>(i);
    return -1;
}

}  // namespace

std::string GenreFilesFolder() {
    return core::JoinPath(core::Core().ProgramFolder, "GenreFiles");
}
std::string GenreFilePath(const char* fileName) {
    return core::JoinPath(GenreFilesFolder(), fileName);
}

void GenreComboHotKeys(int keyCode, int shift, GenreBox& box) {
    // The value must be exactly 4; any other one, even if it contains that bit, does nothing.
    if (shift != 4) return;
    if (keyCode == 45) AddGenreToList(box);
    if (keyCode == 46) RemoveGenreFromList(box);
}

// Blanks around both texts are ignored, but letter case counts: "Art" is not found in a list that
// holds "art".
bool IsGenreInList(const std::string& text, const GenreBox& box) {
    const std::string t = TrimBlanks(text);
    if (t.empty()) return false;
    for (const std::string& entry : box.List)
        if (TrimBlanks(entry) == t) return true;
    return false;
}

void AddGenreToList(GenreBox& box) {
    if (IsGenreInList(box.Text, box)) return;
    box.List.insert(box.List.begin(), TrimBlanks(box.Text));
}

void RemoveGenreFromList(GenreBox& box) {
    const std::string t = TrimBlanks(box.Text);
    if (box.List.empty() || t.empty()) return;
    // A text that is not in the list removes nothing and stays as typed.
    const size_t before = box.List.size();
    // Every entry equal to the text goes, not just the first; the box then shows the first genre
    // left, or nothing.
    std::erase_if(box.List, [&t](const std::string& entry) { return TrimBlanks(entry) == t; });
    if (box.List.size() == before) return;
    box.Text = box.List.empty() ? "" : box.List.front();
}

// Replaces the list with the genres of the file. A missing file leaves the list empty but the box
// text as it was.
void LoadGenreList(const std::string& path, GenreBox& box, bool takeBookGenre) {
    box.List.clear();
    if (path.empty() || !core::FileExists(path)) return;
    const std::string text = ReadListFile(path);
    size_t p = 0;
    for (;;) {
        size_t cr = text.find('\r', p);
        // "art\rnovel\rrest" therefore gives "art" and "novel".
        if (cr == std::string::npos) break;  // the piece after the last CR is not a genre
        std::string genre = TrimBlanks(SqueezeBlanks(text.substr(p, cr - p)));
        if (!genre.empty()) box.List.push_back(genre);
        p = cr + 1;
    }
    box.Text = box.List.empty() ? "" : box.List.front();
    if (takeBookGenre) {
        // A genre in the opened book's header takes precedence over the first entry, and it need
        // not be in the list.
        std::string bookGenre = GetFcFileGenre(core::Session(), core::Session().InputPath);
        if (!bookGenre.empty()) box.Text = bookGenre;
    }
}

// Writes what LoadGenreList reads. Since that drops whatever follows the last carriage return,
// every genre, the last one too, must end with one.
void SaveGenreList(const std::string& path, const GenreBox& box) {
    core::FileOperation(core::FaDeleteFiles, path);
    if (box.List.empty()) return;
    std::string text;
    // Each genre is copied, so the clean-up changes the file but not the box. A line break inside
    // a genre would split it in two on loading and becomes a blank instead.
    for (std::string genre : box.List) {
        for (char& c : genre)
            if (c == '\r' || c == '\n') c = ' ';
        genre = TrimBlanks(SqueezeBlanks(genre));
        if (!genre.empty()) text += genre + '\r';
    }
    // A list of nothing but blank entries leaves no file, just like an empty one.
    if (text.empty()) return;
    if (!core::WriteWholeFile(path, text)) core::WriteErrorLog("cannot write file: " + path);
}

void ImportGenreFile(GenreBox& box, const OpenFileDialog& dialog) {
    const std::string folder = GenreFilesFolder();
    // Without the genre folder or a dialog nothing happens, and a cancelled choice keeps the
    // present list. A chosen file replaces the list rather than adding to it.
    if (!core::FolderExists(folder) || !dialog) return;
    const std::string chosen = dialog("Foliocrafter Genre File (*.gen)|*.gen|", folder);
    if (!chosen.empty() && core::FileExists(chosen)) LoadGenreList(chosen, box, false);
}

// The header of the opened file comes first, then the genre held by the session; if both are empty
// the box keeps its text.
void SetGenreBoxFromBook(GenreBox& box) {
    std::string genre = GetFcFileGenre(core::Session(), core::Session().InputPath);
    if (!genre.empty())
        box.Text = genre;
    else if (!core::Session().BookGenre.empty())
        box.Text = core::Session().BookGenre;
}

const std::vector<std::string>& DefaultMakerLanguages() {
    // Built once and kept for the whole run, so the returned reference stays valid.
    static const std::vector<std::string> list{"auto",    "English", "Russian", "French",
                                               "Spanish", "German",  "Polish",  "Czech"};
    return list;
}

const std::vector<std::string>& DefaultMakerGenres() {
    static const std::vector<std::string> list{"art",
                                               "adventure",
                                               "detective",
                                               "vuvider",
                                               "fantasy",
                                               "history",
                                               "alternative history",
                                               "novel",
                                               "romantic novel",
                                               "childish",
                                               "religion",
                                               "animals"};
    return list;
}

void WriteDefaultMakerLanguages() {
    WriteMakerFile(MakerLanguagesFile, DefaultMakerLanguages());
}
void LoadMakerLanguages(MakerList& langL) {
    LoadMakerFile(MakerLanguagesFile, langL);
}
void SaveMakerLanguages(const MakerList& langL) {
    WriteMakerFile(MakerLanguagesFile, langL.Items);
}
void WriteDefaultMakerGenres() {
    WriteMakerFile(MakerGenresFile, DefaultMakerGenres());
}
void LoadMakerGenres(MakerList& genresL) {
    LoadMakerFile(MakerGenresFile, genresL);
}
void SaveMakerGenres(const MakerList& genresL) {
    WriteMakerFile(MakerGenresFile, genresL.Items);
}

void OpenMakerLists(MakerList& genresL, MakerList& langL) {
    // Defaults are written only when the file is missing, and the list is then read back from it,
    // so a first opening and later ones take the same path.
    if (!core::FileExists(MakerFilePath(MakerGenresFile))) WriteDefaultMakerGenres();
    LoadMakerGenres(genresL);
    if (!core::FileExists(MakerFilePath(MakerLanguagesFile))) WriteDefaultMakerLanguages();
    LoadMakerLanguages(langL);
}

void CloseMakerLists(const MakerList& genresL, const MakerList& langL) {
    SaveMakerGenres(genresL);
    SaveMakerLanguages(langL);
}

// A plain click puts the item in the box and moves it to the top: clicking the third of A, B, C
// gives C, A, B. With shift or control the box is emptied and the order stays, so marked rows keep
// their places.
void MakerListClick(MakerList& list, size_t index, bool shiftOrCtrl) {
    if (shiftOrCtrl) {
        list.BoxText.clear();
        return;
    }
    if (index >= list.Items.size()) return;
    // Copied because the entry itself is erased before it is inserted again.
    std::string item = list.Items[index];
    list.BoxText = item;
    EraseItem(list, index);
    InsertAtTop(list, item);
}

void MakerLanguageAdd(MakerList& langL) {
    const std::string language = TrimBlanks(langL.BoxText);
    if (language.empty()) {
        Show(MessageText(BookdocMsg::NoWordInLanguageBox));
        return;
    }
    // Letter case is ignored, so "english" is refused while "English" is in the list.
    if (FindNoCase(langL, language) >= 0) {
        Show(core::Utf8Text(language) + MessageText(BookdocMsg::LanguageAlreadyInList));
        return;
    }
    InsertAtTop(langL, language);
}

void MakerGenreAdd(MakerList& genresL) {
    const std::string genre = TrimBlanks(genresL.BoxText);
    if (genre.empty()) {
        Show(MessageText(BookdocMsg::NoWordInGenreBox));
        return;
    }
    long found = FindNoCase(genresL, genre);
    if (found >= 0) {
        Show(MessageText(BookdocMsg::GenreAlreadyInListStart) + core::Utf8Text(genre) +
             MessageText(BookdocMsg::GenreAlreadyInListEnd));
        // A known genre is not refused but moved to the end in small letters: adding "NOVEL" to
        // art, Novel, animals gives art, animals, novel. A new genre goes to the top as typed.
        EraseItem(genresL, static_cast<size_t>(found));
        genresL.Items.push_back(core::LowerAnsi(genre));
        if (!genresL.Selected.empty()) genresL.Selected.push_back(false);
        return;
    }
    InsertAtTop(genresL, genre);
}

void MakerListRemove(MakerList& list) {
    bool any = false;
    // Items without a mark count as not selected.
    for (size_t i = 0; i < list.Selected.size() && i < list.Items.size(); ++i)
        any = any || list.Selected[i];
    if (!any) {
        Show(MessageText(BookdocMsg::NothingSelected));
        return;
    }
    // Runs from the end so that erasing an item does not shift those still to be checked. With
    // items 1 and 3 marked, 3 goes first and 1 is still in its place.
    for (size_t i = std::min(list.Selected.size(), list.Items.size()); i-- > 0;)
        if (list.Selected[i]) EraseItem(list, i);
}

// The file is overwritten at once, not on closing, so genres the user added are lost from both the
// file and the list.
void MakerGenresDefault(MakerList& genresL) {
    WriteDefaultMakerGenres();
    LoadMakerGenres(genresL);
}

}  // namespace bookdoc
