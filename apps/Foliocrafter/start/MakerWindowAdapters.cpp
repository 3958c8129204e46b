#include "apps/Foliocrafter/start/MakerWindowAdapters.h"

#include <wx/weakref.h>

#include "bookdoc/forms/MakeFcFileF.h"
#include "core/ShellWait.h"
#include "core/forms/WxText.h"
#include "fb2/Fb2Notes.h"
#include "fb2/forms/Fb2Description.h"
#include "fb2/forms/MakeFb2F.h"
#include "lrf/ExportCommands.h"
#include "lrf/forms/LrsValidator.h"
#include "lrf/forms/MakeLrfF.h"
#include "mainwin/Commands.h"
#include "mainwin/MakerWindows.h"
#include "palmlit/LitState.h"
#include "palmlit/LitWord.h"
#include "palmlit/forms/LitF.h"
#include "reader2/forms/ReaderF.h"

namespace mainwin {
namespace {

// The own-book-file window drops itself when closed; its open flag is
// whether it is there.
class FcFileWindow : public IMakerWindow {
  public:
    explicit FcFileWindow(wxWindow* owner) : owner_(owner) {}
    void Show(bool owned) override { bookdoc::MakeFcFileF::Show(owned ? owner_.get() : nullptr); }
    bool IsOpen() const override { return bookdoc::MakeFcFileF::Current() != nullptr; }
    void RefreshFromBook() override {
        if (bookdoc::MakeFcFileF* w = bookdoc::MakeFcFileF::Current()) w->RefreshFromBook();
    }
    void TakeFocus() override {
        if (bookdoc::MakeFcFileF* w = bookdoc::MakeFcFileF::Current()) w->SetFocus();
    }

  private:
    wxWeakRef<wxWindow> owner_;
};

// The VuviderBook window drops itself when closed, as the one above.
class Fb2Window : public IMakerWindow {
  public:
    explicit Fb2Window(wxWindow* owner) : owner_(owner) {}
    void Show(bool owned) override { fb2::MakeFb2F::Show(owned ? owner_.get() : nullptr); }
    bool IsOpen() const override { return fb2::MakeFb2F::Current() != nullptr; }
    void RefreshFromBook() override {
        if (fb2::MakeFb2F* w = fb2::MakeFb2F::Current()) w->RefreshFromBook();
    }
    void TakeFocus() override {
        if (fb2::MakeFb2F* w = fb2::MakeFb2F::Current()) w->SetFocus();
    }
    bool CheckForUnformattedNotes() override { return fb2::CheckForUnformattedNotes(); }

  private:
    wxWeakRef<wxWindow> owner_;
};

// The LRF window drops itself when closed; it counts as open from its load
// (the converter ticker may load it without showing it).
class LrfWindow : public IMakerWindow {
  public:
    explicit LrfWindow(wxWindow* owner) : owner_(owner) {}
    void Show(bool owned) override { lrf::MakeLrfF::Show(owned ? owner_.get() : nullptr); }
    bool IsOpen() const override {
        return lrf::MakeLrfF::Current() != nullptr && lrf::LrfExport().LrfWindowOpen;
    }
    void RefreshFromBook() override {
        if (lrf::MakeLrfF* w = lrf::MakeLrfF::Current()) w->RefreshVarnelWindow();
    }
    void TakeFocus() override {
        if (lrf::MakeLrfF* w = lrf::MakeLrfF::Current()) w->SetFocus();
    }

  private:
    wxWeakRef<wxWindow> owner_;
};

// The Kavo Reader window drops itself when closed.
class ReaderWindow : public IMakerWindow {
  public:
    explicit ReaderWindow(wxWindow* owner) : owner_(owner) {}
    void Show(bool owned) override { reader2::ReaderF::Show(owned ? owner_.get() : nullptr); }
    bool IsOpen() const override { return reader2::ReaderF::Current() != nullptr; }
    void RefreshFromBook() override {
        if (reader2::ReaderF* w = reader2::ReaderF::Current()) w->RefreshReaderWindow();
    }
    void TakeFocus() override {
        if (reader2::ReaderF* w = reader2::ReaderF::Current()) w->SetFocus();
    }

  private:
    wxWeakRef<wxWindow> owner_;
};

// The MS Reader window drops itself when closed; the refresh pass writes its
// boxes, and the word processor's route makes the book without it.
class LitWindow : public IMakerWindow {
  public:
    explicit LitWindow(wxWindow* owner) : owner_(owner) {}
    void Show(bool owned) override { palmlit::LitF::Show(owned ? owner_.get() : nullptr); }
    bool IsOpen() const override {
        return palmlit::LitF::Current() != nullptr && palmlit::Lit().LitWindowOpen;
    }
    void TakeFocus() override {
        if (palmlit::LitF* w = palmlit::LitF::Current()) w->SetFocus();
    }
    ITextBox* Box(const std::string& name) override {
        palmlit::LitF* w = palmlit::LitF::Current();
        if (!w) return nullptr;
        if (name == "BookTitleB") return &(title_ = LitTextBox(w->BookTitleB));
        if (name == "BookAuthorB") return &(author_ = LitTextBox(w->BookAuthorB));
        return nullptr;
    }
    bool LatinFileName() const override {
        palmlit::LitF* w = palmlit::LitF::Current();
        return w && w->LatFileB->GetValue();
    }
    void MakeOutputName(bool latin) override {
        if (palmlit::LitF* w = palmlit::LitF::Current()) w->MakeLitFileName(latin);
    }
    void HideLoadButtons() override {
        if (palmlit::LitF* w = palmlit::LitF::Current()) w->HideLoadButtons();
    }
    void ShowSaveAsLabel() override {
        if (palmlit::LitF* w = palmlit::LitF::Current()) w->ShowSaveAsLabel();
    }
    void RemovePicture() override {
        if (palmlit::LitF* w = palmlit::LitF::Current()) w->RemoveCoverPicture();
    }
    void MakeLitFileWithWord() override { palmlit::MakeLitFileWithWord(); }

  private:
    class LitTextBox : public ITextBox {
      public:
        explicit LitTextBox(wxTextCtrl* box = nullptr) : box_(box) {}
        std::string Text() const override { return core::WxToAnsi(box_->GetValue()); }
        void SetText(const std::string& text) override { box_->ChangeValue(core::AnsiToWx(text)); }

      private:
        wxTextCtrl* box_;
    };
    wxWeakRef<wxWindow> owner_;
    LitTextBox title_, author_;
};

}  // namespace

void RegisterFormMakerWindows(wxWindow* owner) {
    RegisterMakerWindow(MakerKind::FcFile,
                        [owner] { return std::make_unique<FcFileWindow>(owner); });
    RegisterMakerWindow(MakerKind::Fb2, [owner] { return std::make_unique<Fb2Window>(owner); });
    RegisterMakerWindow(MakerKind::Lrf, [owner] { return std::make_unique<LrfWindow>(owner); });
    RegisterMakerWindow(MakerKind::Reader,
                        [owner] { return std::make_unique<ReaderWindow>(owner); });
    RegisterMakerWindow(MakerKind::Lit, [owner] { return std::make_unique<LitWindow>(owner); });
    wxWeakRef<wxWindow> lrfOwner(owner);
    core::ShellWait().MakeLrfTimer = [lrfOwner](bool on) {
        lrf::MakeLrfF::SwitchLrfTimer(lrfOwner.get(), on);
    };
    // The LRS editor from the menu and after a failed LRF build.
    lrf::LrsValidator::Register();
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
