#include "pictures/ElementColors.h"

#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/InterfaceLanguage.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/SettingsDialog.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "pictures/ColorTable.h"
#include "platform/html/TextRange.h"
#include "platform/winapi/CodePages.h"
#include "textlib/BookLanguage.h"

namespace pictures {
namespace {

// The sample texts of the preview, one set per interface language (UTF-8):
// a novelist, one of the novels, when its writing began, the heading of its
// first part, four lines of a verse drama as its epigraph, the drama's author
// and title, four lines of comic verse, and a reader's remark on a
// translation with the reader named.
struct PreviewSamples {
    const char* Author;
    const char* Title;
    const char* Annotation;
    const char* Heading;
    std::array<const char*, 4> Epigraph;
    const char* EpigraphAuthor;
    std::array<const char*, 4> Verse;
    std::array<const char*, 2> Cite;
};

const PreviewSamples& Samples(bool russian) {
    static const PreviewSamples English = {
        "Orlan Vesk",
        "The Salt Lanterns",
        "Orlan Vesk began to write The Salt Lanterns in the winter of 1931, in a rented room "
        "above a harbour inn.",
        "Part One. The Harbour",
        {"\xE2\x80\x94 Who keeps the light tonight?", "\xE2\x80\x94 The one who fears the dark.",
         "\xE2\x80\x94 And who will keep the keeper?", "\xE2\x80\x94 The sea, as ever, does."},
        "Edric Toll, The Lamp-Keeper",
        {"A cat who wished to learn to fly", "Sat on the roof and watched the sky;",
         "He flapped his paws, he flapped his tail,", "And landed in the water pail."},
        {"Read it in Mira Dole's new translation: the sea is in every line.", "A reader"},
    };
    static const PreviewSamples Russian = {
        "Орлан Веск",
        "Соляные фонари",
        "Орлан Веск начал писать «Соляные фонари» зимой 1931 года, в комнате над портовым "
        "трактиром.",
        "Часть первая. Гавань",
        {"\xE2\x80\x94 Кто нынче держит свет?", "\xE2\x80\x94 Тот, кто боится тьмы.",
         "\xE2\x80\x94 А кто же держит держащего?", "\xE2\x80\x94 Как прежде, море."},
        "Эдрик Толль, «Смотритель маяка»",
        {"Решил однажды кот летать,", "Залез на крышу \xE2\x80\x94 небо ждать;",
         "Махал хвостом, махал ногой", "И в таз свалился с головой."},
        {"Читайте в новом переводе Миры Доль: в каждой строке слышно море.", "Читатель"},
    };
    return russian ? Russian : English;
}

const char* const SpaceHalf = "<BR STYLE= \"line-height:50%\">";
const char* const SpaceSeventy = "<BR STYLE=\"line-height:70%\">";
const char* const SpaceThird = "<BR STYLE= \"line-height:30%\">";

enum Element {
    BookAuthor,
    BookTitle,
    Title,
    Subtitle,
    Epigraph,
    Verse,
    TextAuthor,
    Annotation,
    Cite
};

// The sample texts go into the page in the system code page.
std::string A(const char* utf8) {
    return core::AnsiText(utf8);
}

std::string Open(const ElementColors& c, Element e) {
    return std::string("<SPAN id=") + ElementColorDefs()[e].Id + " style=\"COLOR: " + c[e] + "\">";
}

std::string Lines(const char* const* lines, size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i) out += "<DIV align=justify>" + A(lines[i]) + "</DIV>";
    return out;
}

std::string HeadingBlock(const ElementColors& c, Element e, const char* size,
                         const std::string& text) {
    return Open(c, e) + "<DIV align=center><B><FONT size=" + size + ">" + text +
           "</B></FONT></DIV></SPAN>";
}

std::string PreviewBody(const ElementColors& c, const PreviewSamples& s) {
    std::string body = HeadingBlock(c, BookAuthor, "4", A(s.Author)) + SpaceHalf;
    body += HeadingBlock(c, BookTitle, "4", A(s.Title)) + SpaceSeventy;
    body += Open(c, Annotation) + "<DIV align=justify><FONT size=2>" + A(s.Annotation) +
            "</FONT></DIV></SPAN>" + SpaceSeventy;
    body += HeadingBlock(c, Title, "3", A(s.Heading)) + SpaceThird;
    body += HeadingBlock(c, Subtitle, "3", "***") + SpaceThird;
    body += Open(c, Epigraph) + "<I><FONT size=2>" + Lines(s.Epigraph.data(), 4) +
            Open(c, TextAuthor) + "<DIV align=justify><FONT size=2>" + A(s.EpigraphAuthor) +
            "</FONT></DIV></SPAN></FONT></I></SPAN>" + SpaceThird;
    body += Open(c, Verse) + "<I><FONT size=2>" + Lines(s.Verse.data(), 4) + "</FONT></I></SPAN>" +
            SpaceThird;
    body += Open(c, Cite) + "<FONT size=2>" + Lines(s.Cite.data(), 2) + "</FONT></SPAN>";
    return body;
}

}  // namespace

const std::array<ElementColorDef, ElementColorCount>& ElementColorDefs() {
    static const std::array<ElementColorDef, ElementColorCount> defs = {{
        {"BookAuthor", "book author", "#ff0000"},
        {"BookTitle", "book title", "#B90000"},
        {"title", "title", "#001950"},
        {"subtitle", "subtitle", "#007373"},
        {"epigraph", "epigraph", "#0000CD"},
        {"verse", "verse", "#3D00B9"},
        {"txtaut", "text author", "#A52A2A"},
        {"annotation", "annotation", "#808000"},
        {"cite", "cite", "#008000"},
    }};
    return defs;
}

std::string& ElementColorSetting(int element) {
    core::SettingsState& s = core::Settings();
    std::string* const settings[] = {&s.BookAuthorColor, &s.BookTitleColor,  &s.TitleColor,
                                     &s.SubtitleColor,   &s.EpigraphColor,   &s.VerseColor,
                                     &s.TextAuthorColor, &s.AnnotationColor, &s.CiteColor};
    return *settings[element];
}

ElementColors CurrentElementColors() {
    ElementColors c;
    for (int i = 0; i < ElementColorCount; ++i) c[i] = ElementColorSetting(i);
    return c;
}

void SetElementColors(const ElementColors& colors) {
    for (int i = 0; i < ElementColorCount; ++i) ElementColorSetting(i) = colors[i];
}

std::string ElementsPreviewPath() {
    return core::JoinPath(core::Core().ProgramFolder, "BookElementsPreview.htm");
}

std::string BuildElementsPreviewPage(const ElementColors& colors, bool russian) {
    return "<HTML>" + textlib::MakeCharsetMetaTag(true) +
           "<BODY LEFTMARGIN =5 RIGHTMARGIN =5 TOPMARGIN =0 BOTTOMMARGIN =0 SCROLL=no>" +
           PreviewBody(colors, Samples(russian)) + "</BODY></HTML>";
}

void ColorElementsLogic::Load() {
    saved_ = CurrentElementColors();
    currentCell_ = 1;
    marked_ = false;
    paletteColors_ = LoadColorTable(ColorTablePath());
    BuildElementsPreview();
}

void ColorElementsLogic::BuildElementsPreview() {
    const std::string path = ElementsPreviewPath();
    core::FileOperation(core::FaDeleteFiles, path);
    const std::string page = BuildElementsPreviewPage(CurrentElementColors(), core::UseRussian());
    core::WriteWholeFile(path, page);
    preview_.Load(page, winapi::AnsiCodePage);
    focusedId_.clear();
    ++previewBuilds_;
}

void ColorElementsLogic::ClearPaletteHighlight() {
    if (!marked_) currentCell_ = 0;
    marked_ = false;
}

void ColorElementsLogic::SelectPaletteCell(int32_t cell) {
    ClearPaletteHighlight();
    if (cell >= 1 && cell <= PaletteCells) {
        currentCell_ = cell;
        marked_ = true;
    } else {
        currentCell_ = 0;
    }
}

void ColorElementsLogic::FocusPreviewElement(const std::string& id) {
    ClearPaletteHighlight();
    colorText_.clear();
    html::Element* e = preview_.GetElementsByName(id).Item(0);
    if (!e) {
        html::GetSelection(&preview_).Empty();
        focusedId_.clear();
        return;
    }
    html::TextRange r = html::GetSelection(&preview_).CreateRange();
    r.MoveToElementText(e);
    r.Select();
    focusedId_ = id;
    colorText_ = core::TrimBlanks(e->GetStyle().Color());
    if (colorText_.size() < 3) return;
    if (const int32_t cell = FindPaletteCell(core::UpperAscii(colorText_))) SelectPaletteCell(cell);
}

void ColorElementsLogic::PressCell(int32_t x, int32_t y, bool leftButton) {
    if (!leftButton) return;
    const int32_t cell = PaletteHitTest(x, y, Origin);
    if (cell < 1) return;
    colorText_.clear();
    currentCell_ = cell;
    marked_ = true;
    colorText_ = DefaultColorTable()[static_cast<size_t>(cell - 1)];
    ApplyColorToCheckedElement();
}

void ColorElementsLogic::ApplyColorToCheckedElement() {
    if (checked_ >= 0 && checked_ < ElementColorCount) {
        ElementColorSetting(checked_) = paletteColors_[static_cast<size_t>(currentCell_ - 1)];
        BuildElementsPreview();
        return;
    }
    core::MsgInfo(core::Msg(
        "Error. In order to set the color of an element\r\n"
        "you need first to check the element and then to press the colored button.",
        "Ошибка. Для того, чтобы назначить цвет элемента,\r\n"
        "надо сначала отметить этот элемент, а затем нажать соответсвующую цветную кнопку."));
    ClearPaletteHighlight();
    colorText_.clear();
}

void ColorElementsLogic::ClickInPreview() {
    checked_ = -1;
    ClearPaletteHighlight();
    colorText_.clear();
}

void ColorElementsLogic::Default() {
    ClearPaletteHighlight();
    checked_ = -1;
    colorText_.clear();
    for (int i = 0; i < ElementColorCount; ++i)
        ElementColorSetting(i) = ElementColorDefs()[static_cast<size_t>(i)].Default;
    BuildElementsPreview();
}

void ColorElementsLogic::Cancel() {
    SetElementColors(saved_);
    Close();
}

void ColorElementsLogic::Close() {
    core::FileOperation(core::FaDeleteFiles, ElementsPreviewPath());
    core::HelpWindow()->CloseHelpWindow();
}

}  // namespace pictures
