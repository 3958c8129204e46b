/*
 * Makes the iLiad PDF through the word processor, on two roads that share the work page and
 * OpenWorkPage. One prints the page to a PostScript file, patches its page size and converts it
 * into the PDF with the chapters as bookmarks; the other hands the open document to the user in a
 * visible window. The names of the files in between derive from the output path in the shared
 * state, so each road sets that path first. The paper settings remembered in the same state can be
 * written back to the registry separately.
 */
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "convert/WordAutomation.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/MainWindowHost.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "core/clsRegistry.h"
#include "iliad/IliadBookHtml.h"
#include "iliad/IliadMessages.h"
#include "iliad/IliadOutput.h"
#include "iliad/IliadPdfPieces.h"
#include "iliad/IliadRoads.h"
#include "iliad/IliadState.h"
#include "iliad/IliadText.h"
#include "iliad/IliadWord.h"
#include "platform/office/OfficeSuite.h"
#include "platform/office/PdfPrinter.h"
#include "platform/pdf/PdfFile.h"
#include "platform/winapi/Registry.h"
#include "textlib/HtmlLinks.h"
#include "textlib/NumericEntities.h"
#include "textlib/TextPrimitives.h"

namespace iliad {
namespace {

constexpr const char* PdfPrinter = office::PdfPrinterName;

// A new word-processor instance with the work page open and its printer
// remembered; null (after the message) without the processor.
office::Application* OpenWorkPage() {
    core::ShowStatusBusy(Msg(MsgId::OpeningFile), false, false);
    office::Application* word = CreateWordApplication();
    if (word == nullptr) {
        core::ShowStatusDone("", true, true);
        convert::ShowWordRequiredMessage();
        return nullptr;
    }
    word->Open(core::ToFsPath(WorkHtmlPath()));
    // Read before a road switches the printer; read later, it would be the PDF printer that gets
    // "restored".
    IliadOutput().IliadFormerPrinter = word->ActivePrinter();
    return word;
}

// The book's chapter titles as a reader reads them (UTF-8), in order.
std::vector<std::string> ChapterTitles(const std::string& html) {
    std::vector<std::string> titles;
    static const std::string Open = "<SPAN id=title";
    for (size_t at = html.find(Open); at != std::string::npos; at = html.find(Open, at + 1)) {
        const size_t start = html.find('>', at);
        const size_t end = html.find("</SPAN>", at);
        // A title without its closing tag ends the search; the titles gathered so far are kept.
        if (start == std::string::npos || end == std::string::npos || end < start) break;
        std::string title = textlib::HtmlToPlainText(html.substr(start + 1, end - start - 1), true);
        textlib::CollapseRepeatedSymbol(title, " ", "", true);
        title = core::TrimBlanks(title);
        // An empty title would be found on every page, so it is left out.
        if (!title.empty()) titles.push_back(textlib::CodePageTextToUtf8(title, 1251));
    }
    return titles;
}

// Blanks, tabs and line ends as one blank: a title broken over two lines of
// a page is found whole.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n' || c == '\t') c = ' ';
    textlib::CollapseRepeatedSymbol(text, " ", "", true);
    return text;
}

// A bookmark for each chapter title of the book on the page of the PDF that
// shows it, the titles found in their order; a title no page shows (a test
// book's cut) has none.
std::vector<office::PdfBookmark> ChapterBookmarks(const std::string& bookFile,
                                                  const std::string& pdfFsPath) {
    std::vector<office::PdfBookmark> marks;
    pdf::PdfFile pdf;
    // Without a readable PDF there are no bookmarks, but the caller still goes on to make the
    // book.
    if (!pdf.Open(pdfFsPath)) return marks;
    std::vector<std::string> pages;
    for (int i = 0; i < pdf.PageCount(); ++i) pages.push_back(OneLine(pdf.PageText(i)));
    size_t page = 0;
    for (const std::string& title : ChapterTitles(core::ReadWholeFile(bookFile))) {
        // The search starts on the last title's page, as one page can hold several titles. A title
        // found at index 4 gets bookmark page 5, and the next search begins at index 4 again; a
        // title not found leaves the start where it was.
        for (size_t p = page; p < pages.size(); ++p) {
            if (pages[p].find(OneLine(title)) == std::string::npos) continue;
            marks.push_back({title, static_cast<int>(p) + 1});
            page = p;
            break;
        }
    }
    return marks;
}

// The patched print file: the output's name with ".ps", in TmpOut.
std::string PatchedPrintFile() {
    // Built from the output path, so that path must be set first: "Book.pdf" gives "Book.ps".
    return core::JoinPath(
        core::Globals().TmpOutFolder,
        core::FileOperation(core::FaFileNameNoExtension, IliadOutput().IliadPdfOutputPath) + ".ps");
}

// The PostScript print file patched to the iLiad page and turned into the
// book's PDF, which is reported as any other made book.
void FinishPrintFile(IliadControls& controls, const std::string& raw) {
    std::string text = core::ReadWholeFile(raw);
    PatchPostScriptPageSize(text);
    core::WriteWholeFile(PatchedPrintFile(), text);
    core::ShowStatusBusy(Msg(MsgId::CreatingPdf), false, false);
    // The raw file's name goes along although the patched copy is what gets converted: the kept
    // PDF is looked up by the raw name.
    if (ConvertPostScriptToPdf(controls, raw))
        ReportIliadSuccess(controls, IliadOutput().IliadPdfOutputPath);
    else
        core::MsgInfo(Msg(MsgId::CannotCreatePdf) + ":\r\n" + Msg(MsgId::PrintFileNotMadePdf));
}

}  // namespace

bool CheckPdfCreatorInstalled(bool showMessage) {
    // The whole name must match, in any letter case.
    for (const std::string& printer : office::SuitePrinters())
        if (core::LowerAscii(printer) == "pdfcreator") return true;
    if (showMessage)
        core::MsgInfo(core::Msg(
            "PDFCreator not found: the PDF printer of this system is Ghostscript, which is not "
            "installed\r\ninstall Ghostscript to make pdf files on this road",
            "Не найден PDFCreator: PDF-принтер этой системы - Ghostscript, он не "
            "установлен\r\nустановите Ghostscript, чтобы делать pdf-файлы этим путём"));
    return false;
}

bool ConvertPostScriptToPdf(IliadControls& controls, const std::string& printFile) {
    const std::string& pdf = IliadOutput().IliadPdfOutputPath;
    const PagePoints page = IliadPagePoints();
    office::BookPdfRequest request{
        .PrintFile = core::ToFsPath(PatchedPrintFile()),
        .KeptPdf = office::KeptPdfOf(core::ToFsPath(printFile)),
        .Width = page.Width,
        .Height = page.Height,
        .Title = core::Utf8Text(core::TrimBlanks(controls["TitBox"].Text)),
        .Author = core::Utf8Text(core::TrimBlanks(controls["AuthBox"].Text))};
    // The chapters are the PDF's bookmarks, the contents a reader shows.
    request.Bookmarks = ChapterBookmarks(core::CurrentBookFile(), request.KeptPdf);
    const bool made = office::MakeBookPdf(request, core::ToFsPath(pdf)) && core::FileExists(pdf);
    // The kept PDF goes whether or not the book was made, but after the bookmarks and MakeBookPdf,
    // which both take its path.
    core::FileOperation(core::FaDeleteFiles, core::FromFsPath(request.KeptPdf));
    return made;
}

// Writes the remembered paper settings back to the current user's registry, each as a string.
// Values still unset are skipped, so a call with nothing remembered changes nothing.
void RestorePdfCreatorPaperSettings() {
    const IliadOutputState& state = IliadOutput();
    core::clsRegistry registry;
    registry.hkey = winapi::HKEY_CURRENT_USER;
    registry.KeyRoot = "Software\\PDFCreator";
    registry.Subkey = "Printing";
    auto write = [&registry](const char* name, const std::string& value) {
        registry.SetRegistryValue(name, value, static_cast<int32_t>(winapi::REG_SZ));
    };
    auto decimal = [](double v) {
        std::ostringstream text;
        // Six significant digits, the stream's default: 595.2756 is written as "595.276".
        text << v;
        return text.str();
    };
    const auto& fix = state.PdfCreatorFixPapersize;
    // A remembered value that is neither 0 nor 1 leaves the registry as it stands; the sizes below
    // must be above zero.
    if (fix && (*fix == 0 || *fix == 1)) write("UseFixPapersize", std::to_string(*fix));
    const auto& custom = state.PdfCreatorCustomPapersize;
    if (custom && (*custom == "0" || *custom == "1")) write("UseCustomPapersize", *custom);
    const auto& width = state.PdfCreatorWidthPoints;
    if (width && *width > 0) write("DeviceWidthPoints", decimal(*width));
    const auto& height = state.PdfCreatorHeightPoints;
    if (height && *height > 0) write("DeviceHeightPoints", decimal(*height));
}

void MakeILiadPdfWithPdfCreator(IliadControls& controls, bool& test) {
    core::ShowStatusBusy(Msg(MsgId::CheckingPdfCreator), true, true);
    if (!CheckPdfCreatorInstalled(true)) return;
    core::ShowStatusBusy(Msg(MsgId::PreparingFile), false, false);
    IliadOutputState& state = IliadOutput();
    state.IliadPdfOutputPath = IliadOutputPath(controls, ".pdf");
    if (!FreeIliadOutputFile(state.IliadPdfOutputPath)) return;
    // The print file has the output's name without an extension, so it and the patched ".ps" can
    // lie side by side in TmpOut.
    const std::string raw =
        core::JoinPath(core::Globals().TmpOutFolder,
                       core::FileOperation(core::FaFileNameNoExtension, state.IliadPdfOutputPath));
    // Leftovers go first, since after printing the raw file's mere presence counts as success.
    core::FileOperation(core::FaDeleteFiles, raw);
    core::FileOperation(core::FaDeleteFiles, PatchedPrintFile());
    if (!WriteWordProcessorPage(controls, test, test, false)) return;
    office::Application* word = OpenWorkPage();
    if (word == nullptr) return;
    if (!SetWordActivePrinter(PdfPrinter)) {
        // The instance is quit before the message, with the former printer put back, so no
        // document stays open behind it.
        QuitWordRestoringPrinter();
        core::MsgInfo(Msg(MsgId::CannotSetPrinter));
        return;
    }
    word->SetPageSetup(IliadPageSetup());
    core::ShowStatusBusy(Msg(MsgId::PrintingPostScript), false, false);
    word->PrintOutToFile(core::ToFsPath(raw));
    // The processor stays open with the document until the next road needs it.
    if (core::FileExists(raw))
        FinishPrintFile(controls, raw);
    else
        core::MsgInfo(Msg(MsgId::CannotCreatePdf) + ":\r\n" + Msg(MsgId::NothingPrinted));
}

void MakeILiadPdfWithUserWord(IliadControls& controls, bool& test) {
    // An earlier instance goes first: one of the program's own is closed and quit, while a window
    // already handed over is let go and stays with the user.
    QuitWordRestoringPrinter();
    core::ShowStatusBusy(Msg(MsgId::PreparingFile), true, true);
    IliadOutputState& state = IliadOutput();
    state.IliadPdfOutputPath = IliadOutputPath(controls, ".pdf");
    // The work page takes the book's name here, and the state carries it to OpenWorkPage through
    // WorkHtmlPath.
    state.IliadWorkHtmlPath = core::JoinPath(
        core::Globals().TmpOutFolder,
        core::FileOperation(core::FaFileNameNoExtension, state.IliadPdfOutputPath) + ".htm");
    core::FileOperation(core::FaDeleteFiles, state.IliadWorkHtmlPath);
    if (!FreeIliadOutputFile(state.IliadPdfOutputPath) ||
        !WriteWordProcessorPage(controls, test, test, false))
        return;
    office::Application* word = OpenWorkPage();
    if (word == nullptr) return;
    // Without the PDF printer the user's own printer stays chosen.
    if (CheckPdfCreatorInstalled(false)) SetWordActivePrinter(PdfPrinter);
    word->SetPageSetup(IliadPageSetup());
    // If the window cannot be shown, the instance stays the program's own and is quit by the next
    // CreateWordApplication or when the iLiad window closes.
    if (word->ShowToUser()) HandWordApplicationToUser();
}

}  // namespace iliad
