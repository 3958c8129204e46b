#pragma once
// The open book's session: its files and folders, its names and its undo
// counts, kept once. The main window owns the session and binds it at start;
// every folder reads it through Session(). Programs and tests without a main
// window read a standing session of their own.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/BookOpening.h"
#include "core/FileOperations.h"

namespace core {

struct BookSession {
    // The book's work folder under the instance's Temp folder (no trailing
    // "\"), the folder of the loaded working file (with one) and the working
    // file itself (the html0 or html in the editor).
    std::string BookFolder, LoadedFolder, LoadedPath;
    // The file the person opened, its folder (with a trailing "\") and its
    // extension in lower case; they describe the book being opened from the
    // safety copy on.
    std::string InputPath, InputFolder, InputExtension;
    // The book's name: the working file's name without extension.
    std::string BookName;
    // Facts about the input and the loaded file.
    std::string LoadedExtension, LoadedLengthText;
    DateTime InputCreated, InputModified;
    int64_t InputLength = 0;
    // The input came out of an archive (ArchiveBookPath: the book inside).
    bool InputFromArchive = false;
    std::string ArchiveBookPath;
    // What the import found wrong with the input (a file cut short) when it
    // made the book of what it could read; "" for a whole input.
    std::string InputDamage;
    // The paths the picture and description steps of the import start from.
    std::string PictureSourcePath, DescriptionSourcePath;
    // The book's title and author as its headings give them (the recent
    // list keeps them with each book between runs).
    std::string BookTitle, BookAuthor;
    // The genre kept with the book.
    std::string BookGenre;
    // The document a pasted or imported fragment came from, for pictures
    // beside it.
    std::string SourceDocumentPath;
    // False from the first change of the text until it is saved (the first
    // run of the definitions sets it).
    bool BookSaved = false;
    // The pictures that the import of the book being opened left out, each
    // as "name (why)" in UTF-8, for the opening to tell once the book is in.
    std::vector<std::string> LeftOutPictures;
    // The files the office suite wrote for the pictures of the document
    // being imported, with the names a person knows the pictures by ("picture
    // 3"): a picture left out is told by that name.
    std::vector<std::pair<std::string, std::string>> SuitePictureNames;
    // The book's saved edits stand in its working file alone: its input (a
    // file it was imported from) does not hold them, so an import of the
    // input again would lose them. Set by a save into the working file and
    // by an opening of a working file kept from before.
    bool EditsOnlyInWorkingFile = false;
    // The editor's counted undo and redo steps.
    int32_t UndoStepCount = 0, RedoStepCount = 0;
    // The opening whose load is under way: the opening (mainwin::Show_book)
    // puts it into the session it was handed, and it stays until the view
    // has loaded the book (the post-load handling ends it) or the load is
    // refused. Mode Other when none is pending.
    BookOpening PendingLoad;

    // The book is being imported again into its own book folder (a reload):
    // an importer empties the folder before it writes the book anew.
    bool ImportsAgainIntoItsFolder() const { return PendingLoad.Is(OpeningMode::Reload); }
};

// The bound session, or the standing one when no owner is bound.
BookSession& Session();
// The owner's session from now on (nullptr: back to the standing one).
void BindSession(BookSession* owner);
// Clears the session in use.
void ResetSession();
// Why an import leaves a picture of the document out of the book.
enum class LeftOutBecause {
    NotInTheDocumentsFolder,  // a web address or a file elsewhere on the disk
    NotAPictureRead,          // no picture of a kind the program reads
    Damaged,                  // a picture, but cut or corrupt
    NotFound,                 // named as the document's own, but not there
    TooLarge,                 // more pixels than a book picture may have
};
// A picture the import leaves out of the book of the session, by its name or
// address (a byte string); told once however often it is met.
void TellPictureLeftOut(BookSession& book, const std::string& name, LeftOutBecause why);
// The line that names a left-out picture, "name (why)" in UTF-8; a long
// address is cut after its start.
std::string LeftOutPictureLine(const std::string& name, LeftOutBecause why);

}  // namespace core
