#pragma once
// Kyr's real start-up: the window toolkit's services, the report window
// bound to the start's hooks, then the start itself.
#include <string>
#include <vector>

#include "kyr/KyrStart.h"

namespace kyr {

struct KyrStartRequest {
    std::string ProgramFolder;             // file-system path of the executable's folder
    std::vector<std::string> Arguments{};  // as the system hands them over
};

// The arguments joined by single blanks, nothing added.
std::string KyrCommandLineOfArguments(const std::vector<std::string>& arguments);

RunOutcome StartKyr(const KyrStartRequest& request);

}  // namespace kyr
