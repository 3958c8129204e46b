#pragma once
// The IMP books for the GEB1150, GEB2150 and REB1200: what the IMP window
// holds when a book is made, the names and codes handed to the publisher, and
// the program-wide values of the IMP exports.
#include <cstdint>
#include <string>

namespace devwriters {

// The window's controls as the preparation and the build read them.
struct ImpOptions {
    std::string Device = "GEB1150";    // DeviceTypeL
    std::string Language = "English";  // BookLanguageL
    std::string Indent = "2";          // ParIndB, as typed
    bool Hyphenate = true;             // ImpHypC
    bool JoinParagraphs = true;        // RemParSepB
    bool Preview = true;               // ImpPrevB
    std::string Title, Author;         // BookTitleB, BookAuthorB
    std::string OutputPath;            // FileSavedB
    std::string CoverPath;             // the cover panel's picture, "" for none
};

struct ImpState {
    // The viewer started after a build, 0 when none runs.
    int32_t QuireviewPid = 0;
};
ImpState& Imp();
void ResetImp();

// "REB1200" and "GEB2150" (and "SoftBook" for page-image books) -> 1,
// "GEB1150" -> 2, anything else -> 3.
int32_t ImpDeviceCode(const std::string& device, bool pageImage);
// "French" -> "fr", "Spanish" -> "es", "German" -> "de", else "en".
std::string ImpLanguageCode(const std::string& language);
// "fc-" and 17 digits or lower-case letters, new for every build.
std::string MakeImpBookId();
// The indent the box asks for: `fallback` for a text that is not a number,
// else the number clamped to 0..6.
int32_t ImpIndentFromBox(const std::string& text, int32_t fallback = 2);
int32_t ClampImpIndent(int32_t indent);

// The title, author and output-path boxes as the window fills them.
struct ImpNames {
    std::string Title, Author, OutputPath;
    bool MakeEnabled = true;
};
// In MultiBook mode the boxes are empty and "make book" is off; otherwise an
// empty title is "untitled", an empty author "unknown", and the output path is
// the IMP folder + the cleaned title (at most 100 characters) + ".imp".
ImpNames MakeImpFileName(const std::string& title, const std::string& author, bool multiBook);

// The program's own "Imp" folder (not the configured output folder).
std::string ProgramImpFolder();
// "clean imp dir": that folder with everything in it goes.
void CleanImpDir();
// The work folder TmpOut.
std::string ImpWorkFolder();

// Hides or shows the main window's page-number box while a device export works.
void ShowImpPageBox(bool visible);

// Ends the viewer the last build started, when it still runs.
void CloseQuireview();
// Starts the viewer on a book without waiting and keeps its process id.
bool StartQuireview(const std::string& bookPath);

}  // namespace devwriters
