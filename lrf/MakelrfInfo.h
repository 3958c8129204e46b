#pragma once
// The book information file "info.xml" that makelrf reads from the work
// folder of the very simple book style.
#include <string>

namespace lrf {

struct MakelrfInfoTexts {
    std::string Title = {};
    std::string Author = {};
    std::string Category = {};
    std::string Classification = {};
    std::string FreeText = {};
    // Empty: the book editor's own values (its name, the book's language,
    // today's date); a companion program puts its own.
    std::string Creator = {};
    std::string Language = {};
    std::string CreationDate = {};
};

// The 20 lines of info.xml joined by CR LF (none after the last), texts
// escaped, a new random book id on every call, the book's language and
// today's date.
std::string MakelrfInfoText(const MakelrfInfoTexts& texts);

// Replaces info.xml in the work folder with the text as UTF-16LE with FF FE
// in front; false when it cannot be written.
bool WriteLrfInfoXml(const MakelrfInfoTexts& texts);

}  // namespace lrf
