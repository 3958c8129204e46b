#pragma once
// The state of the open book that the own-book-file and container routines
// read and write, and the routines of other parts of the program that they
// call (the html0 dialect, the text library, the book cleaner, the main
// window). Those parts fill the slots at start-up; an empty slot logs a
// line and fails its step; tests put their own routines in.
#include <functional>
#include <string>
#include <vector>

#include "core/ServiceSlot.h"

namespace bookdoc {

struct OwnBookState {
    // Set by the main window and the settings before a book is opened or made
    // (the book's name, input path and genre are the book session's).
    std::string ImportCleanUpFile = "none";  // cleaner rule file for imported books

    // What the header of the last own book file loaded for editing stated.
    std::string LoadedBookAuthor, LoadedBookTitle, LoadedBookGenre, LoadedBookLanguage;

    // Full paths of the HTML pages written by the last container unpacking.
    std::vector<std::string> UnpackedRbPages{""};

    // Why the last reading of an own book file or container failed, in the
    // interface language (UTF-8); empty when it went well.
    std::string LastReadError;
};

OwnBookState& OwnBook();
void ResetOwnBook();

struct OwnBookHooks {
    // html0 dialect
    core::ServiceSlot<void(std::string& text, bool keep)> NormalizeHtml0Markup{
        "OwnBookHooks.NormalizeHtml0Markup", "bookdoc"};
    core::ServiceSlot<void(std::string& text)> FormatHtml0SourceLines{
        "OwnBookHooks.FormatHtml0SourceLines", "bookdoc"};
    core::ServiceSlot<void(std::string& text, int limit)> RemoveEmptyDivs{
        "OwnBookHooks.RemoveEmptyDivs", "bookdoc"};
    // text library
    core::ServiceSlot<int(const std::string& languageName, const std::string& text)>
        GetCodePageForLanguageName{"OwnBookHooks.GetCodePageForLanguageName", "bookdoc"};
    core::ServiceSlot<void(const std::string& languageField, const std::string& text,
                           bool keepSetting)>
        SetBookLanguage{"OwnBookHooks.SetBookLanguage", "bookdoc"};
    core::ServiceSlot<void(const std::string& htmlPath, const std::string& folder)>
        CopyHtmlPicturesToFolder{"OwnBookHooks.CopyHtmlPicturesToFolder", "bookdoc"};
    // book cleaner
    core::ServiceSlot<void(const std::string& ruleFile, std::string& text, int codePage,
                           bool checkInstalled, const std::string& status)>
        ApplyCleanUpFile{"OwnBookHooks.ApplyCleanUpFile", "cleaner"};
};

OwnBookHooks& BookHooks();
void ResetBookHooks();

}  // namespace bookdoc
