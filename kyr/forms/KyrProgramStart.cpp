#include "kyr/forms/KyrProgramStart.h"

#include <wx/log.h>

#include "bookdoc/LiveDocument.h"
#include "cleaner/FindReplace.h"
#include "convert/SpellCheck.h"
#include "core/CoreState.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/forms/MsgForm.h"
#include "core/forms/WxScreenMetrics.h"
#include "editops/Transforms.h"
#include "kyr/EditorPages.h"
#include "kyr/KyrState.h"
#include "kyr/forms/CommLineInfoF.h"
#include "kyr/forms/Form1.h"
#include "kyr/forms/PreviewF.h"

namespace kyr {
namespace {

// What the suite's book commands need of Kyr's own windows: its find window
// and its view, which shows a changed book at once.
class KyrBookWindows final : public bookdoc::ILiveDocumentWindows {
  public:
    bool FindWindowOpen() override { return cleaner::FindState().FindWindowOpen; }
    void SetBookSavedFlag(bool saved) override {
        if (saved) return;
        Kyr().BookUnchanged = false;
        if (Form1* form = Form1::Instance()) form->SyncView();
    }
};

// The suite's spell check and the find's selection work on the editor's
// book: the view shows what they changed and the word they found.
void BindSpellCheck() {
    bookdoc::LiveDocHooks().FileDoc = []() -> html::Document* {
        html::Browser* view = Kyr().Editor.View;
        return view ? view->GetDocument() : nullptr;
    };
    static KyrBookWindows windows;
    bookdoc::LiveDocumentWindows().Use(&windows);
    convert::SpellCheckHooks().ScrollWordIntoView = [](const html::TextRange* range,
                                                       html::Document* doc) {
        editops::ScrollFoundRangeIntoView(range, doc);
        if (Form1* form = Form1::Instance()) form->SyncView();
    };
    // Kyr's view has no reading scroll of its own and no help window.
    convert::SpellCheckHooks().ApplyScrollType = [] {};
    convert::SpellCheckHooks().CloseHelpWindow = [] {};
}

void BindKyrWindows() {
    Hooks().ShowActionReport = [](const std::string& text, const std::string& caption, bool modal,
                                  bool topmost) {
        CommLineInfoF::Get()->ShowActionReport(text, caption, modal, topmost);
    };
    Hooks().UnloadActionReport = [] { CommLineInfoF::Unload(); };
    Hooks().ShowMainWindow = [] { Form1::Get()->Show(); };
    Hooks().ShowInPreview = [](const std::string& caption, const std::string& file) {
        PreviewF::ShowPage(caption, file);
    };
    BindEditorHooks();
    BindSpellCheck();
}

}  // namespace

std::string KyrCommandLineOfArguments(const std::vector<std::string>& arguments) {
    std::string line;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (i) line += ' ';
        line += arguments[i];
    }
    return line;
}

RunOutcome StartKyr(const KyrStartRequest& request) {
    // Toolkit warnings go to stderr, not into modal boxes.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    core::SetProgramFolder(request.ProgramFolder);
    core::SetProgramTitle("Kyr");
    core::InstallWxServices();
    core::InstallWxScreenMetrics();
    BindKyrWindows();
    const std::string line = core::FromFsPath(KyrCommandLineOfArguments(request.Arguments));
    return KyrMain(core::Core().ProgramFolder, line);
}

}  // namespace kyr
