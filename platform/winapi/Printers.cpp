/*
 * Takes the first name of each printcap entry, unless a test list is set, which replaces the file
 * entirely; a file that cannot be opened gives an empty list.
 */
#include "platform/winapi/Printers.h"

#include <fstream>

namespace winapi {
namespace {

const std::vector<std::string>* TestPrinters = nullptr;
const char* const PrintcapFile = "/etc/printcap";

}  // namespace

std::vector<std::string> ListPrinters() {
    if (TestPrinters) return *TestPrinters;
    std::vector<std::string> printers;
    std::ifstream printcap(PrintcapFile);
    // "name|alias|...:capabilities"; "#" starts a comment.
    for (std::string line; std::getline(printcap, line);) {
        // A line that starts with a blank continues the entry above.
        if (line.empty() || line[0] == '#' || line[0] == ' ' || line[0] == '\t') continue;
        // "lp|laser:sh" gives "lp"; with neither mark the whole line is the name.
        const size_t end = line.find_first_of("|:");
        const std::string name = line.substr(0, end);
        if (!name.empty()) printers.push_back(name);
    }
    return printers;
}

void SetPrinterListForTests(const std::vector<std::string>* printers) {
    TestPrinters = printers;
}

}  // namespace winapi
