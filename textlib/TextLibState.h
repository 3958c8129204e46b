#pragma once
// Program-wide state of the text library and its ties to the rest of the
// program. The book language and the detected charset are the settings
// record's fields BookLanguage and BookCharset; the status texts go to the
// main window's status bar. The editor document's charset (main window) and
// the editing operations' typographic references are registered by those
// folders at start-up; until then the values held here stand in.
#include <cstdint>
#include <functional>
#include <string>

#include "core/ServiceSlot.h"

namespace textlib {

struct TextLibState;
TextLibState& TextLib();

struct TextLibState {
    // The charset property of the editor document ("windows-1251" ...).
    core::ServiceSlot<std::string()> DocumentCharset{"TextLibState.DocumentCharset", "mainwin",
                                                     [] { return TextLib().OwnDocumentCharset; }};
    // The editing operations' replacement of the numeric references of
    // typographic characters.
    core::ServiceSlot<void(std::string& text, bool quiet, bool dashes)> ReplaceNonStandardHtmlCodes{
        "TextLibState.ReplaceNonStandardHtmlCodes", "editops"};

    // The locale id of the book language (1049 until set).
    int32_t BookLocaleId = 1049;
    // The document charset while no editor document is registered.
    std::string OwnDocumentCharset = "windows-1251";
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
