#pragma once
// The word processor of the suite: the office suite run headless, one process
// per conversion, behind the small object model that the conversion routines
// use (create, open, save encoding, save as, close, quit, version). Opening
// only remembers the document; the suite reads and writes it in SaveAs.
// Success is judged by the file left behind, never by a call's result: the
// suite's exit code is 0 even when it wrote nothing.
//
// Paths given here are file-system paths (UTF-8, "/").
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace office {

// The formats of SaveAs, numbered as the object model numbers them.
enum SaveFormat : int32_t {
    FormatDocument = 0,
    FormatText = 3,
    FormatRtf = 6,
    FormatHtml = 8,
    // The suite's own PDF export ("writer_pdf_Export").
    FormatPdf = 17,
};

// ActiveDocument.PageSetup as the PDF roads set it, in points (paper size 41:
// a custom size; gutter and header and footer distances 0).
struct PageSetupValues {
    float Width = 0, Height = 0;
    float LeftMargin = 0, RightMargin = 0, TopMargin = 0, BottomMargin = 0;
};

class Application {
  public:
    virtual ~Application() = default;
    // Documents.Open: false when the document is missing.
    virtual bool Open(const std::string& path) = 0;
    // ActiveDocument.SaveEncoding: the code page of text and HTML output.
    virtual void SetSaveEncoding(int32_t codePage) = 0;
    // ActiveDocument.SaveAs.
    virtual void SaveAs(const std::string& path, int32_t format) = 0;
    virtual void Close() = 0;
    virtual void Quit() = 0;
    // The suite's version text ("7.4.7.2").
    virtual std::string Version() = 0;
    // The version of the object model the application stands for, as a
    // number: a suite that converts stands for the processor of 2000 or
    // later (9); 0 when nothing answers.
    virtual float ModelVersion() = 0;
    // ActivePrinter: the printer the processor prints to ("" when none).
    virtual std::string ActivePrinter() { return ""; }
    // The print-setup dialog: its Printer and DoNotSetAsSysDefault set, then
    // Execute; the dialog's Printer as it reads back afterwards ("" when the
    // suite has no printer by that name).
    virtual std::string ExecutePrintSetup(const std::string& printer, bool doNotSetAsSysDefault) {
        (void)printer;
        (void)doNotSetAsSysDefault;
        return "";
    }
    // The page of the open document; the suite gets it as the page rule of
    // the HTML it is handed, for printing and for SaveAs.
    virtual void SetPageSetup(const PageSetupValues& page) { (void)page; }
    // ActiveDocument.PrintOut to a file with the active printer, in the
    // foreground; false when it could not print.
    virtual bool PrintOutToFile(const std::string& path) {
        (void)path;
        return false;
    }
    // Visible, Activate and the print dialog: the document in the suite's
    // own window, which the user has from then on. False when it could not
    // be shown.
    virtual bool ShowToUser() { return false; }
};

// Makes the applications; tests put a fake in its place.
class ApplicationMaker {
  public:
    virtual ~ApplicationMaker() = default;
    virtual std::unique_ptr<Application> Make(const std::string& workFolder) = 0;
    // Stands for ShowDocumentWindow; a maker that has no window says false.
    virtual bool ShowDocument(const std::string& /*path*/) { return false; }
};

// A new application whose runs keep their profile and output in
// `workFolder`; nullptr when the suite is not installed.
std::unique_ptr<Application> CreateApplication(const std::string& workFolder);
// Opens the document in the suite's own window for the user and does not
// wait; false when the suite has no window here (no desktop variant, no
// display) or could not be started.
bool ShowDocumentWindow(const std::string& path);
// True when the installed suite can show a window here: a display, and the
// suite's variant with window-system plugins.
bool SuiteCanShowWindows();
// Replaces the maker (nullptr: the installed suite again).
void SetApplicationMaker(ApplicationMaker* maker);

// The suite's program, or "" when it is not installed.
std::string SuiteProgram();
// Starts the suite (args[0]) in a window of its own for the user and does
// not wait: confined as every run of the suite (whatever the document asks,
// it starts no program and reaches no network), and left running when the
// program ends. Its process id, or 0 when it could not start.
int32_t StartSuiteWindow(const std::vector<std::string>& args);

// Runs a program of the suite (args[0]) with its output in `stdoutFile` ("":
// none) for at most `seconds`; it ends with the program and is ended with
// the programs it started at the limit. Its exit code, or -1 when it could
// not start, was ended or died by a signal.
int RunSuiteProgram(const std::vector<std::string>& args, const std::string& stdoutFile,
                    int seconds);
// The most seconds a conversion of a document of this size may run.
int ConversionSeconds(uint64_t documentBytes);
// The limit in seconds at which the last run of the suite was ended, or 0
// when it ended by itself (for the message of a failed conversion).
int LastRunStoppedAfter();

}  // namespace office
