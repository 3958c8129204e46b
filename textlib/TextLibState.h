#pragma once
// Program-wide state of the text library and its ties to the rest of the
// program. The book language and the detected charset are the settings
// record's fields BookLanguage and BookCharset; the status texts go to the
// main window's status bar. The main window passes its editor document's
// charset in while it is open (until then the value held here stands in);
// the editing operations pass their typographic references in at start-up.
#include <cstdint>
#include <functional>
#include <string>

#include "core/PassedIn.h"

namespace textlib {

struct TextLibState;
TextLibState& TextLib();

// The editing operations' replacement of the numeric references of
// typographic characters.
class ITypographicReferences {
  public:
    virtual ~ITypographicReferences() = default;
    virtual void ReplaceNonStandardHtmlCodes(std::string& text, bool quiet, bool dashes);
};
core::PassedIn<ITypographicReferences>& TypographicReferences();

// The editor document of the open main window.
class IEditorCharset {
  public:
    virtual ~IEditorCharset() = default;
    // The charset property of the editor document ("windows-1251" ...).
    virtual std::string DocumentCharset();
};
core::PassedIn<IEditorCharset>& EditorCharset();

struct TextLibState {
    // The locale id of the book language (1049 until set).
    int32_t BookLocaleId = 1049;
    // The document charset while no editor document is registered.
    std::string OwnDocumentCharset = "windows-1251";
    // A text was too short for the detection to tell its Cyrillic page from
    // another: it was left in the working page, and the person is asked.
    // The opening of a book clears it.
    bool CharsetUndecided = false;
};

TextLibState& TextLib();
void ResetTextLib();

// The settings fields BookLanguage and BookCharset (the charset name that the
// detection records, "DetectedCharset" to the language routines).
std::string& BookLanguage();
std::string& BookCharset();
// The status panel "msg" of the main window.
void ShowStatusBusy(const std::string& text);

// Passes the text library in for the core's string helpers (squeezing,
// empty-text test, shortening, upper case by locale, the book's code page).
// The program calls it once at start-up, before the global definitions;
// tests call it too.
void RegisterCoreTextServices();

}  // namespace textlib
