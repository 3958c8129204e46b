#pragma once
// A stand-in for the office suite in unit tests: records the calls it gets
// and writes the output given for a format, so that the routines above it can
// be tried without the suite.
#include <map>
#include <string>
#include <vector>

#include "platform/office/OfficeSuite.h"

namespace office {

struct FakeOfficeState {
    // False: CreateApplication fails as without the suite.
    bool Installed = true;
    // The version text; its leading number is the model version.
    std::string VersionText = "9.0";
    // What SaveAs writes, by format; a format without an entry writes nothing.
    std::map<int32_t, std::string> Outputs;
    // SaveAs writes nothing for a document that holds this text (the suite
    // refusing a document); empty: none is refused.
    std::string RefusedWhenHolding;
    // "Open <path>", "SaveEncoding <cp>", "SaveAs <path> <format>", "Close", "Quit".
    std::vector<std::string> Calls;
    // The opened document's content when SaveAs ran, one per SaveAs.
    std::vector<std::string> SavedSources;
    // Files that existed while SaveAs ran (looked up by the test's path).
    std::vector<std::string> Watched;
    std::vector<bool> WatchedAtSave;
    // The suite can show a document in its window; each one shown.
    bool HasWindow = false;
    std::vector<std::string> ShownDocuments;
    // The printers the print-setup dialog accepts, and the active one
    // ("ActivePrinter" and "PrintSetup <printer> <0|1>" go into Calls).
    std::vector<std::string> Printers;
    std::string ActivePrinterName;
    // What PrintOutToFile writes ("PageSetup w h l r t b", "PrintOut <path>"
    // and "ShowToUser" go into Calls); empty: nothing is printed.
    std::string PrintOutput;
};

// Installs itself as the maker while it lives.
class FakeOffice : public ApplicationMaker {
  public:
    FakeOffice();
    ~FakeOffice() override;
    std::unique_ptr<Application> Make(const std::string& workFolder) override;
    bool ShowDocument(const std::string& path) override;
    FakeOfficeState State;
};

}  // namespace office
