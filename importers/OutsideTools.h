#pragma once
// What the importers that unpack a book with an outside tool share: the tool
// in the program folder, its copy in a work folder and the current folder.
#include <cstdint>
#include <string>

#include "core/BookSession.h"
#include "core/ShellWait.h"
#include "platform/winapi/InputLimits.h"

namespace importers {

// The tool of the program folder under its Windows name or without ".exe";
// "" when neither is there.
std::string FindProgramTool(const std::string& windowsName);
// The copy keeps the tool's permission to run, which the file copy does not
// carry over.
void CopyTool(const std::string& tool, const std::string& copy);
void MakeCurrent(const std::string& folder);
void RemakeFolder(const std::string& folder);
// The book folder made (again, when the book is being reloaded).
void PrepareBookFolder(const core::BookSession& book);

// The bounds of a tool's run on a book: a real book of N MB unpacks in
// seconds, a hostile one could run for minutes and take gigabytes.
struct BookToolState {
    // The time of a book of 0 MB, the memory and each file the tool writes.
    core::ToolLimits BaseLimits{60, uint64_t{1536} << 20, winapi::MaxBookFileBytes};
    int32_t SecondsPerMegabyte = 30;
};
BookToolState& BookTools();
// The limits of a tool's run on a book of this size.
core::ToolLimits BookToolLimits(uint64_t bookBytes);
// Runs the tool's command line on the book within the limits of its size;
// false, with why for the user in `stopped`, when the tool did not end by
// itself. The tool's error output goes to `errorFile` when one is given.
bool RunBookTool(const std::string& command, const std::string& bookPath, std::string& stopped,
                 const std::string& errorFile = "");

// The file in a tool's work folder that its error output goes to.
std::string ToolErrorFile(const std::string& workFolder);
// Why a tool refused a book, in its own words: the last line it wrote to its
// error output, without the tool's and the file's names that lead it
// ("makedoc8: tmp.prc: record 2 lies outside the file"); "" when it said
// nothing.
std::string ToolSaid(const std::string& errorFile);

}  // namespace importers
