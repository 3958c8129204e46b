/*
 * Keeps the output folder of each e-book type and the rules on which folders may be chosen. The
 * position of a type in EbookTypeListTexts is the key that joins its name, its setting and its
 * default folder. ShowFormForChosenEbookType must run first: it loads the names and the two
 * parallel folder lists that the other methods work on. ChangeDir, Set and DefaultAll change the
 * current list and copy it at once into the settings through ApplyOutputFolder. A browsed or typed
 * folder is accepted only after IsForbiddenOutputFolder has let it pass.
 */
#include "core/OutputFolders.h"

#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/LineEnd.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/ReaderRecords.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "core/TextServices.h"

namespace core {
namespace {

void ReportPathNotChosen() {
    MsgInfo(
        Msg("Error" + CrLf + "The path was not chosen", "Ошибка" + CrLf + "Не выбрана директория"));
}

void ReportFolderForbidden(const std::string& path) {
    MsgInfo(Utf8Text(ShownPath(path)) + CrLf +
            Msg("is forbidden for e-book output", "закрыта для записи"));
}

void ReportNotValid(const std::string& path) {
    MsgInfo(Utf8Text(ShownPath(path)) + CrLf +
            Msg("not valid directory path", "Неправильное имя директории"));
}

// The path with "." and ".." steps and doubled separators resolved, so that a
// roundabout spelling of a folder is recognised.
std::string ResolveSteps(const std::string& path) {
    std::vector<std::string> parts;
    size_t pos = 0;
    // The test is <= so that an empty part after a final separator ends the loop normally; pos
    // then lies past the end.
    while (pos <= path.size()) {
        size_t end = path.find('\\', pos);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(pos, end - pos);
        if (part == "..") {
            // A ".." with nothing left to remove is ignored, so a path cannot climb above its
            // start.
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        pos = end + 1;
    }
    // The leading separator is lost in the split and is put back here. "\a\.\b\..\\c\" becomes
    // "\a\c": a run of separators shrinks to one and a trailing one goes.
    const bool absolute = !path.empty() && path[0] == '\\';
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0 || absolute) out += '\\';
        out += parts[i];
    }
    return out;
}

}  // namespace

// The order is fixed by the switches of OutputFolderVariable and DefaultOutputFolder; a name moved
// or inserted here must be moved there too.
const std::vector<std::string>& EbookTypeListTexts() {
    static const std::vector<std::string> names = {
        "Foliocrafter (html0)",
        "Book Image (Kavo Reader/Varnel, REB1100/1200, GEB1150/2150)",
        "Vuvider Book (fb2)",
        "Franklin eBookMan (prc)",
        "GEB1150/2150, REB1200 (imp)",
        "Hiebook (kml)",
        "iLiad",
        "MS Reader (lit)",
        "Palm (prc, pdb)",
        "Psion",
        "Rocket eBook/REB1100 (rb)",
        "Kavo Varnel",
        "Kavo Reader"};
    return names;
}

// Returns the setting itself, which ApplyOutputFolder assigns through. An index outside 0 to 11
// lands on the reader's OutputPath, so a caller must check the range before it writes.
std::string& OutputFolderVariable(int index) {
    SettingsState& s = Settings();
    switch (index) {
        case 0:
            return s.FcFileOutputFolder;
        case 1:
            return s.BookImgOutputFolder;
        case 2:
            return s.Fb2OutputFolder;
        case 3:
            return s.EbmOutputFolder;
        case 4:
            return s.ImpOutputFolder;
        case 5:
            return s.HiebookOutputFolder;
        case 6:
            return s.ILiadOutputFolder;
        case 7:
            return s.LitOutputFolder;
        case 8:
            return s.PalmOutputFolder;
        case 9:
            return s.PsionOutputFolder;
        case 10:
            return s.RbOutputFolder;
        case 11:
            return s.LrfOutputFolder;
        default:
            return ReaderRecords().ReaderOptions.OutputPath;
    }
}

// The cases follow the same order as OutputFolderVariable, and an index outside 0 to 11 gives the
// Kavo Reader folder.
const std::string& DefaultOutputFolder(int index) {
    const GlobalDefinitions& g = Globals();
    switch (index) {
        case 0:
            return g.OutFolderFc;
        case 1:
            return g.OutFolderBookImage;
        case 2:
            return g.OutFolderFb2;
        case 3:
            return g.OutFolderEbm;
        case 4:
            return g.OutFolderImp;
        case 5:
            return g.OutFolderHiebook;
        case 6:
            return g.OutFolderILiad;
        case 7:
            return g.OutFolderLit;
        case 8:
            return g.OutFolderPalm;
        case 9:
            return g.OutFolderPsion;
        case 10:
            return g.OutFolderRocket;
        case 11:
            return g.OutFolderVarnel;
        default:
            return g.OutFolderKavoReader;
    }
}

namespace {

// The work folders that the program empties on its own (at its end, at a
// start, before or after a run), named from the program folder.
const std::vector<std::string>& EmptiedWorkFolders() {
    // Written relative to the program folder; the caller puts the prefix before them and lowers
    // the case. A book written into one of these would be lost at the next emptying.
    static const std::vector<std::string> folders = {"Temp",
                                                     "TmpOut",
                                                     "UnpackedArchive",
                                                     "UnpackedHtmls",
                                                     "LitCovTmp",
                                                     "RBpreview",
                                                     "MultiBookImageTmp",
                                                     "help\\tmp",
                                                     "Tools\\fonts\\tmp"};
    return folders;
}

// Takes one or two digits without a leading zero, from 1 to NumberedFolderLast: "7" can pass,
// while "0", "07" and "123" do not. Length and digits are checked first, so std::stoi cannot
// throw.
bool IsNumberedFolderName(const std::string& name) {
    if (name.empty() || name.size() > 2 || name[0] == '0') return false;
    for (char c : name)
        if (c < '0' || c > '9') return false;
    const int n = std::stoi(name);
    return n >= 1 && n <= NumberedFolderLast;
}

// Both paths must already be in lower case. The separator after the folder's name is required, so
// "temp2" does not count as inside "temp".
bool IsSameOrInside(const std::string& lowerPath, const std::string& lowerFolder) {
    return lowerPath == lowerFolder ||
           (lowerPath.size() > lowerFolder.size() &&
            lowerPath.compare(0, lowerFolder.size(), lowerFolder) == 0 &&
            lowerPath[lowerFolder.size()] == '\\');
}

}  // namespace

// With the program in "\fc", "\fc\Temp\x" is forbidden, while "\fc\Temp2" and "\fc\MyBooks" are
// allowed unless the program's own folder names include them.
bool IsForbiddenOutputFolder(const std::string& path) {
    const std::string resolved = ResolveSteps(TrimBlanks(path));
    // Matches the program folder and its named subfolders exactly. What lies deeper is judged by
    // the tests below.
    if (IsProgramFolder(path) || IsProgramFolder(resolved)) return true;
    std::string p = LowerAnsi(resolved);
    const std::string prefix = LowerAnsi(Core().ProgramFolder) + "\\";
    // A prefix of one character means that the program folder is not known, and then there is
    // nothing to compare with.
    if (prefix.size() < 2 || p.compare(0, prefix.size(), prefix) != 0) return false;
    std::string first = p.substr(prefix.size());
    first = first.substr(0, first.find('\\'));
    // Only the first step below the program folder is looked at, so a numbered folder is closed
    // together with all that is in it.
    if (IsNumberedFolderName(first)) return true;
    for (const std::string& work : EmptiedWorkFolders())
        if (IsSameOrInside(p, prefix + LowerAnsi(work))) return true;
    return false;
}

void OutputFolderLogic::ShowFormForChosenEbookType(const std::string& ebookType) {
    WesternFont = TextLibrary()->LanguageFontCharset() == 0;
    // The names must be in place before GetEbookTypeIndex searches them further down.
    EbookTypeNames = EbookTypeListTexts();
    eBookTypeL = EbookTypeNames;
    // Emptied first, because showing the form again would otherwise append a second set.
    DefaultOutputFolders.clear();
    CurrentOutputFolders.clear();
    for (int i = 0; i < OutputFolderTypeCount; ++i) {
        DefaultOutputFolders.push_back(DefaultOutputFolder(i));
        const std::string& current = OutputFolderVariable(i);
        // A blank setting is shown as the default folder, but the setting itself stays blank until
        // a folder is applied.
        CurrentOutputFolders.push_back(TrimBlanks(current).empty() ? DefaultOutputFolders[i]
                                                                   : current);
    }
    int index = 0;
    if (!ebookType.empty()) {
        index = GetEbookTypeIndex(ebookType);
        // An unknown type name falls back to the first type instead of failing.
        if (index < 0) index = 0;
    }
    SelectedIndex = index;
    eBookDirT = CurrentOutputFolders[index];
}

// The name must match exactly, case included; -1 stands for none.
int32_t OutputFolderLogic::GetEbookTypeIndex(const std::string& name) const {
    for (size_t i = 0; i < EbookTypeNames.size(); ++i)
        if (EbookTypeNames[i] == name) return static_cast<int32_t>(i);
    return -1;
}

// Without a valid selection the shown folder stays as it is, unless selectFirst asks to fall back
// to the first type.
void OutputFolderLogic::ShowFolderOfSelectedType(bool selectFirst) {
    if (eBookTypeL.empty()) return;
    if (SelectedIndex >= 0 && SelectedIndex < OutputFolderTypeCount &&
        SelectedIndex < static_cast<int>(CurrentOutputFolders.size())) {
        eBookDirT = CurrentOutputFolders[SelectedIndex];
    } else if (selectFirst && !CurrentOutputFolders.empty()) {
        SelectedIndex = 0;
        eBookDirT = CurrentOutputFolders[0];
    }
}

void OutputFolderLogic::SelectType(int index) {
    // An index out of range is kept as -1, which the other methods read as no selection.
    SelectedIndex = index >= 0 && index < static_cast<int>(eBookTypeL.size()) ? index : -1;
    ShowFolderOfSelectedType(false);
}

void OutputFolderLogic::ChangeDir() {
    if (eBookTypeL.empty()) {
        MsgInfo(Msg("Error" + CrLf + "\"e-book type\" list is empty",
                    "Ошибка" + CrLf + "Список \"e-book type\" пуст"));
        return;
    }
    const std::string selected =
        SelectedIndex >= 0 && SelectedIndex < static_cast<int>(eBookTypeL.size())
            ? eBookTypeL[SelectedIndex]
            : "";
    const std::string folder = BrowseForFolder("Choose output path for \"" + selected + "\" files");
    // The result "0" ends the command with no message and no change.
    if (folder == "0") return;
    if (!FolderExists(folder)) {
        ReportPathNotChosen();
        return;
    }
    if (IsForbiddenOutputFolder(folder)) {
        ReportFolderForbidden(folder);
        return;
    }
    const int index = GetEbookTypeIndex(selected);
    // With nothing selected the name is empty and is not found, so the browsed folder is dropped
    // here.
    if (index < 0) return;
    CurrentOutputFolders[index] = folder;
    eBookDirT = folder;
    ApplyOutputFolder(index);
}

void OutputFolderLogic::Set() {
    std::string path = TrimBlanks(eBookDirT);
    // A lone "\" becomes empty by this and is then refused as not valid.
    if (!path.empty() && path.back() == '\\') path.pop_back();
    std::string test;
    for (char c : path)
        if (c != ' ') test += c;
    // Only an absolute path names a folder independent of the working folder.
    if (test.empty() || test[0] != '\\') {
        ReportNotValid(path);
        return;
    }
    // Must come before the trial below, which creates the folder and deletes its whole tree again.
    if (IsForbiddenOutputFolder(path)) {
        ReportFolderForbidden(path);
        return;
    }
    // The deletion sits inside this branch, so a folder that existed before is left alone with its
    // contents.
    if (!FolderExists(path)) {
        MakeDir(path);
        if (!FolderExists(path)) {
            ReportNotValid(path);
            return;
        }
        // The folder was only made to prove that it can be.
        FileOperation(FaDeleteFolderTree, path);
    }
    // Checked last, so a bad path is reported even when no type is selected.
    if (SelectedIndex < 0 || SelectedIndex >= static_cast<int>(CurrentOutputFolders.size())) return;
    // Keep the folder as it was checked, not the typed text with its blanks.
    CurrentOutputFolders[SelectedIndex] = path;
    eBookDirT = path;
    ApplyOutputFolder(SelectedIndex);
}

void OutputFolderLogic::DefaultAll() {
    CurrentOutputFolders = DefaultOutputFolders;
    ApplyAllOutputFolders();
    // The shown folder is refreshed from the new list; if no type was selected, the first one
    // becomes selected.
    ShowFolderOfSelectedType(true);
}

// The check against the list's size makes this do nothing while the lists are still empty, before
// the form has been prepared.
void OutputFolderLogic::ApplyOutputFolder(int index) {
    if (index < 0 || index >= OutputFolderTypeCount ||
        index >= static_cast<int>(CurrentOutputFolders.size()))
        return;
    OutputFolderVariable(index) = CurrentOutputFolders[index];
}

void OutputFolderLogic::ApplyAllOutputFolders() {
    for (int i = 0; i < OutputFolderTypeCount; ++i) ApplyOutputFolder(i);
}

}  // namespace core
