#pragma once
// The open PDF as the page display and the book maker use it. The program
// puts a document on the PDF layer in place; tests put a fake.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace leafsprout {

// A rendered picture: 3 bytes (red, green, blue) a pixel, row after row.
struct PageImage {
    int Width = 0, Height = 0;
    std::vector<uint8_t> Rgb;
};

class IPdfDocument {
  public:
    virtual ~IPdfDocument() = default;
    virtual int PageCount() = 0;
    // Width and height of a 0-based page in points; false when unknown.
    virtual bool PageSize(int index, float& width, float& height) = 0;
    // The document information value ("Author", "Title") as ANSI text.
    virtual std::string Info(const std::string& key) = 0;
    // The rectangle (pixels of the page rendered at zoom percent, top-left
    // origin) of a 0-based page; parts beyond the page are white.
    virtual bool Render(int index, int zoom, int left, int top, int width, int height,
                        PageImage& image) = 0;
};

// Opens a file; null when it cannot be opened.
using PdfOpener = std::unique_ptr<IPdfDocument> (*)(const std::string& fsPath);
void SetPdfOpener(PdfOpener opener);
std::unique_ptr<IPdfDocument> OpenPdfDocument(const std::string& fsPath);

// The open document (null before the first open).
IPdfDocument* CurrentDocument();
void SetCurrentDocument(std::unique_ptr<IPdfDocument> document);

}  // namespace leafsprout
