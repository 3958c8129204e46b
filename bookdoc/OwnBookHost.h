#pragma once
// The state of the open book that the own-book-file and container routines
// read and write, and the book cleaner's work that they hand on.
#include <string>
#include <vector>

#include "core/PassedIn.h"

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

// The book cleaner's run of a rule file over an imported or loaded text; the
// cleaner is a higher folder, so the start-up passes its work in.
class ICleanUpRules {
  public:
    virtual ~ICleanUpRules() = default;
    virtual void ApplyCleanUpFile(const std::string& /*ruleFile*/, std::string& /*text*/,
                                  int /*codePage*/, bool /*checkInstalled*/,
                                  const std::string& /*status*/) {
        core::NotPassedIn("ICleanUpRules.ApplyCleanUpFile", "cleaner");
    }
};

core::PassedIn<ICleanUpRules>& CleanUpRules();

}  // namespace bookdoc
