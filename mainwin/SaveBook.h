#pragma once
// Saving the open book: the document model is serialised in its own code
// page and rewritten into the canonical html0 form, then written safely over
// the working file.
#include <functional>
#include <string>

#include "core/ServiceSlot.h"

namespace core {
struct BookSession;
}
namespace html {
class Document;
}

namespace mainwin {

// The book's look that the new opening of the saved file carries.
struct SaveLook {
    std::string FontFace = "Times New Roman", FontSize = "small", FontWeight = "normal";
    std::string TextColor = "000000", BackColor = "FFFFFF";
    // The charset written into the opening ("" for none: the system code page).
    std::string Charset;
};

// The save's window, bound at start-up; an empty one fails its step with an
// error-log line.
struct SaveHooks {
    // The wait window: shown with caption and text (UTF-8), hidden with "".
    core::ServiceSlot<void(const std::string& caption, const std::string& text)> ShowWaitWindow{
        "SaveHooks.ShowWaitWindow", "mainwin"};
};
SaveHooks& SaveHook();

// "<HTML>" + optional charset meta tag + the BODY opening with the look.
std::string MakeHtmlBodyHeader(const std::string& backColor, const std::string& textColor,
                               const std::string& fontSize, const std::string& fontFamily,
                               bool noMetaTag, const std::string& weight,
                               const std::string& bottomMargin, const std::string& lineHeight,
                               const std::string& charset);

// Runs of CR LF collapsed to one, in one pass.
void CollapseLineEnds(std::string& html);

// The rewriting of a serialised document into html0 (everything between the
// engine's save and the write).
std::string MakeSavedHtml0(std::string text, const SaveLook& look, bool reformatCompletely);

// After a save of the working file: a book opened from an html0 file (plain
// or own book file) gets the saved text in that file too, written safely;
// a book imported from another format goes into the last-book copy, and the
// status bar says where it was saved. False, after telling the user why,
// when the html0 file could not be written.
bool KeepSavedBookInInputFile(core::BookSession& book, const std::string& workingPath,
                              const std::string& savedText);

// A save's outcome in the status bar: the file the book was written to.
void TellBookSaved(const std::string& file);
// The user learns that the book did not reach `path`, why (a full disk or a
// place that refuses the file) and what helps; the status bar says so too.
// `kept`, when given, is where the edit is on the disk meanwhile.
void TellBookNotSaved(const std::string& path, const std::string& kept);

// Saves the document to the path (its working file). Sets the book's
// BookSaved only when the book reached its files; the old files stay when a
// write fails, and the user is told that the book was not saved and why.
bool SaveCurrentHTML(core::BookSession& book, const std::string& path, html::Document& doc);

}  // namespace mainwin
