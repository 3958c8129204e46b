#include "apps/Foliocrafter/start/MakerWindowAdapters.h"

#include <wx/checkbox.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <string>
#include <utility>
#include <vector>

#include "bookdoc/forms/MakeFcFileF.h"
#include "bookimage/forms/BookImgF.h"
#include "core/ShellWait.h"
#include "core/forms/WxText.h"
#include "devfonts/forms/PalmManF.h"
#include "devwriters/forms/FranklinF.h"
#include "devwriters/forms/HiebookF.h"
#include "devwriters/forms/ImpF.h"
#include "devwriters/forms/PsionF.h"
#include "fb2/Fb2Notes.h"
#include "fb2/forms/Fb2Description.h"
#include "fb2/forms/MakeFb2F.h"
#include "iliad/forms/iLiadF.h"
#include "lrf/ExportCommands.h"
#include "lrf/forms/LrfToolTimers.h"
#include "lrf/forms/LrsValidator.h"
#include "lrf/forms/MakeLrfF.h"
#include "mainwin/Commands.h"
#include "mainwin/MakerWindows.h"
#include "multibook/forms/MultiBookImageF.h"
#include "navhelp/forms/HelpForm.h"
#include "palmlit/LitState.h"
#include "palmlit/LitWord.h"
#include "palmlit/PalmFontList.h"
#include "palmlit/forms/LitF.h"
#include "palmlit/forms/PalmF.h"
#include "reader2/forms/ReaderF.h"
#include "rocket/forms/RocketF.h"

namespace mainwin {
namespace {

// What one export window takes beyond what they all do (shown owned or
// unowned by its static Show, open while its Current is there, focused with
// SetFocus). An empty call is one the window does not take.
template <typename Window>
struct MakerWindowCalls {
    // Shown above the main window; else without an owner.
    bool Owned = true;
    // Closing stores its boxes and the window drops itself.
    bool Closes = true;
    // A further open flag beside the window being there.
    bool (*OpenFlag)() = nullptr;
    // The window's own refresh from the book.
    void (Window::*Refresh)() = nullptr;
    // The boxes the refresh pass writes: the window's own lookup by name, or
    // its text controls by name.
    ITextBox* (Window::*OwnBox)(const std::string&) = nullptr;
    std::vector<std::pair<std::string, wxTextCtrl* Window::*>> TextBoxes = {};
    // Its "latin filename" box, and its output name made with that value (or
    // without it).
    wxCheckBox* Window::*LatinBox = nullptr;
    void (Window::*OutputName)(bool) = nullptr;
    void (Window::*OutputNameWithoutLatin)() = nullptr;
    void (Window::*HideLoadButtons)() = nullptr;
    void (Window::*SaveAsLabel)() = nullptr;
    void (Window::*RemovePicture)() = nullptr;
    // The VuviderBook window's notes check and the LIT window's word
    // processor route.
    bool (*UnformattedNotes)() = nullptr;
    bool (*WordRoute)() = nullptr;
};

// A text control of the window, found again on every call.
template <typename Window>
class MakerFormTextBox : public ITextBox {
  public:
    explicit MakerFormTextBox(wxTextCtrl* Window::*box) : box_(box) {}
    std::string Text() const override {
        Window* w = Window::Current();
        return w ? core::WxToAnsi((w->*box_)->GetValue()) : "";
    }
    void SetText(const std::string& text) override {
        if (Window* w = Window::Current()) (w->*box_)->ChangeValue(core::AnsiToWx(text));
    }

  private:
    wxTextCtrl* Window::*box_;
};

// The one adapter: each call goes to the window while it is there.
template <typename Window>
class MakerFormAdapter : public IMakerWindow {
  public:
    MakerFormAdapter(wxWindow* owner, MakerWindowCalls<Window> calls)
        : owner_(owner), calls_(std::move(calls)) {
        for (const auto& [name, box] : calls_.TextBoxes) textBoxes_.emplace_back(name, box);
    }
    void Show(bool owned) override { Window::Show(calls_.Owned && owned ? owner_.get() : nullptr); }
    bool IsOpen() const override {
        return Window::Current() != nullptr && (!calls_.OpenFlag || calls_.OpenFlag());
    }
    void RefreshFromBook() override { Call(calls_.Refresh); }
    void TakeFocus() override {
        if (Window* w = Window::Current()) w->SetFocus();
    }
    void Close() override {
        if (Window* w = Window::Current(); w && calls_.Closes) w->Close();
    }
    ITextBox* Box(const std::string& name) override {
        Window* w = Window::Current();
        if (!w) return nullptr;
        if (calls_.OwnBox) return (w->*calls_.OwnBox)(name);
        for (auto& [boxName, box] : textBoxes_)
            if (boxName == name) return &box;
        return nullptr;
    }
    bool LatinFileName() const override {
        Window* w = Window::Current();
        return w && calls_.LatinBox && (w->*calls_.LatinBox)->GetValue();
    }
    void MakeOutputName(bool latin) override {
        Window* w = Window::Current();
        if (w && calls_.OutputName) (w->*calls_.OutputName)(latin);
        Call(calls_.OutputNameWithoutLatin);
    }
    void HideLoadButtons() override { Call(calls_.HideLoadButtons); }
    void ShowSaveAsLabel() override { Call(calls_.SaveAsLabel); }
    void RemovePicture() override { Call(calls_.RemovePicture); }
    void MakeLitFileWithWord() override {
        if (calls_.WordRoute) calls_.WordRoute();
    }
    bool CheckForUnformattedNotes() override {
        return calls_.UnformattedNotes && calls_.UnformattedNotes();
    }

  private:
    void Call(void (Window::*call)()) {
        Window* w = Window::Current();
        if (w && call) (w->*call)();
    }
    wxWeakRef<wxWindow> owner_;
    MakerWindowCalls<Window> calls_;
    std::vector<std::pair<std::string, MakerFormTextBox<Window>>> textBoxes_;
};

template <typename Window>
void RegisterMakerForm(MakerKind kind, wxWindow* owner, MakerWindowCalls<Window> calls) {
    RegisterMakerWindow(
        kind, [owner, calls] { return std::make_unique<MakerFormAdapter<Window>>(owner, calls); });
}

// The Palm window's font manager and help, over the Palm window.
class PalmWindowWork final : public palmlit::IPalmWindowWork {
  public:
    void ShowPalmFontManager() override { devfonts::PalmManF::Show(palmlit::PalmF::Current()); }
    void ShowCurrentHelp(const std::string& russian, const std::string& english,
                         const std::string& caption) override {
        navhelp::HelpForm::ShowCurrentHelp({russian, english, caption});
    }
};

// The windows that refresh themselves from the book.
void RegisterSelfRefreshingWindows(wxWindow* owner) {
    using bookdoc::MakeFcFileF;
    using bookimage::BookImgF;
    using devwriters::ImpF;
    using fb2::MakeFb2F;
    using iliad::iLiadF;
    using lrf::MakeLrfF;
    using reader2::ReaderF;
    using rocket::RocketF;
    RegisterMakerForm<ReaderF>(MakerKind::Reader, owner,
                               {.Closes = false, .Refresh = &ReaderF::RefreshReaderWindow});
    RegisterMakerForm<iLiadF>(MakerKind::ILiad, owner,
                              {.Closes = false, .Refresh = &iLiadF::RefreshIliadWindow});
    // Counts as open from its load (the converter ticker may load it without
    // showing it).
    RegisterMakerForm<MakeLrfF>(MakerKind::Lrf, owner,
                                {.Closes = false,
                                 .OpenFlag = [] { return lrf::LrfExport().LrfWindowOpen; },
                                 .Refresh = &MakeLrfF::RefreshVarnelWindow});
    RegisterMakerForm<RocketF>(MakerKind::Rocket, owner,
                               {.Refresh = &RocketF::RefreshRocketWindow});
    RegisterMakerForm<MakeFb2F>(MakerKind::Fb2, owner,
                                {.Refresh = &MakeFb2F::RefreshFromBook,
                                 .UnformattedNotes = &fb2::CheckForUnformattedNotes});
    RegisterMakerForm<BookImgF>(MakerKind::BookImage, owner,
                                {.Refresh = &BookImgF::RefreshBookImageWindow});
    RegisterMakerForm<MakeFcFileF>(MakerKind::FcFile, owner,
                                   {.Refresh = &MakeFcFileF::RefreshFromBook});
    RegisterMakerForm<ImpF>(MakerKind::Imp, owner,
                            {.Owned = false, .Refresh = &ImpF::RefreshFromBook});
}

// The windows the refresh pass writes itself: boxes, output name, buttons,
// label and cover.
void RegisterPassWrittenWindows(wxWindow* owner) {
    using devwriters::FranklinF;
    using devwriters::HiebookF;
    using devwriters::PsionF;
    using palmlit::LitF;
    using palmlit::PalmF;
    RegisterMakerForm<LitF>(
        MakerKind::Lit, owner,
        {.OpenFlag = [] { return palmlit::Lit().LitWindowOpen; },
         .TextBoxes = {{"BookTitleB", &LitF::BookTitleB}, {"BookAuthorB", &LitF::BookAuthorB}},
         .LatinBox = &LitF::LatFileB,
         .OutputName = &LitF::MakeLitFileName,
         .HideLoadButtons = &LitF::HideLoadButtons,
         .SaveAsLabel = &LitF::ShowSaveAsLabel,
         .RemovePicture = &LitF::RemoveCoverPicture,
         .WordRoute = &palmlit::MakeLitFileWithWord});
    // Its book name is formed again without the latin box.
    RegisterMakerForm<PalmF>(MakerKind::Palm, owner,
                             {.LatinBox = &PalmF::LatFileB,
                              .OutputNameWithoutLatin = &PalmF::MakePalmBookName,
                              .HideLoadButtons = &PalmF::HideLoadButtons,
                              .SaveAsLabel = &PalmF::ShowSaveAsLabel,
                              .RemovePicture = &PalmF::RemovePalmPicture});
    RegisterMakerForm<HiebookF>(MakerKind::Hiebook, owner,
                                {.OwnBox = &HiebookF::Box,
                                 .LatinBox = &HiebookF::LatFileB,
                                 .OutputName = &HiebookF::MakeKmlFileName,
                                 .HideLoadButtons = &HiebookF::HideLoadButtons,
                                 .SaveAsLabel = &HiebookF::ShowSaveAsLabel,
                                 .RemovePicture = &HiebookF::RemoveHiebookPicture});
    RegisterMakerForm<FranklinF>(MakerKind::Franklin, owner,
                                 {.TextBoxes = {{"BookNameB", &FranklinF::BookNameB}},
                                  .LatinBox = &FranklinF::LatFileB,
                                  .OutputName = &FranklinF::MakeFranklinBookName,
                                  .SaveAsLabel = &FranklinF::ShowSaveAsLabel,
                                  .RemovePicture = &FranklinF::RemoveFranklinPicture});
    RegisterMakerForm<PsionF>(MakerKind::Psion, owner,
                              {.OwnBox = &PsionF::Box,
                               .LatinBox = &PsionF::LatFileB,
                               .OutputName = &PsionF::MakePsionBookName,
                               .SaveAsLabel = &PsionF::ShowSaveAsLabel});
}

}  // namespace

void RegisterFormMakerWindows(wxWindow* owner) {
    RegisterSelfRefreshingWindows(owner);
    RegisterPassWrittenWindows(owner);
    // Stands alone at the top right; never refreshed.
    using multibook::MultiBookImageF;
    RegisterMakerForm<MultiBookImageF>(MakerKind::MultiBookImage, owner,
                                       {.Owned = false, .Closes = false});
    static PalmWindowWork palmWork;
    palmlit::PalmWindowWork().Use(&palmWork);
    wxWeakRef<wxWindow> lrfOwner(owner);
    static lrf::LrfToolTimers timers;
    timers.SetOwner(owner);
    core::ToolRunTimers().Use(&timers);
    // The LRS editor from the menu and after a failed LRF build.
    RegisterCommand("LrsValidator",
                    [lrfOwner](const CommandArgs&) { lrf::LrsValidator::Show(lrfOwner.get()); });
    RegisterCommand("OpenLrsInValidator", [lrfOwner](const CommandArgs&) {
        lrf::LrsValidator::OpenLrsInValidator(lrfOwner.get());
    });
    // Ctrl+D in the book: the kept VuviderBook description.
    RegisterCommand("ShowFf2Description",
                    [](const CommandArgs&) { fb2::Fb2Description::ShowFf2Description(); });
}

}  // namespace mainwin
