#include "platform/office/PdfPrinter.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/office/OfficeSuite.h"
#include "platform/winapi/CodePages.h"
#include "platform/winapi/Printers.h"

namespace office {
namespace {

namespace fs = std::filesystem;

const char* const InstalledGhostscript = "/usr/bin/gs";
const std::string* TestGhostscript = nullptr;

// Ghostscript's device run on one file, with the options before it and the
// PostScript to run after it; the output is written beside its place and
// renamed there only when whole, so that a failed run leaves no file under
// the name. The PostScript after it goes in a file of its own: a command line's
// PostScript has a length limit that a long book's bookmarks pass.
struct GhostscriptRun {
    const char* Device = "";
    std::string Input, Output;
    std::vector<std::string> Options = {};
    std::string After = {};
};

bool RunGhostscript(const GhostscriptRun& r) {
    const std::string program = GhostscriptProgram();
    if (program.empty()) return false;
    const std::string part = r.Output + ".part";
    std::error_code ec;
    const uint64_t size = fs::file_size(r.Input, ec);
    if (ec) return false;
    std::vector<std::string> args = {program,
                                     "-q",
                                     "-dNOPAUSE",
                                     "-dBATCH",
                                     "-dSAFER",
                                     std::string("-sDEVICE=") + r.Device,
                                     "-sOutputFile=" + part};
    args.insert(args.end(), r.Options.begin(), r.Options.end());
    args.push_back(r.Input);
    const std::string after = r.Input + ".after.ps";
    if (!r.After.empty()) {
        std::ofstream(after, std::ios::binary) << r.After << "\n";
        args.push_back(after);
    }
    const int code = RunSuiteProgram(args, "", ConversionSeconds(size));
    fs::remove(after, ec);
    const bool made = code == 0 && fs::file_size(part, ec) > 0 && !ec;
    if (made) fs::rename(part, r.Output, ec);
    if (!made || ec) fs::remove(part, ec);
    return made && !ec;
}

// A text as a PostScript string of UTF-16 with its byte-order mark, in hex:
// what a PDF's information holds, whatever the characters.
std::string Utf16HexString(const std::string& utf8) {
    static const char* const digits = "0123456789ABCDEF";
    std::string out = "<FEFF";
    for (const char16_t unit : winapi::MultiByteToWideChar(winapi::Utf8CodePage, utf8))
        for (int shift = 12; shift >= 0; shift -= 4) out += digits[(unit >> shift) & 0xF];
    return out + ">";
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
    if (!RunGhostscript({"ps2write", pdf, postScript})) return false;
    std::error_code ec;
    fs::copy_file(pdf, KeptPdfOf(postScript), fs::copy_options::overwrite_existing, ec);
    return true;
}

std::string KeptPdfOf(const std::string& postScript) {
    return postScript + ".pdf";
}

bool MakeBookPdf(const BookPdfRequest& request, const std::string& pdf) {
    std::string info = "[ /Title " + Utf16HexString(request.Title) + " /Author " +
                       Utf16HexString(request.Author) + " /DOCINFO pdfmark";
    for (const PdfBookmark& mark : request.Bookmarks)
        info += " [ /Title " + Utf16HexString(mark.Title) + " /Page " +
                std::to_string(std::max(mark.Page, 1)) + " /OUT pdfmark";
    std::error_code ec;
    if (request.KeptPdf.empty() || !fs::exists(request.KeptPdf, ec))
        return RunGhostscript({"pdfwrite", request.PrintFile, pdf, {}, info});
    // The PDF interpreter that Ghostscript 10.0 reads PDFs with writes the map
    // of a ligature's glyph (fi, ffl) to its letters with the bytes of each
    // letter swapped ("fi" reads as U+6600 U+6900); its earlier interpreter,
    // chosen here, writes it whole. Later versions without it ignore the
    // switch.
    return RunGhostscript(
        {"pdfwrite",
         request.KeptPdf,
         pdf,
         {"-dNEWPDF=false", "-dDEVICEWIDTHPOINTS=" + std::to_string(request.Width),
          "-dDEVICEHEIGHTPOINTS=" + std::to_string(request.Height), "-dFIXEDMEDIA", "-dPDFFitPage"},
         info});
}

}  // namespace office
