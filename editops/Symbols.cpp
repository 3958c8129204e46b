// The symbol panel, the character code at the caret and the font-size words.
#include "editops/Symbols.h"

#include <vector>

#include "core/FcClipboard.h"
#include "core/GlobalDefinitions.h"
#include "core/MainWindowHost.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "editops/EditopsHooks.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"
#include "platform/winapi/CodePages.h"
#include "textlib/CodePageConversions.h"

namespace editops {
namespace {

constexpr int32_t Utf16CodePage = 1200;

// Word is compared exactly, case included, with the form a caller passes; for all forms but utf-16
// the passed form then also labels the panel text.
struct CodeForm {
    const char* Word;
    int32_t CodePage;
};
const CodeForm CodeForms[] = {
    {"utf-16", Utf16CodePage}, {"utf-8", 65001}, {"1251", 1251}, {"1252", 1252}, {"1250", 1250}};

// The first UTF-16 unit as a signed 16-bit number, "" for no character.
std::string CharCode(const std::string& utf8) {
    // Units from 0x8000 up come out negative: U+FFFD gives 65533 - 65536 = -3. Of a surrogate pair
    // only the first unit counts, so U+1F600 gives -10179.
    const std::u16string units = winapi::MultiByteToWideChar(winapi::Utf8CodePage, utf8);
    if (units.empty()) return "";
    return std::to_string(static_cast<int16_t>(units.front()));
}

// The character after the caret as UTF-8; "" when text is selected or the
// caret stands at the end of the book.
std::string CharacterAfterCaret(html::Document& doc) {
    html::TextRange r = html::GetSelection(&doc).CreateRange();
    // A bare caret has no width, so a width above 0 means selected text. MoveEnd then widens this
    // range alone, not the user's selection, and returns 0 when no character follows.
    if (r.BoundingWidth() > 0) return "";
    if (r.MoveEnd("character", 1) == 0) return "";
    // A no-break space is recognised by its markup and returned as U+00A0, so its code shows as
    // 160.
    if (r.HtmlText() == "&nbsp;") return "\xC2\xA0";
    return doc.ToUtf8(r.Text());
}

void PutOnClipboard(const std::string& text) {
    core::SetFcClipboardData("FC", text, true, false, 0);
}

// The caller treats the two failures differently: UnknownForm leaves the panel as it stands,
// NoBytes (the character could not be encoded) clears it.
enum class FormResult { Written, NoBytes, UnknownForm };

// The panel text of a form, copying when asked.
FormResult FormText(const std::string& form, const std::string& ch, const std::string& code,
                    bool copy, std::string& panel) {
    if (form == "uni") {
        panel = "uni(" + code + ")";
        if (copy) PutOnClipboard(panel);
        return FormResult::Written;
    }
    for (const CodeForm& f : CodeForms) {
        if (form != f.Word) continue;
        const std::string bytes = EncodeCharAsByteNumbers(ch, f.CodePage);
        if (bytes.empty()) return FormResult::NoBytes;
        // For U+0410 the utf-16 form shows "utf-16 1040 (16 4)" and copies "1040 (16 4)"; the
        // utf-8 form shows "utf-8 (208 144)" and copies only "208 144".
        const bool utf16 = f.CodePage == Utf16CodePage;
        if (copy) PutOnClipboard(utf16 ? code + " (" + bytes + ")" : bytes);
        panel = (utf16 ? "utf-16 " + code : form) + " (" + bytes + ")";
        return FormResult::Written;
    }
    return FormResult::UnknownForm;
}

// The place found here also indexes HtmlFontSizes and CssFontSizePoints, so those lists must keep
// the order of CssFontSizeNames and be at least as long.
int FontSizePosition(const std::string& word) {
    const core::TextList& words = core::Globals().CssFontSizeNames;
    for (size_t i = 0; i < words.size(); ++i)
        if (core::EqualsNoCaseAscii(word, words[i])) return static_cast<int>(i);
    return -1;
}

}  // namespace

void SetSymbolPanelText(const std::string& text) {
    if (core::IMainWindow* w = core::MainWindow()) w->SetStatusPanelText("SymNum", text);
    if (core::Settings().CorrectorToolbarOpen) CorrectorWork()->SetCorrectorMirrorText(text);
}

void ShowCharCodeAtCaret(html::Document& doc, const std::string& form, bool copy, bool panelOnly) {
    if (!core::Settings().EditorModeFlag) return;
    const std::string ch = CharacterAfterCaret(doc);
    const std::string code = CharCode(ch);
    std::string panel;
    // With no character after the caret the panel is blanked whatever the form, and nothing is
    // copied.
    if (code.empty()) {
        panel.clear();
    } else if (panelOnly) {
        panel = "uni: " + code;
    } else {
        const FormResult result = FormText(form, ch, code, copy, panel);
        if (result == FormResult::UnknownForm) return;
        if (result == FormResult::NoBytes) panel.clear();
    }
    // Written straight to the status bar: unlike SetSymbolPanelText, this leaves the corrector
    // toolbar's mirror alone.
    if (core::IMainWindow* w = core::MainWindow()) w->SetStatusPanelText("SymNum", panel);
}

std::string EncodeCharAsByteNumbers(const std::string& utf8, int32_t codePage) {
    if (utf8.empty()) return "";
    std::vector<uint8_t> bytes;
    if (codePage == Utf16CodePage) {
        for (char16_t unit : winapi::MultiByteToWideChar(winapi::Utf8CodePage, utf8)) {
            // U+0410 becomes 16, then 4. A character outside the basic plane has two units and so
            // gives four numbers.
            bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
            bytes.push_back(static_cast<uint8_t>(unit >> 8));
        }
    } else if (!textlib::StringToCodePageBytes(utf8, codePage, bytes)) {
        return "";
    }
    std::string out;
    for (uint8_t b : bytes) out += std::to_string(b) + " ";
    if (!out.empty()) out.pop_back();
    return out;
}

std::string CssFontSizeToHtmlSize(const std::string& word) {
    const int at = FontSizePosition(word);
    // An unknown word gets size 3, the normal HTML font size, while CssFontSizeToPoints answers it
    // with an empty text.
    return at < 0 ? "3" : core::Globals().HtmlFontSizes[at];
}

std::string CssFontSizeToPoints(const std::string& word) {
    const int at = FontSizePosition(word);
    return at < 0 ? "" : core::Globals().CssFontSizePoints[at];
}

std::string PointsToCssFontSize(double points) {
    struct Bound {
        double UpTo;
        const char* Word;
    };
    // The first bound that is not exceeded wins, so the entries must stay in ascending order. 12
    // points give "medium", 12.5 give "large", and anything above 22 falls through to "xx-large".
    static const Bound bounds[] = {{8, "xx-small"}, {9, "x-small"}, {10, "small"},
                                   {12, "medium"},  {16, "large"},  {22, "x-large"}};
    for (const Bound& b : bounds)
        if (points <= b.UpTo) return b.Word;
    return "xx-large";
}

}  // namespace editops
