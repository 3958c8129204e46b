#include "mainwin/forms/MakerWindowAdapters.h"

#include <wx/weakref.h>

#include "bookdoc/forms/MakeFcFileF.h"
#include "mainwin/MakerWindows.h"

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

}  // namespace

void RegisterFormMakerWindows(wxWindow* owner) {
    RegisterMakerWindow(MakerKind::FcFile,
                        [owner] { return std::make_unique<FcFileWindow>(owner); });
}

}  // namespace mainwin
