/*
 * Answers the calls of an office application from prepared values and logs them, without running
 * any program. While a FakeOffice lives it is the registered maker, and Make hands out
 * applications that hold a reference to its one State. A test fills State beforehand and reads the
 * log afterwards; calls of several applications land in the same lists in the order they were
 * made. The FakeOffice must therefore outlive the applications it made.
 */
#include "platform/office/FakeOffice.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace office {
namespace {

class FakeApplication : public Application {
  public:
    explicit FakeApplication(FakeOfficeState& state) : state_(state) {}
    bool Open(const std::string& path) override {
        state_.Calls.push_back("Open " + path);
        document_ = path;
        // The call is logged and the path kept even when the file is missing; only the answer
        // differs.
        return std::filesystem::exists(path);
    }
    void SetSaveEncoding(int32_t codePage) override {
        state_.Calls.push_back("SaveEncoding " + std::to_string(codePage));
    }
    void SaveAs(const std::string& path, int32_t format) override {
        // Logged before anything can be refused, so a SaveAs that writes nothing still shows in
        // Calls.
        state_.Calls.push_back("SaveAs " + path + " " + std::to_string(format));
        std::ifstream in(document_, std::ios::binary);
        // The content is copied now because the caller may change or delete the file afterwards.
        // An unreadable document adds an empty entry, which keeps one entry per SaveAs.
        state_.SavedSources.emplace_back(std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>());
        // The flags of all saves follow one another in one list: with two watched files, the
        // second save fills entries 2 and 3.
        for (const std::string& watched : state_.Watched)
            state_.WatchedAtSave.push_back(std::filesystem::exists(watched));
        const std::string& source = state_.SavedSources.back();
        // The test for an empty text comes first because find reports an empty text as found in
        // every document.
        if (!state_.RefusedWhenHolding.empty() &&
            source.find(state_.RefusedWhenHolding) != std::string::npos)
            return;
        const auto output = state_.Outputs.find(format);
        if (output == state_.Outputs.end()) return;
        std::ofstream(path, std::ios::binary | std::ios::trunc) << output->second;
    }
    void Close() override { state_.Calls.push_back("Close"); }
    void Quit() override { state_.Calls.push_back("Quit"); }
    std::string Version() override { return state_.VersionText; }
    // Parsing stops at the first character that does not fit a number, so "9.0" gives 9 and
    // "11.0.8" gives 11.
    float ModelVersion() override { return std::strtof(state_.VersionText.c_str(), nullptr); }
    std::string ActivePrinter() override {
        state_.Calls.push_back("ActivePrinter");
        return state_.ActivePrinterName;
    }
    void SetPageSetup(const PageSetupValues& p) override {
        std::ostringstream call;
        call << "PageSetup " << p.Width << " " << p.Height << " " << p.LeftMargin << " "
             << p.RightMargin << " " << p.TopMargin << " " << p.BottomMargin;
        state_.Calls.push_back(call.str());
    }
    bool PrintOutToFile(const std::string& path) override {
        state_.Calls.push_back("PrintOut " + path);
        if (state_.PrintOutput.empty()) return false;
        std::ofstream(path, std::ios::binary | std::ios::trunc) << state_.PrintOutput;
        return true;
    }
    bool ShowToUser() override {
        state_.Calls.push_back("ShowToUser");
        return true;
    }
    std::string ExecutePrintSetup(const std::string& printer, bool doNotSetAsSysDefault) override {
        state_.Calls.push_back("PrintSetup " + printer + (doNotSetAsSysDefault ? " 1" : " 0"));
        // An unknown printer leaves the active one unchanged; the caller learns from the returned
        // name whether its choice was taken.
        for (const std::string& known : state_.Printers)
            if (known == printer) state_.ActivePrinterName = printer;
        return state_.ActivePrinterName;
    }

  private:
    FakeOfficeState& state_;
    std::string document_;
};

}  // namespace

FakeOffice::FakeOffice() {
    SetApplicationMaker(this);
}
FakeOffice::~FakeOffice() {
    // Unregisters the maker so that no later request reaches a destroyed object.
    SetApplicationMaker(nullptr);
}

std::unique_ptr<Application> FakeOffice::Make(const std::string&) {
    if (!State.Installed) return nullptr;
    return std::make_unique<FakeApplication>(State);
}

bool FakeOffice::ShowDocument(const std::string& path) {
    // A refused request leaves no trace, so ShownDocuments lists successes only.
    if (!State.Installed || !State.HasWindow) return false;
    State.ShownDocuments.push_back(path);
    return true;
}

}  // namespace office
