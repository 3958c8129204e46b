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
#include "kyr/SpellCheckText.h"
#include "kyr/forms/CommLineInfoF.h"
#include "kyr/forms/Form1.h"
#include "kyr/forms/PreviewF.h"

namespace kyr {
namespace {

// The spell check's surroundings in Kyr: the view shows the word found; the
// view has no reading scroll of its own and there is no help window. The
// view shows the book's markup as text: the speller reads the words alone.
class KyrSpellCheckSurroundings final : public convert::ISpellCheckSurroundings {
  public:
    void ApplyScrollType() override {}
    void CloseHelpWindow() override {}
    void ScrollWordIntoView(const html::TextRange* range, html::Document* doc) override {
        editops::ScrollFoundRangeIntoView(range, doc);
        if (Form1* form = Form1::Instance()) form->SyncView();
    }
    std::string CheckedText(const html::TextRange& range) override {
        return SpellCheckedText(range);
    }
};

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
    static KyrSpellCheckSurroundings surroundings;
    convert::SpellCheckSurroundings().Use(&surroundings);
    static KyrBookWindows windows;
    bookdoc::LiveDocumentWindows().Use(&windows);
}

// The report, main and preview windows, and the editor the main window
// registers.
class ProgramWindows final : public IKyrWindows {
  public:
    void ShowActionReport(const std::string& text, const std::string& caption, bool modal,
                          bool topmost) override {
        CommLineInfoF::Get()->ShowActionReport(text, caption, modal, topmost);
    }
    void UnloadActionReport() override { CommLineInfoF::Unload(); }
    void ShowMainWindow() override { Form1::Get()->Show(); }
    void ShowStatus(const std::string& text) override { ShowStatusInEditor(text); }
    void ShowBlankPage(const std::string& caption, const std::string& status,
                       const std::string& sound, bool silent, bool preview) override {
        ShowBlankPageInEditor(caption, status, sound, silent, preview);
    }
    void ShowInPreview(const std::string& caption, const std::string& file) override {
        PreviewF::ShowPage(caption, file);
    }
    bool LoadFb2File(const std::string& path, bool clearTemp) override {
        return LoadFb2FileIntoEditor(path, clearTemp);
    }
};

void BindKyrWindows() {
    static ProgramWindows windows;
    KyrWindows().Use(&windows);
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
