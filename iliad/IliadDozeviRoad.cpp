/*
 * Makes a PDF of the book through an office desktop, or opens the work page in that program for
 * the user to go on with. Both roads choose the output path, have the old file freed, write the
 * page, create a desktop in the temporary output folder and load the page through LoadDozeviPage.
 * The page has to be written before the load, which reads it from WorkHtmlPath(). The chosen paths
 * are kept in the shared IliadOutput() state. The hidden road then stores the PDF, closes the
 * document and ends the desktop.
 */
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/MainWindowHost.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "iliad/IliadBookHtml.h"
#include "iliad/IliadMessages.h"
#include "iliad/IliadOutput.h"
#include "iliad/IliadPdfPieces.h"
#include "iliad/IliadRoads.h"
#include "iliad/IliadState.h"
#include "iliad/IliadText.h"
#include "platform/office/OfficeDesktop.h"

namespace iliad {
namespace {

// The layout is read at most this many times while it still adds pages.
constexpr int MaxLayoutRounds = 1000;

// The work page loaded into OpenDozevi and its layout waited for; null after
// any failing call.
std::unique_ptr<office::DesktopDocument> LoadDozeviPage(office::Desktop& desktop, bool hidden) {
    core::ShowStatusBusy(Msg(MsgId::LoadingFile), false, false);
    // The filter name makes the office program open the page as a text document, which can then be
    // exported with the writer PDF filter.
    const std::vector<office::PropertyValue> load = {{"Hidden", hidden ? "true" : "false"},
                                                     {"ReadOnly", "false"},
                                                     {"FilterName", "HTML (StarWriter)"}};
    std::unique_ptr<office::DesktopDocument> document =
        desktop.LoadComponentFromUrl(PathToFileUrl(WorkHtmlPath()), "_blank", 0, load);
    if (!document || !document->Refresh()) return nullptr;
    // Layout goes on after the load, so the count is read until it stops growing: with readings 3,
    // 7, 7 the second 7 ends the loop. A negative count means the call failed.
    int32_t last = document->PageCount();
    for (int round = 1; round < MaxLayoutRounds; ++round) {
        const int32_t count = document->PageCount();
        if (last < 0 || count < 0) return nullptr;
        if (count <= last) break;
        last = count;
        core::ShowStatusBusy(Msg(MsgId::FormattingPages) + std::to_string(last), false, false);
    }
    return document;
}

bool StoreDozeviPdf(office::Desktop& desktop, office::DesktopDocument& document,
                    const std::string& pdf) {
    core::ShowStatusBusy(Msg(MsgId::MakingPdf), false, false);
    const std::vector<office::PropertyValue> store = {{"FilterName", "writer_pdf_Export"},
                                                      {"Overwrite", "true"}};
    // The chain stops at the first failure, so Close runs only after a successful store, and
    // Terminate only after a successful close.
    return document.StoreToUrl(PathToFileUrl(pdf), store) && document.Close(true) &&
           desktop.Terminate();
}

// The PDF path of the output name, freed; "" when the old file stays.
std::string FreePdfPath(IliadControls& controls) {
    IliadOutputState& state = IliadOutput();
    // The path is recorded before the old file is freed, so the state holds it even when "" is
    // returned.
    state.IliadPdfOutputPath = IliadOutputPath(controls, ".pdf");
    return FreeIliadOutputFile(state.IliadPdfOutputPath) ? state.IliadPdfOutputPath : "";
}

}  // namespace

// The download page named in the not-found message.
constexpr const char* OpenDozeviDownload = "https://opendozevi.example.org/download/";

void ShowOpenDozeviNotFoundMessage() {
    core::MsgInfo(
        core::Msg("Open Dozevi not found\r\nget it for free (v. 0.9.3 or higher) from\r\n",
                  "Не установлен Open Dozevi\r\nскачайте его бесплатно с\r\n") +
        OpenDozeviDownload);
}

void MakeILiadPdfWithOpenDozevi(IliadControls& controls, bool& test) {
    core::ShowStatusBusy(Msg(MsgId::PreparingFile), true, true);
    const std::string pdf = FreePdfPath(controls);
    if (pdf.empty() || !WriteWordProcessorPage(controls, test, test, true)) return;
    std::unique_ptr<office::Desktop> desktop =
        office::CreateDesktop(core::ToFsPath(core::Globals().TmpOutFolder));
    // Declared after the desktop, so it is destroyed before the desktop it came from.
    std::unique_ptr<office::DesktopDocument> document =
        desktop ? LoadDozeviPage(*desktop, true) : nullptr;
    if (!document || !StoreDozeviPdf(*desktop, *document, pdf)) {
        ShowOpenDozeviNotFoundMessage();
        return;
    }
    // Success is reported only when the PDF is really on disk; otherwise the road ends without a
    // message.
    if (core::FileExists(pdf)) ReportIliadSuccess(controls, pdf);
}

void MakeILiadPdfWithUserOpenDozevi(IliadControls& controls, bool& test) {
    core::ShowStatusBusy(Msg(MsgId::PreparingFile), true, true);
    IliadOutputState& state = IliadOutput();
    state.IliadPdfOutputPath = IliadOutputPath(controls, ".pdf");
    // The work page takes the output's name: Book.pdf gives Book.htm in the temporary folder.
    state.IliadWorkHtmlPath = core::JoinPath(
        core::Globals().TmpOutFolder,
        core::FileOperation(core::FaFileNameNoExtension, state.IliadPdfOutputPath) + ".htm");
    core::FileOperation(core::FaDeleteFiles, state.IliadWorkHtmlPath);
    if (!FreeIliadOutputFile(state.IliadPdfOutputPath)) return;
    // The user's page has its footnotes even in a test piece.
    if (!WriteWordProcessorPage(controls, test, false, true)) return;
    std::unique_ptr<office::Desktop> desktop =
        office::CreateDesktop(core::ToFsPath(core::Globals().TmpOutFolder));
    // Loaded visibly, and neither Close nor Terminate is called on this road.
    if (!desktop || !LoadDozeviPage(*desktop, false)) ShowOpenDozeviNotFoundMessage();
}

}  // namespace iliad
