/*
 * Holds the rules behind the Rocket window, working on a RocketControls value. LoadRocketControls
 * fills it from the settings, the globals and Rocket(), StoreRocketControls writes it back, and
 * RequestFromControls copies it into the request for a make. The output path takes another way:
 * MakeRbFileName leaves it in Rocket().RbOutputPath, where RequestFromControls picks it up, so the
 * file name has to be made before the request. The two librarians share their code through the
 * rows that RowOf gives.
 */
#include "rocket/RocketWindowRules.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

#include "bookdoc/BookMakerHost.h"
#include "core/AbsentTools.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "pictures/PictureUtilities.h"
#include "rocket/RocketState.h"
#include "textlib/BookLanguage.h"
#include "textlib/Transliteration.h"

namespace rocket {

namespace {

constexpr int32_t LongestFileName = 100;

// One librarian as pointers to members: its own check box, the rival's check box, and the settings
// for its choice and its program path. The same code then serves both, as in c.*row.Box.
struct LibrarianRow {
    lrf::CheckBox RocketControls::*Box;
    lrf::CheckBox RocketControls::*Other;
    bool core::SettingsRecord::*Choice;
    std::string core::SettingsRecord::*Path;
    core::AbsentTool Tool;
};

const LibrarianRow& RowOf(Librarian which) {
    static const LibrarianRow rocketRow{&RocketControls::RunLibrarianB, &RocketControls::RunEbookB,
                                        &core::SettingsRecord::RbRunLibrarian,
                                        &core::SettingsRecord::RocketLibrarianPath,
                                        core::AbsentTool::RocketLibrarian};
    static const LibrarianRow ebookRow{&RocketControls::RunEbookB, &RocketControls::RunLibrarianB,
                                       &core::SettingsRecord::RbRunEbookLibrarian,
                                       &core::SettingsRecord::EbookLibrarianPath,
                                       core::AbsentTool::EbookLibrarian};
    return which == Librarian::Rocket ? rocketRow : ebookRow;
}

std::string BoxText(const std::string& text, bool russianSystem) {
    return russianSystem ? text : textlib::TransliterateCyrillic(text);
}

// Only the first author's last name counts, followed by the series tag if there is one: "Verne"
// with the tag "VE 2" gives "Verne VE 2". Without a last name the result is empty, even when a tag
// exists.
std::string AuthorPart(const RocketBookFacts& book) {
    const std::string author = core::TrimBlanks(book.Author);
    if (author.empty()) return "";
    const std::vector<bookdoc::AuthorName> names = bookdoc::SplitAuthorList(author);
    if (names.empty() || names[0].Last.empty()) return "";
    return book.SeriesTag.empty() ? names[0].Last : names[0].Last + " " + book.SeriesTag;
}

}  // namespace

RocketHooksState& RocketHooks() {
    static RocketHooksState hooks;
    return hooks;
}

void ResetRocketHooks() {
    RocketHooks() = RocketHooksState();
}

// The value itself is not needed; initialising it is what runs the registration.
[[maybe_unused]] const bool RocketHooksListed = core::ListSlotsAtStart(&RocketHooks);

void LoadRocketControls(RocketControls& c) {
    const core::SettingsState& s = core::Settings();
    // The cover width starts at 314 on each load, since StoreRocketControls does not keep it.
    c.Text1.Text = "314";
    c.OrientT.Text =
        core::Globals().RocketOrientation.empty() ? "portrait" : core::Globals().RocketOrientation;
    c.RunEbookB.On = s.RbRunEbookLibrarian;
    c.RunLibrarianB.On = s.RbRunLibrarian;
    c.RbPrevBox.On = s.RbPreview;
    c.AutInBook.On = Rocket().RocketAuthorInTitle;
    c.RusSupportB.On = s.RbRusSupport != 0;
    c.SaveFileB.On = s.RbSaveFile != 0;
    // A stored indent outside 0 to 6 is shown as the nearer limit, so 9 appears as "6".
    c.ParIndB.Text = std::to_string(std::clamp<int>(s.ParIndent, 0, 6));
    c.HypHard.On = s.RbHypHard != 0;
    c.HypSoft.On = s.RbHypSoft != 0;
    c.RemoveREBparSepB.On = s.RbRemoveParSep != 0;
    c.KeepPictureSizeB.On = s.RbKeepPictureSize != 0;
    // Has to follow the loading of SaveFileB, because the path box is open only while saving is
    // on.
    c.FileSavedB.Enabled = c.SaveFileB.On;
    c.LatFileB.On = s.RbLatFile != 0;
}

void StoreRocketControls(const RocketControls& c) {
    core::SettingsState& s = core::Settings();
    s.RbLatFile = c.LatFileB.On ? 1 : 0;
    s.ParIndent = static_cast<int16_t>(ParseParagraphIndent(c.ParIndB.Text));
    Rocket().RocketAuthorInTitle = c.AutInBook.On;
    s.RbHypHard = c.HypHard.On ? 1 : 0;
    s.RbHypSoft = c.HypSoft.On ? 1 : 0;
    s.RbRemoveParSep = c.RemoveREBparSepB.On ? 1 : 0;
    s.RbKeepPictureSize = c.KeepPictureSizeB.On ? 1 : 0;
    s.RbRusSupport = c.RusSupportB.On ? 1 : 0;
    s.RbSaveFile = c.SaveFileB.On ? 1 : 0;
    core::Globals().RocketOrientation = c.OrientT.Text;
    s.RbRunLibrarian = c.RunLibrarianB.On;
    s.RbRunEbookLibrarian = c.RunEbookB.On;
    s.RbPreview = c.RbPrevBox.On;
}

// Author and title are joined by "_", as in "Verne_Nautilus"; without an author part the title
// stands alone. BoxText comes last, so that it covers both parts.
std::string MakeRbBookName(const RocketControls& c, const RocketBookFacts& book) {
    std::string title = core::TrimBlanks(book.Title);
    if (title.empty()) title = "untitled";
    const std::string author = c.AutInBook.On ? AuthorPart(book) : "";
    const std::string name = author.empty() ? title : author + "_" + title;
    return BoxText(name, c.RusSupportB.On);
}

void MakeRbFileName(RocketControls& c, bool multiBookOpen) {
    // With several books open there is no single name: the boxes are emptied, making is switched
    // off, and the output path keeps its former value.
    if (multiBookOpen) {
        c.AuthBox.Text.clear();
        c.TitBox.Text.clear();
        c.MakeEnabled = false;
        return;
    }
    std::string title = core::TrimBlanks(c.TitBox.Text);
    // The fallback is written into the box as well, so the window shows the title that the file
    // name is made from.
    if (title.empty()) c.TitBox.Text = title = "untitled";
    int32_t longest = LongestFileName;
    std::string name = core::MakeValidFileName(title, false, longest);
    if (c.LatFileB.On) name = textlib::TransliterateCyrillic(name);
    // The extension is added after the shortening, so the length limit cannot cut it off.
    c.FileSavedB.Text = core::JoinPath(core::Settings().RbOutputFolder, name + ".rb");
    Rocket().RbOutputPath = c.FileSavedB.Text;
}

// Starts from the book's own title and author, not from the boxes, since transliterated text
// cannot be turned back reliably. Whatever was typed into the two boxes is replaced.
void RussianSystemClicked(RocketControls& c, const RocketBookFacts& book) {
    c.TitBox.Text = BoxText(book.Title, c.RusSupportB.On);
    c.AuthBox.Text = BoxText(book.Author, c.RusSupportB.On);
}

void CleanRbDir(RocketControls& c, bool multiBookOpen) {
    core::FileOperation(core::FaDeleteFolderTree, core::Globals().OutFolderRocket);
    MakeRbFileName(c, multiBookOpen);
    c.FileSavedL = "save file as";
}

void LibrarianClicked(RocketControls& c, Librarian which) {
    const LibrarianRow& row = RowOf(which);
    // The librarian just clicked wins, so at most one box stays on. If its program then proves
    // absent, CheckForLibrarian clears this box too, and the rival is not switched back on.
    if ((c.*row.Box).On && (c.*row.Other).On) (c.*row.Other).On = false;
    if ((c.*row.Box).On) CheckForLibrarian(c, which);
}

bool CheckForLibrarian(RocketControls& c, Librarian which) {
    const LibrarianRow& row = RowOf(which);
    core::SettingsState& s = core::Settings();
    // A program that is found leaves the controls and settings untouched.
    if (core::FileExists(s.*row.Path)) return true;
    // Path, box and stored choice are cleared together, before the message appears, so that none
    // of them still points to the absent program.
    s.*row.Path = "";
    (c.*row.Box).On = false;
    s.*row.Choice = false;
    core::MsgInfo(core::AbsentToolMessage(row.Tool));
    return false;
}

void UpdateRocketCoverButtons(RocketControls& c) {
    c.Text1.Enabled = !c.RbCoverFile.empty() && core::FileExists(c.RbCoverFile);
}

// Scales the cover to the typed width and keeps its proportions: width 314 and a picture of 600 by
// 800 give 314 * 800 / 600, about 418.7 high. No size is given without a cover file, a positive
// width or a readable picture size.
std::optional<PictureSize> RocketCoverPreviewSize(const RocketControls& c) {
    if (c.RbCoverFile.empty() || !core::FileExists(c.RbCoverFile)) return std::nullopt;
    const float width = static_cast<float>(core::LeadingNumber(c.Text1.Text));
    // Written as a negation so that NaN is refused along with zero and negative widths.
    if (!(width > 0)) return std::nullopt;
    float pictureWidth = 0, pictureHeight = 0;
    pictures::GetPictureSize(c.RbCoverFile, pictureWidth, pictureHeight);
    // Also keeps the division below from meeting a zero width.
    if (pictureWidth <= 0 || pictureHeight <= 0) return std::nullopt;
    const float height = width * pictureHeight / pictureWidth;
    if (!(height > 0)) return std::nullopt;
    return PictureSize{width, height};
}

// Saves only the librarian and preview choices; the other settings keep what StoreRocketControls
// last wrote.
void StoreMakeChoices(const RocketControls& c) {
    core::SettingsState& s = core::Settings();
    s.RbRunEbookLibrarian = c.RunEbookB.On;
    s.RbRunLibrarian = c.RunLibrarianB.On;
    s.RbPreview = c.RbPrevBox.On;
}

bool RocketBoxesWestern() {
    return textlib::GetLanguageFontCharset() == 0;
}

// The indent and the cover width are passed on as typed, so whoever takes the request has to parse
// them.
RocketBookRequest RequestFromControls(const RocketControls& c, bool fontsAvailable) {
    RocketBookRequest r;
    r.TitleBox = c.TitBox.Text;
    r.AuthorBox = c.AuthBox.Text;
    r.GenreBox = c.GenreC.Text;
    r.RussianSystem = c.RusSupportB.On;
    r.ParIndentText = c.ParIndB.Text;
    r.Page.HypHard = c.HypHard.On;
    r.Page.HypSoft = c.HypSoft.On;
    r.Page.RemoveParSep = c.RemoveREBparSepB.On;
    r.Page.KeepPictureSize = c.KeepPictureSizeB.On;
    r.Page.CoverWidthText = c.Text1.Text;
    r.Page.CoverFile = c.RbCoverFile;
    r.Page.CoverTag = c.RocketCoverTag;
    r.Page.Orientation = c.OrientT.Text;
    r.SaveFile = c.SaveFileB.On;
    r.ShowPreview = c.RbPrevBox.On;
    r.RunLibrarian = c.RunLibrarianB.On;
    r.RunEbookLibrarian = c.RunEbookB.On;
    r.FontsAvailable = fontsAvailable;
    r.OutputPath = Rocket().RbOutputPath;
    return r;
}

bool RbPreviewNavigationAllowed(const std::string& url) {
    if (url.empty()) return false;
    // rfind with position 0 matches only at the start, so these two are prefix tests, while the
    // markers below are refused anywhere in the address.
    if (url.rfind("http:///", 0) == 0 || url.rfind("res://", 0) == 0) return false;
    return url.find("::{") == std::string::npos && url.find("about:blank") == std::string::npos;
}

std::string FileUrl(const std::string& path) {
    std::string url = "file://";
    if (path.empty() || (path[0] != '/' && path[0] != '\\')) url += '/';
    // Unsigned, so that bytes above 127 print as two hex digits; a character of several bytes is
    // escaped byte by byte.
    for (unsigned char ch : path) {
        // Turned before the test below, or backslashes would come out as "%5C".
        if (ch == '\\') ch = '/';
        const bool safe =
            (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
            std::string_view("/-_.~").find(static_cast<char>(ch)) != std::string_view::npos;
        if (safe) {
            url += static_cast<char>(ch);
        } else {
            // Room for the percent sign, two digits and the closing zero.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", ch);
            url += escaped;
        }
    }
    return url;
}

}  // namespace rocket
