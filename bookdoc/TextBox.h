#pragma once
// A text box of an export window as the routines that the export windows
// share read and fill it, so that they run without a window.
#include <string>

namespace bookdoc {

class ITextBox {
  public:
    virtual ~ITextBox() = default;
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
};

}  // namespace bookdoc
