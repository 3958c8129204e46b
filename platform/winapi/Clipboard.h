#pragma once
// The clipboard of the platform: plain text, HTML and the program's own named
// formats. The GUI programs install the window toolkit's clipboard; until then
// (and in tests) an in-memory clipboard serves.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace winapi {

class IClipboard {
  public:
    virtual ~IClipboard() = default;
    // Opening fails while another program holds the clipboard.
    virtual bool Open() = 0;
    virtual void Close() = 0;
    // Empties the clipboard (the clipboard must be open).
    virtual void Empty() = 0;
    // Text is UTF-8. Set* adds a format beside those already there.
    virtual void SetText(const std::string& utf8) = 0;
    virtual std::optional<std::string> GetText() = 0;
    virtual void SetHtml(const std::string& utf8) = 0;
    virtual std::optional<std::string> GetHtml() = 0;
    virtual void SetFormat(const std::string& formatName, const std::vector<uint8_t>& block) = 0;
    virtual bool HasFormat(const std::string& formatName) = 0;
    virtual std::optional<std::vector<uint8_t>> GetFormat(const std::string& formatName) = 0;
    // The clipboard's picture written as a Windows bitmap to a file-system
    // path; false when it holds no picture or nothing was written.
    virtual bool SaveBitmap(const std::string& fsPath) = 0;
};

class MemoryClipboard : public IClipboard {
  public:
    bool Open() override { return !lockedByOther; }
    void Close() override {}
    void Empty() override {
        text_.reset();
        html_.reset();
        formats_.clear();
        bitmapFile.reset();
    }
    void SetText(const std::string& utf8) override { text_ = utf8; }
    std::optional<std::string> GetText() override { return text_; }
    void SetHtml(const std::string& utf8) override { html_ = utf8; }
    std::optional<std::string> GetHtml() override { return html_; }
    void SetFormat(const std::string& name, const std::vector<uint8_t>& block) override {
        for (auto& f : formats_)
            if (f.first == name) {
                f.second = block;
                return;
            }
        formats_.emplace_back(name, block);
    }
    bool HasFormat(const std::string& name) override {
        for (auto& f : formats_)
            if (f.first == name) return true;
        return false;
    }
    std::optional<std::vector<uint8_t>> GetFormat(const std::string& name) override {
        for (auto& f : formats_)
            if (f.first == name) return f.second;
        return std::nullopt;
    }
    bool SaveBitmap(const std::string& fsPath) override;
    // Stands for another program that keeps the clipboard open.
    bool lockedByOther = false;
    // The bytes of a bitmap file that stands for a copied picture.
    std::optional<std::string> bitmapFile;

  private:
    std::optional<std::string> text_, html_;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> formats_;
};

// The clipboard in use (never null).
IClipboard& Clipboard();
void SetClipboard(IClipboard* clipboard);

// The number of a named clipboard format, registered on first use; equal names
// give equal numbers during a run.
uint32_t RegisterClipboardFormat(const std::string& name);

}  // namespace winapi
