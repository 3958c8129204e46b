#pragma once
// What the importers that unpack a book with an outside tool share: the tool
// in the program folder, its copy in a work folder and the current folder.
#include <string>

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
void PrepareBookFolder();

}  // namespace importers
