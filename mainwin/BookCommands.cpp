/*
 * Holds the two access points through which the book view's keys reach the editing commands and
 * the tool windows, and the default body of each command. RunEditCommand and RunToolCommand fetch
 * a holder here and call a method on what it gives. An override does the work, while a default
 * body ends in CommandNotAvailable, which writes to the error log and leaves the book alone. The
 * commands return nothing, so a caller cannot tell from the call that no work was done.
 */
#include "mainwin/BookCommands.h"

namespace mainwin {

// Built on the first call, so it can be used during static initialization, whatever order the
// source files are initialized in. Later calls return the same holder.
core::PassedIn<IBookEditCommands>& EditCommands() {
    static core::PassedIn<IBookEditCommands> holder{"IBookEditCommands",
                                                    "apps/Foliocrafter/bindings"};
    return holder;
}

core::PassedIn<IBookViewTools>& BookViewTools() {
    static core::PassedIn<IBookViewTools> holder{"IBookViewTools", "apps/Foliocrafter/start"};
    return holder;
}

namespace {
// Initialized for the effect of the call: nothing reads the two constants, hence maybe_unused, and
// removing them would drop the calls.
[[maybe_unused]] const bool editsListed = core::ListSlotsAtStart(&EditCommands);
[[maybe_unused]] const bool toolsListed = core::ListSlotsAtStart(&BookViewTools);
}  // namespace

void CommandNotAvailable(const std::string& name) {
    core::WriteErrorLog("command not available: " + name);
}

void IBookEditCommands::FormatSelectedText(const std::string&) {
    CommandNotAvailable("FormatSelectedText");
}
void IBookEditCommands::FormatSelectionAs(const std::string&, bool, bool, bool, bool) {
    CommandNotAvailable("FormatSelectionAs");
}
void IBookEditCommands::BreakElement(const std::string&, bool) {
    CommandNotAvailable("BreakElement");
}
void IBookEditCommands::InsertPageBreak() {
    CommandNotAvailable("InsertPageBreak");
}
void IBookEditCommands::ShiftSelectedWords(const std::string&) {
    CommandNotAvailable("ShiftSelectedWords");
}
void IBookEditCommands::PasteFromClipboard(bool) {
    CommandNotAvailable("PasteFromClipboard");
}
void IBookEditCommands::CutCopySelection(bool, bool) {
    CommandNotAvailable("CutCopySelection");
}
void IBookEditCommands::DeleteSelectedContent(bool, bool) {
    CommandNotAvailable("DeleteSelectedContent");
}
void IBookEditCommands::CopySelectionAsText() {
    CommandNotAvailable("CopySelectionAsText");
}
void IBookEditCommands::UndoRedo(const std::string&) {
    CommandNotAvailable("UndoRedo");
}
void IBookViewTools::ShowFf2Description() {
    CommandNotAvailable("ShowFf2Description");
}
// The logged name is not always the method's: this one logs MainHelp, and others log
// FindReplaceWbF or Start. Search the log for the string, not for the method.
void IBookViewTools::ShowMainHelp() {
    CommandNotAvailable("MainHelp");
}
void IBookViewTools::ShowFindReplace() {
    CommandNotAvailable("FindReplaceWbF");
}
void IBookViewTools::ShowSpellCheck() {
    CommandNotAvailable("SpellCheckF");
}
void IBookViewTools::ShowBookMarks() {
    CommandNotAvailable("BookMarksF");
}
void IBookViewTools::ShowInsertPicture() {
    CommandNotAvailable("ShowInsertPicture");
}
void IBookViewTools::ShowFontsReader() {
    CommandNotAvailable("FontsReaderF");
}
void IBookViewTools::ShowColors() {
    CommandNotAvailable("ColorsF1");
}
void IBookViewTools::ToggleScrollType() {
    CommandNotAvailable("ToggleScrollType");
}
void IBookViewTools::ShowInputSettings() {
    CommandNotAvailable("InputSettingsF");
}
void IBookViewTools::ShowCorrectorToolbar() {
    CommandNotAvailable("ShowCorrectorToolbar");
}
// The file name is dropped, so the line is the same whichever companion program was asked for.
void IBookViewTools::StartCompanionProgram(const std::string&) {
    CommandNotAvailable("Start");
}
// One method serves the export windows, so the logged name is looked up from the kind.
void IBookViewTools::ShowMakerWindow(MakerKind kind) {
    CommandNotAvailable(MakerLauncherName(kind));
}

}  // namespace mainwin
