#pragma once
// The system clipboard through wxWidgets, with the program's own formats.
#include "platform/winapi/Clipboard.h"

namespace core {

class WxClipboard : public winapi::IClipboard {
  public:
    bool Open() override;
    void Close() override;
    void Empty() override;
    void SetText(const std::string& utf8) override;
    std::optional<std::string> GetText() override;
    void SetHtml(const std::string& utf8) override;
    std::optional<std::string> GetHtml() override;
    void SetFormat(const std::string& formatName, const std::vector<uint8_t>& block) override;
    bool HasFormat(const std::string& formatName) override;
    std::optional<std::vector<uint8_t>> GetFormat(const std::string& formatName) override;
    bool SaveBitmap(const std::string& fsPath) override;

  private:
    // What this program has put on the clipboard since it was last emptied:
    // every Set* hands the whole set over again, so the formats stay together.
    void Publish();
    std::optional<std::string> text_, html_;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> formats_;
    int opens_ = 0;  // Open calls not yet closed
};

// Makes WxClipboard the platform's clipboard.
void InstallWxClipboard();

}  // namespace core
