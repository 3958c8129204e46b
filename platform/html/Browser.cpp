/*
 * Takes a navigation from a url to a shown page: the url is turned into a file path, the file's
 * bytes into a new Document, and the surface is pointed at that document before DocumentComplete
 * is called. Both ways to navigate run inside Guarded, let BeforeNavigate2 cancel, and end in
 * Complete, which swaps the pages. A replaced page lives on while one of its handlers runs.
 * Editing commands go to the current document, while the zoom level is just a number held here.
 */
#include "platform/html/Browser.h"

#include "platform/html/Guard.h"
#include "platform/html/TextRange.h"
#include "platform/winapi/CodePages.h"
#include "platform/winapi/InputLimits.h"
#include "platform/winapi/StringKit.h"

namespace html {

Browser::Browser() : Browser(std::make_unique<HeadlessSurface>()) {}

Browser::Browser(std::unique_ptr<LayoutSurface> surface)
    : surface_(std::move(surface)), doc_(std::make_unique<Document>()) {
    // The document gets a bare pointer to the surface. The class declares surface_ before its
    // documents, so it is destroyed after them.
    doc_->SetSurface(surface_.get());
}

std::string Browser::FilePathOfUrl(const std::string& url) {
    std::string p = url;
    if (p.rfind("file:", 0) == 0) {
        p.erase(0, 5);
        while (p.rfind("//", 0) == 0 || (p.size() > 1 && p[0] == '/' && p[1] == '/')) p.erase(0, 1);
        p = winapi::DecodePercentEscapes(p);  // "%20" and friends
        if (!p.empty() && p[0] != '/') p = "/" + p;
        return p;
    }
    // The empty path makes Navigate skip reading, so such a url still completes, with an empty
    // page.
    if (p.find("://") != std::string::npos || p.rfind("about:", 0) == 0 || p.rfind("res:", 0) == 0)
        return "";
    return p;
}

bool Browser::ExecWB(int command, int, int value, int* result) {
    Document* d = doc_.get();
    switch (command) {
        case 11:
            return ExecCommand(d, "Cut");
        case 12:
            return ExecCommand(d, "Copy");
        case 13:
            return ExecCommand(d, "Paste");
        case 15:
            return d->Undo();
        case 16:
            return d->Redo();
        case 33:
            return ExecCommand(d, "Delete");
        case 19:
            if (value < 0) {
                if (result) *result = zoom_;
                return true;
            }
            if (value > 4) return false;
            zoom_ = value;
            if (result) *result = zoom_;
            return true;
    }
    return false;
}

bool Browser::Navigate(const std::string& url) {
    return Guarded([&]() -> bool {
        bool cancel = false;
        if (BeforeNavigate2) BeforeNavigate2(url, cancel);
        if (cancel) return false;
        std::string bytes;
        bool isFile = false;
        std::string path = FilePathOfUrl(url);
        if (!path.empty()) {
            for (char& c : path)
                if (c == '\\') c = '/';
            // In one read of its known size: a book is megabytes.
            std::string message;
            isFile = winapi::ReadInputFile(winapi::AnsiToUtf8(path), winapi::MaxBookFileBytes,
                                           bytes, message);
        }
        // The view and the pointer name the same string, so Complete must not read the view after
        // moving from the pointer.
        return Complete(url, bytes, isFile ? &bytes : nullptr);
    });
}

bool Browser::NavigateToText(const std::string& url, std::string_view bytes) {
    return Guarded([&]() -> bool {
        bool cancel = false;
        if (BeforeNavigate2) BeforeNavigate2(url, cancel);
        if (cancel) return false;
        return Complete(url, bytes, nullptr);
    });
}

bool Browser::Complete(const std::string& url, std::string_view bytes, std::string* file) {
    auto doc = std::make_unique<Document>();
    doc->SetSurface(surface_.get());
    if (bytes.empty())
        doc->Load("<HTML><BODY></BODY></HTML>");
    else if (file)
        doc->LoadTaking(std::move(*file));
    else
        doc->Load(bytes);
    doc->SetUrl(url);
    // A page whose handler is still running (it loaded this one, perhaps
    // after a blank page) stays until that handler has returned.
    std::erase_if(retired_, [](const std::unique_ptr<Document>& d) { return !d->InDispatch(); });
    // The assignment to previous_ below would destroy this page.
    if (previous_ && previous_->InDispatch()) retired_.push_back(std::move(previous_));
    previous_ = std::move(doc_);
    doc_ = std::move(doc);
    url_ = url;
    surface_->Invalidate(*doc_);
    surface_->ScrollTo(*doc_, 0, 0);
    Document* d = doc_.get();
    // Raises the depth so that a reload asked for in the handler waits for LeaveDispatch. The
    // handler may navigate and so replace doc_, hence the separate pointer.
    d->EnterDispatch();
    if (DocumentComplete) DocumentComplete(url);
    d->LeaveDispatch();
    return true;
}

}  // namespace html
