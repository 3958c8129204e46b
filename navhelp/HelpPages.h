#pragma once
// The help pages and what the help window and the document viewer make of
// them, without a window: which page of a Russian/English pair to show, the
// unpacking of packed html0 pages, the contents pages built from a page's
// named anchors, and what becomes of a link. The windows only show the result.
#include <string>
#include <vector>

namespace navhelp {

// A help pair as the windows name it (file names below the help folder).
struct HelpPair {
    std::string Russian, English;
};
// The title pages shown over the help window's contents (pages of the help
// folder).
const HelpPair& ContentsTitlePair();

// The text-size names of the size box; their position is the level.
const std::vector<std::string>& TextSizeNames();
// The level of a size name, -1 for any other text.
int TextSizeLevel(const std::string& name);

// The state the help window and the document viewer share while the program
// runs (whether the help window is open is the main window's to know).
struct HelpState {
    // "Medium", the engine's own text size, until the user picks a size: the
    // smaller sizes are hard to read.
    int HelpTextSizeLevel = 2;
};
HelpState& Help();
void ResetHelp();

// A bare file name is looked for in the help folder; a path stays as given.
std::string HelpPagePath(const std::string& page);
// The page of the pair in the interface language.
std::string PageForInterface(const std::string& russianPage, const std::string& englishPage);
// A page file name with "Rus" in it is the Russian one.
bool IsRussianPage(const std::string& path);
// The viewer's language variants: "X.html0" gives "XRus.html0", "XEng.html0".
HelpPair LanguageVariants(const std::string& path);

// This instance's contents page and unpack folder (in its work folder, so
// that two running instances do not overwrite each other's).
std::string ContentsFile();
std::string HelpTempFolder();
// Deletes the unpack folder; a packed html0 page is then unpacked into it and
// `page` becomes the unpacked ".htm" file (empty when unpacking failed).
// True when the page was packed.
bool UnpackHelpPage(std::string& page);
void DeleteHelpTempFolder();

// A named anchor of a shown page, as the page reports it (UTF-8).
struct PageAnchor {
    std::string Name, Id, Text;
};
// A topic of the help window's contents: its title and anchor position.
struct HelpTopic {
    std::string Title;
    int AnchorIndex = 0;
};
// Anchors with a name are topics: the trimmed text, or for a blank text the
// id up to its first "|".
std::vector<HelpTopic> BuildHelpTopics(const std::vector<PageAnchor>& anchors);
// The help window's contents page (ANSI bytes): entries numbered from 1, "_"
// read as a blank, a title that begins with a blank indented and not bold.
std::string HelpContentsPage(const std::vector<HelpTopic>& topics);
// The viewer's contents page: one entry per named anchor with text, its id
// being the anchor's name. Empty entries list when none has text.
std::string ViewerContentsPage(const std::vector<PageAnchor>& anchors, int* entries = nullptr);
// The topic number of a contents entry's id, 0 when it names none.
int ContentsEntryNumber(const std::string& id, int topicCount);
// The title page shown over the contents, by the interface language.
std::string ContentsTitlePage();

// What the help window does with an address its page pane is sent to.
enum class LinkAction { Follow, Cancel, Shelfscope };
LinkAction ExamineHelpLink(const std::string& url);
// Starts Shelfscope from the program folder with the address as its one
// argument, without waiting; a missing Shelfscope is passed over quietly.
void StartShelfscope(const std::string& url);

// The viewer sets a body font size given in points or percent to 100 %.
bool BodyFontSizeNeedsReset(const std::string& fontSize);

// "file://" address of a local page.
std::string FileUrl(const std::string& path);

}  // namespace navhelp
