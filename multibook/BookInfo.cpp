/*
 * Fills a row of book details and a few opening lines from a book file of one of several kinds.
 * GetBookInfo picks a reader by extension; the fb2, html0 and lit readers write the fields they
 * find straight into the row, and the readers hand back text from the book's start. That text is
 * cut, its charset is judged by how often certain bytes occur, and the usable lines go to
 * BookStart, each ended by a zero byte, which SplitInfoLines takes apart again. The lit and
 * word-processor roads work through files in folders under the instance's work folder, which they
 * delete when done.
 */
#include "multibook/BookInfo.h"

#include <memory>

#include "bookdoc/ChunkCodec.h"
#include "bookdoc/OwnBookFile.h"
#include "convert/DocTextReader.h"
#include "convert/SuiteReadyDocument.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/FolderSearch.h"
#include "core/Instances.h"
#include "core/InterfaceLanguage.h"
#include "core/Paths.h"
#include "core/RegExpHelpers.h"
#include "core/ShellWait.h"
#include "core/StringHelpers.h"
#include "importers/Fb2Import.h"
#include "platform/office/OfficeSuite.h"
#include "textlib/BookLanguage.h"
#include "textlib/CodePageConversions.h"
#include "textlib/HtmlTags.h"
#include "textlib/Language.h"
#include "textlib/TextPrimitives.h"

namespace multibook {
namespace {

// GetBookInfo cuts the text to this many bytes before the charset is judged, so the byte shares
// and the picked lines both come from the same short start.
constexpr size_t InfoTextLength = 3000;
constexpr int MaxInfoLines = 20;
// The longest line still taken, in bytes: 79 passes, 80 is dropped as running text.
constexpr size_t LongestInfoLine = 79;
// The limits count what is read or kept before tags are removed, so they are larger than
// InfoTextLength where markup takes much of the room. The html0 road uses this one too.
constexpr int32_t HtmlInfoLimit = 10000;
constexpr int32_t Fb2InfoLimit = 20000;
constexpr int32_t DocInfoLimit = 3000;

// One run of a code-page table: [From, To] kept (Same), shifted by Value
// (Shift), or all set to Value (Fixed).
enum class Map { Same, Shift, Fixed };
// Both ends belong to the run. Value is added to the code for Shift, replaces it for Fixed and is
// not used for Same.
struct TableRun {
    int From, To;
    Map How;
    int Value = 0;
};
// Stands in for codes that get no character of their own in the target table, so that they
// separate words instead of showing as wrong letters.
constexpr int Blank = 32;

// The KOI8-R letters 192..255 in Windows-1251.
constexpr uint8_t Koi8Letters[64] = {
    254, 224, 225, 246, 228, 229, 244, 227, 245, 232, 233, 234, 235, 236, 237, 238,
    239, 255, 240, 241, 242, 243, 230, 226, 252, 251, 231, 248, 253, 249, 247, 250,
    222, 192, 193, 214, 196, 197, 212, 195, 213, 200, 201, 202, 203, 204, 205, 206,
    207, 223, 208, 209, 210, 211, 198, 194, 220, 219, 199, 216, 221, 217, 215, 218};

// Each list is built once and handed out by reference. The names are compared exactly, and a name
// not known here gets the empty list. The koi8 list stops at 191 because BuildWin1251Table takes
// the codes above from Koi8Letters.
const std::vector<TableRun>& TableRuns(const std::string& charset) {
    using M = Map;
    static const std::vector<TableRun> none;
    static const std::vector<TableRun> koi8 = {
        {0, 127, M::Same},           {129, 129, M::Fixed, 124},   {130, 153, M::Fixed, Blank},
        {154, 154, M::Fixed, 160},   {155, 162, M::Fixed, Blank}, {163, 163, M::Fixed, 184},
        {164, 178, M::Fixed, Blank}, {179, 179, M::Fixed, 168},   {180, 190, M::Fixed, Blank},
        {191, 191, M::Fixed, 169}};
    static const std::vector<TableRun> iso = {
        {0, 160, M::Same},         {161, 161, M::Fixed, 168},   {162, 172, M::Fixed, Blank},
        {173, 173, M::Same},       {174, 175, M::Fixed, Blank}, {176, 239, M::Shift, 16},
        {240, 240, M::Fixed, 185}, {241, 241, M::Fixed, 184},   {242, 252, M::Fixed, Blank},
        {253, 253, M::Fixed, 167}, {254, 255, M::Fixed, Blank}};
    static const std::vector<TableRun> cp866 = {
        {0, 127, M::Same},           {128, 175, M::Shift, 64},    {176, 195, M::Fixed, Blank},
        {196, 196, M::Fixed, 151},   {197, 223, M::Fixed, Blank}, {224, 239, M::Shift, 16},
        {240, 240, M::Fixed, 168},   {241, 241, M::Fixed, 184},   {242, 247, M::Fixed, Blank},
        {248, 248, M::Fixed, 176},   {249, 249, M::Fixed, 149},   {250, 250, M::Fixed, 183},
        {251, 251, M::Fixed, Blank}, {252, 252, M::Fixed, 185},   {253, 253, M::Fixed, 164},
        {254, 254, M::Fixed, Blank}, {255, 255, M::Fixed, 160}};
    static const std::vector<TableRun> mac = {
        {0, 127, M::Same},           {128, 159, M::Shift, 64},    {160, 160, M::Fixed, Blank},
        {161, 161, M::Fixed, 176},   {162, 163, M::Fixed, Blank}, {164, 164, M::Fixed, 167},
        {165, 165, M::Fixed, 149},   {166, 167, M::Fixed, Blank}, {168, 168, M::Fixed, 174},
        {169, 169, M::Same},         {170, 170, M::Fixed, 153},   {171, 176, M::Fixed, Blank},
        {177, 177, M::Same},         {178, 198, M::Fixed, Blank}, {199, 199, M::Fixed, 171},
        {200, 200, M::Fixed, 187},   {201, 201, M::Fixed, 133},   {202, 202, M::Fixed, 160},
        {203, 207, M::Fixed, Blank}, {208, 208, M::Fixed, 150},   {209, 209, M::Fixed, 151},
        {210, 210, M::Fixed, 147},   {211, 211, M::Fixed, 148},   {212, 212, M::Fixed, 145},
        {213, 213, M::Fixed, 146},   {214, 214, M::Fixed, Blank}, {215, 215, M::Fixed, 132},
        {216, 219, M::Fixed, Blank}, {220, 220, M::Fixed, 185},   {221, 221, M::Fixed, 168},
        {222, 222, M::Fixed, 184},   {223, 223, M::Fixed, 255},   {224, 254, M::Same},
        {255, 255, M::Fixed, 164}};
    if (charset == "Koi8r") return koi8;
    if (charset == "iso") return iso;
    if (charset == "CP866") return cp866;
    if (charset == "MacCyr") return mac;
    return none;
}

// One marker anywhere in the line is enough, and some are a single character: a line with "12/05"
// in it is dropped because of its "/".
bool HasSkipMarker(const std::string& line) {
    for (const std::string& marker : InfoSkipMarkers())
        if (core::FindText(line, marker, 1, 1) != 0) return true;
    return false;
}

// The letter shares of the stripped text decide its charset; "" when none does.
std::string ConvertByShares(std::string t) {
    // The text must not be empty, since every share is divided by its length;
    // DetectAndConvertInfoText sees to that. A share is a percentage of all bytes: 150 of 3000
    // make 5.
    double count[256] = {};
    for (unsigned char c : t) ++count[c];
    const double length = static_cast<double>(t.size());
    auto share = [&](int c) { return count[c] * 100.0 / length; };
    // Asked first because UTF-8 text with this many bytes of 208 would also meet the lower limit
    // of 4 in the iso test further down, and would be converted by the wrong table.
    if (share(208) > 20) {
        textlib::Utf8ToCodePage(t, textlib::GetLanguageCodePage());
        return t;
    }
    // Already in the target code page, so it goes back as it is.
    if (share(224) > 4 && share(255) > 1) return t;
    const char* charset = nullptr;
    // The tests look for the code that each charset's table turns into 224: 193 for Koi8r, 160 for
    // CP866 (160 + 64) and 208 for iso (208 + 16). MacCyr keeps 224 but has 223 where the target
    // has 255, so there 255 must be nearly absent. Many bytes of 97, the Latin "a", mean that no
    // conversion is needed. The first test that holds decides, so their order matters.
    if (share(193) > 4 && share(207) > 4)
        charset = "Koi8r";
    else if (share(160) > 4 && share(207) < 0.1)
        charset = "CP866";
    else if (share(97) > 4)
        return t;
    else if (share(208) > 4)
        charset = "iso";
    else if (share(224) > 3 && share(255) < 0.001)
        charset = "MacCyr";
    // The empty answer leaves BookStart without lines, rather than offering lines in a charset
    // nobody could name.
    if (!charset) return "";
    ConvertToWin1251ByTable(t, charset);
    return t;
}

// The pairs are applied one after another to the whole text, so a later pair also sees what an
// earlier one put in.
void ReplaceEach(std::string& text, const std::vector<std::pair<const char*, std::string>>& pairs) {
    for (const auto& [find, with] : pairs) text = core::ReplaceText(text, find, with);
}

// Block ends, headings and line breaks make the lines; the file's own line
// breaks say nothing.
void BlocksToLines(std::string& text) {
    textlib::NormalizeLineBreaks(text, false);
    // Has to come before the replacements below, which put in the line breaks that count; done
    // later it would wipe them out as well.
    text = core::ReplaceText(text, "\r\n", " ");
    // The HTML tags go first because the heading pattern "<H[^>]*>" below matches them too and
    // would turn them into empty lines.
    core::RegExpReplaceInPlace(text, "<HTML[^>]*>", "", false);
    core::RegExpReplaceInPlace(text, "</HTML[^>]*>", "", false);
    text = core::RegExpReplace(text, "<H[^>]*>", "\r\n\r\n", false);
    text = core::RegExpReplace(text, "</H[^>]*>", "\r\n\r\n", false);
    for (const char* tag : {"<BR>", "</DIV>", "</P>"})
        text = core::ReplaceText(text, tag, "\r\n", 1);
}

// An HTML page with many blocks loses its head first.
void HtmlBlocksToLines(std::string& text) {
    const size_t caret = text.find('^');
    if (caret != std::string::npos) text.erase(caret, 1);
    // Taken out whole before BlocksToLines, whose heading pattern also matches the HEAD tag. It
    // would remove only the tag and leave the page's title and other head text among the lines.
    core::RegExpReplaceInPlace(text, "(<HEAD(?:.*?)<\\/HEAD>)", "", false);
    core::RegExpReplaceInPlace(text, "(<style>(?:.*?)<\\/style>)", "", false);
    BlocksToLines(text);
}

// What is left of tags and entities becomes blanks, and blank runs one blank.
void TagsAndEntitiesToBlanks(std::string& text) {
    // Deletes without leaving a blank, so "a&hellip;b" becomes "ab". References that stand for a
    // character worth keeping must be replaced before this call. Tags do leave a blank, so that
    // words on both sides of one do not run together.
    text = core::RegExpReplace(text, "&[^;]{0,10};", "", false);
    text = core::RegExpReplace(text, "<[^>]*>", " ", false);
    ReplaceEach(text, {{"\xA0", " "}, {"\xAD", ""}, {"\t", " "}});
    textlib::CollapseRepeatedSymbol(text, " ", "", true);
    textlib::CollapseRepeatedSymbol(text, "\r\n ", "\r\n", true);
}

void HtmlEntitiesToText(std::string& text) {
    // The order of the pairs shows in text escaped twice: "&amp;nbsp;" first becomes "&nbsp;" and
    // then, by the last pair, a blank.
    ReplaceEach(text, {{"&quot;", "\""},
                       {"&iexcl;", "!"},
                       {"&sect;", "\xA7"},
                       {"&copy;", "\xA9"},
                       {"&macr", "\x97"},
                       {"&plusmn;", "\xB1"},
                       {"&micro;", "i"},
                       {"&curren;", "\xA4"},
                       {"&brvbar;", "|"},
                       {"&not;", " "},
                       {"&reg;", "\xAE"},
                       {"&deg;", "\xB0"},
                       {"&acute;", "\x92"},
                       {"&para;", " "},
                       {"&amp;", "&"},
                       {"&#38;", "&"},
                       {"&nbsp;", " "}});
    TagsAndEntitiesToBlanks(text);
}

// One element of the text from `from` (1-based): its whole text, its text
// without tags, and where the next search starts (its last character); an
// element without its end gives nothing.
struct FoundElement {
    // Whole keeps the element's own tags, so it can be searched again for what lies inside it, as
    // the FB2 functions do.
    std::string Whole, Text;
    int32_t Next = 0;
};
FoundElement FindElement(const std::string& text, const char* start, const char* end, int32_t from,
                         bool strip, bool caseSensitive) {
    FoundElement found;
    int32_t at = from, behind = 0;
    textlib::GetHtmlElement(text, start, end, at, behind, found.Whole, found.Text, strip,
                            caseSensitive, false, false);
    // An element not found has Next 0, which no found element is expected to have as positions
    // start at 1. Fb2Repeated ends its loop on it.
    if (at < 0 || behind <= 0) return {};
    found.Next = behind - 1;
    return found;
}

// Puts the parts in the order first, middle, last, whatever their order in the file, and skips
// empty ones: "Ivan", "" and "Petrov" give "Ivan Petrov" with a single blank.
std::string Fb2Name(const std::string& author) {
    std::string name;
    for (const char* part : {"first-name", "middle-name", "last-name"}) {
        const std::string open = std::string("<") + part + ">";
        const std::string close = std::string("</") + part + ">";
        const std::string text =
            core::TrimBlanks(FindElement(author, open.c_str(), close.c_str(), 1, true, true).Text);
        if (text.empty()) continue;
        if (!name.empty()) name += ' ';
        name += text;
    }
    return core::TrimBlanks(name);
}

// The texts of up to 20 elements of a kind, in file order.
std::vector<std::string> Fb2Repeated(const std::string& info, const char* start, const char* end,
                                     bool stopAtEmpty) {
    // The whole elements are collected, tags included, because the callers search each of them
    // again. With stopAtEmpty, an element without text ends the list, and those after it are not
    // read.
    std::vector<std::string> found;
    int32_t from = 1;
    for (int i = 0; i < MaxInfoLines; ++i) {
        const FoundElement e = FindElement(info, start, end, from, true, true);
        if (e.Next == 0 || (stopAtEmpty && textlib::IsEmptyText(e.Text, false, false))) break;
        found.push_back(e.Whole);
        // Goes on from the last character of the element just found, so the same start tag is not
        // met again.
        from = e.Next;
    }
    return found;
}

// A series with a number becomes "(Name - 3)", one without a number just "Name". The element is
// looked for from "<sequence" to "/>", since its values are attributes and not text.
std::string Fb2Serie(const std::string& info) {
    const FoundElement e = FindElement(info, "<sequence", "/>", 1, false, false);
    if (e.Whole.empty()) return "";
    std::string serie = core::TrimBlanks(textlib::GetAttributeValue(e.Whole, "name", true));
    textlib::CollapseRepeatedSymbol(serie, " ", "", true);
    const std::string number =
        core::TrimBlanks(textlib::GetAttributeValue(e.Whole, "number", true));
    if (!textlib::IsEmptyText(number, false, false)) serie = "(" + serie + " - " + number + ")";
    return serie;
}

void Fb2Fields(const std::string& info, BookInfoFields& found) {
    const std::vector<std::string> genres = Fb2Repeated(info, "<genre>", "</genre>", false);
    for (size_t i = 0; i < genres.size(); ++i) {
        const std::string g =
            core::TrimBlanks(FindElement(genres[i], "<genre>", "</genre>", 1, true, true).Text);
        if (g.empty()) continue;
        if (i > 0) found.Genre += ", ";
        found.Genre += g;
    }
    found.Title =
        core::TrimBlanks(FindElement(info, "<book-title>", "</book-title>", 1, true, true).Text);
    for (const std::string& author : Fb2Repeated(info, "<author>", "</author>", true)) {
        const std::string name = Fb2Name(author);
        found.Author = found.Author.empty() ? name : found.Author + ", " + name;
    }
    found.Serie = Fb2Serie(info);
}

// Only a value found replaces what the row holds.
void WriteFound(const BookInfoFields& found, BookInfoFields& row) {
    // Pairs each found value with its place in the row. BookStart is not among them; GetBookInfo
    // sets it by itself.
    const std::pair<const std::string*, std::string*> fields[] = {{&found.Author, &row.Author},
                                                                  {&found.Title, &row.Title},
                                                                  {&found.Genre, &row.Genre},
                                                                  {&found.Serie, &row.Serie}};
    for (const auto& [value, field] : fields) {
        const std::string v = core::TrimBlanks(*value);
        if (!v.empty()) *field = v;
    }
}

// The book text of an own book file without its header and pictures,
// uncompressed in memory; the header's fields go to the row.
std::string FcFileBody(std::string text, BookInfoFields& row) {
    // The header runs up to and including the first ">". Text without one is handed back whole,
    // and the row stays as it was.
    const size_t e = text.find('>');
    if (e == std::string::npos || e == 0) return text;
    const std::string header = text.substr(0, e + 1);
    text.erase(0, e + 1);
    // "<!fcfile" takes indexes 0 to 7, and the character at index 9 tells how the text is stored:
    // a digit from 1 to 9 means compressed, anything else plain. A header shorter than 10
    // characters counts as plain.
    const bool compressed = header.size() >= 10 && header[9] >= '1' && header[9] <= '9';
    bookdoc::FcHeaderFields f;
    std::string headerText = header;
    bookdoc::ReadFcFileHeader("", true, headerText, f);
    WriteFound({"", f.Author, f.Title, f.Genre, f.Subtitle}, row);
    // The pictures are cut off before the uncompressing, so UncompressChunked is given the text
    // part only.
    const size_t pictures = text.find("<!FcPictureData");
    if (pictures != std::string::npos) text.resize(pictures);
    if (!compressed) return text;
    std::string plain;
    bookdoc::UncompressChunked(text, plain);
    return plain;
}

// A manifest element's text, with its references decoded and its tags,
// entities and blank runs gone.
std::string LitManifestValue(const std::string& manifest, const char* start, const char* end) {
    // The start tag is passed without its ">" so that one with attributes can match. The
    // references must be decoded before the general pattern below, which turns each one still left
    // into a blank and would lose the letters.
    const FoundElement e = FindElement(manifest, start, end, 1, true, false);
    if (textlib::IsEmptyText(e.Text, false, false)) return "";
    std::string v = core::RegExpReplace(DecodeLitEntities(e.Text), "<[^>]*>", "", false);
    v = core::ReplaceText(core::TrimBlanks(v), "&nbsp;", " ");
    v = core::RegExpReplace(v, "&[^;]{0,8};", " ", false);
    textlib::CollapseRepeatedSymbol(v, " ", "", true);
    return core::TrimBlanks(v);
}

// Lets the readers report their steps without asking each time whether there is a window. Panel 2
// holds the step; panel 1 is used for the file's name.
void ShowStatus(IInfoStatus* status, const std::string& text) {
    if (status) status->ShowInfoStatus(2, text);
}

// The code page in which the word processor writes its text file. Only two names are told apart,
// and any other charset falls back to 1251.
int32_t SaveCodePage() {
    const std::string charset = textlib::GetLanguageCharsetName();
    if (charset == "windows-1252") return 1252;
    if (charset == "windows-1250") return 1250;
    return 1251;
}

// Expects the extension in lower case, with the htm spellings already made "html". An unlisted
// extension gives no text. The lit road always gives an empty text and works through the row
// alone.
std::string ReadInfoText(const std::string& path, const std::string& extension, BookInfoFields& row,
                         IInfoStatus* status, const BookInfoRequest& request) {
    if (extension == "html") return ReadHtmlInfoText(path, HtmlInfoLimit);
    if (extension == "txt")
        return core::RegExpReplace(core::ReadWholeFile(path), "<[^>]*>", " ", false);
    if (extension == "fb2") return ReadFb2Info(path, Fb2InfoLimit, row);
    if (extension == "html0") return ReadFcFileInfo(path, HtmlInfoLimit, row);
    if (extension == "lit") return ReadLitInfo(path, row, status);
    // An rtf file has no reader of its own here and goes through the word processor whatever
    // UseWord says. A doc file goes there only when ReadDocTextStart found no text and UseWord
    // allows it.
    if (extension == "rtf") return ReadRtfText(path);
    if (extension == "doc") {
        std::string text = convert::ReadDocTextStart(path, DocInfoLimit);
        if (text.empty() && request.UseWord)
            text = ReadDocTextWithWord(path, request.WordProgress, status);
        return text;
    }
    return "";
}

}  // namespace

// The first row that fits wins. The row with no extensions is the HTML one and takes whatever
// contains "htm", such as "xhtml". For that reason "html0" has to stand above it, or it would be
// called HTML.
std::string GetInputKind(const std::string& extension) {
    static const std::vector<std::pair<std::vector<std::string>, const char*>> kinds = {
        {{"html0"}, "Foliocrafter"},
        {{"txt"}, "Text"},
        {{"doc"}, "MS Word"},
        {{"rtf"}, "Rich Text"},
        {{}, "HTML"},
        {{"rb"}, "Rocket eBook/REB1100"},
        {{"lit"}, "MS Reader"},
        {{"prc", "pdb"}, "Palm"},
        {{"kml"}, "Hiebook"},
        {{"fb2"}, "VuviderBook"},
        {{"imp"}, "GEB1150/GEB2150/REB1200"},
        {{"tcr"}, "Psion"},
        {{"zip", "rar"}, "Archve"}};
    for (const auto& [extensions, kind] : kinds) {
        const bool html = extensions.empty() && extension.find("htm") != std::string::npos;
        for (const std::string& e : extensions)
            if (e == extension) return kind;
        if (html) return kind;
    }
    return "unknown";
}

const std::vector<std::string>& InfoSkipMarkers() {
    // Converted from the source's UTF-8 once, on the first call, because the lines they are
    // compared with are in a one-byte code page by then.
    static const std::vector<std::string> markers = [] {
        std::vector<std::string> m;
        for (const char* utf8 : {"/",
                                 "\\",
                                 "@",
                                 "OCR",
                                 "***",
                                 "* * *",
                                 "http:",
                                 "SpellCheck",
                                 "onLine",
                                 "БИБЛИОТЕК",
                                 "http:",
                                 "ftp:",
                                 "Library",
                                 "ISBN",
                                 " УДК ",
                                 "Оцените этот текст",
                                 "html",
                                 "Last-modified:",
                                 "Любишь фантастику",
                                 "Фензин"})
            m.push_back(core::AnsiText(utf8));
        return m;
    }();
    return markers;
}

// Writes the runs into a table of zeros. A charset name without runs would leave zeros that wipe
// out the text, so ConvertByShares passes only names that TableRuns knows. Example of a shift:
// code 128 of CP866 gets 128 + 64 = 192.
Win1251Table BuildWin1251Table(const std::string& charset) {
    Win1251Table table{};
    for (const TableRun& run : TableRuns(charset))
        for (int i = run.From; i <= run.To; ++i)
            table[i] = static_cast<uint8_t>(run.How == Map::Same    ? i
                                            : run.How == Map::Shift ? i + run.Value
                                                                    : run.Value);
    // The letters of this charset do not follow the target's order, so no shift fits them and they
    // are listed singly: code 193 takes Koi8Letters[1], which is 224.
    if (charset == "Koi8r")
        for (int i = 0; i < 64; ++i) table[192 + i] = Koi8Letters[i];
    return table;
}

void ConvertToWin1251ByTable(std::string& text, const std::string& charset) {
    const Win1251Table table = BuildWin1251Table(charset);
    // The cast to unsigned char is needed where char is signed: a letter such as 224 would
    // otherwise be a negative index.
    for (char& c : text) c = static_cast<char>(table[static_cast<unsigned char>(c)]);
}

std::string DetectAndConvertInfoText(const std::string& text, const std::string& language,
                                     IInfoStatus* status) {
    if (status)
        status->ShowInfoStatus(2,
                               core::Msg("...detecting charset...", "...определение кодировки..."));
    // The shares are tuned to these two languages. For any other language, and for fewer than 10
    // bytes, the text goes back untouched, with its tags still in it.
    if (language != "English" && language != "Russian") return text;
    if (text.size() < 10) return text;
    std::string t = core::RegExpReplace(text, "<[^>]*>", "", false);
    t = core::RegExpReplace(t, "&[^;]{0,8};", "", false);
    // Nothing but tags and entities: no letters to judge, no lines to offer.
    if (t.empty()) return "";
    // Tags and references were taken out first because their Latin letters would lower the shares
    // of the book's own letters. The text handed back is the stripped one.
    return ConvertByShares(std::move(t));
}

std::string PickInfoLines(const std::string& textIn) {
    std::string text = textIn;
    textlib::NormalizeLineBreaks(text, false);
    // The zero byte is both the separator for splitting here and the end mark of each line in the
    // result. SplitInfoLines relies on it.
    text = core::ReplaceText(text, "\r\n", std::string(1, '\0'));
    std::string result;
    int count = 0;
    for (const std::string& piece : core::SplitAt(text, '\0')) {
        const std::string line = core::TrimBlanks(piece);
        if (HasSkipMarker(line)) continue;
        if (line.size() > LongestInfoLine || line.size() <= 1) continue;
        if (textlib::IsEmptyText(line, false, false)) continue;
        // Only lines that passed the tests above are counted, so skipped ones do not use up the 20
        // places.
        if (++count > MaxInfoLines) break;
        result += line;
        result += '\0';
    }
    return result;
}

// The reverse of PickInfoLines. Each line there ends with a zero byte, so the split leaves an
// empty piece at the end, which the test for empty text drops.
std::vector<std::string> SplitInfoLines(const std::string& bookStart) {
    std::vector<std::string> lines;
    for (const std::string& piece : core::SplitAt(bookStart, '\0')) {
        const std::string line = core::TrimBlanks(piece);
        if (!textlib::IsEmptyText(line, false, false)) lines.push_back(line);
    }
    return lines;
}

std::string ReadHtmlInfoText(const std::string& path, int32_t limit) {
    if (!core::FileExists(path)) return "";
    std::string text = core::ReadFileStart(path, limit);
    // Done first, with single angle quotes in place of the real brackets: as "<" and ">", the text
    // between them would later be removed as a tag, and as references they would be deleted.
    ReplaceEach(text, {{"&lt;", "\x8B"}, {"&gt;", "\x9B"}});
    if (core::FindText(text, "<HTML", 1, 1) != 0) {
        const int32_t blocks =
            core::CountSubstring(text, "</DIV>", false) + core::CountSubstring(text, "</P>", false);
        // A page with 20 or more closed blocks, say 12 DIV and 8 P, gets its lines from its
        // markup. With fewer, the markup says too little and the file's own line breaks are kept.
        if (blocks >= 20) HtmlBlocksToLines(text);
    } else {
        textlib::NormalizeLineBreaks(text, false);
    }
    HtmlEntitiesToText(text);
    return text;
}

std::string ReadFb2Info(const std::string& path, int32_t limit, BookInfoFields& row) {
    std::string text = core::ReadFileStart(path, limit);
    std::string encoding;
    // Decoding comes before the search, so the fields are cut from converted text. The same
    // decoded text is handed back on every path, also when no description is found.
    importers::DecodeFb2Text(text, encoding);
    const FoundElement description =
        FindElement(text, "<description>", "</description>", 1, true, true);
    if (textlib::IsEmptyText(description.Text, false, false)) return text;
    // Looked for inside the description and searched alone afterwards, because an FB2 description
    // can name other authors too, such as the maker of the file in document-info. A description
    // that does not end within the limit gives no fields.
    const FoundElement info =
        FindElement(description.Whole, "<title-info>", "</title-info>", 1, true, true);
    if (textlib::IsEmptyText(info.Text, false, false)) return text;
    BookInfoFields found;
    Fb2Fields(info.Whole, found);
    WriteFound(found, row);
    return text;
}

std::string ReadFcFileInfo(const std::string& path, int32_t limit, BookInfoFields& row) {
    // Read whole, unlike the html road: the limit is applied only after the header is off and the
    // text uncompressed, so that it counts characters of the book and not of its stored form.
    std::string text = core::ReadWholeFile(path);
    if (text.rfind("<!fcfile", 0) == 0) text = FcFileBody(std::move(text), row);
    if (text.size() > static_cast<size_t>(std::max(limit, 0))) text.resize(limit);
    BlocksToLines(text);
    // Replaced here because TagsAndEntitiesToBlanks would delete it and join the words on both
    // sides.
    text = core::ReplaceText(text, "&nbsp;", " ");
    TagsAndEntitiesToBlanks(text);
    return text;
}

std::string ReadDocTextWithWord(const std::string& path, bool progress, IInfoStatus* status) {
    // Without progress the status object is put aside, so the calls below stay silent even when
    // one was passed.
    IInfoStatus* shown = progress ? status : nullptr;
    if (shown) shown->ShowInfoStatus(1, core::FileOperation(core::FaFileNameNoExtension, path));
    ShowStatus(shown, core::Msg("...getting book info with Word: opening file...",
                                "...чтение сведений о книге с помощью Word: открытие файла..."));
    // A work folder of this instance: two instances never share the file.
    const std::string work = core::JoinPath(core::InstanceWorkFolder(), "InfoText");
    core::MakeDirWithParents(work);
    const std::string out = core::JoinPath(work, "TextFromWord.txt");
    // A file left from an earlier run would otherwise be read as this book's text if the export
    // below did not write a new one.
    core::FileOperation(core::FaDeleteFiles, out);
    std::string text;
    // Without an office suite the text stays empty, and the function still goes on to delete the
    // folder and clear the panels.
    if (std::unique_ptr<office::Application> app =
            office::CreateApplication(core::ToFsPath(work))) {
        // Nothing of another place comes into the text the suite reads.
        const convert::SuiteReadyDocument ready(path);
        if (app->Open(core::ToFsPath(ready.Path()))) {
            // Set before SaveAs, because it decides in which code page the text file is written.
            app->SetSaveEncoding(SaveCodePage());
            ShowStatus(
                shown,
                core::Msg("...getting book info with Word: extracting text...",
                          "...чтение сведений о книге с помощью Word: извлечение текста..."));
            app->SaveAs(core::ToFsPath(out), office::FormatText);
            app->Close();
        }
        app->Quit();
        // Read after Quit, when the suite is done with the file, and before the work folder is
        // deleted below.
        text = core::ReadWholeFile(out);
    }
    core::FileOperation(core::FaDeleteFolderTree, work);
    if (shown) shown->ShowInfoStatus(1, "");
    ShowStatus(shown, "");
    return text;
}

std::string ReadRtfText(const std::string& path) {
    return ReadDocTextWithWord(path, false);
}

std::string DecodeLitEntities(std::string text) {
    auto reference = [](int n) { return "&#" + std::to_string(n) + ";"; };
    // Unicode numbers 1040 to 1103 lie 848 above their Windows-1251 codes: "&#1040;" becomes byte
    // 192 and "&#1103;" byte 255.
    for (int c = 192; c <= 255; ++c)
        text = core::ReplaceText(text, reference(c + 848), std::string(1, static_cast<char>(c)));
    // Must come before the last loop, which also covers 160 and would put in the bare byte.
    // LitManifestValue looks for "&nbsp;" and makes it a blank.
    text = core::ReplaceText(text, "&#160;", "&nbsp;");
    text = core::ReplaceText(text, "&#1025;", "\xA8");
    text = core::ReplaceText(text, "&#1105;", "\xB8");
    // Codes 168 and 184 are left out because those bytes have just been given to the two letters
    // from 1025 and 1105. As "&#168;" and "&#184;" are different characters, they stay references.
    for (int c = 127; c <= 191; ++c)
        if (c != 168 && c != 184)
            text = core::ReplaceText(text, reference(c), std::string(1, static_cast<char>(c)));
    return text;
}

std::string ReadLitInfo(const std::string& path, BookInfoFields& row, IInfoStatus* status,
                        int32_t seconds) {
    ShowStatus(status, core::Msg("...unpacking lit file...", "...распаковка lit-файла..."));
    const std::string work = core::JoinPath(core::InstanceWorkFolder(), "UnpackedHtmls");
    // Cleared before use as well as after, so that a manifest left from another book cannot be
    // taken for this one's.
    core::FileOperation(core::FaDeleteFolderTree, work);
    core::MakeDirWithParents(work);
    const std::string tool = core::JoinPath(core::Core().ProgramFolder, "clit12a");
    core::ToolLimits limits;
    limits.Seconds = seconds;
    // The tool runs only when the copy succeeded, and its output is read only when it ended by
    // itself within the time limit. In every other case the row stays as it was and the clean-up
    // below still runs. The fixed name tmp.lit keeps the book's own file name off the command
    // line.
    if (core::CopyFileReported(path, core::JoinPath(work, "tmp.lit")) &&
        core::RunArgumentsWithinLimits({tool, "tmp.lit", work}, work, limits) ==
            core::ToolEnd::Ended) {
        int32_t count = 0;
        const std::vector<std::string> manifests =
            core::ListFiles(core::JoinPath(work, "*.opf"), count);
        if (count > 0 && core::FileExists(manifests[1])) {
            ShowStatus(status, core::Msg("...analyzing opf file...", "...анализ opf-файла..."));
            const std::string manifest = core::ReadWholeFile(manifests[1]);
            ShowStatus(status,
                       core::Msg("...looking for book author...", "...поиск автора книги..."));
            const std::string author = LitManifestValue(manifest, "<dc:Creator", "</dc:Creator>");
            ShowStatus(status,
                       core::Msg("...looking for book title...", "...поиск названия книги..."));
            const std::string title = LitManifestValue(manifest, "<dc:Title", "</dc:Title>");
            WriteFound({"", author, title, "", ""}, row);
        }
    }
    core::FileOperation(core::FaDeleteFolderTree, work);
    ShowStatus(status, "");
    // The answer is empty by design: author and title went to the row, and no opening lines are
    // taken from the unpacked pages.
    return "";
}

void GetBookInfo(const std::string& path, const std::string& extension, const std::string& language,
                 BookInfoFields& row, IInfoStatus* status, const BookInfoRequest& request) {
    if (core::FileExists(path)) {
        std::string ext = extension;
        // ReadInfoText compares extensions exactly, so these spellings are brought to the one it
        // knows.
        if (ext == "htm" || ext == "shtml") ext = "html";
        std::string text = ReadInfoText(path, ext, row, status, request);
        if (text.size() > InfoTextLength) text.resize(InfoTextLength);
        // Unlike the other fields, BookStart is replaced even when nothing was found, so lines of
        // an earlier reading do not stay in the row. For a missing file this is not reached, and
        // the row is left alone.
        row.BookStart = PickInfoLines(DetectAndConvertInfoText(text, language, status));
    }
    // The panels are cleared for a missing file too, so no step text stays on show.
    if (status) {
        status->ShowInfoStatus(1, "");
        status->ShowInfoStatus(2, "");
    }
}

}  // namespace multibook
