/*
 * Guesses a book's language from how often certain marker letters occur in a cleaned sample of its
 * text, and a file's charset from marker bytes. The language functions that take text or a book
 * file all end in LanguageOfSample, whose rules depend on the charset name handed to it, so a
 * wrong charset gives a wrong language. DetectLettersLanguage adds a second pass over numeric
 * references, which the cleaning has removed from the first. The charset guess runs apart from
 * these and leaves the file's text in the shared state.
 */
#include "textlib/LanguageDetect.h"

#include <array>
#include <map>

#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/RegExpHelpers.h"
#include "core/ServiceSlot.h"
#include "textlib/BookLanguage.h"
#include "textlib/CharsetDetection.h"
#include "textlib/NumericEntities.h"
#include "textlib/SharedHelpers.h"
#include "textlib/TextLibState.h"

namespace textlib {
namespace {

using shared::SampleLength;
using shared::ShortestText;

using Counts = std::array<size_t, 256>;

// The cast matters where char is signed: a byte such as 233 would otherwise become a negative
// index.
Counts CountBytes(const std::string& text) {
    Counts counts{};
    for (char c : text) ++counts[static_cast<unsigned char>(c)];
    return counts;
}

// A marker must occur at least twice, so one foreign name or stray byte does not decide the
// language.
bool AnyMoreThanOne(const Counts& counts, std::initializer_list<int> bytes) {
    for (int b : bytes)
        if (counts[b] > 1) return true;
    return false;
}

std::string LanguageOfSample(const std::string& text, const std::string& codePage) {
    if (text.size() < ShortestText) return "English";
    const std::string cleaned = CleanCharsetSample(text.substr(0, SampleLength));
    const Counts counts = CountBytes(cleaned);
    if (codePage == "Win1251") {
        // Without this check an empty sample would compare 0 > 0 below and come out as Russian. In
        // a cleaned sample of 5000 bytes, 50 small "a" still mean Russian and 51 mean English.
        if (cleaned.empty()) return "English";
        // Strictly more than 1 % Latin "a".
        return counts['a'] * 100 > cleaned.size() ? "English" : "Russian";
    }
    if (codePage == "Win1252") {
        // The order of the tests decides mixed texts: two bytes 241 give Spanish even beside many
        // 233, which is a French marker here.
        if (AnyMoreThanOne(counts, {241, 209})) return "Spanish";
        if (AnyMoreThanOne(counts, {228, 246, 252, 223, 196, 214, 220})) return "German";
        if (AnyMoreThanOne(counts, {224, 225, 226, 232, 233, 234, 236, 237, 238, 242, 243, 244, 249,
                                    250, 251, 192, 193, 194, 200, 201, 202, 204, 205, 206, 219}))
            return "French";
        return "English";
    }
    if (codePage == "Win1250") {
        if (AnyMoreThanOne(counts, {156, 185})) return "Polish";
        if (AnyMoreThanOne(counts, {225, 233})) return "Czech";
        return "English";
    }
    // A charset name other than the three above ends here, whatever the text holds.
    return "English";
}

// The letters of the sample that a book keeps as references, by code point,
// from its text without head and style blocks.
std::map<char32_t, size_t> ReferencedLetters(const std::string& text) {
    // Works on a copy of the raw sample, because the charset cleaning would drop the very
    // references counted here.
    std::string sample = text.substr(0, SampleLength);
    core::RemoveSpansBetween(sample, "<HEAD", "</HEAD>", false);
    core::RemoveSpansBetween(sample, "<STYLE", "</STYLE>", false);
    std::map<char32_t, size_t> letters;
    for (size_t amp = sample.find("&#"); amp != std::string::npos;
         amp = sample.find("&#", amp + 1)) {
        uint32_t number = 0;
        size_t length = 0;
        // Only references that the book keeps are counted; the length that ReadReference fills in
        // is not needed.
        if (KeptReferenceLength(sample, amp) > 0 && ReadReference(sample, amp, number, length))
            ++letters[ReferencedCodePoint(number)];
    }
    return letters;
}

// A letter absent from the map counts as zero; find is used because the map is const.
bool AnyReferencedMoreThanOnce(const std::map<char32_t, size_t>& letters,
                               std::initializer_list<char32_t> codePoints) {
    for (char32_t cp : codePoints)
        if (const auto it = letters.find(cp); it != letters.end() && it->second > 1) return true;
    return false;
}

// The Western language of the letters a Latin book keeps as references: the
// letters of the Central European page alone first, then the rules of the
// Western page (whose bytes are the letters' code points); "" for none.
std::string LanguageOfReferencedLetters(const std::map<char32_t, size_t>& letters) {
    // These letters are tested before the Western ones, so a text with two references to 0x142 and
    // ten to 233 is Polish, not French.
    if (AnyReferencedMoreThanOnce(letters,
                                  {0x105, 0x119, 0x142, 0x15B, 0x17A, 0x17C, 0x144, 0x107}))
        return "Polish";
    if (AnyReferencedMoreThanOnce(letters, {0x10D, 0x159, 0x11B, 0x16F})) return "Czech";
    if (AnyReferencedMoreThanOnce(letters, {241, 209})) return "Spanish";
    if (AnyReferencedMoreThanOnce(letters, {228, 246, 252, 223, 196, 214, 220})) return "German";
    if (AnyReferencedMoreThanOnce(letters,
                                  {224, 225, 226, 232, 233, 234, 236, 237, 238, 242, 243, 244, 249,
                                   250, 251, 192, 193, 194, 200, 201, 202, 204, 205, 206, 219}))
        return "French";
    return "";
}

}  // namespace

LanguageDetectState& LanguageDetectGlobals() {
    static LanguageDetectState state;
    return state;
}

// DetectBookLanguage calls this only while MultiBookImageRun is true, so an implementer that
// returns true there must override this as well.
std::string ILanguageClues::OwnBookFileLanguage(const std::string&) {
    return core::NotPassedIn<std::string>("ILanguageClues.OwnBookFileLanguage", "apps");
}

// The holder is built on the first call, so code running during static initialisation can use it
// in any order.
core::PassedIn<ILanguageClues>& LanguageClues() {
    static core::PassedIn<ILanguageClues> holder{"ILanguageClues", "apps"};
    return holder;
}
namespace {
[[maybe_unused]] const bool LanguageCluesListed = core::ListSlotsAtStart(&LanguageClues);
}  // namespace

void ResetLanguageDetectGlobals() {
    // Assigns into the same object, so references obtained earlier stay valid and see the emptied
    // state.
    LanguageDetectGlobals() = LanguageDetectState{};
}

std::string DetectBookLanguage(std::string& text, bool readFile, bool settingOnly,
                               bool forceDetection, bool fromDocument) {
    // The caller's variable is only read: a path given with readFile stays.
    std::string codePage;
    if (fromDocument) {
        codePage = CharsetNameToWinName(core::LowerAnsi(EditorCharset()->DocumentCharset()));
    } else {
        codePage = BookCharset();
    }

    ILanguageClues& clues = *LanguageClues();
    std::string fileText;
    // Points at either the caller's text or the file's, which avoids a copy and leaves the
    // caller's variable alone.
    const std::string* subject = &text;
    if (clues.MultiBookImageRun()) {
        if (readFile) {
            fileText = core::ReadWholeFile(text);
            subject = &fileText;
        }
        // In this run the language setting, settingOnly and forceDetection play no part: the
        // book's own language field wins, and otherwise the charset its text declares replaces the
        // one chosen above.
        const std::string language = clues.OwnBookFileLanguage(*subject);
        if (!language.empty()) return language;
        codePage = GetMetaCharsetWinName(*subject);
    } else {
        const std::string& setting = BookLanguage();
        // Comes before the file is read and before forceDetection is looked at, so settingOnly
        // overrides both.
        if (settingOnly) return core::EqualsNoCase(setting, "auto") ? "English" : setting;
        if (!forceDetection && !core::EqualsNoCase(setting, "auto")) return setting;
        if (readFile) {
            fileText = core::ReadWholeFile(text);
            subject = &fileText;
        }
    }
    return LanguageOfSample(*subject, codePage);
}

std::string DetectLettersLanguage(const std::string& text, const std::string& codePage) {
    const std::string language = LanguageOfSample(text, codePage);
    // A book whose accented Latin letters outnumber its Cyrillic ones is a
    // Western book, few Latin "a" or not.
    const bool latin =
        language == "English" ||
        (codePage == "Win1251" &&
         LettersCodePage(std::string_view(text).substr(0, SampleLength), 1251) != 1251);
    // A language found from the bytes of a non-English Western or Central European text stands;
    // references are consulted only for the Latin cases above.
    if (!latin) return language;
    const std::string referenced = LanguageOfReferencedLetters(ReferencedLetters(text));
    return referenced.empty() ? language : referenced;
}

std::string DetectBookLanguageName(const std::string& bookFile) {
    if (!core::FileExists(bookFile)) return "English";
    // The charset comes from the editor's document, not from bookFile, so the two must belong
    // together for the marker bytes to be read rightly.
    const std::string codePage =
        CharsetNameToWinName(core::LowerAnsi(EditorCharset()->DocumentCharset()));
    return DetectLettersLanguage(core::ReadWholeFile(bookFile), codePage);
}

std::string DetectBookLanguageCode(const std::string& bookFile) {
    if (!core::FileExists(bookFile)) return "en";
    const std::string code = GetLanguageCode(DetectBookLanguageName(bookFile));
    // A language name without a code also becomes "en", so callers never receive an empty code.
    return code.empty() ? std::string("en") : code;
}

std::string DetectFileCharset(const std::string& path) {
    if (path.empty() || !core::FileExists(path)) return "Win1251";
    // Bound only after the existence check: a missing file leaves the text of the previous one in
    // the shared state.
    std::string& fileText = LanguageDetectGlobals().InputFileText;
    fileText = core::ReadWholeFile(path);
    if (fileText.size() < ShortestText) return "Win1251";
    // The same sample, cleaning and shares as the import's detection.
    const std::string cleaned = CleanCharsetSample(TakeCharsetSample(fileText));
    // Measured again because a long file made mostly of markup can shrink below the limit once
    // cleaned.
    if (cleaned.size() < ShortestText) return "Win1251";
    return CharsetFromMarkerShares(cleaned, cleaned.size());
}

}  // namespace textlib
