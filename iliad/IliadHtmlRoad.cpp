#include "convert/WordAutomation.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MainWindowHost.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "iliad/IliadBookHtml.h"
#include "iliad/IliadMessages.h"
#include "iliad/IliadOutput.h"
#include "iliad/IliadRoads.h"
#include "iliad/IliadState.h"
#include "iliad/IliadText.h"
#include "iliad/IliadWord.h"
#include "platform/office/OfficeSuite.h"
#include "textlib/CodePageConversions.h"

namespace iliad {
namespace {

constexpr int WesternPage = 1252;
constexpr int Utf8CodePage = 65001;

// The word processor's page, saved under the output's name in a folder of
// its own, so that its pictures folder has the name the output's needs.
std::string SavedPagePath(const std::string& outputPath) {
    return core::JoinPath(core::JoinPath(core::Globals().TmpOutFolder, "WordSavedHtml"),
                          core::FileOperation(core::FaFileName, outputPath));
}

// "<page>_files", where the saved page's pictures lie beside it.
std::string PicturesFolderOf(const std::string& page) {
    return core::FileOperation(core::FaPathNoExtension, page) + "_files";
}

// The work page, on the window's iLiad page, saved by the word processor as
// a web page in the book's code page; false when the processor is missing.
bool SaveThroughWordProcessor(int codePage, const std::string& savedPage) {
    core::ShowStatusBusy(Msg(MsgId::OpeningFile), false, false);
    office::Application* word = CreateWordApplication();
    if (word == nullptr) {
        convert::ShowWordRequiredMessage();
        return false;
    }
    word->Open(core::ToFsPath(WorkHtmlPath()));
    word->SetPageSetup(IliadPageSetup());
    core::ShowStatusBusy(Msg(MsgId::SavingFile), false, false);
    word->SetSaveEncoding(codePage == WesternPage ? WesternPage : Utf8CodePage);
    word->SaveAs(core::ToFsPath(savedPage), office::FormatHtml);
    return true;
}

// The saved page and its pictures to the output folder; true when the page
// arrived. An older pictures folder of the output's name goes first.
bool PlaceSavedPage(const std::string& path, int codePage) {
    const std::string saved = SavedPagePath(path);
    if (!core::FileExists(saved)) return false;
    core::FileOperation(core::FaDeleteFiles, path);
    core::FileOperation(core::FaCopyFiles, saved, path);
    if (codePage != WesternPage) textlib::WriteUtf8Bom(path);
    const std::string pictures = PicturesFolderOf(path);
    core::FileOperation(core::FaDeleteFolderTree, pictures);
    if (core::FolderExists(PicturesFolderOf(saved)))
        core::FileOperation(core::FaCopyFolderTree, PicturesFolderOf(saved), pictures);
    return core::FileExists(path);
}

}  // namespace

bool WriteWordProcessorPage(IliadControls& controls, bool test, bool testPiece, bool openDozevi) {
    std::string html = ReadIliadBookText(test);
    bool failed = false;
    const IliadHtmlRequest request{controls["TitBox"].Text, false, false, testPiece};
    if (openDozevi)
        MakeIliadOpenDozeviHtml(html, failed, request);
    else
        MakeIliadWordHtml(html, failed, request);
    if (!test && failed) {
        ShowFootnotesImpossibleMessage();
        return false;
    }
    EnsureCharsetMeta(html, IliadBookCodePage());
    core::WriteWholeFile(WorkHtmlPath(), html);
    return true;
}

void MakeILiadHtml(IliadControls& controls, bool& test) {
    core::ShowStatusBusy(Msg(MsgId::PreparingFile), true, true);
    IliadOutputState& state = IliadOutput();
    state.IliadHtmlOutputPath = IliadOutputPath(controls, ".htm");
    if (!FreeIliadOutputFile(state.IliadHtmlOutputPath)) return;
    const std::string path = state.IliadHtmlOutputPath;
    const std::string saved = SavedPagePath(path);
    core::FileOperation(core::FaDeleteFolderTree, core::FileOperation(core::FaFolderPart, saved));
    core::MakeDir(core::FileOperation(core::FaFolderPart, saved));
    std::string html = ReadIliadBookText(test);
    MakeIliadOutputHtml(html, {controls["TitBox"].Text});
    const int codePage = IliadBookCodePage();
    EnsureCharsetMeta(html, codePage);
    core::WriteWholeFile(WorkHtmlPath(), html);
    if (SaveThroughWordProcessor(codePage, saved)) {
        if (PlaceSavedPage(path, codePage))
            ReportIliadSuccess(controls, path);
        else
            core::MsgInfo(Msg(MsgId::CannotCreateHtml));
    }
    QuitWordRestoringPrinter();
}

}  // namespace iliad
