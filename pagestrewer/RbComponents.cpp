/*
 * Takes a Rocket book apart into files of one folder and keeps what it found in a single state
 * that the windows read. LoadRbFile checks the extension, empties the folder, then copies a font
 * or unpacks a book; DamageReport and ComponentsMissing answer from what that left behind.
 * ComponentNames holds the names as the book stores them, so a file's path must be worked out with
 * ComponentFileName and the name's own index. The last three functions only build HTML text and
 * touch no state.
 */
#include "pagestrewer/RbComponents.h"

#include "bookdoc/ChunkCodec.h"
#include "bookdoc/RocketContainer.h"
#include "core/FileOperations.h"
#include "core/InterfaceLanguage.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "platform/winapi/CodePages.h"
#include "platform/winapi/FileSystem.h"
#include "textlib/BookLanguage.h"
#include "textlib/BookMarkupGate.h"

namespace pagestrewer {
namespace {

// The book window's own test of a chosen file: the text after the last "."
// in lower case, the whole path when it holds none, and of any length (unlike
// core::LowerExtension, which gives "" for both).
std::string LowerTextAfterLastDot(const std::string& path) {
    const size_t dot = path.rfind('.');
    // A dot in a folder's name counts too: "C:\my.books\novel" gives "books\novel", which matches
    // no known extension.
    const std::string ext = dot == std::string::npos ? path : path.substr(dot + 1);
    return core::LowerInCodePage(ext, winapi::AnsiCodePage);
}

// The folder holds nothing but the last book's components: everything in it
// goes, files whose names start with a dot too (the program's own folder
// delete leaves those as hidden).
void RemakeComponentsFolder() {
    const std::string& folder = Pagestrewer().ComponentsFolder;
    winapi::RemoveTree(core::ToFsPath(folder));
    core::MakeDirWithParents(folder);
}

// The entry's data as the file holds it: inflated when it is compressed.
bool EntryData(std::string_view book, const bookdoc::RbEntry& entry, std::string& data) {
    std::string_view stored;
    if (!bookdoc::RbEntryBytes(book, entry, stored)) return false;
    // The flags are compared as a whole, not bit by bit: an entry with any other value is copied
    // as it stands.
    if (entry.Flags != bookdoc::RbFlagCompressed) {
        data.assign(stored);
        return true;
    }
    return bookdoc::UncompressChunked(stored, data);
}

// `path` goes in as the chosen file and comes out as its copy, which LoadRbFile then keeps as the
// current book.
void LoadFont(std::string& path) {
    const std::string name = core::FileOperation(core::FaFileName, path);
    const std::string copy = core::JoinPath(Pagestrewer().ComponentsFolder, name);
    core::FileOperation(core::FaCopyFiles, path, copy);
    path = copy;
    Pagestrewer().ComponentNames = {name};
}

}  // namespace

PagestrewerState& Pagestrewer() {
    static PagestrewerState state;
    return state;
}

void StartPagestrewer(const std::string& programFolder) {
    PagestrewerState& s = Pagestrewer();
    s = PagestrewerState{};
    s.ComponentsFolder = core::JoinPath(programFolder, "RB components");
    // An empty program folder stays empty; with a backslash added it would mean the root of the
    // drive.
    s.LastFolder = programFolder.empty() || programFolder.back() == '\\' ? programFolder
                                                                         : programFolder + "\\";
    if (!core::FolderExists(s.ComponentsFolder)) core::MakeDirWithParents(s.ComponentsFolder);
}

// "images\cover.png" gives "cover.png", and "pics/" at index 4 gives "entry_5". "." and ".." count
// as empty, because they name folders and no file could be written under them.
std::string ComponentFileName(const std::string& storedName, size_t index) {
    const size_t slash = storedName.find_last_of("\\/:");
    std::string name =
        core::TrimBlanks(slash == std::string::npos ? storedName : storedName.substr(slash + 1));
    if (name == "." || name == "..") name.clear();
    return name.empty() ? "entry_" + std::to_string(index + 1) : name;
}

void ExtractRbComponents(const std::string& path) {
    PagestrewerState& s = Pagestrewer();
    if (!core::FileExists(path)) return;
    if (!core::FolderExists(s.ComponentsFolder)) core::MakeDirWithParents(s.ComponentsFolder);
    // The early returns below must still leave one name in the list.
    s.ComponentNames = {""};
    s.TableUnread = false;
    // Counted afresh on each run, since a click in the list can extract the same book again.
    s.UnreadEntries = 0;
    const std::string book = core::ReadWholeFile(path);
    std::vector<bookdoc::RbEntry> entries;
    if (!bookdoc::ReadRbTable(book, entries)) {
        s.TableUnread = true;
        return;
    }
    if (entries.empty()) return;
    s.ComponentNames.clear();
    for (size_t i = 0; i < entries.size(); ++i) {
        // The name is added before the data is read, so an index here stays the entry's index in
        // the table even when the entry has no file.
        s.ComponentNames.push_back(entries[i].Name);
        std::string data;
        if (!EntryData(book, entries[i], data)) {
            ++s.UnreadEntries;
            continue;
        }
        core::WriteWholeFile(
            core::JoinPath(s.ComponentsFolder, ComponentFileName(entries[i].Name, i)), data);
    }
}

std::string DamageReport() {
    const PagestrewerState& s = Pagestrewer();
    // This comes first: without a table no entry was counted, and the count alone would report a
    // whole book.
    if (s.TableUnread)
        return core::Msg("The book is damaged: its table of parts cannot be read.",
                         "Книга повреждена: её оглавление частей не читается.");
    if (s.UnreadEntries == 0) return "";
    const std::string unread = std::to_string(s.UnreadEntries);
    const std::string all = std::to_string(s.ComponentNames.size());
    return core::Msg("The book is damaged: " + unread + " of its " + all + " parts cannot be read.",
                     "Книга повреждена: не читается частей: " + unread + " из " + all + ".");
}

// Form1 passes the state's own CurrentBookPath, so clearing `path` for a refused file also clears
// the current book.
bool LoadRbFile(std::string& path) {
    const std::string ext = LowerTextAfterLastDot(path);
    if (ext != "rb" && ext != "rbf") {
        path.clear();
        return false;
    }
    PagestrewerState& s = Pagestrewer();
    // Taken before LoadFont points `path` at the copy; otherwise the next open dialog would start
    // in the components folder.
    s.LastFolder = core::FileOperation(core::FaFolderPart, path);
    // Reset here as well as in ExtractRbComponents, because a font never gets there and would
    // inherit the last book's damage.
    s.TableUnread = false;
    s.UnreadEntries = 0;
    RemakeComponentsFolder();
    if (ext == "rbf")
        LoadFont(path);
    else
        ExtractRbComponents(path);
    s.CurrentBookPath = path;
    return true;
}

void ClearComponents() {
    PagestrewerState& s = Pagestrewer();
    RemakeComponentsFolder();
    s.ComponentNames = {""};
    s.CurrentBookPath.clear();
}

bool ComponentsMissing() {
    const PagestrewerState& s = Pagestrewer();
    for (size_t i = 0; i < s.ComponentNames.size(); ++i) {
        // A lone empty name stands for an empty list and has no file to look for. Among several
        // names an empty one is a real entry, looked up as "entry_N".
        if (s.ComponentNames[i].empty() && s.ComponentNames.size() == 1) continue;
        const std::string file = ComponentFileName(s.ComponentNames[i], i);
        if (!core::FileExists(core::JoinPath(s.ComponentsFolder, file))) return true;
    }
    return false;
}

std::string WidthTablePage(const std::array<uint8_t, 256>& widths) {
    std::vector<std::string> lines = {
        "<HTML>",
        "<BODY LEFTMARGIN =1 RIGHTMARGIN =1 TOPMARGIN =2 BOTTOMMARGIN =2>",
        "<BASEFONT size=\"1\" face=\"Times New Roman\">",
        "<TABLE BORDER=\"1\" width=\"100%\">",
        "  <TR>",
        "    <TD width=\"33%\"><DIV align=center><B><FONT "
        "color=#0000ff>Symbol</FONT></B></DIV></TD>",
        "    <TD width=\"33%\"><DIV align=center><B><FONT "
        "color=#0000ff>ASCII</FONT></B></DIV></TD>",
        "    <TD width=\"34%\"><DIV align=center><B><FONT "
        "color=#0000ff>Width</FONT></B></DIV></TD>",
        "  </TR>"};
    // The counter is an int because an eight-bit one could never pass 255, and the loop would not
    // end.
    for (int c = 32; c <= 255; ++c) {
        lines.push_back("  <TR>");
        lines.push_back("    <TD width=\"33%\">" + std::string(1, char(c)) + "</TD>");
        lines.push_back("    <TD width=\"33%\">" + std::to_string(c) + "</TD>");
        lines.push_back("    <TD width=\"34%\">" + std::to_string(widths[c]) + "</TD>");
        lines.push_back("  </TR>");
    }
    lines.push_back("</TABLE>");
    lines.push_back("</BASEFONT>");
    lines.push_back("</BODY></HTML>");
    std::string page;
    for (size_t i = 0; i < lines.size(); ++i) page += (i ? "\r\n" : "") + lines[i];
    return page;
}

std::string PicturePage(const std::string& picturePath) {
    return "<HTML><BODY><IMG src=\"" + picturePath + "\" border=1></BODY></HTML>";
}

std::string ViewedPage(std::string page) {
    // The page crosses the gate every book crosses before a view shows it.
    textlib::CleanBookMarkup(page);
    // Lowered only for searching, so "<META" is found too; the page itself keeps its letters.
    const std::string lower = core::LowerAscii(page);
    // Every meta tag is looked at, since a refresh or an author tag may stand before the one that
    // names the charset.
    for (size_t at = lower.find("<meta"); at != std::string::npos;
         at = lower.find("<meta", at + 1)) {
        const size_t end = lower.find('>', at);
        // (The tag's rest when it has no end.)
        if (lower.substr(at, end - at).find("charset") != std::string::npos) return page;
    }
    return textlib::MakeCharsetMetaTag(true) + page;
}

}  // namespace pagestrewer
