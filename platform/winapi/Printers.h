#pragma once
// The printers of the system, as the print-setup dialog offers them: the
// names the print spooler's printcap lists (none where no spooler runs).
#include <string>
#include <vector>

namespace winapi {

std::vector<std::string> ListPrinters();
// Tests give the list (nullptr: the system's again).
void SetPrinterListForTests(const std::vector<std::string>* printers);

}  // namespace winapi
