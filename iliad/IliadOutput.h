#pragma once
// The iLiad window's "make book" and "test book": the work and output folders
// prepared, the window read into the settings, and the job handed to the road
// of the output type (and, for PDF, of the printer). Also what every road
// shares: the output path, freeing the old file, the book text with its test
// cut, the success report, the unit conversions and two messages.
#include <functional>
#include <string>

#include "core/ServiceSlot.h"
#include "iliad/IliadControls.h"

namespace iliad {

// A road: it makes the file from the book and reports in the controls.
using IliadRoad = std::function<void(IliadControls& controls, bool& test)>;

// The roads the output types and printers lead to; an empty road is "not
// supported" as an unknown type is.
struct IliadRoadTable {
    IliadRoad PdfCreator, OpenDozevi, UserWord, UserOpenDozevi, Html, Txt;
};
IliadRoadTable& IliadRoads();
void ResetIliadRoads();

// One make or test; does nothing while another export runs.
void MakeILiadBook(IliadControls& controls, bool test);

// --- the steps the roads share ---

// The iLiad folder, the name in "FileSavedB" (folder and extension dropped,
// cleaned to at most 100 characters) and the extension (".pdf").
std::string IliadOutputPath(const IliadControls& controls, const std::string& extension);
// Deletes the old output once the person has said to replace it (a name of
// its own is left in `path`); false when it stays: kept, or held open (after
// the in-use message).
bool FreeIliadOutputFile(std::string& path);
// The book file of the editor; a test keeps the first 10000 characters or so,
// with its spans closed.
std::string ReadIliadBookText(bool test);
// The made file announced: label, file box, "show file", and with "show
// preview" the file opened.
void ReportIliadSuccess(IliadControls& controls, const std::string& path);

float MillimetersToPixels(float mm);
float MillimetersToPoints(float mm);

void ShowFootnotesImpossibleMessage();
void ShowFileInUseMessage(const std::string& path);

// "clean iLiad dir": the output folders are deleted after one question that
// names them.
void CleanIliadOutputFolders();

// The quick help of the window; until the help window exists the stand-in
// tells the user the page is not there.
void ShowIliadHelpMissing(const std::string& page, const std::string& caption);
struct IliadServices {
    core::ServiceSlot<void(const std::string& page, const std::string& caption)> ShowCurrentHelp{
        "IliadServices.ShowCurrentHelp", "navhelp", &ShowIliadHelpMissing};
};
IliadServices& IliadSlots();

}  // namespace iliad
