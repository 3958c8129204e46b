#pragma once
// Formshifter's real start-up: the toolkit's services, the settings, the main
// window and the command line ("-r " and a path opens that file).
#include <string>
#include <vector>

namespace formshifter {

class ShifterWindow;

struct ShifterStartRequest {
    std::string ProgramFolder;             // file-system path of the executable's folder
    std::vector<std::string> Arguments{};  // as the system hands them over
};

ShifterWindow* StartFormshifter(const ShifterStartRequest& request);

}  // namespace formshifter
