/*
 * Carries the look of the current mode between the settings and the live book document.
 * ApplyReaderStyle chooses the editor's or the reader's set, works out the margins and hands them
 * to PutLook, which writes font, colours, margins and zoom. StoreBookLook goes the other way, from
 * the document into the mode's set and the first recent-list entry. Both directions use the first
 * BASEFONT element when there is one. The margins shared with other parts of the reading view live
 * in ReadingView() and have to be set before the look is put on.
 */
#include "readview/ReaderStyle.h"

#include "core/ColorOperation.h"
#include "core/Form1Functions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "platform/html/Dom.h"
#include "readview/PageScroll.h"
#include "readview/ReadingViewState.h"
#include "readview/ReadingWindow.h"
#include "textlib/HtmlLinks.h"

namespace readview {

namespace {

// The reader's body always starts this far down.
constexpr const char* ReaderBodyTop = "30px";
// A base font size of LargeBaseFont or more gets the larger type in the page number box.
constexpr int SmallBoxPoints = 8, LargeBoxPoints = 10, LargeBaseFont = 4;
// What a picture's line takes beyond the picture, besides a line of text.
constexpr int PictureLineSlack = 4;

// Null when the book has no BASEFONT; the setters below then put the font on the body's style
// instead.
html::Element* FirstBaseFont(html::Document& doc) {
    html::ElementCollection fonts = doc.GetElementsByTagName("BASEFONT");
    return fonts.Length() > 0 ? fonts.Item(0) : nullptr;
}

std::string PxText(int v) {
    return std::to_string(v) + "px";
}

// What both modes put on the book: font, weight, margins, colours, zoom.
struct BookLook {
    // Borrowed, not owned: it points at a set inside the settings and is needed only while the
    // look is being put on.
    const core::ViewStyle* Style = nullptr;
    std::string LineHeight, MarginLeft, MarginRight, MarginTop;
};

// The document must have a body; PutLook checks that before calling.
void PutLookOn(html::Document& doc, const BookLook& look) {
    const core::ViewStyle& st = *look.Style;
    html::Style body = doc.Body()->GetStyle();
    body.Set("lineHeight", look.LineHeight);
    // A copy, because SetBaseFontSize takes its keyword by non-const reference and the stored
    // style is read-only here.
    std::string size = st.FontSize;
    SetBaseFontFace(st.FontFace);
    SetBaseFontSize(size);
    body.Set("fontWeight", st.FontWeight);
    body.Set("marginLeft", look.MarginLeft);
    body.Set("marginRight", look.MarginRight);
    body.Set("marginTop", look.MarginTop);
    // Taken from the view state and not from the look, so ApplyReaderStyle has to work it out
    // before it calls PutLook.
    body.Set("marginBottom", PxText(ReadingView().BodyBottomMargin));
    doc.SetFgColor(st.TextColor);
    doc.SetBgColor(st.BackColor);
    ApplyTextZoomLevel(st.Zoom);
    const std::string back = st.BackColor, text = st.TextColor;
    core::SetBookBackColor(back);
    core::SetBookTextColor(text);
}

// The look of a mode is no edit of the book: out of the undo history, so
// that Undo after a zoom or a mode switch undoes the reader's last edit.
void PutLook(const BookLook& look) {
    // The checks come before the untracked stretch begins, so an early return cannot leave it
    // open.
    html::Document* doc = BookDoc();
    if (!doc || !doc->Body()) return;
    doc->BeginUntracked();
    PutLookOn(*doc, look);
    doc->EndUntracked();
}

void ResetReaderSet(core::SettingsState& s) {
    s.ReadStyle = s.ReadStyleDefault;
    s.ReaderTopMargin = s.ReaderTopMarginDefault;
    s.ReaderLeftMargin = s.ReaderLeftMarginDefault;
    s.ReaderRightMargin = s.ReaderRightMarginDefault;
    s.ReaderLineHeight = s.ReaderLineHeightDefault;
}

// The look read back into the current mode's set.
void TakeLook(core::ViewStyle& st, const std::string& face, int size, const std::string& weight,
              html::Document& doc) {
    // An empty face or a size of 0 means the document named none, and the stored value stays. An
    // empty weight counts as "normal"; other text, such as "700", is stored as "bold".
    if (!face.empty()) st.FontFace = face;
    if (size > 0) st.FontSize = textlib::FontSizeNumberToKeyword(size);
    st.FontWeight = weight.empty() || weight == "normal" ? "normal" : "bold";
    st.TextColor = doc.FgColor();
    st.BackColor = doc.BgColor();
}

void KeepLookForBook(const core::ViewStyle& st, bool editor) {
    core::SettingsState& s = core::Settings();
    // The first entry is taken to be the open book. Each mode has its own fields there, so a look
    // stored in the reader leaves the editor's alone; zoom and margins are not kept per book.
    if (s.Recent.empty()) return;
    core::RecentBook& r = s.Recent[0];
    if (editor) {
        r.EditorTextColor = st.TextColor;
        r.EditorBackColor = st.BackColor;
        r.EditorFontFace = st.FontFace;
        r.EditorFontSize = st.FontSize;
        r.EditorFontWeight = st.FontWeight;
    } else {
        r.ReaderTextColor = st.TextColor;
        r.ReaderBackColor = st.BackColor;
        r.ReaderFontFace = st.FontFace;
        r.ReaderFontSize = st.FontSize;
        r.ReaderFontWeight = st.FontWeight;
    }
}

// The document's base font, weight and colours into the mode's set and the
// current book's recent-list entry.
void StoreBookLook(bool editor) {
    html::Document* doc = BookDoc();
    if (!doc || !doc->Body()) return;
    // These starting values stand when there is no BASEFONT, and TakeLook reads them as "keep what
    // is stored".
    std::string face;
    int size = 0;
    if (html::Element* font = FirstBaseFont(*doc)) {
        face = font->GetAttribute("face");
        size = RoundEven(core::LeadingNumber(font->GetAttribute("size")));
    }
    // Lowered so that the comparison with "normal" in TakeLook does not depend on case.
    const std::string weight = core::LowerAnsi(doc->Body()->GetStyle().Get("fontWeight"));
    core::SettingsState& s = core::Settings();
    core::ViewStyle& st = editor ? s.EditStyle : s.ReadStyle;
    TakeLook(st, face, size, weight, *doc);
    KeepLookForBook(st, editor);
}

}  // namespace

void KeepBottomMarginHalfThePage() {
    html::Document* doc = BookDoc();
    ReadingViewState& v = ReadingView();
    const int half = RoundEven(v.PageHeight / 2);
    // Stops when the page has no height yet or the margin is already right, so repeated calls do
    // not touch the document. A page height of 600 gives a margin of 300px.
    if (!doc || !doc->Body() || half <= 0 || half == v.BodyBottomMargin) return;
    v.BodyBottomMargin = static_cast<int16_t>(half);
    doc->BeginUntracked();
    doc->Body()->GetStyle().Set("marginBottom", PxText(half));
    doc->EndUntracked();
}

// With a default of 120, a setting of 120 gives "normal" and 150 gives "150%".
std::string ReaderLineHeightText(int percent, int defaultPercent) {
    return percent == defaultPercent ? "normal" : std::to_string(percent) + "%";
}

void ApplyReaderStyle(bool reset) {
    // Measured first, since half the page height becomes the bottom margin that PutLook writes.
    MeasureBookViewHeight();
    ReadingViewState& v = ReadingView();
    v.BodyBottomMargin = static_cast<int16_t>(RoundEven(v.PageHeight / 2));
    core::SettingsState& s = core::Settings();
    // The editor has no page margin and a "normal" line height; it leaves here, so none of the
    // reader's settings below are touched, even on a reset.
    if (InEditorMode()) {
        if (reset) s.EditStyle = s.EditStyleDefault;
        v.PageMargin = 0;
        PutLook({&s.EditStyle, "normal", "", "", ""});
        if (ReadingWindow* w = Window()) w->SetPictureRoom(0);
        return;
    }
    if (reset) ResetReaderSet(s);
    // Set before the picture room is worked out from it: a top margin of 20 gives 2 * 20 + 4 = 44.
    v.PageMargin = s.ReaderTopMargin;
    // A picture taller than the page would be a line no page turn shows
    // whole: it is scaled to the page between the two covers.
    if (ReadingWindow* w = Window()) w->SetPictureRoom(2 * v.PageMargin + PictureLineSlack);
    // The top margin setting is not put on the body, which gets the fixed ReaderBodyTop; it acts
    // through PageMargin instead. The fields are filled by position: style, line height, left,
    // right, top.
    PutLook({&s.ReadStyle, ReaderLineHeightText(s.ReaderLineHeight, s.ReaderLineHeightDefault),
             PxText(s.ReaderLeftMargin), PxText(s.ReaderRightMargin + 1), ReaderBodyTop});
}

void StoreBookFontSettings() {
    StoreBookLook(InEditorMode());
}

// Stores into the editor's set whichever mode is on, unlike StoreBookFontSettings, which follows
// the mode.
void StoreLoadedBookLook() {
    StoreBookLook(true);
}

// Opens no untracked stretch of its own; PutLook calls it inside one.
void SetBaseFontFace(const std::string& face) {
    html::Document* doc = BookDoc();
    if (!doc || !doc->Body()) return;
    if (html::Element* font = FirstBaseFont(*doc))
        font->SetAttribute("face", face);
    else
        doc->Body()->GetStyle().Set("fontFamily", face);
}

// BASEFONT takes a number, so the keyword is converted for it; the body's style takes the keyword
// as it is.
void SetBaseFontSize(std::string& keyword) {
    html::Document* doc = BookDoc();
    if (!doc || !doc->Body()) return;
    if (html::Element* font = FirstBaseFont(*doc))
        font->SetAttribute("size", std::to_string(textlib::FontSizeKeywordToNumber(keyword)));
    else
        doc->Body()->GetStyle().Set("fontSize", keyword);
}

void ApplyTextZoomLevel(int level) {
    ReadingWindow* w = Window();
    // The view is only asked for a zoom it does not already have, so putting the same look on
    // again does not set it anew.
    if (w && w->ViewZoom() != level) w->SetViewZoom(level);
}

void FormatReaderPageNumber(bool place) {
    ReadingWindow* w = Window();
    html::Document* doc = BookDoc();
    if (!w || !doc) return;
    int points = SmallBoxPoints;
    if (html::Element* font = FirstBaseFont(*doc))
        if (core::LeadingNumber(font->GetAttribute("size")) >= LargeBaseFont)
            points = LargeBoxPoints;
    // The font comes before the measuring below, whose width and height are meant for the text in
    // this size. Without `place` the work ends after this step.
    w->SetPageBoxFontPoints(points);
    if (!place) return;
    int width = 0, height = 0;
    w->MeasurePageText(ReaderPageText(ReadingView().CurrentPage), width, height);
    w->SizeReaderPageBox(width, height);
    // Centred across the outer width: with 800 for the window and 60 for the text, the box starts
    // at 370.
    w->MoveReaderPageBox((w->OuterWidth() - width) / 2, w->StatusTop());
    // Takes the document's own text colour, so the number matches the page; call this again after
    // the colour changes.
    w->SetReaderPageBoxTextColor(core::HtmlColorToRgbValue(doc->FgColor()));
}

}  // namespace readview
