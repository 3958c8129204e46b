#include "apps/Foliocrafter/start/MakerWindowAdapters.h"

#include <wx/weakref.h>

#include "bookdoc/forms/MakeFcFileF.h"
#include "core/ShellWait.h"
#include "fb2/Fb2Notes.h"
#include "fb2/forms/Fb2Description.h"
#include "fb2/forms/MakeFb2F.h"
#include "iliad/forms/iLiadF.h"
#include "lrf/ExportCommands.h"
#include "lrf/forms/LrsValidator.h"
#include "lrf/forms/MakeLrfF.h"
#include "mainwin/Commands.h"
#include "mainwin/MakerWindows.h"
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

}  // namespace

void RegisterFormMakerWindows(wxWindow* owner) {
    RegisterMakerWindow(MakerKind::FcFile,
                        [owner] { return std::make_unique<FcFileWindow>(owner); });
    RegisterMakerWindow(MakerKind::Fb2, [owner] { return std::make_unique<Fb2Window>(owner); });
    RegisterMakerWindow(MakerKind::Lrf, [owner] { return std::make_unique<LrfWindow>(owner); });
    RegisterMakerWindow(MakerKind::Reader,
                        [owner] { return std::make_unique<ReaderWindow>(owner); });
    RegisterMakerWindow(MakerKind::ILiad, [owner] { return std::make_unique<ILiadWindow>(owner); });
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
