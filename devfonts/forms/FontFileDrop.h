#pragma once
// Files dropped on a control of a font manager, as program paths.
#include <wx/dnd.h>

#include <functional>
#include <string>
#include <vector>

namespace devfonts {

class FontFileDrop : public wxFileDropTarget {
  public:
    using Handler = std::function<void(const std::vector<std::string>&)>;
    explicit FontFileDrop(Handler handler) : handler_(std::move(handler)) {}
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& files) override;

  private:
    Handler handler_;
};

}  // namespace devfonts
