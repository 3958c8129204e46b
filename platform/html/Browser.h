#pragma once
// The browser control that shows a document: navigation with a cancellable
// BeforeNavigate2 and a DocumentComplete, loading files as the engine does
// (the charset from the page's meta tag).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/html/Dom.h"
#include "platform/html/Layout.h"

namespace html {

class Browser {
  public:
    Browser();
    explicit Browser(std::unique_ptr<LayoutSurface> surface);

    // The current document (never null: an empty page before the first load).
    Document* GetDocument() const { return doc_.get(); }
    LayoutSurface& Surface() const { return *surface_; }
    const std::string& LocationUrl() const { return url_; }

    // Starts a navigation: BeforeNavigate2 may cancel it (false); otherwise
    // the page is loaded and DocumentComplete reported. A url that names no
    // readable file loads an empty page. Document events started inside the
    // DocumentComplete handler (the re-load after designMode) follow it.
    bool Navigate(const std::string& url);
    // Shows markup that did not come from a file (as a page written by the
    // program itself), with the same events.
    bool NavigateToText(const std::string& url, std::string_view bytes);

    // The control's commands: 11 cut, 12 copy, 13 paste, 15 undo, 16 redo,
    // 33 delete on the current document; 19 zoom: with a value 0 (smallest)
    // to 4 (largest) it sets the text zoom, without one (-1) it reports the
    // current level in `result`. The option (prompt or not) changes nothing
    // here. False when the command is unknown or did nothing.
    bool ExecWB(int command, int option = 0, int value = -1, int* result = nullptr);
    int Zoom() const { return zoom_; }

    std::function<void(const std::string& url, bool& cancel)> BeforeNavigate2;
    std::function<void(const std::string& url)> DocumentComplete;

    // The file a url stands for: "file:///..." or a program path, with "\"
    // separators and in the system code page; "" for other urls.
    static std::string FilePathOfUrl(const std::string& url);

  private:
    std::unique_ptr<LayoutSurface> surface_;
    std::unique_ptr<Document> doc_;
    std::unique_ptr<Document> previous_;  // kept one load longer for handlers still holding it
    std::vector<std::unique_ptr<Document>> retired_;  // older ones whose handlers still run
    std::string url_;
    int zoom_ = 2;
    // The page of the bytes; a file's bytes (`file`, the bytes themselves) are
    // let go once decoded.
    bool Complete(const std::string& url, std::string_view bytes, std::string* file);
};

}  // namespace html
