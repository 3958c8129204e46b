#pragma once
// The routines that the export windows share: the test whether the main
// window holds book text, the output path made from author and title, the
// description page of the LRF export, the combo-box guard, the paragraph-indent
// clamp and the clean-up of output folders. They work on small box interfaces,
// so they run without a window.
#include <cstdint>
#include <string>
#include <vector>

#include "bookdoc/TextBox.h"

namespace core {
struct BookSession;
}
namespace html {
class Document;
class Node;
}  // namespace html

namespace mainwin {

// A text box of an export window.
using bookdoc::ITextBox;

// A combo box: its text and its list.
class IComboBox : public ITextBox {
  public:
    virtual std::vector<std::string> Items() const = 0;
};

// True when a body of `scrollHeight` pixels shown in a view `viewHeight` high
// holds nothing but blanks: a body at least one view high always has text.
bool BookTextIsEmpty(int scrollHeight, double viewHeight, const std::string& bodyText);
// Whether a node holds a character of text that is no blank where the book's
// text shows (BookTextIsEmpty's text would not be empty), found without
// gathering the text.
bool HoldsText(const html::Node& node);

// True when the document holds no book text (or cannot be read); unless
// quiet, the no-text message is shown.
bool NoTextInMainWindow(html::Document* doc, bool quiet);

struct EbookNameRequest {
    ITextBox* FileName = nullptr;  // receives the path when given
    ITextBox& Title;
    ITextBox& Author;
    std::string Extension, Folder;
    bool TransliterateBoxes = false, TransliterateName = false;
    bool DropGuillemets = false, AuthorInName = false;
};
// The output path folder\name.extension made from the title and author boxes;
// empty boxes become "untitled" and "unknown".
std::string MakeEbookFileName(const EbookNameRequest& request);

// The export windows' shared state: the series tag that the last fill of a
// title box added, with the blank that joins it to the title (" (qh3)" after
// the title, "(qh3) " before it); the LRS writers cut it from titles.
struct EbookMakersState {
    std::string AddedSeriesTag;
};
EbookMakersState& EbookMakers();
void ResetEbookMakers();

struct AuthorTitleRequest {
    ITextBox& Title;
    ITextBox* Author = nullptr;    // may be absent
    ITextBox* Subtitle = nullptr;  // may be absent
    bool Transliterate = false;
    // Read the two headings as they are, not the cleaned book values.
    bool ReadHeadings = false;
    bool AddSeriesTag = false, LastNameFirst = false, TagAfterTitle = false;
};
// Fills an export window's title, author and subtitle boxes from the book
// (and the book's title and author with them), with the series tag when
// asked.
void FillBookAuthorTitleBoxes(core::BookSession& book, const AuthorTitleRequest& request);

// Opens the folder in the desktop's file manager, making it first (one level)
// when it is not there.
void OpenFolderInExplorer(const std::string& folder);

// Puts the kept description page (the file at `descriptionPath`) at the end
// mark of the book HTML; a missing file leaves the HTML as it is.
void AddFb2DescriptionPage(std::string& html, const std::string& descriptionPath);

// Keeps the combo box's text when it is one of its items, else sets the
// default (or, with an empty default, the first item); answers the text.
std::string CheckComboTextInList(IComboBox& combo, const std::string& defaultText);

// Clamps the LRF paragraph-indent setting (useSetting) or `indent` to 0..6.
void LimitParagraphIndent(bool useSetting, int16_t& indent);

// True for folders that an output clean-up must never delete: desktop and
// network folders, the program's folders, a file-system root, the home folder
// and every folder above it.
bool IsProtectedOutputFolder(const std::string& folder);

// Deletes the configured output folder and, when it differs, the current
// one, with all they hold, unless protected (a refusal is logged).
void CleanOutputFolders(const std::string& currentFolder, const std::string& configuredFolder);

}  // namespace mainwin
