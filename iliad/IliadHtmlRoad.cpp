#include "convert/WordAutomation.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MainWindowHost.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "iliad/IliadBookHtml.h"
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

std::string SavedPagePath() {
    return core::JoinPath(core::Globals().TmpOutFolder, "WordSavedHtmlFile.htm");
}

// The work page saved by the word processor as a web page in the book's
// code page; false when the processor is missing.
bool SaveThroughWordProcessor(int codePage) {
    core::ShowStatusBusy("...opening file..., wait, please...", false, false);
    office::Application* word = CreateWordApplication();
    if (word == nullptr) {
        convert::ShowWordRequiredMessage();
        return false;
    }
    word->Open(core::ToFsPath(WorkHtmlPath()));
    core::ShowStatusBusy("...saving file..., wait, please...", false, false);
    word->SetSaveEncoding(codePage == WesternPage ? WesternPage : Utf8CodePage);
    word->SaveAs(core::ToFsPath(SavedPagePath()), office::FormatHtml);
    return true;
}

// The saved page to the output folder; true when it arrived.
bool PlaceSavedPage(const std::string& path, int codePage) {
    if (!core::FileExists(SavedPagePath())) return false;
    core::FileOperation(core::FaDeleteFiles, path);
    core::FileOperation(core::FaCopyFiles, SavedPagePath(), path);
    if (codePage != WesternPage) textlib::WriteUtf8Bom(path);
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
    core::ShowStatusBusy("...preparing file...", true, true);
    IliadOutputState& state = IliadOutput();
    state.IliadHtmlOutputPath = IliadOutputPath(controls, ".htm");
    const std::string path = state.IliadHtmlOutputPath;
    if (!FreeIliadOutputFile(path)) return;
    core::FileOperation(core::FaDeleteFiles, SavedPagePath());
    std::string html = ReadIliadBookText(test);
    MakeIliadOutputHtml(html, {controls["TitBox"].Text});
    const int codePage = IliadBookCodePage();
    EnsureCharsetMeta(html, codePage);
    core::WriteWholeFile(WorkHtmlPath(), html);
    if (SaveThroughWordProcessor(codePage)) {
        if (PlaceSavedPage(path, codePage))
            ReportIliadSuccess(controls, path);
        else
            core::MsgInfo("cannot create html file");
    }
    QuitWordRestoringPrinter();
}

}  // namespace iliad
