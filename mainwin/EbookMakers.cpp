/*
 * Prepares an export from the open book: it fills the window's boxes, builds the output path,
 * splices the description page into the HTML and empties the output folders.
 * FillBookAuthorTitleBoxes writes the title and author boxes and MakeEbookFileName reads them
 * back, so text edited between the two calls goes into the file name. The state kept between calls
 * is the series tag in EbookMakers(), emptied at the start of each fill and set again when a tag
 * is really joined to the title. NoTextInMainWindow stands apart and judges the document itself,
 * by its text and then by the height of its blocks. Folder deletion goes through
 * IsProtectedOutputFolder first.
 */
#include "mainwin/EbookMakers.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <system_error>

#include "bookdoc/BookMakerHost.h"
#include "bookdoc/BookMetadata.h"
#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/InterfaceLanguage.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "platform/html/Dom.h"
#include "platform/winapi/Process.h"
#include "textlib/AuthorNames.h"
#include "textlib/TextPrimitives.h"
#include "textlib/Transliteration.h"

namespace mainwin {
namespace {

constexpr int32_t MaxNameLength = 100;
// Searched for and inserted as this exact text, so a mark spelled or broken differently is not
// found.
const char* const EndMark = "<SPAN id=FB2TEXTEND></SPAN>";

void ShowNoTextMessage() {
    std::string title, button = "ok";
    core::MyMsgBox(core::Msg("this option is not avalible: no text in the main window",
                             "опция недоступна из-за отсутствия текста в основном окне"),
                   title, button, "", "", 0, 0, "", "", false, false, "");
}

// The name part of the output path: author_title (or the title), valid as a
// file name and at most 100 characters plus "...".
std::string EbookNamePart(const EbookNameRequest& r) {
    std::string name = core::TrimBlanks(r.Title.Text());
    const std::string author = r.Author.Text();
    // "unknown" is the filler that MakeEbookFileName puts into a blank author box, so it stays out
    // of the name. Author "Homer" and title "Iliad" give "Homer_Iliad".
    if (author != "unknown" && r.AuthorInName) name = author + "_" + name;
    if (r.TransliterateName) name = textlib::TransliterateCyrillic(name);
    if (name.empty()) name = "untitled";
    int32_t maxLength = MaxNameLength;
    return core::MakeValidFileName(name, r.DropGuillemets, maxLength);
}

// The kept description as one cleaned HTML line.
std::string CleanDescription(std::string text) {
    static const std::regex LinkTag("<A[^>]*>");
    // 17 is the length of the opening tag. The closing tag is looked for after the cut, so its
    // position fits the shortened text; when either tag is absent, the text on that side is kept
    // whole.
    const size_t open = text.find("<fb2_description>");
    if (open != std::string::npos) text = text.substr(open + 17);
    const size_t close = text.find("</fb2_description>");
    if (close != std::string::npos) text.resize(close);
    text = core::ReplaceText(text, "\r\n", "");
    text = std::regex_replace(text, LinkTag, "");
    text = core::ReplaceText(text, "</A>", "");
    text = core::ReplaceText(core::ReplaceText(text, "&nbsp;", " "), "\xA0", " ");
    // The DIV patterns below match at most one blank, so runs of blanks, including those made from
    // no-break ones, are reduced first.
    textlib::CollapseRepeatedSymbol(text, " ", "", true);
    // Turning justified blocks into plain ones first lets the later steps catch the empty ones:
    // "<DIV align=justify> </DIV>" becomes "<DIV> </DIV>", then "<DIV></DIV>", and is then
    // removed.
    text = core::ReplaceText(text, "<DIV align=justify>", "<DIV>");
    text = core::ReplaceText(text, "<DIV> ", "<DIV>");
    text = core::ReplaceText(text, "<DIV align=center> ", "<DIV align=center>");
    for (const char* empty : {"<DIV> </DIV>", "<DIV></DIV>", "<DIV align=center> </DIV>",
                              "<DIV align=center></DIV>", "<BR>"})
        text = core::ReplaceText(text, empty, "");
    // The heading is added after the loop has removed each BR, so its own two line breaks survive.
    return "<BR><SPAN id=title><DIV align=center>Vuvider Book Description</DIV></SPAN><BR>" +
           core::TrimBlanks(text);
}

// Makes sure the book holds one end mark on one line.
void PlaceEndMark(std::string& html) {
    // A mark broken over two lines is joined first; otherwise the search below would miss it and a
    // second mark would be inserted.
    html = core::ReplaceText(html, "<SPAN id=FB2TEXTEND>\r\n</SPAN>", EndMark, 1);
    if (core::FindText(html, EndMark, 1, 1) != 0) return;
    // Tried from the innermost closing tag outwards, so the mark lands inside the body when it
    // can. With "</BODY></HTML>" it goes before "</BODY>"; with none of the three it ends the
    // text.
    for (const char* before : {"</BASEFONT>", "</BODY>", "</HTML>"}) {
        const size_t at = html.find(before);
        if (at != std::string::npos) {
            html.insert(at, EndMark);
            return;
        }
    }
    html += EndMark;
}

// Works on the text alone. "C:\" loses its slash and matches as "C:", while "D:\books" does not
// match; a lone slash is kept by the length test and counts as a root.
bool IsDriveRoot(const std::string& folder) {
    std::string f = core::TrimBlanks(folder);
    while (f.size() > 1 && (f.back() == '\\' || f.back() == '/')) f.pop_back();
    if (f == "\\" || f == "/") return true;
    return f.size() == 2 && f[1] == ':';
}

// The folder as an absolute, normalised file-system path (links resolved as
// far as they exist).
std::filesystem::path Resolved(const std::string& folder) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(core::ToFsPath(folder), ec);
    std::filesystem::path c = std::filesystem::weakly_canonical(p, ec);
    // If resolving fails, the absolute path serves instead. Normalising removes "." and ".."
    // parts, which the part-by-part comparison with the home folder relies on.
    return (ec ? p : c).lexically_normal();
}

// A root, the home folder or a folder that holds the home folder.
bool IsRootOrAboveHome(const std::string& folder) {
    // The text is tested too, because outside Windows std::filesystem takes "C:" for an ordinary
    // name and not for a root.
    if (IsDriveRoot(folder)) return true;
    const std::filesystem::path p = Resolved(folder);
    if (p == p.root_path() || p.relative_path().empty()) return true;
    const char* home = std::getenv("HOME");
    if (!home || !*home) return false;
    const std::filesystem::path h = Resolved(core::FromFsPath(home));
    auto pi = p.begin();
    auto hi = h.begin();
    // Walks both paths part by part. With home "/home/user", the folder "/home" runs out first and
    // is above it, giving true; "/home/user/books" still has "books" left when home ends, giving
    // false. The home folder itself gives true.
    for (; pi != p.end() && hi != h.end(); ++pi, ++hi) {
        // A trailing slash yields an empty last part, which counts as the end of the folder.
        if (pi->empty()) break;
        if (*pi != *hi) return false;
    }
    return pi == p.end() || pi->empty();
}

// The desktop's own opener shows a folder in its file manager.
const char* const FileManagerProgram = "xdg-open";

// What either reader below hands to the box filling, so the boxes are filled the same way from
// both sources.
struct BookNames {
    std::string Title, Author;
};

// The heading's inner text on one line; "" when there is none or it is blank.
std::string HeadingLine(const char* name) {
    html::Document* doc = bookdoc::MakerDocument();
    // The first element of that name counts; further ones are ignored.
    html::Element* e = doc ? doc->GetElementsByName(name).Item(0) : nullptr;
    if (!e) return "";
    std::string text = core::TrimBlanks(core::ReplaceText(e->InnerText(), "\r\n", ""));
    return textlib::IsEmptyText(text, false, true) ? "" : text;
}

// The two headings as they stand; they become the open book's values.
BookNames HeadingNames(core::BookSession& book) {
    // A missing or blank heading overwrites the book's value with an empty string.
    book.BookAuthor = HeadingLine("BookAuthor");
    book.BookTitle = HeadingLine("BookTitle");
    return {book.BookTitle, book.BookAuthor};
}

// The cleaned book values (which the readers keep as the open book's).
BookNames CleanNames(core::BookSession& book, bool lastNameFirst) {
    BookNames names{bookdoc::GetBookTitle(book.BookTitle), bookdoc::GetBookAuthor(book.BookAuthor)};
    // Reorders the copy that goes to the boxes; the book's own author is not changed by this step.
    if (lastNameFirst) textlib::MakeAuthorsLastNameFirst(names.Author);
    return names;
}

void AddSeriesTag(const AuthorTitleRequest& r) {
    // Reads the title back from the box, where it is already transliterated if asked; that is why
    // the tag is transliterated on its own below. An empty title gets no tag.
    const std::string title = r.Title.Text();
    if (title.empty()) return;
    std::string tag = bookdoc::MakeSeriesShortTag();
    if (tag.empty()) return;
    if (r.Transliterate) tag = textlib::TransliterateCyrillic(tag);
    std::string& added = EbookMakers().AddedSeriesTag;
    // Stores exactly what is joined on, blank included, so cutting it out of the title gives the
    // earlier text back.
    added = r.TagAfterTitle ? " " + tag : tag + " ";
    r.Title.SetText(r.TagAfterTitle ? title + added : added + title);
}

void DeleteUnlessProtected(const std::string& folder) {
    // An empty path means that there is nothing to clean, and it leaves no line in the log.
    if (folder.empty()) return;
    if (IsProtectedOutputFolder(folder)) {
        core::WriteErrorLog("output folder not cleaned (protected): " + folder);
        return;
    }
    core::FileOperation(core::FaDeleteFolderTree, folder);
}

}  // namespace

EbookMakersState& EbookMakers() {
    static EbookMakersState s;
    return s;
}

void ResetEbookMakers() {
    EbookMakers() = EbookMakersState{};
}

void FillBookAuthorTitleBoxes(core::BookSession& book, const AuthorTitleRequest& r) {
    // Emptied before anything else, so a fill that adds no tag does not leave the tag of an
    // earlier fill behind.
    EbookMakers().AddedSeriesTag.clear();
    const BookNames names = r.ReadHeadings ? HeadingNames(book) : CleanNames(book, r.LastNameFirst);
    const auto put = [&r](ITextBox* box, const std::string& text) {
        if (box) box->SetText(r.Transliterate ? textlib::TransliterateCyrillic(text) : text);
    };
    put(&r.Title, names.Title);
    put(r.Author, names.Author);
    put(r.Subtitle, bookdoc::GetBookSubtitle());
    // Has to follow the filling, because the tag is joined to the text that the title box holds by
    // then.
    if (r.AddSeriesTag) AddSeriesTag(r);
}

void OpenFolderInExplorer(const std::string& folder) {
    if (!core::FolderExists(folder)) core::MakeDir(folder);
    if (winapi::StartProcess({FileManagerProgram, core::ToFsPath(folder)}, winapi::SwNormal) == 0)
        core::WriteErrorLog("the file manager could not be started for " + folder);
}

bool BookTextIsEmpty(int scrollHeight, double viewHeight, const std::string& bodyText) {
    // The height alone decides here: 600 pixels in a view of 600 count as text without a look at
    // bodyText, while 599 pixels leave the decision to the text.
    if (scrollHeight >= viewHeight) return false;
    return textlib::IsEmptyText(bodyText, false, true);
}

bool HoldsText(const html::Node& node) {
    if (node.IsText()) {
        const std::string_view text = node.Data();
        for (size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '\t' || c == ' ' || c == '\r' || c == '\n') continue;
            // A no-break space (UTF-8) is a blank too.
            if (c == '\xC2' && i + 1 < text.size() && text[i + 1] == '\xA0') {
                // Moves onto the second byte, and the loop's own step then passes it. A C2 byte
                // followed by anything else, as in a guillemet (C2 AB), counts as text.
                ++i;
                continue;
            }
            return true;
        }
        return false;
    }
    const html::Element* e = node.AsElement();
    // Nodes that are neither text nor element, such as comments, hold no book text.
    if (!e) return false;
    const std::string& tag = e->TagName();
    // Neither what does not show nor what a control holds is the book's text.
    for (const char* none : {"HEAD", "SCRIPT", "STYLE", "TITLE", "INPUT", "BUTTON", "SELECT",
                             "TEXTAREA", "IFRAME", "OBJECT", "EMBED"})
        if (tag == none) return false;
    // Goes depth first in document order and stops at the first character found, so a book that
    // begins with text is settled after a few nodes.
    for (const html::Node* child : e->ChildNodes())
        if (HoldsText(*child)) return true;
    return false;
}

namespace {

// A web view's body reports at least the view's height however little it
// holds; the book itself ends where its last block does.
int BookHeight(const html::Element& body) {
    const html::ElementCollection blocks = body.Children();
    // Without child elements there is no last block to measure, and the height is 0.
    if (blocks.Length() == 0) return 0;
    const html::Rect last = blocks.Item(blocks.Length() - 1)->BoundingRect();
    // The rectangle is measured from the view's top edge, so the scrolled distance is added to get
    // a position in the book. An unscrolled last block at 40, 20 high, gives 60 even if the body
    // reports 600; in a view of 600 such a book without letters counts as empty.
    return std::min(body.ScrollHeight(), last.Top + last.Height + body.ScrollTop());
}

}  // namespace

bool NoTextInMainWindow(html::Document* doc, bool quiet) {
    // No document, or one without a body, is treated as having no text.
    const html::Element* body = doc ? doc->Body() : nullptr;
    // A letter settles it at once, with no question to the view and without
    // gathering the book's text (a book of megabytes takes a second to, and
    // every key pressed with Ctrl asks); a book of no letter is empty unless
    // it reaches below its view.
    if (body && (HoldsText(*body) || BookHeight(*body) >= body->ClientHeight())) return false;
    if (!quiet) ShowNoTextMessage();
    return true;
}

std::string MakeEbookFileName(const EbookNameRequest& r) {
    // The fillers are written into the boxes themselves, so the window shows the same values that
    // the path is made from.
    if (core::TrimBlanks(r.Title.Text()).empty()) r.Title.SetText("untitled");
    if (core::TrimBlanks(r.Author.Text()).empty()) r.Author.SetText("unknown");
    if (r.TransliterateBoxes) {
        r.Title.SetText(textlib::TransliterateCyrillic(r.Title.Text()));
        r.Author.SetText(textlib::TransliterateCyrillic(r.Author.Text()));
    }
    // The name part is transliterated here whatever the flags say; TransliterateName makes it
    // happen before the length limit is applied as well. Folder "C:\out", name "Homer_Iliad" and
    // extension "lrf" give "C:\out\Homer_Iliad.lrf".
    const std::string path =
        r.Folder + "\\" + textlib::TransliterateCyrillic(EbookNamePart(r)) + "." + r.Extension;
    if (r.FileName) r.FileName->SetText(path);
    return path;
}

void AddFb2DescriptionPage(std::string& html, const std::string& descriptionPath) {
    if (!core::FileExists(descriptionPath)) return;
    const std::string page = CleanDescription(core::ReadWholeFile(descriptionPath));
    // Ensures that there is a mark to find below, even in HTML that came without one.
    PlaceEndMark(html);
    html = core::ReplaceText(html, "#Vuvider_Book_Description_Name_False",
                             "#Vuvider_Book_Description_Name");
    // FindText counts from 1 and answers 0 for no match, hence the subtraction. The page takes the
    // mark's place, so that mark is gone afterwards.
    const size_t at = core::FindText(html, EndMark, 1, 1);
    if (at != 0) html.replace(at - 1, std::string(EndMark).size(), page);
}

std::string CheckComboTextInList(IComboBox& combo, const std::string& defaultText) {
    const std::vector<std::string> items = combo.Items();
    const std::string text = combo.Text();
    // The comparison is exact, case included. The default is set without a check against the list;
    // with no default and an empty list the text stays as it is.
    if (std::find(items.begin(), items.end(), text) != items.end()) return text;
    if (!defaultText.empty())
        combo.SetText(defaultText);
    else if (!items.empty())
        combo.SetText(items.front());
    return combo.Text();
}

void LimitParagraphIndent(bool useSetting, int16_t& indent) {
    if (useSetting) {
        // A reference, so the stored setting itself is clamped and `indent` is left alone on this
        // path.
        core::SettingsInt& setting = core::Settings().ParIndent;
        setting = std::clamp<core::SettingsInt>(setting, 0, core::MaxParagraphIndent);
        return;
    }
    indent = std::clamp<int16_t>(indent, 0, core::MaxParagraphIndent);
}

bool IsProtectedOutputFolder(const std::string& folder) {
    // Matches anywhere in the path, so folders below the desktop are protected as well as the
    // desktop itself.
    if (folder.find("\\Desktop") != std::string::npos) return true;
    if (folder.find("\\NetHood") != std::string::npos) return true;
    return core::IsProgramFolder(folder) || IsRootOrAboveHome(folder);
}

void CleanOutputFolders(const std::string& currentFolder, const std::string& configuredFolder) {
    DeleteUnlessProtected(configuredFolder);
    // Each folder is tested by itself, so a protected one does not keep the other from being
    // cleaned. Equal paths are handled once.
    if (currentFolder != configuredFolder) DeleteUnlessProtected(currentFolder);
}

}  // namespace mainwin
