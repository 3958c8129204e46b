/*
 * Shows the font in force and applies picks to the whole book or to the selected text, depending
 * on the document's selection type. With "None" the base font changes, in the document through
 * BaseFontView and in the settings of the current mode; with "Text" an editing command runs on the
 * document. Base font changes are enclosed by SetTempBookmark before and StartTempBookmarkTimer
 * after. Previous and activation values kept in the window's state serve Undo and UndoAll. The
 * list of faces is read from Fonts.dat by Load and written back by Close.
 */
#include "corrector/FontWindow.h"

#include <algorithm>

#include "bookdoc/LiveDocument.h"
#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/ServiceSlot.h"
#include "core/StringHelpers.h"
#include "corrector/CorrectorHelp.h"
#include "corrector/CorrectorMessages.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"
#include "textlib/HtmlLinks.h"

namespace corrector {
namespace {

// These two exist for the call made while the program's statics are initialised; their values are
// not read, hence the attribute.
[[maybe_unused]] const bool BaseFontViewListed = core::ListSlotsAtStart(&BaseFontView);
[[maybe_unused]] const bool FontWindowHelpListed = core::ListSlotsAtStart(&FontWindowHelp);

html::Document* BookDocument() {
    return bookdoc::LiveDocHooks().FileDoc();
}

// Without a document the answer is "None", so callers take the base font path instead of running a
// command on a null document.
std::string SelectionType() {
    html::Document* doc = BookDocument();
    return doc ? html::GetSelection(doc).Type() : "None";
}

html::Element* BookBody() {
    html::Document* doc = BookDocument();
    return doc ? doc->Body() : nullptr;
}

// The first BASEFONT's attribute, else the body's inline style property.
struct BaseFontValue {
    const char* Attribute;
    std::string AttributeValue;
    const char* Property;
    std::string PropertyValue;
};

void SetBaseFontValue(const BaseFontValue& v) {
    html::Document* doc = BookDocument();
    if (!doc) return;
    // A BASEFONT takes precedence and the body's style is then left alone; with neither element
    // nothing is written.
    if (html::Element* base = doc->GetElementsByTagName("BASEFONT").Item(0)) {
        base->SetAttribute(v.Attribute, v.AttributeValue);
        return;
    }
    if (html::Element* body = doc->Body()) body->GetStyle().Set(v.Property, v.PropertyValue);
}

void SetFirstBaseFontFace(const std::string& face) {
    SetBaseFontValue({"face", face, "font-family", face});
}

// BASEFONT takes the size number, the style the keyword.
void SetFirstBaseFontSize(const std::string& size) {
    // The number is taken from a copy, so the keyword passed in reaches the style unchanged.
    std::string keyword = size;
    const int16_t number = textlib::FontSizeKeywordToNumber(keyword);
    SetBaseFontValue({"size", std::to_string(number), "font-size", size});
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return core::LowerAnsi(a) == core::LowerAnsi(b);
}

std::string FontListPath() {
    return core::JoinPath(core::Core().ProgramFolder, "Fonts.dat");
}

std::string DefaultFontListPath() {
    return core::JoinPath(core::Core().ProgramFolder, "FontsDefault.dat");
}

// One name a line, each ended by CR LF.
void WriteFontNames(const std::string& path, const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += name + "\r\n";
    core::WriteWholeFile(path, text);
}

void WriteDefaultFontList(bool toDefaultFile) {
    WriteFontNames(toDefaultFile ? DefaultFontListPath() : FontListPath(), DefaultFontNames());
}

// The text after `from` up to `to` (exclusive); npos `to` runs to the end.
std::string Between(const std::string& s, size_t from, size_t to) {
    return to == std::string::npos ? s.substr(from) : s.substr(from, to - from);
}

// `lowerSought` must already be in lower case. Callers use the position found in the lowered copy
// as an index into the original text, which keeps the spelling of the face name.
size_t FindIgnoringCase(const std::string& text, const std::string& lowerSought) {
    return core::LowerAnsi(text).find(lowerSought);
}

// Quoted values end at the next quote, bare ones at the next blank or the end of the tag: both
// face="Courier New" and a final face=Arial are read whole. Without the attribute the passed face
// is returned.
std::string TagFace(const std::string& tag, const std::string& face) {
    const size_t at = FindIgnoringCase(tag, "face=");
    if (at == std::string::npos) return face;
    const size_t value = at + 5;
    const size_t quote = tag.find('"', value);
    if (quote != std::string::npos) return Between(tag, quote + 1, tag.find('"', quote + 1));
    return Between(tag, value, tag.find(' ', value));
}

std::string TagSize(const std::string& tag, const std::string& size) {
    const size_t at = FindIgnoringCase(tag, "size=");
    // The length test keeps the read of the character after "size=" inside the tag; only a digit
    // standing right there counts, anything else leaves the passed size.
    if (at == std::string::npos || at + 5 >= tag.size()) return size;
    const char digit = tag[at + 5];
    if (digit < '0' || digit > '9') return size;
    return textlib::FontSizeNumberToKeyword(digit - '0');
}

}  // namespace

// Writes to the document only; the callers update the mode's style in the settings themselves.
void IBaseFontView::SetBaseFontFace(const std::string& face) {
    SetFirstBaseFontFace(face);
}

void IBaseFontView::SetBaseFontSize(const std::string& sizeKeyword) {
    SetFirstBaseFontSize(sizeKeyword);
}

// A function-local static is built on the first call, so the holder is ready even if another
// static initialiser asks for it first.
core::PassedIn<IBaseFontView>& BaseFontView() {
    static core::PassedIn<IBaseFontView> holder{"IBaseFontView", "readview"};
    return holder;
}

void IFontWindowHelp::ShowCurrentHelp(const std::string&, const std::string&, const std::string&) {
    core::NotPassedIn("IFontWindowHelp.ShowCurrentHelp", "navhelp");
}

void IFontWindowHelp::CloseHelpWindow() {
    core::NotPassedIn("IFontWindowHelp.CloseHelpWindow", "navhelp");
}

core::PassedIn<IFontWindowHelp>& FontWindowHelp() {
    static core::PassedIn<IFontWindowHelp> holder{"IFontWindowHelp", "navhelp"};
    return holder;
}

// The order carries meaning: PickSize sends the index plus one as the size number, so "xx-small"
// is 1 and "xx-large" is 7.
const std::vector<std::string>& FontSizeKeywords() {
    static const std::vector<std::string> sizes = {"xx-small", "x-small", "small",   "medium",
                                                   "large",    "x-large", "xx-large"};
    return sizes;
}

const std::vector<std::string>& DefaultFontNames() {
    static const std::vector<std::string> names = {"Arial",
                                                   "Arial Black",
                                                   "Arial Narrow",
                                                   "Bookman Old Style",
                                                   "Comic Sans Ms",
                                                   "Courier New",
                                                   "MS Sans Serif",
                                                   "Impact",
                                                   "Lucida Console",
                                                   "Lucida Sans Unicode",
                                                   "Microsoft Sans Serif",
                                                   "Tahoma",
                                                   "Times New Roman",
                                                   "Verdana"};
    return names;
}

// Missing files are created from the built-in names first, so a first run reads back those 14
// names. The list itself comes from Fonts.dat; FontsDefault.dat is only created here.
std::vector<std::string> LoadFontList() {
    if (!core::FileExists(DefaultFontListPath())) WriteDefaultFontList(true);
    if (!core::FileExists(FontListPath())) WriteDefaultFontList(false);
    const std::string text = core::ReadWholeFile(FontListPath());
    std::vector<std::string> lines = core::MessageLines(text);
    // The line end of the last line starts no entry.
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

void SaveFontList(const std::vector<std::string>& faces) {
    WriteFontNames(FontListPath(), faces);
}

// Only the first FONT tag counts, and each attribute it lacks keeps the editor's value. From <FONT
// face=Arial>Hi</FONT> the tag is cut before its closing bracket, giving Arial with the editor's
// size.
FontTagChoice ParseSelectionFontTag(const std::string& html, const std::string& editorFace,
                                    const std::string& editorSize) {
    FontTagChoice choice{editorFace, editorSize};
    const size_t open = FindIgnoringCase(html, "<font");
    if (open == std::string::npos) return choice;
    const size_t close = html.find('>', open);
    if (close == std::string::npos) return choice;
    const std::string tag = core::TrimBlanks(html.substr(open, close - open));
    choice.Face = TagFace(tag, choice.Face);
    choice.Size = TagSize(tag, choice.Size);
    return choice;
}

// Returns a reference into the settings, so assigning through it changes them at once. The mode is
// looked up at each call; a kept reference stays with the style it was taken from.
core::ViewStyle& ModeFontStyle() {
    core::SettingsState& s = core::Settings();
    return s.EditorModeFlag ? s.EditStyle : s.ReadStyle;
}

core::ViewStyle& ModeDefaultFontStyle() {
    core::SettingsState& s = core::Settings();
    return s.EditorModeFlag ? s.EditStyleDefault : s.ReadStyleDefault;
}

// ---- the window's logic

void FontWindowLogic::Load() {
    Faces.clear();
    // Going through AddFace puts the list in order whatever the order of lines in the file.
    for (const std::string& face : LoadFontList()) AddFace(face);
}

void FontWindowLogic::Activate() {
    if (SelectionType() == "None")
        ShowCurrentBaseFont();
    else
        ShowSelectionFontTag();
}

void FontWindowLogic::ShowCurrentBaseFont() {
    // Runs before the mode's style is read, so that anything it changes there is already shown.
    core::ReadingViewAfterLoad()->StoreBookFontSettings();
    const core::ViewStyle& mode = ModeFontStyle();
    Text1 = mode.FontFace;
    Text2 = mode.FontSize;
    BoldTicked = mode.FontWeight == "bold";
    // The values UndoAll goes back to; the weight is not among them.
    ActivationFontFace = mode.FontFace;
    ActivationFontSize = mode.FontSize;
    SelectFontNameAndSize(mode.FontFace, mode.FontSize);
}

void FontWindowLogic::ShowSelectionFontTag() {
    html::Document* doc = BookDocument();
    if (!doc) return;
    const core::ViewStyle& editor = core::Settings().EditStyle;
    // The fallback is the edit style in either mode. Only the two texts change here, not the list
    // selections or the activation values.
    const FontTagChoice choice = ParseSelectionFontTag(
        html::GetSelection(doc).CreateRange().HtmlText(), editor.FontFace, editor.FontSize);
    Text1 = choice.Face;
    Text2 = choice.Size;
}

// A match ignores case and takes over the list's spelling, so "arial" shows as "Arial". A face or
// size not in its list leaves that selection and text as they were.
void FontWindowLogic::SelectFontNameAndSize(const std::string& face, const std::string& size) {
    for (size_t i = 0; i < Faces.size(); ++i)
        if (SameIgnoringCase(Faces[i], face)) {
            SelectedFace = static_cast<int32_t>(i);
            Text1 = Faces[i];
            break;
        }
    const std::vector<std::string>& sizes = FontSizeKeywords();
    for (size_t i = 0; i < sizes.size(); ++i)
        if (SameIgnoringCase(sizes[i], size)) {
            SelectedSize = static_cast<int32_t>(i);
            Text2 = sizes[i];
            break;
        }
}

// An index out of range keeps the earlier selection, which is then applied. With a "Control"
// selection only the list selection changes.
void FontWindowLogic::PickFace(int32_t index) {
    if (index >= 0 && index < static_cast<int32_t>(Faces.size())) SelectedFace = index;
    const std::string type = SelectionType();
    const bool picked = SelectedFace >= 0 && SelectedFace < static_cast<int32_t>(Faces.size());
    if (type == "None") {
        if (!picked) return;
        const std::string old = ModeFontStyle().FontFace;
        Text1 = Faces[static_cast<size_t>(SelectedFace)];
        // Picking the face already in force ends here, before the bookmark is set and before
        // PreviousFontFace would be overwritten with the same face.
        if (Text1.empty() || SameIgnoringCase(Text1, old)) return;
        IBaseFontView& h = *BaseFontView();
        h.SetTempBookmark();
        // Keeps the replaced face for Undo: going from Arial to Verdana leaves Arial here and
        // Verdana in the settings.
        PreviousFontFace = old;
        h.SetBaseFontFace(Text1);
        ModeFontStyle().FontFace = Text1;
        h.StartTempBookmarkTimer();
    } else if (type == "Text") {
        // Without a picked entry the text already in Text1 is applied to the selection.
        if (picked) Text1 = Faces[static_cast<size_t>(SelectedFace)];
        if (Text1.empty()) return;
        html::ExecCommand(BookDocument(), "FontName", false, Text1);
        core::Session().BookSaved = false;
    }
}

void FontWindowLogic::PickSize(int32_t index) {
    const std::vector<std::string>& sizes = FontSizeKeywords();
    if (index >= 0 && index < static_cast<int32_t>(sizes.size())) SelectedSize = index;
    const std::string type = SelectionType();
    // The lower bound is enough, as the size list has a fixed length and the indexes stored in
    // this file lie inside it; the list of faces can shrink and needs both.
    const bool picked = SelectedSize >= 0;
    if (type == "None") {
        if (!picked) return;
        const std::string old = ModeFontStyle().FontSize;
        Text2 = sizes[static_cast<size_t>(SelectedSize)];
        if (Text2.empty() || Text2 == old) return;
        IBaseFontView& h = *BaseFontView();
        h.SetTempBookmark();
        PreviousFontSize = old;
        h.SetBaseFontSize(Text2);
        ModeFontStyle().FontSize = Text2;
        if (!core::Settings().EditorModeFlag) h.FormatReaderPageNumber(true);
        h.StartTempBookmarkTimer();
    } else if (type == "Text") {
        if (picked) {
            Text2 = sizes[static_cast<size_t>(SelectedSize)];
            // Index 3, "medium", becomes size number 4.
            SelectionSizeNumber = static_cast<int16_t>(SelectedSize + 1);
        }
        // Zero or less means that no size has been chosen yet, so there is nothing to apply.
        if (SelectionSizeNumber <= 0) return;
        html::ExecCommand(BookDocument(), "FontSize", false, std::to_string(SelectionSizeNumber));
        core::Session().BookSaved = false;
    }
}

void FontWindowLogic::ToggleBold() {
    IBaseFontView& h = *BaseFontView();
    h.SetTempBookmark();
    html::Element* body = BookBody();
    const std::string weight = body ? body->GetStyle().Get("font-weight") : "";
    // The body's inline style decides, not the setting: an empty or "normal" weight turns bold,
    // and any other, such as "bold" or "700", turns normal.
    const std::string next = weight.empty() || weight == "normal" ? "bold" : "normal";
    if (body) body->GetStyle().Set("font-weight", next);
    ModeFontStyle().FontWeight = next;
    BoldTicked = next == "bold";
    h.StartTempBookmarkTimer();
    h.UpdatePageNumbers();
}

void FontWindowLogic::Default() {
    IBaseFontView& h = *BaseFontView();
    h.SetTempBookmark();
    // `mode` refers to the settings themselves, so the three assignments overwrite the current
    // mode's font, while the defaults are only read.
    core::ViewStyle& mode = ModeFontStyle();
    const core::ViewStyle& defaults = ModeDefaultFontStyle();
    mode.FontFace = defaults.FontFace;
    mode.FontSize = defaults.FontSize;
    mode.FontWeight = defaults.FontWeight;
    SelectFontNameAndSize(mode.FontFace, mode.FontSize);
    h.SetBaseFontFace(mode.FontFace);
    h.SetBaseFontSize(mode.FontSize);
    if (html::Element* body = BookBody()) body->GetStyle().Set("font-weight", mode.FontWeight);
    h.StartTempBookmarkTimer();
    BoldTicked = mode.FontWeight == "bold";
}

void FontWindowLogic::Undo() {
    const std::string type = SelectionType();
    // Leaves before the bookmark is set, since nothing is undone for this selection type.
    if (type == "Control") return;
    IBaseFontView& h = *BaseFontView();
    h.SetTempBookmark();
    if (type == "None")
        UndoBaseFontChange();
    else
        html::ExecCommand(BookDocument(), "Undo");
    h.StartTempBookmarkTimer();
}

// Exchanges the base face and size with the previous ones; a value that was
// never changed has no previous one and stays.
void FontWindowLogic::UndoBaseFontChange() {
    IBaseFontView& h = *BaseFontView();
    core::ViewStyle& mode = ModeFontStyle();
    if (!PreviousFontFace.empty()) {
        // Exchanging instead of copying makes a second Undo restore the change: with Arial kept
        // and Verdana in force, the first call brings Arial and the next one Verdana again.
        std::swap(PreviousFontFace, mode.FontFace);
        h.SetBaseFontFace(mode.FontFace);
    }
    if (!PreviousFontSize.empty()) {
        std::swap(PreviousFontSize, mode.FontSize);
        h.SetBaseFontSize(mode.FontSize);
    }
    Text1 = mode.FontFace;
    Text2 = mode.FontSize;
    if (core::Settings().ScrollType == "BR") {
        // A new font changes how much room the text takes, so the height is measured before the
        // page numbers and the scroll bar range are brought up to date.
        h.MeasureBookViewHeight();
        h.UpdatePageNumbers();
        h.SetScrollBarRange();
    }
}

void FontWindowLogic::UndoAll() {
    IBaseFontView& h = *BaseFontView();
    h.SetTempBookmark();
    core::ViewStyle& mode = ModeFontStyle();
    // The values in force are kept before they are overwritten, so an Undo of the base font
    // afterwards brings them back.
    PreviousFontFace = mode.FontFace;
    mode.FontFace = ActivationFontFace;
    h.SetBaseFontFace(mode.FontFace);
    PreviousFontSize = mode.FontSize;
    mode.FontSize = ActivationFontSize;
    h.SetBaseFontSize(mode.FontSize);
    Text1 = mode.FontFace;
    Text2 = mode.FontSize;
    h.StartTempBookmarkTimer();
}

// Inserts before the first name that sorts higher, ignoring case, which keeps a sorted list
// sorted; an equal name is kept as a second entry after the first.
void FontWindowLogic::AddFace(const std::string& face) {
    const std::string key = core::LowerAnsi(face);
    const auto at = std::find_if(Faces.begin(), Faces.end(),
                                 [&](const std::string& f) { return core::LowerAnsi(f) > key; });
    // Worked out before the insertion, which invalidates the iterator.
    const int32_t index = static_cast<int32_t>(at - Faces.begin());
    Faces.insert(at, face);
    // Keeps the same face selected: adding Impact to Arial and Tahoma with Tahoma selected at 1
    // moves the selection to 2.
    if (SelectedFace >= index) ++SelectedFace;
}

void FontWindowLogic::RemoveSelectedFace() {
    if (SelectedFace < 0 || SelectedFace >= static_cast<int32_t>(Faces.size())) return;
    Faces.erase(Faces.begin() + SelectedFace);
    // The following entry has moved into the freed index, so the selection is cleared rather than
    // passing to it unasked.
    SelectedFace = -1;
}

void FontWindowLogic::Help() {
    // Checked first so that, with no help supplied, the user gets a message and the slot is not
    // used.
    if (!FontWindowHelp().IsPassedIn()) {
        core::MsgInfo(Msg(MsgId::NotAvailableYet));
        return;
    }
    const std::string help = core::JoinPath(core::Core().ProgramFolder, "help");
    const core::QuickHelp& pages = CorrectorHelpOf(CorrectorHelpWindow::Fonts);
    FontWindowHelp()->ShowCurrentHelp(core::JoinPath(help, pages.Russian),
                                      core::JoinPath(help, pages.English), pages.Caption);
}

void FontWindowLogic::Close() {
    // Faces added or removed while the window was open reach Fonts.dat only here.
    SaveFontList(Faces);
    FontWindowHelp()->CloseHelpWindow();
}

}  // namespace corrector
