#pragma once
// Looks at a modal window from inside its own loop, then closes it.
#include <wx/timer.h>
#include <wx/wx.h>

#include <functional>

namespace navhelptest {

template <class Dialog>
class ModalLooker : public wxTimer {
  public:
    explicit ModalLooker(std::function<void(Dialog*)> look) : look_(std::move(look)) { Start(20); }
    bool Looked = false;
    void Notify() override {
        Dialog* d = Dialog::Current();
        if (Looked || !d || !d->IsShown() || !d->IsModal()) return;
        Stop();
        Looked = true;
        look_(d);
        d->EndModal(wxID_CANCEL);
    }

  private:
    std::function<void(Dialog*)> look_;
};

}  // namespace navhelptest
