#pragma once
// The pages around the source view (blank, welcome), the status reports, the
// clean-up of the view files, the navigation filter and the book's text as
// the view holds it.
#include <functional>
#include <string>

#include "kyr/EditorState.h"
#include "kyr/SourceView.h"
#include "platform/html/Browser.h"

namespace kyr {

// Status text, caption and sound of an outcome (the status bars emptied).
void ReportStatus(EditorWindow& window, const std::string& caption, const std::string& status,
                  const std::string& soundFile);
// The blank page in the editor (or, in preview mode, in the preview window).
void ShowBlankPage(html::Browser& browser, EditorWindow& window, const std::string& caption,
                   const std::string& status, const std::string& soundFile, bool preview,
                   bool silent);
// The blank page in the preview window, the caption its title; no editor
// needed.
void ShowPreviewBlankPage(const std::string& caption, const std::string& soundFile, bool silent);
// The start page, written in windows-1251.
std::string WelcomePage();
void ShowWelcomePage(html::Browser& browser);
// Deletes the view files, the Temp folder and the pages; recreate makes the
// Temp folder again.
void DeleteTemporaryFiles(bool recreate);
// True (and reported) for every target but the current view file.
bool IsNavigationRejected(EditorWindow& window, const std::string& url);
// The book's XML text of the edited view; the substitutes of escaped
// brackets stay. In the system code page when asked, else in UTF-8.
std::string GetFb2TextFromView(html::Browser& browser, EditorWindow& window, bool toSystemCodePage);
// The loader, the blank page and the status on the editor the main window
// registers in Kyr().Editor (View and Window); until one is registered they
// log that they have nowhere to go.
bool LoadFb2FileIntoEditor(const std::string& path, bool clearTemp);
// What of the settings the look of a book's view rests on.
struct ViewLook {
    ViewStyle Style;
    int16_t ShowNbsp = 0;
    bool operator==(const ViewLook&) const = default;
};
ViewLook ViewLookOfSettings();
// The book the editor shows takes the settings' look when `before`, the look
// it was shown with, differs from it; true when it was shown again.
bool RestyleBookInEditor(const ViewLook& before);
void ShowBlankPageInEditor(const std::string& caption, const std::string& status,
                           const std::string& sound, bool silent, bool preview);
void ShowStatusInEditor(const std::string& text);

// Saves a copy into Temp and hands it to the program associated with it.
void OpenBookInReader(html::Browser& browser, EditorWindow& window,
                      const std::function<void(const std::string& path)>& openWithShell);

}  // namespace kyr
