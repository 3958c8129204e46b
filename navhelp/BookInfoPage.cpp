/*
 * Builds the book information page and finds the structure elements a user can jump to. For the
 * page, GatherBookInfoFacts collects values from the session, the import state and the settings,
 * and MakeBookInfoPage turns them into markup. InfoRow joins its texts as they are, so anything
 * from a book or a path must be escaped before it gets there. For the jump, FindBookElements lists
 * the elements, LiveListedElement confirms that a listed one still exists and ShowChosenElement
 * scrolls to it. That order matters, because the list holds bare pointers that edits can leave
 * dangling.
 */
#include "navhelp/BookInfoPage.h"

#include <clocale>
#include <filesystem>

#include "bookdoc/BookMetadata.h"
#include "core/BookSession.h"
#include "core/Clock.h"
#include "core/Instances.h"
#include "core/InterfaceLanguage.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "importers/TxtImport.h"
#include "mainwin/MainState.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"
#include "textlib/BookLanguage.h"
#include "textlib/HtmlEntities.h"
#include "textlib/LanguageDetect.h"
#include "textlib/TextLibState.h"
#include "textlib/TextPrimitives.h"

namespace navhelp {
namespace {

// English and Russian (UTF-8) of one text of the page.
struct PageText {
    const char* English;
    const char* Russian;
};

// The Russian literals are UTF-8 while the page consists of windows-1251 bytes, hence AnsiText;
// the English ones are plain ASCII and fit as they are.
std::string Say(const PageText& t, bool russian) {
    return russian ? core::AnsiText(t.Russian) : std::string(t.English);
}

std::string Heading(const std::string& text) {
    return "<DIV align=center><FONT color=#800000><B>" + text + "</B></FONT></DIV>";
}

const PageText BookInfoHeading{"Book Info", "Информация о книге"};
// Labels are finished markup with their own entities and must not be escaped again.
const PageText TitleLabel{"title:&nbsp;", "название:&nbsp;"};
const PageText AuthorLabel{"author:&nbsp;", "автор:&nbsp;"};
const PageText LanguageLabel{"language:&nbsp;", "язык:&nbsp;"};
// Two entries although the English is the same: the Russian ending follows the gender of the word
// it describes.
const PageText TitleMissing{"not recovered", "не найдено"};
const PageText AuthorMissing{"not recovered", "не найден"};
const PageText InputHeading{"Input file", "Входной файл"};
const PageText LoadedHeading{"Loaded file", "Выходной файл"};
const PageText NameLabel{"name:&nbsp;", "имя:&nbsp;"};
const PageText TypeLabel{"type:&nbsp;", "тип:&nbsp;"};
const PageText LengthLabel{"length:&nbsp;", "размер:&nbsp;"};
const PageText ModifiedLabel{"last modified:&nbsp;", "последний раз изменен:&nbsp;"};
const PageText FormattingLabel{"text formatting:&nbsp;", "тип форматирования:&nbsp;"};
const PageText NotReformatted{"the book was not reformatted", "книга не переформатировалась"};
const PageText TimeLabel{"formatting time:&nbsp;", "время форматирования:&nbsp;"};
const PageText EpigraphLabel{"epigraph search:&nbsp;", "поиск эпиграфов:&nbsp;"};
const PageText VersesLabel{"verses search:&nbsp;", "поиск стихов:&nbsp;"};
const PageText Done{"done", "произведен"};

std::string BookBlock(const BookInfoFacts& f) {
    const bool ru = f.Russian;
    // The title and the author arrive escaped from GatherBookNames. Escaping them again here would
    // show the references themselves on the page.
    const std::string title =
        textlib::IsEmptyText(f.Title, true, true) ? Say(TitleMissing, ru) : f.Title;
    const std::string author =
        textlib::IsEmptyText(f.Author, true, true) ? Say(AuthorMissing, ru) : f.Author;
    return Heading(Say(BookInfoHeading, ru)) + InfoRow(Say(TitleLabel, ru), title) +
           InfoRow(Say(AuthorLabel, ru), author) + InfoRow(Say(LanguageLabel, ru), f.Language);
}

// A file's path as the desktop writes it, as text of the page.
std::string ShownFileName(const std::string& path) {
    return core::EscapeMarkupKeepingLetters(core::ShownPath(path));
}

// File names, unlike the title and the author, are escaped only at this point. The facts keep them
// as real paths, because GatherBookNames and MeasureFile still work on LoadedName.
std::string FilesBlock(const BookInfoFacts& f) {
    const bool ru = f.Russian;
    return Heading(Say(InputHeading, ru)) +
           InfoRow(Say(NameLabel, ru), ShownFileName(f.InputName)) +
           InfoRow(Say(TypeLabel, ru), f.InputExtension) +
           InfoRow(Say(LengthLabel, ru), std::to_string(f.InputLength)) +
           InfoRow(Say(ModifiedLabel, ru), ShortDateLongTime(f.InputModified)) +
           Heading(Say(LoadedHeading, ru)) +
           InfoRow(Say(NameLabel, ru), ShownFileName(f.LoadedName)) +
           InfoRow(Say(TypeLabel, ru), f.LoadedExtension) +
           InfoRow(Say(LengthLabel, ru), f.LoadedLengthText);
}

std::string FormattingBlock(const BookInfoFacts& f) {
    // An empty type leaves out the whole block, search rows included. A type that is not empty but
    // blank by IsEmptyText keeps the block and reads as not reformatted.
    if (f.FormattingType.empty()) return "";
    const bool ru = f.Russian;
    const std::string type = textlib::IsEmptyText(f.FormattingType, true, true)
                                 ? Say(NotReformatted, ru)
                                 : f.FormattingType;
    std::string rows = InfoRow(Say(FormattingLabel, ru), type);
    // A time of 0 gets no row; 1500 ms reads "1.5 sec" with a point as the separator.
    if (f.FormattingTimeMs > 0)
        rows += InfoRow(Say(TimeLabel, ru),
                        FormattingSeconds(f.FormattingTimeMs, f.DecimalSeparator) + " sec");
    if (f.FindEpigraphs) rows += InfoRow(Say(EpigraphLabel, ru), Say(Done, ru));
    if (f.FindVerses) rows += InfoRow(Say(VersesLabel, ru), Say(Done, ru));
    return rows;
}

int64_t MeasureFile(const std::string& path, bool& ok) {
    std::error_code ec;
    // The error_code form reports a missing file without throwing. On failure the size is a huge
    // number, so it is used only when ok is set. A result of 0 with ok true is an empty file.
    const auto size = std::filesystem::file_size(core::ToFsPath(path), ec);
    ok = !ec && !path.empty();
    return ok ? static_cast<int64_t>(size) : 0;
}

char SystemDecimalSeparator() {
    // Reads the locale of the C library, which has a point until the program calls setlocale. Only
    // the first byte of the separator is taken.
    const std::lconv* l = std::localeconv();
    return l && l->decimal_point && *l->decimal_point ? *l->decimal_point : '.';
}

// The title and author (refreshed into their program-wide values) and the
// language of the loaded file as the page shows them.
void GatherBookNames(BookInfoFacts& f) {
    core::BookSession& b = core::Session();
    // The page is markup: the names are written as text of it.
    f.Title = core::EscapeMarkupKeepingLetters(bookdoc::GetBookTitle(b.BookTitle));
    f.Author = core::EscapeMarkupKeepingLetters(bookdoc::GetBookAuthor(b.BookAuthor));
    std::string path = f.LoadedName;
    // With the book language "auto" the book's letters tell its language,
    // those it keeps as references among them (a Polish book in the
    // working page).
    f.Language = core::EqualsNoCase(textlib::BookLanguage(), "auto")
                     ? textlib::DetectBookLanguageName(path)
                     : textlib::DetectBookLanguage(path, true, false, false, false);
    // The page is declared windows-1251, which lacks many letters of other languages, so these
    // names have their letters written as entities that do not depend on the charset.
    if (f.Language != "Russian" && f.Language != "English") {
        f.Title = textlib::AnsiToHtmlEntities(f.Title);
        f.Author = textlib::AnsiToHtmlEntities(f.Author);
    }
    // Translated last, because the test above compares English names; with the Russian name
    // already in place, a Russian book would fail it.
    if (f.Russian) f.Language = textlib::GetLanguageRussianName(f.Language);
}

void AddElementRow(BookElementList& list, html::Element* e, const std::string& word, int32_t n,
                   double pageHeight) {
    // ListedElements and SourceIndexes begin with a dummy entry and Rows does not: the first
    // element is ListedElements[1] and its text is Rows[0]. All three must grow together.
    ++list.ListedCount;
    list.ListedElements.push_back(e);
    list.SourceIndexes.push_back(e->SourceIndex());
    list.Rows.push_back(word + " " + std::to_string(n));
    const std::string page = PageOfOffset(e->OffsetTop(), pageHeight);
    // The page height is the same for a whole scan, so Pages ends up either as long as Rows or
    // empty, never with gaps.
    if (!page.empty()) list.Pages.push_back(page);
}

// The elements of a collection as rows numbered on from `first`; the number
// of elements.
int32_t AddKindRows(BookElementList& list, const html::ElementCollection& elements,
                    const std::string& word, int32_t first, double pageHeight) {
    int32_t n = first;
    for (html::Element* e : elements) AddElementRow(list, e, word, ++n, pageHeight);
    return n - first;
}

struct KindSource {
    InfoKind Kind;
    const char* Word;
    const char* Tag;  // or null: looked up by id
    const char* Id;
};

// Italic and Bold have no entry, because each is collected from two tags; AddKind treats them
// after this table. Entries are found by Kind, so their order here does not set the order of the
// list.
const KindSource KindSources[] = {
    {InfoKind::Headers, "Header", "H2", nullptr},
    {InfoKind::Titles, "Title", nullptr, "title"},
    {InfoKind::Subtitles, "Subtitle", nullptr, "subtitle"},
    {InfoKind::Epigraphs, "Epigraph", nullptr, "epigraph"},
    {InfoKind::Verses, "Verse", nullptr, "verse"},
    {InfoKind::TextAuthors, "Text author", nullptr, "txtaut"},
    {InfoKind::Pictures, "Picture", "IMG", nullptr},
};

void AddKind(BookElementList& list, html::Document& doc, InfoKind kind, double pageHeight) {
    for (const KindSource& k : KindSources) {
        if (k.Kind != kind) continue;
        // Numbering starts again for each kind, so the first title is "Title 1" however many
        // headers stand before it.
        AddKindRows(list, k.Tag ? doc.GetElementsByTagName(k.Tag) : doc.GetElementsByName(k.Id),
                    k.Word, 0, pageHeight);
        return;
    }
    if (kind == InfoKind::Italic) {
        // EM runs only follow I runs; a book of EM alone lists none.
        const int32_t italic =
            AddKindRows(list, doc.GetElementsByTagName("I"), "Italic", 0, pageHeight);
        if (italic > 0)
            AddKindRows(list, doc.GetElementsByTagName("EM"), "Italic", italic, pageHeight);
    } else if (kind == InfoKind::Bold) {
        // Unlike the italic runs, STRONG runs are listed even without any B: with bold at 0 they
        // are numbered from 1.
        const int32_t bold =
            AddKindRows(list, doc.GetElementsByTagName("B"), "Bold", 0, pageHeight);
        AddKindRows(list, doc.GetElementsByTagName("STRONG"), "Bold", bold, pageHeight);
    }
}

}  // namespace

std::string InfoRow(const std::string& label, const std::string& value) {
    return "<DIV>" + label + "<FONT color=#FF0000>" + value + "</FONT></DIV>";
}

// The rows stand inside PRE, where blanks and line breaks count, so they have to be joined with
// nothing between them. Text outside InfoRow's red part takes the blue set here.
std::string InfoPageFrame(const std::string& rows) {
    return "<HTML>" + textlib::MakeCharsetMetaTag(true) +
           "<BODY LEFTMARGIN =2 RIGHTMARGIN =0 TOPMARGIN =2 BOTTOMMARGIN =2>"
           "<BODY bgColor=#FFFFE0><PRE><BASEFONT size=\"2\" face=\"MS Sans Serif\">"
           "<STYLE> DIV { line-height:140%} </STYLE><FONT color=#0000FF>" +
           rows + "</FONT></BASEFONT></PRE></BODY></HTML>";
}

std::string EmptyStatisticsPage() {
    return "<HTML>" + textlib::MakeCharsetMetaTag(true) + "<BODY bgColor=#FFFFE0></BODY></HTML>";
}

std::string MakeBookInfoPage(const BookInfoFacts& facts) {
    return InfoPageFrame(BookBlock(facts) + FilesBlock(facts) + FormattingBlock(facts));
}

// Expects zero or more milliseconds; FormattingBlock passes only times above 0.
std::string FormattingSeconds(int64_t ms, char decimalSeparator) {
    std::string text = std::to_string(ms / 1000);
    int64_t fraction = ms % 1000;
    if (fraction == 0) return text;
    // Adding 1000 and dropping the first digit keeps leading zeros: for 2050 ms the fraction 50
    // becomes "1050", then "050", and without its last zero "05", which gives "2.05".
    std::string digits = std::to_string(1000 + fraction).substr(1);
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    return text + decimalSeparator + digits;
}

std::string ShortDateLongTime(const core::DateTime& when) {
    const bool midnight = when.Hour == 0 && when.Minute == 0 && when.Second == 0;
    return core::FormatDateTime(when,
                                core::Clock().ShortDatePattern + (midnight ? "" : " %H:%M:%S"));
}

bool GatherBookInfoFacts(BookInfoFacts& f) {
    const core::BookSession& b = core::Session();
    // Clears whatever an earlier book left, so fields that are not reached below hold their
    // defaults.
    f = {};
    f.Russian = core::UseRussian();
    f.DecimalSeparator = SystemDecimalSeparator();
    f.InputName = b.InputPath;
    f.InputExtension = b.InputExtension;
    f.InputLength = b.InputLength;
    f.InputModified = b.InputModified;
    f.LoadedName = b.LoadedPath;
    f.LoadedExtension = b.LoadedExtension;
    // Needs LoadedName and Russian, so it comes after both. It also refreshes the title and author
    // of the session, even when the measuring below fails.
    GatherBookNames(f);
    bool measured = false;
    const int64_t length = MeasureFile(f.LoadedName, measured);
    // On this return the names and input facts are filled, the formatting facts are not, and the
    // session keeps its former length text.
    if (!measured) return false;
    f.LoadedLengthText = std::to_string(length);
    core::Session().LoadedLengthText = f.LoadedLengthText;
    const importers::PlainTextImportState& t = importers::PlainTextImport();
    f.FormattingType = t.ParagraphMode;
    f.FormattingTimeMs = t.ConversionTimeMs;
    const core::SettingsState& s = core::Settings();
    // Only the value 1 counts as switched on; another nonzero setting does not.
    f.FindEpigraphs = s.FindEpigraphs == 1;
    f.FindVerses = s.FindVerses == 1;
    return true;
}

std::string BookInfoPagePath() {
    return core::JoinPath(core::InstanceWorkFolder(), "BinfoTmp.htm");
}

std::string BookStatPagePath() {
    return core::JoinPath(core::InstanceWorkFolder(), "BstatTmp.htm");
}

bool WriteInfoPage(const std::string& path, const std::string& page) {
    // The work folder may not exist yet. Both page paths lie directly in it.
    core::MakeDirWithParents(core::InstanceWorkFolder());
    core::WriteWholeFile(path, page);
    return core::FileExists(path);
}

void DeleteBookInfoPages() {
    core::FileOperation(core::FaDeleteFiles, BookInfoPagePath());
    core::FileOperation(core::FaDeleteFiles, BookStatPagePath());
}

std::string PageOfOffset(int offsetTop, double pageHeight) {
    // Written as a negation so that a height that is not a number is turned away too, which a
    // plain "<= 0" would let through.
    if (!(pageHeight > 0)) return "";
    // Cut down to whole pages and counted from 1: with a height of 800, offset 799 is on page 1
    // and offset 800 on page 2.
    return std::to_string(static_cast<int64_t>(offsetTop / pageHeight) + 1);
}

// The fraction of the height is dropped first: 800.7 counts as 800, and a height below 1 becomes
// 0, so no pages are listed.
BookElementList FindBookElements(html::Document& doc, const std::vector<InfoKind>& kinds,
                                 double pageHeight) {
    BookElementList list;
    // Pages are whole pixels.
    pageHeight = static_cast<double>(static_cast<int64_t>(pageHeight));
    // The outer loop follows the enum, so the rows come in its order however the kinds were
    // ticked. A kind given twice is listed twice.
    for (int k = 0; k < InfoKindCount; ++k)
        for (InfoKind ticked : kinds)
            if (static_cast<int>(ticked) == k) AddKind(list, doc, ticked, pageHeight);
    return list;
}

html::Element* LiveListedElement(const html::Document& doc, const BookElementList& list, int row) {
    if (row < 0 || row >= list.ListedCount) return nullptr;
    const size_t entry = static_cast<size_t>(row) + 1;
    html::Element* listed = list.ListedElements[entry];
    // An edit earlier in the book shifts the indexes, so a mismatch does not yet mean that the
    // element is gone; only the full pass below can tell.
    if (doc.All(list.SourceIndexes[entry]) == listed) return listed;
    for (int i = 0, n = doc.AllLength(); i < n; ++i)
        if (doc.All(i) == listed) return listed;
    return nullptr;
}

bool ShowChosenElement(html::Document& doc, html::Element* element) {
    html::Element* body = doc.Body();
    // IsAttached follows the pointer, so the element must be null or alive, which is why a listed
    // row goes through LiveListedElement first.
    if (!element || !element->IsAttached() || !body) return false;
    const int scrollTop = std::min(element->OffsetTop(), body->ScrollHeight());
    doc.GetWindow().ScrollTo(0, scrollTop);
    html::TextRange range = html::CreateTextRange(&doc);
    // When the range cannot take the element, nothing is selected, but the scroll still counts as
    // success.
    if (range.MoveToElementText(element)) range.Select();
    mainwin::MainWinState& m = mainwin::MainWin();
    // Read after the scroll and the selection, so the main window's record holds the place where
    // the page came to rest.
    m.BodyScrollTop = body->ScrollTop();
    m.BodyScrollHeight = body->ScrollHeight();
    return true;
}

}  // namespace navhelp
