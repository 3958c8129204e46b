/*
 * Decodes HTML references into the bytes of the book's code page and, in the last test, turns such
 * bytes back into references. The book language is global state that selects the page, so the
 * tests set it before a call and reset the library afterwards. ReplaceHtmlEntities also reaches
 * out to a registered typographic replacement and to the main window's status bar, which small
 * local classes stand in for and record.
 */
#include <gtest/gtest.h>

#include "DefaultSettings.h"
#include "core/MainWindowHost.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "textlib/HtmlEntities.h"
#include "textlib/TextLibState.h"

using namespace textlib;

namespace {

// A main window that only keeps its status texts.
class StatusWindow : public core::IMainWindow {
  public:
    void SetStatusPanelText(const std::string& key, const std::string& text) override {
        // Texts are appended, so a message can still be found after a later one has been shown.
        if (key == "msg") shown += text;
    }
    std::string StatusPanelText(const std::string&) const override { return shown; }
    void SetBusyPointer(bool) override {}
    void SetPageNumBoxVisible(bool) override {}
    void SetCaption(const std::string&) override {}
    core::WindowShowState ShowState() const override { return core::WindowShowState::Normal; }
    int32_t ClientWidthTwips() const override { return 0; }
    void SwitchTimerOn(const std::string&) override {}
    void SetControlBackColor(const std::string&, int32_t) override {}
    void SetControlTextColor(const std::string&, int32_t) override {}
    void FocusBookView() override {}
    std::string shown;
};

struct EntityCase {
    const char* language;
    std::string text, out;
};

// Leaves the language set, so the calling test must reset the library when its cases are done.
void ExpectDecoded(const EntityCase& c) {
    textlib::BookLanguage() = c.language;
    std::string text = c.text;
    ReplaceHtmlEntities(text);
    EXPECT_EQ(text, c.out) << c.language << ": " << c.text;
}

}  // namespace

TEST(HtmlEntities, DecodesOnceByCodePoint) {
    ResetTextLib();
    // Only exact forms are decoded: a leading zero, a hexadecimal number, a missing semicolon or
    // wrong case leaves the reference as text. The named &nbsp; stays, while &#160; becomes the
    // byte 0xA0.
    const EntityCase cases[] = {
        // What "&amp;" uncovers is text, never decoded again.
        {"auto", "&amp;copy;", "&copy;"},
        {"auto", "&amp;quot;", "&quot;"},
        {"auto", "&amp;lt;", "&lt;"},
        {"auto", "&amp;amp;", "&amp;"},
        {"auto", "&#38;#233;", "&#233;"},
        {"auto", "&copy; &quot;x&quot; &#39;", "\xA9 \"x\" '"},
        {"French", "&Eacute;&eacute;&EACUTE;", "\xC9\xE9&EACUTE;"},
        {"French", "&#233;|&#0233;|&#xE9;|&#233", "\xE9|&#0233;|&#xE9;|&#233"},
        {"auto", "&mdash;&ndash;&hellip;&lsquo;&rdquo;", "--\x85\x91\x94"},
        {"auto", "a&shy;b&#173;c", "abc"},
        {"auto", "&nbsp;&#160;", "&nbsp;\xA0"},
        {"auto", "&ensp;&emsp;&thinsp;", "   "},
        {"auto", "&#150;&#151;", "\x96\x97"},  // 128-159 read as the HTML standard reads them
        {"auto", "&#1040;&bull;&#65;", "&#1040;&bull;&#65;"},
        // A character the book's code page lacks stays, as its decimal
        // reference.
        {"Russian", "&eacute;&#233;&raquo;&aelig;", "&#233;&#233;\xBB&#230;"},
        {"Polish", "&#321;&#380;", "\xA3\xBF"},
        {"Russian", "&#321;", "&#321;"},
        {"Czech", "&#352;&#367;", "\x8A\xF9"},
        {"auto", "no entity here", "no entity here"},
        {"auto", "&unknown; & &amp", "&unknown; & &amp"},
    };
    for (const auto& c : cases) ExpectDecoded(c);
    ResetTextLib();
    RestoreDefaultSettings();
}

// The editing replacement's stand-in: the dash reference as a hyphen, and
// whether it was asked quietly without typographic dashes.
class DashReplacement : public ITypographicReferences {
  public:
    bool quietSeen = false;
    void ReplaceNonStandardHtmlCodes(std::string& text, bool quiet, bool dashes) override {
        quietSeen = quiet && !dashes;
        text = core::ReplaceText(text, "&#8212;", "-");
    }
};

TEST(HtmlEntities, TypographicReferencesGoThroughTheEditingReplacement) {
    ResetTextLib();
    DashReplacement replacement;
    // Declared after replacement, so it is destroyed first and the registration cannot outlast the
    // object.
    core::UsingImplementer<ITypographicReferences> replacing(TypographicReferences(), replacement);
    const bool& quietSeen = replacement.quietSeen;
    StatusWindow window;
    core::SetMainWindow(&window);
    // The second reference appears only once &amp; is decoded. It must survive, so the replacement
    // has to run before that step; otherwise it would become a hyphen too.
    std::string text = "a&#8212;b &amp;#8212;";
    ReplaceHtmlEntities(text);
    EXPECT_EQ(text, "a-b &#8212;");
    EXPECT_TRUE(quietSeen);

    EXPECT_NE(window.shown.find("...replacing html entities..."), std::string::npos);
    window.shown.clear();
    // Without an ampersand there is nothing to decode, and no status message may appear.
    std::string plain = "no ampersand";
    ReplaceHtmlEntities(plain);
    EXPECT_EQ(window.shown, "");  // the status bar keeps what it showed
    // The window is a local object, so the global pointer is cleared before it goes away.
    core::SetMainWindow(nullptr);
    ResetTextLib();
    RestoreDefaultSettings();
}

TEST(HtmlEntities, AnsiToHtmlEntities) {
    ResetTextLib();
    textlib::BookLanguage() = "French";
    // The no-break space stays a byte, although a named reference for it exists.
    EXPECT_EQ(AnsiToHtmlEntities("a\xE9\xA0"), "a&eacute;\xA0");
    EXPECT_EQ(AnsiToHtmlEntities(""), "");
    EXPECT_EQ(AnsiToHtmlEntities("\xA1\xC5\xFF"), "&iexcl;&Aring;&yuml;");
    textlib::BookLanguage() = "Polish";  // the byte 163 of this code page is not the pound sign
    // In the Polish page 0xA3 is U+0141, which is written as its decimal reference 321, while 0xE9
    // is the same letter as in the French page and keeps its name.
    EXPECT_EQ(AnsiToHtmlEntities("\xA3\xE9"), "&#321;&eacute;");
    ResetTextLib();
    RestoreDefaultSettings();
}
