// Placement, page and wait of the note pop-up.
#include "navhelp/NotePopup.h"

#include <string_view>

#include "core/FileOperations.h"
#include "core/Instances.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "platform/html/Dom.h"
#include "platform/winapi/CodePages.h"
#include "readview/LinkFunctions.h"

namespace navhelp {

namespace {

// Elements whose content the view would run, load or follow by itself (a
// script inside a picture of lines keeps its tag's case).
bool IsActiveElement(const html::Element& e) {
    const std::string tag = core::UpperAscii(e.TagName());
    for (const char* active : {"SCRIPT", "IFRAME", "FRAME", "FRAMESET", "OBJECT", "EMBED", "APPLET",
                               "META", "LINK", "BASE"})
        if (tag == active) return true;
    return false;
}

// A script address, however it is spaced or cased.
bool IsScriptAddress(std::string_view value) {
    std::string packed;
    for (char c : value)
        if (static_cast<unsigned char>(c) > ' ') packed += c;
    packed = core::LowerAscii(packed);
    return packed.rfind("javascript:", 0) == 0 || packed.rfind("vbscript:", 0) == 0;
}

bool IsActiveAttribute(const html::Attribute& a) {
    const std::string name = core::LowerAscii(a.Name());
    return name.rfind("on", 0) == 0 || IsScriptAddress(a.Value());
}

// Strips the active attributes of e; true when it had any.
bool StripAttributes(html::Element& e) {
    std::vector<std::string> names;
    for (const html::Attribute& a : e.Attributes())
        if (IsActiveAttribute(a)) names.push_back(a.Name());
    for (const std::string& n : names) e.RemoveAttribute(n);
    return !names.empty();
}

// One end of the page's fit: the wanted place, turned to the other side of
// the link where the window would reach the screen's edge, then kept off
// the near edge.
int FitOnScreen(int wanted, int windowSize, int linkSize, int screenSize) {
    if (wanted + windowSize >= screenSize) wanted -= windowSize + linkSize + 2 * NoteMargin;
    return wanted < NoteScreenFloor ? NoteScreenFloor : wanted;
}

}  // namespace

NotePoint PlaceNoteWindow(const NoteAnchorGeometry& g, NoteScreen screen, int windowWidth,
                          int windowHeight) {
    const int left = g.WindowLeft + g.ViewLeft + g.BodyClientLeft + g.LinkLeft;
    int top = g.WindowTop + g.CaptionAndFrames + g.ViewTop + g.LinkTop + g.BodyClientTop -
              g.BodyScrollTop;
    if (g.TopMenusShown) top += g.MenuBarHeight;
    const int x = left + g.LinkWidth + NoteMargin;
    const int y = top + g.LinkHeight + NoteMargin;
    return {FitOnScreen(x, windowWidth, g.LinkWidth, screen.Width),
            FitOnScreen(y, windowHeight, g.LinkHeight, screen.Height)};
}

std::string CleanNoteHtml(const std::string& html, int codePage) {
    html::Document page(codePage);
    page.Load("<HTML><BODY>" + html + "</BODY></HTML>", codePage);
    if (!page.Body()) return "";
    std::vector<html::Element*> active;
    bool changed = false;
    for (int i = 0; i < page.AllLength(); ++i) {
        html::Element* e = page.All(i);
        if (IsActiveElement(*e))
            active.push_back(e);
        else
            changed = StripAttributes(*e) || changed;
    }
    // From the last, so that an element inside another goes first.
    for (auto it = active.rbegin(); it != active.rend(); ++it) (*it)->SetOuterHtml("");
    if (!changed && active.empty()) return html;
    return page.Body()->InnerHtml();
}

std::string NotePageText(const std::string& noteHtml, const NoteFont& font) {
    return "<HTML><BODY STYLE=\"font-family:" + font.Family + "; font-size:" + font.Size +
           "; font-weight:" + font.Weight + "; margin-top:3px; margin-bottom:10px" +
           "; margin-left:5px; margin-right:5px\" bgColor=" + NoteBackground + ">" + noteHtml +
           "</BODY></HTML>";
}

NoteFont CurrentNoteFont() {
    const core::SettingsState& s = core::Settings();
    const core::ViewStyle& st = s.EditorModeFlag ? s.EditStyle : s.ReadStyle;
    return {st.FontFace, st.FontSize, st.FontWeight};
}

std::string NotePagePath() {
    return core::JoinPath(core::InstanceWorkFolder(), NotePageFileName);
}

bool WriteNotePage(const std::string& path, const std::string& page, int codePage) {
    const std::string units =
        winapi::Utf8ToUtf16Le(winapi::ConvertCodePage(page, codePage, winapi::Utf8CodePage));
    const std::vector<uint8_t> bytes(units.begin(), units.end());
    core::DeleteFiles(path);
    return core::WriteUtf16FileBytes(path, bytes);
}

bool NoteNavigationAllowed(const std::string& url) {
    // The view may give the page's "$" signs escaped.
    std::string plain = core::LowerAscii(url);
    core::ReplaceAll(plain, "%24", "$");
    return plain.find(core::LowerAscii(NotePageFileName)) != std::string::npos;
}

bool NoteWaitTick() {
    readview::NoteState& n = readview::Notes();
    if (n.PointerOverNote) {
        n.PointerOverNote = false;
        return false;
    }
    n.NoteWindowShown = false;
    return true;
}

}  // namespace navhelp
