/*
 * Derives a file name from the header lines at the top of a text and renames or rewrites files by
 * it. ReadHeader picks the lines, MakeNewFileName composes the name, FinishName strips characters
 * and may transliterate, and the public functions then apply it to the loaded file, to the file
 * the pane came from, or to a chosen batch. Books with a description go through
 * Fb2PathByDescription instead. Each route checks that no other file holds the target before
 * writing or moving. The loaded file's path, folder and extension come from the shared
 * ShifterState, which is brought up to date only after a rename succeeds.
 */
#include "formshifter/FileRenaming.h"

#include <vector>

#include "core/FileOperations.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "formshifter/CyrillicCharsets.h"
#include "formshifter/Fb2Functions.h"
#include "formshifter/FormshifterMessages.h"
#include "formshifter/RenameSubs.h"
#include "formshifter/ShifterDriver.h"
#include "formshifter/ShifterState.h"
#include "platform/winapi/CodePages.h"
#include "textlib/TextPrimitives.h"

namespace formshifter {
namespace {

constexpr size_t PaneHeaderReach = 2000;
constexpr int HeaderLineReach = 10;

bool IsBlankLine(const std::string& line) {
    return IsBlankText(line, false);
}

// Tabs count as blanks, so a "^" after any indentation marks a header, whatever follows it on the
// line.
bool IsMarkerLine(const std::string& line) {
    const std::string trimmed = core::TrimBlanks(core::ReplaceAllCopy(line, "\t", " "));
    return !trimmed.empty() && trimmed[0] == '^';
}

// Lines end at CR LF only, as the pane holds them.
std::vector<std::string> PaneLines(const std::string& head) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t at; (at = head.find("\r\n", start)) != std::string::npos; start = at + 2)
        lines.push_back(head.substr(start, at - start));
    // The rest is added even when empty, so the result has at least one line. A lone CR or LF
    // stays inside its line, which is why callers need CR LF breaks.
    lines.push_back(head.substr(start));
    return lines;
}

// Lines end at CR, LF or CR LF.
std::vector<std::string> FileLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            line += c;
            continue;
        }
        // Steps over the LF of a pair, so CR LF ends one line and not two: "a", CR LF, CR LF, "b"
        // gives "a", "" and "b".
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        lines.push_back(std::move(line));
        // A moved-from string has no promised content, so it is emptied before the next line is
        // gathered.
        line.clear();
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

// The next non-blank line from `at` on, looking at most `reach` lines
// (0: to the end); its index or -1.
int NextTextLine(const std::vector<std::string>& lines, int at, int reach) {
    const int end = reach > 0 ? std::min<int>(at + reach, int(lines.size())) : int(lines.size());
    for (int i = at; i < end; ++i)
        if (!IsBlankLine(lines[i])) return i;
    return -1;
}

bool ReadHeader(const std::vector<std::string>& lines, int reach, BookHeader& header) {
    header = {};
    int at = NextTextLine(lines, 0, reach);
    // The marker must be the first non-blank line; ordinary text ahead of it means there is no
    // header.
    if (at < 0 || !IsMarkerLine(lines[at])) return false;
    at = NextTextLine(lines, at + 1, reach);
    if (at < 0) return false;
    header.Author = lines[at];
    std::string* rest[] = {&header.Title, &header.Series};
    for (std::string* line : rest) {
        // The reach starts anew after each line found, and blank lines between are skipped. If
        // nothing follows, the remaining fields stay empty and the header still counts, since only
        // the author is required.
        at = NextTextLine(lines, at + 1, reach);
        if (at < 0) break;
        *line = lines[at];
    }
    return true;
}

// A single character is returned as it is, so a lone small letter is not raised; "SMITH" becomes
// "Smith".
std::string FirstUpperRestLower(const std::string& word) {
    if (word.size() <= 1) return word;
    return core::UpperInCodePage(word.substr(0, 1), winapi::AnsiCodePage) +
           core::LowerInCodePage(word.substr(1), winapi::AnsiCodePage);
}

std::string LowerFirst(const std::string& text) {
    return core::LowerInCodePage(text.substr(0, 1), winapi::AnsiCodePage);
}

// Trims the caller's line in place, then shortens a bracketed series to initials and the last
// word. Words are counted from 1: "(Dune 2)" gives "(d2)" and "(Star Wars 2)" gives "(sw2)". With
// more than three words, initials come from the first and the last but one. A line without both
// brackets, or of three characters or fewer, gives no tag.
std::string SeriesTag(std::string& subTitleLine) {
    subTitleLine = core::TrimBlanks(core::ReplaceAllCopy(subTitleLine, "\t", " "));
    const std::string& s = subTitleLine;
    if (s.size() <= 3 || s.front() != '(' || s.back() != ')') return "";
    const std::string inner = core::TrimBlanks(s.substr(1, s.size() - 2));
    int16_t count = 0;
    const std::vector<std::string> words = core::SplitIntoWords(inner, count, "RemoveAll", "");
    if (count == 0) return inner;
    if (count == 2) return "(" + LowerFirst(inner) + words[2] + ")";
    const std::string middle = count >= 2 ? LowerFirst(words[count - 1]) : "";
    return "(" + LowerFirst(inner) + middle + words[count] + ")";
}

// Surname and first name by the table of the second word; a particle
// ("van") that stands between them is kept to follow them.
void AuthorNames(const std::string& authorLine, std::string& surname, std::string& first,
                 std::string& particle) {
    int16_t n = 0;
    const std::vector<std::string> w = core::SplitIntoWords(authorLine, n, "", "");
    surname.clear();
    first.clear();
    particle.clear();
    if (n == 0) return;
    if (n == 1) {
        surname = w[1];
        return;
    }
    first = w[1];
    // Lowered before comparing, so "Van" and "VAN" match too, and the particle goes into the name
    // in small letters.
    const std::string second = core::LowerInCodePage(w[2], winapi::AnsiCodePage);
    const bool van = second == "van" || second == "\xE2\xE0\xED";
    const bool conj = second == "and" || second == "\xE8";
    if (n == 2)
        surname = w[2];
    else if (n == 3)
        surname = w[3];
    else
        surname = van ? w[3] : conj ? w[4] : w[2];
    // Kept for three-word names only: "John van Dale" becomes "Dale John van".
    if (van && n == 3) particle = second;
}

// A word written as a name (its capital, then small letters) keeps its
// capital; any other is lowered.
std::string LaterTitleWord(const std::string& word) {
    const std::string lower = core::LowerInCodePage(word, winapi::AnsiCodePage);
    // A single letter is lowered as well, and so is a word with a capital further in, since its
    // tail differs from the lowered one.
    if (word.size() < 2 || word.substr(1) != lower.substr(1)) return lower;
    return word;
}

std::string TitleWords(const std::string& titleLine) {
    int16_t n = 0;
    const std::vector<std::string> w = core::SplitIntoWords(titleLine, n, "", "");
    std::string title;
    // Words are numbered from 1 and joined by one blank, so "THE FALL of Rome" becomes "The fall
    // of Rome". No words give an empty title.
    for (int i = 1; i <= n; ++i)
        title += i == 1 ? core::UpperInCodePage(w[1].substr(0, 1), winapi::AnsiCodePage) +
                              core::LowerInCodePage(w[1].substr(1), winapi::AnsiCodePage)
                        : " " + LaterTitleWord(w[i]);
    return title;
}

// ":" removed, "." blanked, double quotes removed where asked; with "lat"
// in Latin letters.
std::string FinishName(std::string name, bool dropQuotes, const std::string& direction) {
    name = core::ReplaceAllCopy(name, ":", "");
    // Every dot goes, so this must run on the bare name; an extension added earlier would lose its
    // dot.
    name = core::ReplaceAllCopy(name, ".", " ");
    if (dropQuotes) name = core::ReplaceAllCopy(name, "\"", "");
    return direction == "lat" ? TransliterateCyrillic(name) : name;
}

// Another file than `source` already holds `target`: a rename never
// replaces it.
bool HeldByAnotherFile(const std::string& target, const std::string& source) {
    return core::FileExists(target) && !core::IsSameFile(target, source);
}

// Moves the file; true when it is found under the new name afterwards.
bool MoveFile(const std::string& from, const std::string& to) {
    if (from == to) return core::FileExists(to);
    if (HeldByAnotherFile(to, from)) return false;
    core::FileOperation(core::FaMoveFiles, from, to);
    // After a change of letter case alone the old path can still be found, because both names
    // reach the same file; that counts as moved.
    return core::FileExists(to) && (core::IsSameFile(from, to) || !core::FileExists(from));
}

void Failed() {
    core::MsgInfo(Msg(MsgId::RenameFailed));
}

// Another file holds the name a rename would give: the person is told which.
bool TakenBy(const std::string& target, const std::string& source) {
    if (!HeldByAnotherFile(target, source)) return false;
    core::MsgInfo(Msg(MsgId::NameTaken, core::ShownPathText(target)));
    return true;
}

std::string PaneNewName(const std::string& paneText, const std::string& direction) {
    BookHeader h;
    if (!HeaderOfPane(paneText, h)) return "";
    // MakeNewFileName trims the series line it is given, which here changes just the local header.
    return FinishName(MakeNewFileName(h.Author, h.Title, h.Series), true, direction);
}

// The loaded file becomes `path`, shown in the title.
void AdoptLoadedFile(const std::string& path) {
    Shifter().Title = path;
    FindFileAttributes(path);
}

// A chosen file's text in Windows-1251 whatever code page it is in,
// recognised as the single-file window recognises it; the pane's own text
// and code page are left as they were.
std::string RecognisedText(const std::string& file) {
    ShifterState& state = Shifter();
    // DetectAndConvertFile delivers its result through the shared state, so both fields must be
    // copied before the call and put back after the text is taken out.
    const std::string keptText = state.ConvertedText, keptCharset = state.SourceCharset;
    DetectAndConvertFile(file);
    std::string text = std::move(state.ConvertedText);
    state.ConvertedText = keptText;
    state.SourceCharset = keptCharset;
    return text;
}

// The file's path under the Latin letters of its own name; "" when its name
// has no letters to change.
std::string TransliteratedPath(const std::string& path) {
    const std::string base = core::FileOperation(core::FaFileNameNoExtension, path);
    std::string lat = TransliterateCyrillic(base);
    if (lat == base) return "";
    // The letters are Latin already; "rus" keeps FinishName from transliterating a second time.
    lat = FinishName(lat, true, "rus");
    const std::string ext =
        core::LowerInCodePage(core::FileOperation(core::FaExtension, path), winapi::AnsiCodePage);
    return core::FileOperation(core::FaFolderPart, path) + lat + (ext.empty() ? "" : "." + ext);
}

// The path a chosen file is renamed to; "" when it has no new name.
std::string ChosenFileTarget(const std::string& file, const std::string& direction) {
    const std::string ext =
        core::LowerInCodePage(core::FileOperation(core::FaExtension, file), winapi::AnsiCodePage);
    if (ext == "fb2") return Fb2PathByDescription(file, direction);
    // In "lat" a file other than .txt is not opened for a header. In "rus" it goes on to the
    // header search below.
    if (direction == "lat" && ext != "txt") return TransliteratedPath(file);
    const std::string text = RecognisedText(file);
    if (text.empty()) return "";
    BookHeader h;
    if (!HeaderOfFileText(text, h)) return "";
    const std::string name =
        FinishName(MakeNewFileName(h.Author, h.Title, h.Series), false, direction);
    // The target lies in the chosen folder and ends in .txt, whereas the two routes above keep the
    // file's own folder.
    return Shifter().Settings.ChosenFolder + name + ".txt";
}

// Kept covers a file without a new name, one that already has it, and a move that failed.
enum class RenameEnd { Renamed, Kept, NameTaken };

RenameEnd RenameOneChosenFile(const std::string& file, const std::string& direction) {
    const std::string target = ChosenFileTarget(file, direction);
    if (target.empty() || target == file) return RenameEnd::Kept;
    // Asked before MoveFile, which answers a taken name with a plain false that would be counted
    // as Kept.
    if (HeldByAnotherFile(target, file)) return RenameEnd::NameTaken;
    return MoveFile(file, target) ? RenameEnd::Renamed : RenameEnd::Kept;
}

// "1 file" or "2 files".
std::string FileCountText(int n) {
    return std::to_string(n) + (n == 1 ? " file" : " files");
}

}  // namespace

bool HeaderOfPane(const std::string& paneText, BookHeader& header) {
    // A reach of 0 sets no limit on lines; the 2000 characters are the limit, and a line crossing
    // that point is cut there.
    return ReadHeader(PaneLines(paneText.substr(0, PaneHeaderReach)), 0, header);
}

bool HeaderOfFileText(const std::string& fileText, BookHeader& header) {
    return ReadHeader(FileLines(fileText), HeaderLineReach, header);
}

// The lines "John Smith", "THE FALL of Rome" and "(Star Wars 2)" give "Smith John_(sw2) The fall
// of Rome". The underscore is added even when the author or the title yields no words.
std::string MakeNewFileName(const std::string& authorLine, const std::string& titleLine,
                            std::string& subTitleLine) {
    const std::string tag = SeriesTag(subTitleLine);
    std::string surname, first, particle;
    AuthorNames(authorLine, surname, first, particle);
    std::string name = FirstUpperRestLower(surname);
    if (!first.empty()) name += " " + FirstUpperRestLower(first);
    if (!particle.empty()) name += " " + particle;
    name += "_";
    const std::string title = TitleWords(titleLine);
    return tag.empty() ? name + title : name + tag + " " + title;
}

bool RenameCurrentFile(const std::string& direction) {
    ShifterState& state = Shifter();
    std::string newPath;
    // If the description gives no rename, newPath stays empty and the pane's header is tried,
    // which writes a .txt file and leaves the book in place.
    if (state.LoadedFileExt == "fb2") newPath = RenameFb2ByDescription(state.LoadedFile, direction);
    if (newPath.empty()) {
        if (state.PaneText.empty()) return false;
        const std::string name = PaneNewName(state.PaneText, direction);
        if (name.empty()) return false;
        newPath = state.LoadedFileFolder + name + ".txt";
        // The text written before under this name is replaced; another file is not.
        if (TakenBy(newPath, state.LoadedFile)) return false;
        // The new file is written before the old one is deleted, so a failed write leaves the
        // source untouched.
        if (!core::WriteWholeFile(newPath, state.PaneText)) return Failed(), false;
    }
    // The old text may be deleted only if it is a different file from the one just written. Names
    // that differ in letter case alone, or two paths to one file, would otherwise lose the new
    // text.
    const bool replacesText = state.LoadedFileExt == "txt" &&
                              core::LowerInCodePage(newPath, winapi::AnsiCodePage) !=
                                  core::LowerInCodePage(state.LoadedFile, winapi::AnsiCodePage) &&
                              !core::IsSameFile(newPath, state.LoadedFile);
    if (replacesText) core::FileOperation(core::FaDeleteFiles, state.LoadedFile);
    // Comes last, because the comparison and the deletion above still need the old LoadedFile.
    AdoptLoadedFile(newPath);
    return true;
}

namespace {

// A VuviderBook source takes the name of its description; false when it
// has none, and the pane's header is looked for instead.
bool RenameBookByDescription(const std::string& direction, bool& renamed) {
    ShifterState& state = Shifter();
    const std::string target = Fb2PathByDescription(state.CurrentFile, direction);
    if (target.empty()) return false;
    // Two answers leave this function: the return value says that the description gave a name,
    // `renamed` says that the move worked. A taken name is therefore reported once and the pane's
    // header is not tried after it. A file already under its target counts as renamed.
    renamed = !TakenBy(target, state.CurrentFile) &&
              RenameFb2ByDescription(state.CurrentFile, direction) == target;
    if (!renamed) return true;
    state.CurrentFile = target;
    AdoptLoadedFile(target);
    return true;
}

bool IsVuviderBook(const std::string& path) {
    return core::LowerInCodePage(core::FileOperation(core::FaExtension, path),
                                 winapi::AnsiCodePage) == "fb2";
}

}  // namespace

bool RenameOriginalFile(const std::string& direction) {
    ShifterState& state = Shifter();
    bool renamed = false;
    if (IsVuviderBook(state.CurrentFile) && RenameBookByDescription(direction, renamed))
        return renamed;
    if (state.PaneText.empty()) return false;
    std::string head = state.PaneText.substr(0, PaneHeaderReach);
    // PaneLines splits at CR LF only, so the breaks are made uniform first; HeaderOfPane cuts to
    // 2000 characters again should the head have grown.
    textlib::NormalizeLineBreaks(head, false);
    const std::string name = PaneNewName(head, direction);
    if (name.empty()) return false;
    const std::string ext = core::LowerInCodePage(
        core::FileOperation(core::FaExtension, state.CurrentFile), winapi::AnsiCodePage);
    const std::string newPath = state.LoadedFileFolder + name + "." + ext;
    // Tells the person which name is taken; left to MoveFile, the same case would end in the
    // general failure message.
    if (!state.CurrentFile.empty() && TakenBy(newPath, state.CurrentFile)) return false;
    if (state.CurrentFile.empty() || !MoveFile(state.CurrentFile, newPath)) return Failed(), false;
    // CurrentFile must follow the move, or the next rename would look for the file under its old
    // name.
    state.CurrentFile = newPath;
    AdoptLoadedFile(newPath);
    return true;
}

BatchRename RenameMultipleFiles(const std::string& direction) {
    ShifterState& state = Shifter();
    // The loop runs over its own copy of the list, so its count and paths stay fixed while files
    // are renamed.
    const std::vector<std::string> files = state.ChosenFiles;
    BatchRename batch;
    for (size_t i = 0; i < files.size(); ++i) {
        ShowStatus(Msg(MsgId::Renaming, std::to_string(i + 1), std::to_string(files.size())));
        // A file that is gone is passed over and enters neither count; files that end as Kept are
        // not counted either.
        if (!core::FileExists(files[i])) continue;
        const RenameEnd end = RenameOneChosenFile(files[i], direction);
        if (end == RenameEnd::Renamed) ++batch.Renamed;
        if (end == RenameEnd::NameTaken) ++batch.NameTaken;
    }
    return batch;
}

std::string BatchRenameReport(const BatchRename& batch) {
    std::string report = FileCountText(batch.Renamed) + " renamed";
    // The second line appears only when a name was taken: 3 renamed and 1 taken give "3 files
    // renamed" and, below it, "1 file kept its name: another file has the new name".
    if (batch.NameTaken > 0)
        report += "\r\n" + FileCountText(batch.NameTaken) +
                  (batch.NameTaken == 1 ? " kept its name" : " kept their names") +
                  ": another file has the new name";
    return report;
}

}  // namespace formshifter
