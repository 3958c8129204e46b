#pragma once
// The Kavo Reader export of the book open in the editor: the book text
// prepared, the LRS pieces written and joined into tmp.lrs in the work
// folder, Typemill run there, and the made book delivered to the output
// file. The older book stays until a new one is made.
#include <functional>
#include <string>

#include "core/ServiceSlot.h"
#include "reader2/DocumentHead.h"

namespace reader2 {

// What the export window hands over for one book.
struct ReaderBookRequest {
    std::string OutputBox = {};          // the output file as the window shows it
    std::string CoverPicturePath = {};   // "" for none
    std::string PictureColourText = {};  // the colour list's text ("grey" ...)
    ReaderBookBoxes Boxes = {};
    bool TestBook = false;  // the beginning of the book only
};

// Reads the window's controls into the reader records; with the flag the
// fonts to embed are written to the work folder and registered.
using ReadWindowSettings = std::function<void(bool registerFonts)>;

// The LRF export's preparation of the book's links and anchors.
void DefaultPrepareReaderLinks(std::string& html);

struct ReaderExportHooks {
    // The book's links and anchors made ready for the page writer
    // ("<Ahref=...>", "<Aname=...>"); stand-in: the LRF export's preparation.
    core::ServiceSlot<void(std::string& html)> PrepareReaderBookmarksAndLinks{
        "ReaderExportHooks.PrepareReaderBookmarksAndLinks", "readview", &DefaultPrepareReaderLinks};
};
ReaderExportHooks& ExportHooks();
void ResetExportHooks();

// Makes the book; a file there already is replaced only when the person says
// so (a name of its own is left in the request's OutputBox).
void MakeReaderBook(ReaderBookRequest& request, const ReadWindowSettings& readSettings);

// True, with a message, when the file is there and cannot be replaced (held
// open by another program); false when it is absent or can be replaced.
bool ShowFileOpenInReaderMessage(const std::string& path);
// The message alone.
void ShowFileInUseMessage(const std::string& path);

// The output file of the box: its folder made (the default output folder
// when it cannot be), its name made valid, the ".lrf" extension.
std::string ReaderOutputPath(const std::string& outputBox);
// Empties the work folder and copies Typemill and the default thumbnail
// (with `clearcast` the picture tool too) into it.
void PrepareReaderWorkFolder(bool clearcast);
// Writes tmp.lrs, runs Typemill in the work folder and delivers tmp.lrf to
// the output file; the failure message otherwise. True when delivered.
bool CompileAndDeliver(const std::string& lrs, const std::string& outputPath, bool open);
// The same for a tmp.lrs already written (`written` false when that failed).
bool CompileWrittenAndDeliver(bool written, const std::string& outputPath, bool open);

}  // namespace reader2
