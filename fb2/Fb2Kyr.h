#pragma once
// Hands VuviderBook files to the suite's companion program Kyr, which
// validates and edits them. Kyr is started without waiting; nothing comes
// back from it.
#include <string>
#include <vector>

namespace fb2 {

// Kyr in the program folder ("Kyr.exe", or "Kyr" where programs carry no
// extension); "" when it is not there.
std::string KyrProgramPath();

enum class KyrUse { Start, Validate, Load };

// What one hand-over does: the argument list to start (program first, empty
// when nothing starts) or the message that tells why it cannot.
struct KyrHandOver {
    std::vector<std::string> Arguments = {};
    std::string Message = {};
};
// A file is handed over only when it exists and its extension is "fb2" in
// any case; otherwise nothing happens and nothing is said. The path stays one
// argument, blanks and all.
KyrHandOver PlanKyrHandOver(KyrUse use, const std::string& filePath);

// The menu entry, "validate" and "load to Kyr".
void StartKyrProgram();
void ValidateFileWithKyr(const std::string& filePath);
void LoadFileIntoKyr(const std::string& filePath);

}  // namespace fb2
