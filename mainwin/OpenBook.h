#pragma once
// Book opening: the input checks, the archive recognition, the safety copy,
// the book folder, the dispatch to the importers by extension and the load
// into the editing surface. Every road into the editor ends in ShowBook.
#include <cstdint>
#include <string>

#include "core/BookImport.h"
#include "core/BookOpening.h"
#include "core/PassedIn.h"
#include "mainwin/ArchiveInput.h"

namespace core {
struct BookSession;
}

namespace mainwin {

// What Show_book needs of the main window's editing surface.
class IBookSurface {
  public:
    virtual ~IBookSurface() = default;
    virtual void FocusMainWindow() {}
    virtual bool HasDocument() = 0;
    // Switches the current document's design mode off and waits (processing
    // window messages) until it reports "complete", at most timeoutMs.
    // False when the wait ran out.
    virtual bool SwitchDesignOffAndWait(int timeoutMs) = 0;
    virtual void Navigate(const std::string& url) = 0;
    virtual void SetPageNumBoxVisible(bool /*visible*/) {}
};

// The extensions of the books the opening takes, ";" between them.
extern const char* const InputExtensionList;

// The importer the opening runs for a lower-case extension: the program's own
// book and citation files and its blank page are read here, every other
// format by the import service bound at start-up. nullptr when none takes it;
// such an input gets the "cannot convert" message.
core::IBookImporter* ImporterFor(const std::string& extension);
// The import service of the formats other folders convert; bound once at
// start-up (nullptr unbinds it).
void UseImportService(core::IImportService* service);
core::IImportService* BoundImportService();
// Back to the built-in importers alone.
void ResetImporters();

// Steps of the folders above that the opening calls, passed in at start-up;
// without them each step logs a line and is left out.
class IOpeningWork {
  public:
    virtual ~IOpeningWork() = default;
    virtual void ReadCleanUpFileType();
    // The reader's decorations around a step of the opening.
    virtual void ShowHideReaderOverlays(const std::string& action,
                                        const core::BookOpening& opening);
    // The working file of the opening, before the view loads it.
    virtual void HyphenateBookOnLoad(const std::string& path, const core::BookOpening& opening);
};
core::PassedIn<IOpeningWork>& OpeningWork();

void ShowMainMessage(const std::string& utf8Text);

// The input check of the book being opened. ok is true when the path
// (possibly replaced by a book taken out of an archive) may be opened;
// extension is its lower-case extension.
void CheckInputFile(core::BookSession& book, std::string& path, std::string& extension, bool& ok);
// `end` (when given) receives how the unpacking ended: NotAnArchive when
// the file is none by its name or its bytes.
void CheckInputArchveFile(core::BookSession& book, std::string& path, std::string& extension,
                          bool& found, ArchiveEnd* end = nullptr);
// The file begins as a zip or rar archive does.
bool HoldsArchiveBytes(const std::string& path);

// Prepares the opening of a file the user brings in (an opening of mode
// NewFile): the open book's state goes into the recent list first.
void New_File_Open(const core::BookSession& book);

// The bounded wait for the old document to leave design mode.
inline constexpr int DesignOffTimeoutMs = 5000;

// Opens the book of the opening into the session: the new book's facts
// replace the old ones, which come back when the opening fails. The opening
// becomes the session's pending load, which the post-load handling reads when
// the view has loaded the book. Its path may be replaced by a book out of an
// archive.
void Show_book(core::BookSession& book, core::BookOpening& opening, IBookSurface& surface);

// The url of a local file as the book model takes it: "file://" and the
// program path (code-page bytes, "/" separators) with every byte outside the
// unreserved set percent-encoded ("#" and "%" included).
std::string FileUrl(const std::string& programPath);
// The program path of such a url ("" for other urls).
std::string ProgramPathOfUrl(const std::string& url);
// The same for the web view, whose urls escape the UTF-8 file-system path.
std::string ViewFileUrl(const std::string& programPath);
std::string ProgramPathOfViewUrl(const std::string& url);

}  // namespace mainwin
