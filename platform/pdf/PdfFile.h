#pragma once
// The suite's PDF layer: opens a PDF file, measures its pages, reads its
// document information and renders a rectangle of a page at a zoom. Built on
// poppler; its messages go to the sink set here, never to stderr.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pdf {

// Where the library's messages go (nowhere until one is set).
void SetMessageSink(std::function<void(const std::string&)> sink);

// A rendered picture: red, green, blue for each pixel, row after row.
struct RgbPicture {
    int Width = 0, Height = 0;
    std::vector<uint8_t> Rgb;
};

class PdfFile {
  public:
    PdfFile();
    ~PdfFile();
    PdfFile(const PdfFile&) = delete;
    PdfFile& operator=(const PdfFile&) = delete;

    // False for a missing, broken or password-locked file; the file held
    // before stays open then.
    bool Open(const std::string& fsPath);
    bool IsOpen() const;
    int PageCount() const;
    // Points; the crop box when the page has one.
    bool PageSize(int index, double& width, double& height) const;
    // A document information value ("Title", "Author") as UTF-8.
    std::string Info(const std::string& key) const;
    // The text of a 0-based page as UTF-8, in reading order ("" for none).
    std::string PageText(int index) const;
    // The rectangle (left, top, width, height in pixels of the page at
    // zoom percent: 72 x zoom / 100 dots per inch) of a 0-based page. Parts
    // beyond the page are white.
    bool Render(int index, double zoom, int left, int top, int width, int height,
                RgbPicture& picture) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pdf
