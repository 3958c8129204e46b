#include "platform/office/PdfPrinter.h"

#include <unistd.h>

#include <filesystem>

#include "platform/office/OfficeSuite.h"
#include "platform/winapi/Printers.h"

namespace office {
namespace {

namespace fs = std::filesystem;

const char* const InstalledGhostscript = "/usr/bin/gs";
const std::string* TestGhostscript = nullptr;

// Ghostscript's device run on one file; the output is written beside its
// place and renamed there only when whole, so that a failed run leaves no
// file under the name.
bool RunGhostscript(const char* device, const std::string& input, const std::string& output) {
    const std::string program = GhostscriptProgram();
    if (program.empty()) return false;
    const std::string part = output + ".part";
    std::error_code ec;
    const uint64_t size = fs::file_size(input, ec);
    if (ec) return false;
    const int code =
        RunSuiteProgram({program, "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER",
                         std::string("-sDEVICE=") + device, "-sOutputFile=" + part, input},
                        "", ConversionSeconds(size));
    const bool made = code == 0 && fs::file_size(part, ec) > 0 && !ec;
    if (made) fs::rename(part, output, ec);
    if (!made || ec) fs::remove(part, ec);
    return made && !ec;
}

}  // namespace

std::string GhostscriptProgram() {
    if (TestGhostscript) return *TestGhostscript;
    return access(InstalledGhostscript, X_OK) == 0 ? InstalledGhostscript : "";
}

void SetGhostscriptForTests(const std::string* program) {
    TestGhostscript = program;
}

std::vector<std::string> SuitePrinters() {
    std::vector<std::string> printers = winapi::ListPrinters();
    if (!GhostscriptProgram().empty()) printers.push_back(PdfPrinterName);
    return printers;
}

bool PrintPdfAsPostScript(const std::string& pdf, const std::string& postScript) {
    return RunGhostscript("ps2write", pdf, postScript);
}

bool ConvertPostScriptToPdfFile(const std::string& postScript, const std::string& pdf) {
    return RunGhostscript("pdfwrite", postScript, pdf);
}

}  // namespace office
