/*
 * Keeps poppler out of the callers' sight: the document lives in a private struct, and results
 * leave as plain numbers, UTF-8 strings and RGB bytes. Open swaps in a new document only after it
 * has passed its checks. The page methods build a poppler page for the given index and release it
 * on return, so no page outlives a call. The message sink is shared by the whole process, not kept
 * per file.
 */
#include "platform/pdf/PdfFile.h"

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-global.h>
#include <poppler/cpp/poppler-image.h>
#include <poppler/cpp/poppler-page-renderer.h>
#include <poppler/cpp/poppler-page.h>

#include <algorithm>
#include <mutex>

namespace pdf {

namespace {

std::function<void(const std::string&)>& Sink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}

void PassMessage(const std::string& message, void*) {
    // Messages that arrive while no sink is set are dropped here, since calling an empty
    // std::function would throw into the library.
    if (Sink()) Sink()(message);
}

// The library writes to stderr until it is given a function of ours.
void RouteMessages() {
    static std::once_flag once;
    // The hook is process-wide, so one registration serves all files; call_once keeps that true
    // when several threads construct a PdfFile at once.
    std::call_once(once, [] { poppler::set_debug_error_function(PassMessage, nullptr); });
}

std::string Utf8Of(const poppler::ustring& text) {
    const poppler::byte_array bytes = text.to_utf8();
    // Trailing NUL bytes are stripped so that the result compares equal to ordinary text; a NUL in
    // the middle stays.
    std::string out(bytes.begin(), bytes.end());
    while (!out.empty() && out.back() == '\0') out.pop_back();
    return out;
}

// Copies the rendered ARGB rows into an RGB picture of the asked size on white.
void CopyRendered(const poppler::image& image, int width, int height, RgbPicture& picture) {
    picture.Width = width;
    picture.Height = height;
    // White first: whatever the rendered image does not cover keeps this value. The cast comes
    // first so that the whole product is computed as size_t.
    picture.Rgb.assign(static_cast<size_t>(width) * height * 3, 255);
    // The image may differ from the asked size, so the smaller of the two bounds both the reading
    // and the writing.
    const int rows = std::min(height, image.height());
    const int columns = std::min(width, image.width());
    const char* data = image.const_data();
    for (int y = 0; y < rows; ++y) {
        // Source rows are stepped by the image's own stride, which may exceed four bytes per pixel
        // times the width.
        const auto* row = reinterpret_cast<const uint8_t*>(data + y * image.bytes_per_row());
        uint8_t* out = picture.Rgb.data() + static_cast<size_t>(y) * width * 3;
        for (int x = 0; x < columns; ++x) {
            // ARGB32 in native order: blue, green, red, alpha on this machine.
            out[x * 3] = row[x * 4 + 2];
            out[x * 3 + 1] = row[x * 4 + 1];
            out[x * 3 + 2] = row[x * 4];
        }
    }
}

}  // namespace

void SetMessageSink(std::function<void(const std::string&)> sink) {
    // Routing is set up here too, as a sink may be set before any PdfFile exists.
    RouteMessages();
    Sink() = std::move(sink);
}

struct PdfFile::Impl {
    std::unique_ptr<poppler::document> document;
};

PdfFile::PdfFile() : impl_(std::make_unique<Impl>()) {
    RouteMessages();
}
PdfFile::~PdfFile() = default;

bool PdfFile::Open(const std::string& fsPath) {
    std::unique_ptr<poppler::document> document(poppler::document::load_from_file(fsPath));
    // The new document stays local until it proves usable; an early return frees it and leaves the
    // held one untouched.
    if (!document || document->is_locked() || document->pages() < 1) return false;
    impl_->document = std::move(document);
    return true;
}

bool PdfFile::IsOpen() const {
    return impl_->document != nullptr;
}

int PdfFile::PageCount() const {
    return impl_->document ? impl_->document->pages() : 0;
}

bool PdfFile::PageSize(int index, double& width, double& height) const {
    // On false, width and height keep the caller's values.
    if (!impl_->document || index < 0 || index >= PageCount()) return false;
    std::unique_ptr<poppler::page> page(impl_->document->create_page(index));
    if (!page) return false;
    const poppler::rectf box = page->page_rect(poppler::crop_box);
    width = box.width();
    height = box.height();
    return true;
}

std::string PdfFile::Info(const std::string& key) const {
    if (!impl_->document) return {};
    return Utf8Of(impl_->document->info_key(key));
}

std::string PdfFile::PageText(int index) const {
    if (!impl_->document || index < 0 || index >= PageCount()) return {};
    std::unique_ptr<poppler::page> page(impl_->document->create_page(index));
    return page ? Utf8Of(page->text()) : std::string();
}

bool PdfFile::Render(int index, double zoom, int left, int top, int width, int height,
                     RgbPicture& picture) const {
    if (!impl_->document || index < 0 || index >= PageCount() || width <= 0 || height <= 0 ||
        zoom <= 0)
        return false;
    std::unique_ptr<poppler::page> page(impl_->document->create_page(index));
    if (!page) return false;
    poppler::page_renderer renderer;
    renderer.set_render_hint(poppler::page_renderer::antialiasing, true);
    renderer.set_render_hint(poppler::page_renderer::text_antialiasing, true);
    // Opaque white paper lets CopyRendered ignore the alpha byte.
    renderer.set_paper_color(0xFFFFFFFF);
    // CopyRendered reads four bytes per pixel in this layout, so the two must change together.
    renderer.set_image_format(poppler::image::format_argb32);
    // At zoom 200 this gives 144 dpi, two pixels per point; left and top are counted in those
    // pixels.
    const double dpi = 72.0 * zoom / 100.0;
    const poppler::image image =
        renderer.render_page(page.get(), dpi, dpi, left, top, width, height);
    if (!image.is_valid()) return false;
    CopyRendered(image, width, height, picture);
    return true;
}

}  // namespace pdf
