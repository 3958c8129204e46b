#pragma once
// The Open and "Save book as" dialogs of the main window. The dialogs
// themselves come from the window toolkit (or a test) through
// IFileDialogHost; the choice of what is written, and how, lives here.
// Save-as writes a copy of the book: the working file stays the current book.
#include <string>

#include "core/PassedIn.h"

namespace core {
struct BookSession;
}

namespace mainwin {

class BookWindowServices;

// The two filters: "description|patterns" pairs joined by "|".
extern const char* const OpenBookFilter;
extern const char* const SaveBookFilter;

struct FileDialogRequest {
    std::string Title;
    std::string Filter;
    // Program paths; the folder may be empty or gone (the toolkit's default then).
    std::string InitialFolder;
    std::string FileName;
    // Save: any name may come back, and the dialog neither adds an extension
    // nor asks before a file is replaced. Open: only an existing file.
    bool Save = false;
};

struct FileDialogAnswer {
    // The chosen program path; empty when the dialog was cancelled.
    std::string Path;
    // The chosen filter, counted from 1.
    int FilterIndex = 1;
};

class IFileDialogHost {
  public:
    virtual ~IFileDialogHost() = default;
    // Shows the dialog modally.
    virtual FileDialogAnswer ShowFileDialog(const FileDialogRequest& request) = 0;
};

struct FileDialogState {
    // Without a host no dialog is shown: both commands end as if cancelled.
    IFileDialogHost* Host = nullptr;
};
FileDialogState& FileDialogs();

// The routines of other folders that save-as hands the book to. While none
// is passed in, a route that needs one says "not available yet" and writes nothing.
class ISaveAsWork {
  public:
    virtual ~ISaveAsWork() = default;
    // Writes the book file `source` through the office suite in the format of
    // the output's extension (doc or rtf); true when the output exists.
    virtual bool ExportBookWithWord(const std::string& /*source*/, const std::string& /*output*/) {
        return core::NotPassedIn<bool>("ISaveAsWork.ExportBookWithWord", "convert");
    }
    // Writes the book as plain text: the current book file, or `text` when
    // useGivenText is set. Shows its own message when it fails.
    virtual void ExportHtml0ToText(const std::string& /*output*/, bool /*useGivenText*/,
                                   const std::string& /*text*/) {
        core::NotPassedIn("ISaveAsWork.ExportHtml0ToText", "convert");
    }
    // Soft hyphens into the book's paragraphs (html by reference; quiet,
    // plain paragraphs, main book).
    virtual void InsertSoftHyphens(std::string& /*html*/, bool /*quiet*/, bool /*plainParagraphs*/,
                                   bool /*mainBook*/) {
        core::NotPassedIn("ISaveAsWork.InsertSoftHyphens", "hyphen");
    }
};
core::PassedIn<ISaveAsWork>& SaveAsWork();

// How save-as writes the book, from the name's extension and the filter.
enum class SaveAsRoute { None, HtmlCopy, HyphenatedHtml, WordDocument, PlainText, HyphenatedText };
SaveAsRoute ChooseSaveAsRoute(const std::string& path, int filterIndex);

// The name the person typed: a desktop's save dialog adds the chosen filter's
// extension to a name that has another one the dialog knows ("book.rtf"
// typed under the htm filter comes back as "book.rtf.htm"); the typed
// extension says what is written.
std::string TypedSaveAsName(const std::string& path, int filterIndex);

// A name without extension gets the chosen filter's ("x" with filter 6 is
// "x.txt"); other names stay as they are.
std::string CompleteSaveAsName(const std::string& path, int filterIndex);

// Asks for a book and opens it through the window as the new current book.
void Open_file(BookWindowServices& window, const core::BookSession& book);
// Asks for a name and writes a copy of the book there; an unsaved book is
// saved through the window first, so the copy holds the last edit.
void SaveBookAsDialog(BookWindowServices& window, core::BookSession& book);

}  // namespace mainwin
