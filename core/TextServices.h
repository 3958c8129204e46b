#pragma once
// Services of higher folders that the core string helpers call: the text
// library's primitives (passed in by textlib::RegisterCoreTextServices), the
// conversion pipeline's tag stripping, the export windows' dash options and
// the browser's version text. A call that finds nothing there logs a line and
// fails the step that needs it.
#include <functional>
#include <string>

#include "core/PassedIn.h"
#include "core/ServiceSlot.h"
#include "core/SettingsStore.h"
#include "platform/winapi/CodePages.h"

namespace core {

// The text library's primitives that the core string helpers call.
class ITextLibrary {
  public:
    virtual ~ITextLibrary() = default;
    virtual std::string CollapseRepeatedSymbol(std::string& /*text*/, const std::string& /*symbol*/,
                                               const std::string& /*separator*/, bool /*exact*/) {
        return NotPassedIn<std::string>("ITextLibrary.CollapseRepeatedSymbol", "textlib");
    }
    // Without the library only a text without characters is empty.
    virtual bool IsEmptyText(const std::string& text, bool /*removeNbspEntity*/,
                             bool /*removeLineEnds*/) {
        ReportNotPassedIn("ITextLibrary.IsEmptyText", "textlib");
        return text.empty();
    }
    // Without the library the text stays whole.
    virtual std::string ShortenTextAtWord(std::string& text, int32_t& /*maxLength*/, bool /*trim*/,
                                          bool /*ellipsis*/) {
        ReportNotPassedIn("ITextLibrary.ShortenTextAtWord", "textlib");
        return text;
    }
    virtual std::string ToUpperCaseForLocale(const std::string& /*text*/) {
        return NotPassedIn<std::string>("ITextLibrary.ToUpperCaseForLocale", "textlib");
    }
    // The font character set of the book language (0: Western; -1 unknown).
    virtual int32_t LanguageFontCharset() {
        ReportNotPassedIn("ITextLibrary.LanguageFontCharset", "textlib");
        return -1;
    }
    // The code page of the book text (the book language's), for letter case
    // in regular expressions; the ANSI code page without the library.
    virtual int32_t BookCodePage() { return winapi::AnsiCodePage; }
};
PassedIn<ITextLibrary>& TextLibrary();

// The text library's reading of a file's charset and its locale of the book
// language.
class ILanguageAndCharset {
  public:
    virtual ~ILanguageAndCharset() = default;
    // The charset name of a file's text ("Win1251", "Win1252", ...).
    virtual std::string DetectFileCharset(const std::string& /*path*/) {
        return NotPassedIn<std::string>("ILanguageAndCharset.DetectFileCharset", "textlib");
    }
    virtual void SetLocaleIdForLanguage() {
        NotPassedIn("ILanguageAndCharset.SetLocaleIdForLanguage", "textlib");
    }
};
PassedIn<ILanguageAndCharset>& LanguageAndCharset();

// The conversion pipeline's side of the word processor.
class IWordProcessorWork {
  public:
    virtual ~IWordProcessorWork() = default;
    // Tags and word-processor marks out of a text.
    virtual void StripTagsAndWordMarks(std::string& /*text*/, bool /*keepCode25*/) {
        NotPassedIn("IWordProcessorWork.StripTagsAndWordMarks", "convert");
    }
    // Reports the word processor's version and what needs it.
    virtual void CheckWordVersion() {
        NotPassedIn("IWordProcessorWork.CheckWordVersion", "convert");
    }
};
PassedIn<IWordProcessorWork>& WordProcessorWork();

struct TextServices {
    // The "use long dashes" boxes of the Palm and Franklin export windows
    // (1 when ticked); unset, the settings the boxes show are read.
    // Bound while the window is open.
    core::ServiceSlot<int32_t()> PalmUseLongDashes{
        "TextServices.PalmUseLongDashes", "palmlit",
        [] { return static_cast<int32_t>(Settings().PalmUseLongDashes); }};
    core::ServiceSlot<int32_t()> FranklinUseLongDashes{
        "TextServices.FranklinUseLongDashes", "devwriters",
        [] { return static_cast<int32_t>(Settings().FranklinUseLongDashes); }};
    // The version text of the editing surface's browser (navigator.appVersion).
    core::ServiceSlot<std::string()> BrowserAppVersion{"TextServices.BrowserAppVersion", "mainwin"};
};

TextServices& CoreTextServices();
void ResetCoreTextServices();

}  // namespace core
