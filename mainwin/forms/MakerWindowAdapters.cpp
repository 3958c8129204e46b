/*
 * Lets code that knows only IMakerWindow drive the two book-making windows, through one factory
 * registered for each of the two kinds. The adapters store no pointer to their window: each call
 * asks the window class's Current() anew, so a refresh or a focus request that comes while no
 * window is open does nothing.
 */
#include "mainwin/forms/MakerWindowAdapters.h"

#include <wx/weakref.h>

#include "bookdoc/forms/MakeFcFileF.h"
#include "fb2/forms/Fb2Description.h"
#include "fb2/forms/MakeFb2F.h"
#include "mainwin/Commands.h"
#include "mainwin/MakerWindows.h"

namespace mainwin {
namespace {

// The own-book-file window drops itself when closed; its open flag is
// whether it is there.
class FcFileWindow : public IMakerWindow {
  public:
    explicit FcFileWindow(wxWindow* owner) : owner_(owner) {}
    // The choice is made per call: false passes null even while the owner lives.
    void Show(bool owned) override { bookdoc::MakeFcFileF::Show(owned ? owner_.get() : nullptr); }
    bool IsOpen() const override { return bookdoc::MakeFcFileF::Current() != nullptr; }
    void RefreshFromBook() override {
        if (bookdoc::MakeFcFileF* w = bookdoc::MakeFcFileF::Current()) w->RefreshFromBook();
    }
    void TakeFocus() override {
        if (bookdoc::MakeFcFileF* w = bookdoc::MakeFcFileF::Current()) w->SetFocus();
    }

  private:
    // A wxWeakRef turns null when its window is destroyed, so a later Show(true) passes null and
    // not a dangling pointer.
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

  private:
    wxWeakRef<wxWindow> owner_;
};

}  // namespace

// Registering opens nothing: a factory makes just the adapter, and the window comes with the
// adapter's Show().
void RegisterFormMakerWindows(wxWindow* owner) {
    RegisterMakerWindow(MakerKind::FcFile,
                        [owner] { return std::make_unique<FcFileWindow>(owner); });
    RegisterMakerWindow(MakerKind::Fb2, [owner] { return std::make_unique<Fb2Window>(owner); });
    // Ctrl+D in the book: the kept VuviderBook description.
    RegisterCommand("ShowFf2Description",
                    [](const CommandArgs&) { fb2::Fb2Description::ShowFf2Description(); });
}

}  // namespace mainwin
