/*
 * Does the text and file work behind the help window and the document viewer. A page name is
 * resolved to a path, a packed page is swapped for its unpacked copy, and the anchors of the shown
 * page are turned into a contents page. The ids written into that page lead back: the help
 * window's are topic numbers that ContentsEntryNumber reads, the viewer's are anchor names. Help()
 * holds one state for the whole process.
 */
#include "navhelp/HelpPages.h"

#include "bookdoc/OwnBookUnpack.h"
#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/FileExtension.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Instances.h"
#include "core/InterfaceLanguage.h"
#include "core/Paths.h"
#include "core/ShellWait.h"
#include "core/StringHelpers.h"
#include "platform/winapi/Process.h"
#include "textlib/BookLanguage.h"
#include "textlib/TextPrimitives.h"

namespace navhelp {
namespace {

bool StartsWith(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

std::string ContentsEntry(const std::string& id, const std::string& title) {
    // The leading blank alone decides the look: " Fonts" is written plain, "Fonts" in bold.
    const bool indented = !title.empty() && title[0] == ' ';
    std::string entry = "<FONT color=#000000>";
    if (!indented) entry += "<B>";
    entry += "<DIV id=" + id + " NOWRAP=true>&nbsp;" + core::AnsiText(title) + "</DIV>";
    if (!indented) entry += "</B>";
    return entry + "</FONT>";
}

std::string ContentsPageAround(const std::string& entries) {
    return "<HTML>\r\n" + textlib::MakeCharsetMetaTag(true) +
           "<BODY LEFTMARGIN =0><BODY TOPMARGIN =0><BODY RIGHTMARGIN =0>"
           "<BASEFONT face=\"Times New Roman\">" +
           entries + "</BODY></HTML>";
}

// The page reports its text in UTF-8; a no-break space counts as blank.
bool BlankText(const std::string& text) {
    return textlib::IsEmptyText(core::AnsiText(text), false, true);
}

}  // namespace

const HelpPair& ContentsTitlePair() {
    static const HelpPair pair = {"ContTitRus.htm", "ContTitEng.htm"};
    return pair;
}

const std::vector<std::string>& TextSizeNames() {
    static const std::vector<std::string> names = {"Smallest", "Small", "Medium", "Large",
                                                   "Largest"};
    return names;
}

// The match is exact, including case: "Medium" gives 2, the level HelpState starts with.
int TextSizeLevel(const std::string& name) {
    const auto& names = TextSizeNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

HelpState& Help() {
    static HelpState state;
    return state;
}

// Assigns fresh values to the same object, so references obtained from Help() stay valid.
void ResetHelp() {
    Help() = {};
}

std::string HelpPagePath(const std::string& page) {
    if (page.find('\\') != std::string::npos || page.find('/') != std::string::npos) return page;
    return core::JoinPath(core::Globals().HelpFolder, page);
}

std::string PageForInterface(const std::string& russianPage, const std::string& englishPage) {
    return HelpPagePath(core::UseRussian() ? russianPage : englishPage);
}

bool IsRussianPage(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    // The search begins behind the last separator, so a folder with "Rus" in its name does not
    // make the page Russian.
    return path.find("Rus", slash == std::string::npos ? 0 : slash + 1) != std::string::npos;
}

HelpPair LanguageVariants(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    const size_t dot = path.rfind('.');
    // A dot before the last separator belongs to a folder, not to an extension: "C:\v1.2\page"
    // gives "C:\v1.2\pageRus".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {path + "Rus", path + "Eng"};
    const std::string stem = path.substr(0, dot), ext = path.substr(dot);
    return {stem + "Rus" + ext, stem + "Eng" + ext};
}

std::string ContentsFile() {
    return core::JoinPath(core::InstanceWorkFolder(), "ContHelp.htm");
}

std::string HelpTempFolder() {
    return core::JoinPath(core::InstanceWorkFolder(), "helptmp");
}

void DeleteHelpTempFolder() {
    core::DeleteOutputFolder(HelpTempFolder());
}

bool UnpackHelpPage(std::string& page) {
    // Runs before the extension is looked at, so the page unpacked last goes even when the new one
    // is not packed. A path from an earlier call must not be used after this.
    DeleteHelpTempFolder();
    if (core::LowerExtension(page) != "html0") return false;
    core::MakeDirWithParents(HelpTempFolder());
    const size_t slash = page.find_last_of("\\/");
    std::string name = page.substr(slash == std::string::npos ? 0 : slash + 1);
    // Only the last extension is exchanged: "Intro.html0" is unpacked as "Intro.htm".
    name = name.substr(0, name.rfind('.')) + ".htm";
    const std::string target = core::JoinPath(HelpTempFolder(), name);
    std::string pictures;
    bookdoc::Html0ToHtml0(core::Session(), page, target, pictures, true, true);
    // The file's presence is the sign of success; the folder was deleted beforehand so that an
    // earlier page's file does not pass for this one.
    page = core::FileExists(target) ? target : "";
    return true;
}

std::vector<HelpTopic> BuildHelpTopics(const std::vector<PageAnchor>& anchors) {
    std::vector<HelpTopic> topics;
    for (size_t i = 0; i < anchors.size(); ++i) {
        const PageAnchor& a = anchors[i];
        if (a.Name.empty()) continue;
        std::string title = core::TrimBlanks(a.Text);
        if (BlankText(a.Text)) {
            // An id "intro|12" gives the title "intro". An id that starts with the bar is kept
            // whole, as cutting it would leave an empty title.
            const size_t bar = a.Id.find('|');
            title = bar == std::string::npos || bar == 0 ? a.Id : a.Id.substr(0, bar);
        }
        // The position stored is the one in `anchors`, not in the topic list. Since unnamed
        // anchors are skipped the two drift apart: named, unnamed, named gives topics with
        // positions 0 and 2.
        topics.push_back({title, static_cast<int>(i)});
    }
    return topics;
}

std::string HelpContentsPage(const std::vector<HelpTopic>& topics) {
    std::string entries;
    for (size_t i = 0; i < topics.size(); ++i) {
        std::string title = topics[i].Title;
        // This has to happen before ContentsEntry tests for a leading blank: "_Fonts" becomes "
        // Fonts" and is therefore listed indented and not bold.
        for (char& c : title)
            if (c == '_') c = ' ';
        // Numbering starts at 1 because ContentsEntryNumber uses 0 for "no topic".
        entries += ContentsEntry(std::to_string(i + 1), title);
    }
    return ContentsPageAround(entries);
}

std::string ViewerContentsPage(const std::vector<PageAnchor>& anchors, int* entries) {
    std::string text;
    int count = 0;
    for (const PageAnchor& a : anchors) {
        // Unlike BuildHelpTopics, which falls back to the id, this drops an anchor whose text is
        // blank.
        if (a.Name.empty() || BlankText(a.Text)) continue;
        text += ContentsEntry(a.Name, a.Text);
        ++count;
    }
    if (entries) *entries = count;
    return ContentsPageAround(text);
}

int ContentsEntryNumber(const std::string& id, int topicCount) {
    // Nine digits at most keep the value within an int, so stoi cannot throw. With 12 topics "12"
    // gives 12, while "13", "0" and "1a" give 0.
    if (id.empty() || id.size() > 9 || id.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    const int n = std::stoi(id);
    return n >= 1 && n <= topicCount ? n : 0;
}

std::string ContentsTitlePage() {
    const HelpPair& pair = ContentsTitlePair();
    return core::JoinPath(core::Globals().HelpFolder,
                          core::UseRussian() ? pair.Russian : pair.English);
}

LinkAction ExamineHelpLink(const std::string& url) {
    for (const char* start : {"http:///", "ftp:///", "res://", "\\\\"})
        if (StartsWith(url, start)) return LinkAction::Cancel;
    if (url.empty() || url.find("::{") != std::string::npos ||
        url.find("about:blank") != std::string::npos)
        return LinkAction::Cancel;
    if (StartsWith(url, "http://") || StartsWith(url, "ftp://")) return LinkAction::Shelfscope;
    return LinkAction::Follow;
}

void StartShelfscope(const std::string& url) {
    const std::string folder = core::Core().ProgramFolder;
    std::string program = core::JoinPath(folder, "Shelfscope");
    // The bare name is tried first and ".exe" is added only when no such file exists.
    if (!core::FileExists(program)) program += ".exe";
    if (!core::FileExists(program)) return;
    core::StartArguments({program, url}, folder, winapi::SwNormal);
}

// "12pt" and "90%" ask for a reset; an empty size or one in pixels does not.
bool BodyFontSizeNeedsReset(const std::string& fontSize) {
    return fontSize.find("pt") != std::string::npos || fontSize.find('%') != std::string::npos;
}

std::string FileUrl(const std::string& path) {
    return "file://" + core::ToFsPath(path);
}

}  // namespace navhelp
