#pragma once
// Guessing a book's language from marker letters, and a file's charset from
// marker bytes. Both look at the first 10000 characters only, cleaned of head,
// style blocks, tags and entities by the same cleaning as the import's
// charset detection, and the file guess applies the same rules to the same
// shares, so that the two never disagree on one file.
#include <functional>
#include <string>

#include "core/PassedIn.h"

namespace textlib {

struct LanguageDetectState {
    // The whole text of the input file that DetectFileCharset examined last.
    std::string InputFileText;
};
LanguageDetectState& LanguageDetectGlobals();
void ResetLanguageDetectGlobals();

// What the language guess reads of higher folders: the multi-book image
// maker's run and the own book file's header.
class ILanguageClues {
  public:
    virtual ~ILanguageClues() = default;
    // True while the multi-book image maker works through its list (without
    // an implementer no list runs).
    virtual bool MultiBookImageRun() { return false; }
    // The language field of an own book file's header read from the text
    // ("" when the text is no own book file or the field is empty).
    virtual std::string OwnBookFileLanguage(const std::string& text);
};
core::PassedIn<ILanguageClues>& LanguageClues();

// "English", "Russian", "French", "Spanish", "German", "Polish", "Czech", the
// book language, or an own book file's language. With `readFile`, `text` is
// the path of the file to examine (and holds it again on return).
std::string DetectBookLanguage(std::string& text, bool readFile, bool settingOnly,
                               bool forceDetection, bool fromDocument);

// The language of a book's text by its letters, those it keeps as
// references among them: DetectBookLanguage's rules for the code page under
// test ("Win1251", "Win1252", "Win1250"), and for a Latin text the letters
// kept as references by the rules of the page that holds them.
std::string DetectLettersLanguage(const std::string& text, const std::string& codePage);

// The language code of the book file as the export formats write it: the
// language detected from the book's letters (DetectLettersLanguage), whatever
// the language setting says; "en" when the file is missing.
std::string DetectBookLanguageCode(const std::string& bookFile);
// The same language by its English name; "English" when the file is missing.
std::string DetectBookLanguageName(const std::string& bookFile);

// "Win1251" (also for a missing or short file), "Koi8r", "CP866", "Win1252",
// "iso" or "MacCyr". The file's text is left in InputFileText.
std::string DetectFileCharset(const std::string& path);

}  // namespace textlib
