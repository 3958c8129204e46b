#include "apps/Foliocrafter/start/MakerWindowAdapters.h"

#include <wx/weakref.h>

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

// Closing stores the window's boxes; the window drops itself.
template <typename Window>
void CloseCurrent() {
    if (Window* w = Window::Current()) w->Close();
}

// The own-book-file window drops itself when closed; its open flag is
// whether it is there.
class FcFileWindow : public IMakerWindow {
  public:
    explicit FcFileWindow(wxWindow* owner) : owner_(owner) {}
    void Show(bool owned) override { bookdoc::MakeFcFileF::Show(owned ? owner_.get() : nullptr); }
    bool IsOpen() const override { return bookdoc::MakeFcFileF::Current() != nullptr; }
    void Close() override { CloseCurrent<bookdoc::MakeFcFileF>(); }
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
    void Close() override { CloseCurrent<fb2::MakeFb2F>(); }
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

// The Book Image dialog drops itself when closed.
class BookImageWindow : public IMakerWindow {
  public:
    explicit BookImageWindow(wxWindow* owner) : owner_(owner) {}
    void Show(bool owned) override { bookimage::BookImgF::Show(owned ? owner_.get() : nullptr); }
    bool IsOpen() const override { return bookimage::BookImgF::Current() != nullptr; }
    void Close() override { CloseCurrent<bookimage::BookImgF>(); }
    void RefreshFromBook() override {
        if (bookimage::BookImgF* w = bookimage::BookImgF::Current()) w->RefreshBookImageWindow();
    }
    void TakeFocus() override {
        if (bookimage::BookImgF* w = bookimage::BookImgF::Current()) w->SetFocus();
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

// The Hiebook window drops itself when closed; the refresh pass writes its
// boxes, output name, buttons, label and cover.
class HiebookWindow : public IMakerWindow {
  public:
    explicit HiebookWindow(wxWindow* owner) : owner_(owner) {}
    void Show(bool owned) override { devwriters::HiebookF::Show(owned ? owner_.get() : nullptr); }
    bool IsOpen() const override { return devwriters::HiebookF::Current() != nullptr; }
    void Close() override { CloseCurrent<devwriters::HiebookF>(); }
    void TakeFocus() override {
        if (devwriters::HiebookF* w = devwriters::HiebookF::Current()) w->SetFocus();
    }
    ITextBox* Box(const std::string& name) override {
        devwriters::HiebookF* w = devwriters::HiebookF::Current();
        return w ? w->Box(name) : nullptr;
    }
    bool LatinFileName() const override {
        devwriters::HiebookF* w = devwriters::HiebookF::Current();
        return w && w->LatFileB->GetValue();
    }
    void MakeOutputName(bool latin) override {
        if (devwriters::HiebookF* w = devwriters::HiebookF::Current()) w->MakeKmlFileName(latin);
    }
    void HideLoadButtons() override {
        if (devwriters::HiebookF* w = devwriters::HiebookF::Current()) w->HideLoadButtons();
    }
    void ShowSaveAsLabel() override {
        if (devwriters::HiebookF* w = devwriters::HiebookF::Current()) w->ShowSaveAsLabel();
    }
    void RemovePicture() override {
        if (devwriters::HiebookF* w = devwriters::HiebookF::Current()) w->RemoveHiebookPicture();
    }

  private:
    wxWeakRef<wxWindow> owner_;
};

// The Psion window drops itself when closed; the refresh pass writes its
// title, output name and label.
class PsionWindow : public IMakerWindow {
  public:
    explicit PsionWindow(wxWindow* owner) : owner_(owner) {}
    void Show(bool owned) override { devwriters::PsionF::Show(owned ? owner_.get() : nullptr); }
    bool IsOpen() const override { return devwriters::PsionF::Current() != nullptr; }
    void Close() override { CloseCurrent<devwriters::PsionF>(); }
    void TakeFocus() override {
        if (devwriters::PsionF* w = devwriters::PsionF::Current()) w->SetFocus();
    }
    ITextBox* Box(const std::string& name) override {
        devwriters::PsionF* w = devwriters::PsionF::Current();
        return w ? w->Box(name) : nullptr;
    }
    bool LatinFileName() const override {
        devwriters::PsionF* w = devwriters::PsionF::Current();
        return w && w->LatFileB->GetValue();
    }
    void MakeOutputName(bool latin) override {
        if (devwriters::PsionF* w = devwriters::PsionF::Current()) w->MakePsionBookName(latin);
    }
    void ShowSaveAsLabel() override {
        if (devwriters::PsionF* w = devwriters::PsionF::Current()) w->ShowSaveAsLabel();
    }

  private:
    wxWeakRef<wxWindow> owner_;
};

// The IMP window is shown without an owner and drops itself when closed.
class ImpWindow : public IMakerWindow {
  public:
    void Show(bool) override { devwriters::ImpF::Show(nullptr); }
    bool IsOpen() const override { return devwriters::ImpF::Current() != nullptr; }
    void Close() override { CloseCurrent<devwriters::ImpF>(); }
    void RefreshFromBook() override {
        if (devwriters::ImpF* w = devwriters::ImpF::Current()) w->RefreshFromBook();
    }
    void TakeFocus() override {
        if (devwriters::ImpF* w = devwriters::ImpF::Current()) w->SetFocus();
    }
};

// The Franklin window drops itself when closed; the refresh pass writes its
// book name box and asks it for the names, the label and the cover.
class FranklinWindow : public IMakerWindow {
  public:
    explicit FranklinWindow(wxWindow* owner) : owner_(owner) {}
    void Show(bool owned) override { devwriters::FranklinF::Show(owned ? owner_.get() : nullptr); }
    bool IsOpen() const override { return devwriters::FranklinF::Current() != nullptr; }
    void Close() override { CloseCurrent<devwriters::FranklinF>(); }
    void TakeFocus() override {
        if (devwriters::FranklinF* w = devwriters::FranklinF::Current()) w->SetFocus();
    }
    ITextBox* Box(const std::string& name) override {
        return name == "BookNameB" && devwriters::FranklinF::Current() ? &bookName_ : nullptr;
    }
    bool LatinFileName() const override {
        devwriters::FranklinF* w = devwriters::FranklinF::Current();
        return w && w->LatFileB->GetValue();
    }
    void MakeOutputName(bool latin) override {
        if (devwriters::FranklinF* w = devwriters::FranklinF::Current())
            w->MakeFranklinBookName(latin);
    }
    void ShowSaveAsLabel() override {
        if (devwriters::FranklinF* w = devwriters::FranklinF::Current()) w->ShowSaveAsLabel();
    }
    void RemovePicture() override {
        if (devwriters::FranklinF* w = devwriters::FranklinF::Current()) w->RemoveFranklinPicture();
    }

  private:
    class BookNameBox : public ITextBox {
      public:
        std::string Text() const override {
            devwriters::FranklinF* w = devwriters::FranklinF::Current();
            return w ? core::WxToAnsi(w->BookNameB->GetValue()) : "";
        }
        void SetText(const std::string& text) override {
            if (devwriters::FranklinF* w = devwriters::FranklinF::Current())
                w->BookNameB->ChangeValue(core::AnsiToWx(text));
        }
    };
    wxWeakRef<wxWindow> owner_;
    BookNameBox bookName_;
};

// The Palm window drops itself when closed; the refresh pass forms its
// book name again and clears its cover.
class PalmWindow : public IMakerWindow {
  public:
    explicit PalmWindow(wxWindow* owner) : owner_(owner) {}
    void Show(bool owned) override { palmlit::PalmF::Show(owned ? owner_.get() : nullptr); }
    bool IsOpen() const override { return palmlit::PalmF::Current() != nullptr; }
    void Close() override { CloseCurrent<palmlit::PalmF>(); }
    void TakeFocus() override {
        if (palmlit::PalmF* w = palmlit::PalmF::Current()) w->SetFocus();
    }
    bool LatinFileName() const override {
        palmlit::PalmF* w = palmlit::PalmF::Current();
        return w && w->LatinFileName();
    }
    void MakeOutputName(bool /*latin*/) override {
        if (palmlit::PalmF* w = palmlit::PalmF::Current()) w->MakePalmBookName();
    }
    void HideLoadButtons() override {
        if (palmlit::PalmF* w = palmlit::PalmF::Current()) w->HideLoadButtons();
    }
    void ShowSaveAsLabel() override {
        if (palmlit::PalmF* w = palmlit::PalmF::Current()) w->ShowSaveAsLabel();
    }
    void RemovePicture() override {
        if (palmlit::PalmF* w = palmlit::PalmF::Current()) w->RemovePalmPicture();
    }

  private:
    wxWeakRef<wxWindow> owner_;
};

// The Palm window's font manager and help, over the Palm window.
class PalmWindowWork final : public palmlit::IPalmWindowWork {
  public:
    void ShowPalmFontManager() override { devfonts::PalmManF::Show(palmlit::PalmF::Current()); }
    void ShowCurrentHelp(const std::string& russian, const std::string& english,
                         const std::string& caption) override {
        navhelp::HelpForm::ShowCurrentHelp({russian, english, caption});
    }
};

// The Rocket window drops itself when closed.
class RocketWindow : public IMakerWindow {
  public:
    explicit RocketWindow(wxWindow* owner) : owner_(owner) {}
    void Show(bool owned) override { rocket::RocketF::Show(owned ? owner_.get() : nullptr); }
    bool IsOpen() const override { return rocket::RocketF::Current() != nullptr; }
    void Close() override { CloseCurrent<rocket::RocketF>(); }
    void RefreshFromBook() override {
        if (rocket::RocketF* w = rocket::RocketF::Current()) w->RefreshRocketWindow();
    }
    void TakeFocus() override {
        if (rocket::RocketF* w = rocket::RocketF::Current()) w->SetFocus();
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
    void Close() override { CloseCurrent<palmlit::LitF>(); }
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

// The iLiad window drops itself when closed.
class ILiadWindow : public IMakerWindow {
  public:
    explicit ILiadWindow(wxWindow* owner) : owner_(owner) {}
    void Show(bool owned) override { iliad::iLiadF::Show(owned ? owner_.get() : nullptr); }
    bool IsOpen() const override { return iliad::iLiadF::Current() != nullptr; }
    void RefreshFromBook() override {
        if (iliad::iLiadF* w = iliad::iLiadF::Current()) w->RefreshIliadWindow();
    }
    void TakeFocus() override {
        if (iliad::iLiadF* w = iliad::iLiadF::Current()) w->SetFocus();
    }

  private:
    wxWeakRef<wxWindow> owner_;
};

// The Multi BookImage window stands alone at the top right and drops itself
// when closed.
class MultiBookImageWindow : public IMakerWindow {
  public:
    void Show(bool) override { multibook::MultiBookImageF::Show(nullptr); }
    bool IsOpen() const override { return multibook::MultiBookImageF::Current() != nullptr; }
    void TakeFocus() override {
        if (multibook::MultiBookImageF* w = multibook::MultiBookImageF::Current()) w->SetFocus();
    }
};

}  // namespace

void RegisterFormMakerWindows(wxWindow* owner) {
    RegisterMakerWindow(MakerKind::ILiad, [owner] { return std::make_unique<ILiadWindow>(owner); });
    RegisterMakerWindow(MakerKind::Lit, [owner] { return std::make_unique<LitWindow>(owner); });
    RegisterMakerWindow(MakerKind::Palm, [owner] { return std::make_unique<PalmWindow>(owner); });
    static PalmWindowWork palmWork;
    palmlit::PalmWindowWork().Use(&palmWork);
    RegisterMakerWindow(MakerKind::Rocket,
                        [owner] { return std::make_unique<RocketWindow>(owner); });
    RegisterMakerWindow(MakerKind::Psion, [owner] { return std::make_unique<PsionWindow>(owner); });
    RegisterMakerWindow(MakerKind::Hiebook,
                        [owner] { return std::make_unique<HiebookWindow>(owner); });
    RegisterMakerWindow(MakerKind::FcFile,
                        [owner] { return std::make_unique<FcFileWindow>(owner); });
    RegisterMakerWindow(MakerKind::Fb2, [owner] { return std::make_unique<Fb2Window>(owner); });
    RegisterMakerWindow(MakerKind::Lrf, [owner] { return std::make_unique<LrfWindow>(owner); });
    RegisterMakerWindow(MakerKind::Reader,
                        [owner] { return std::make_unique<ReaderWindow>(owner); });
    RegisterMakerWindow(MakerKind::Imp, [] { return std::make_unique<ImpWindow>(); });
    RegisterMakerWindow(MakerKind::BookImage,
                        [owner] { return std::make_unique<BookImageWindow>(owner); });
    RegisterMakerWindow(MakerKind::Franklin,
                        [owner] { return std::make_unique<FranklinWindow>(owner); });
    RegisterMakerWindow(MakerKind::MultiBookImage,
                        [] { return std::make_unique<MultiBookImageWindow>(); });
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
