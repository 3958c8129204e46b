/*
 * Turns the typed paragraph ends into the decoded set kept in the browser state, going through
 * UTF-8 and back to code-page bytes.
 */
#include "navhelp/ValidParagraphEnds.h"

#include "cleaner/EscapeCodes.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "navhelp/NavhelpState.h"
#include "platform/winapi/CodePages.h"

namespace navhelp {

std::string DecodeParagraphEnds(const std::string& typed) {
    // The code decoder works on UTF-8 texts.
    std::string utf8 = winapi::AnsiToUtf8(typed);
    cleaner::DecodeChrCodes(utf8);
    return winapi::Utf8ToAnsi(utf8);
}

// Works byte by byte on the decoded set: "!?" becomes " ! ?" and, once trimmed, "! ?".
std::string PreviewParagraphEnds(const std::string& typed) {
    std::string preview;
    for (char c : DecodeParagraphEnds(typed)) {
        preview += ' ';
        preview += c;
    }
    return core::TrimBlanks(preview);
}

std::string DefaultParagraphEnds() {
    return core::Settings().GoodParEndsDefault;
}

void DecodeStoredParagraphEnds() {
    Browser().DecodedValidParagraphEnds = DecodeParagraphEnds(core::Settings().GoodParEnds);
}

void StoreParagraphEnds(const std::string& typed) {
    // The setting is written first, because the decoding reads it from there.
    core::Settings().GoodParEnds = typed;
    DecodeStoredParagraphEnds();
}

}  // namespace navhelp
