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

// A text of a window-free caller seen as a box.
class StringTextBox : public ITextBox {
  public:
    explicit StringTextBox(std::string& text) : text_(text) {}
    std::string Text() const override { return text_; }
    void SetText(const std::string& text) override { text_ = text; }

  private:
    std::string& text_;
};

}  // namespace bookdoc
