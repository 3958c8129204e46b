#include "kyr/BookFile.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "core/FileOperations.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "kyr/BookEncoding.h"
#include "kyr/BookText.h"
#include "kyr/CaretNodes.h"
#include "kyr/EditorPages.h"
#include "kyr/KyrMessages.h"
#include "kyr/KyrSettings.h"
#include "kyr/KyrStart.h"
#include "kyr/KyrState.h"
#include "kyr/KyrStrings.h"
#include "kyr/SourceView.h"
#include "platform/html/Codec.h"
#include "platform/xml/XmlDom.h"

namespace kyr {

namespace {

constexpr size_t ShortestSavedBook = 10;
const char* const Utf8LeftAngle = "\xE2\x80\xB9";
const char* const Utf8RightAngle = "\xE2\x80\xBA";

void Collapse(std::string& text, const std::string& unit) {
    CollapseRepeatedString(text, unit, "", false);
}

std::string FileNameOfPath(const std::string& path) {
    return core::FileOperation(core::FaFileName, path);
}

// A path (a byte string of the code page) as the window's UTF-8 text shows it.
std::string ShownInWindow(const std::string& path) {
    return core::Utf8Text(core::ShownPath(path));
}

void LoadFailed(EditorWindow& window, const std::string& message) {
    window.SetMessage(message);
    PlaySoundFile("FileLoadError.wav", true);
}

}  // namespace

std::string ViewFileA() {
    return core::JoinPath(Kyr().TempFolder, "Fb2SourceHtml.htm");
}

std::string ViewFileB() {
    return core::JoinPath(Kyr().TempFolder, "Fb2SourceHtml1.htm");
}

namespace {

// The book's bytes converted (read by `read`, or by their declaration and
// the settings) into the view file the editor does not show, and shown.
bool ShowBookText(html::Browser& browser, EditorWindow& window, std::string text, bool startUp,
                  const EncodingRecord* read) {
    KyrState& k = Kyr();
    browser.GetDocument()->SetDesignMode("Off");
    window.SetMessage(Say(KyrText::ConvertingXmlWait));
    core::MakeDirWithParents(k.TempFolder);
    // The file the editor does not show; taken only once the conversion has
    // worked, so that a failed load leaves the save reading the shown view.
    const std::string viewFile = k.CurrentViewFile == ViewFileA() ? ViewFileB() : ViewFileA();
    // The shown book keeps its resources and encoding when this one fails.
    const std::string binaryPart = k.BinaryPart;
    const EncodingRecord encoding = k.Encoding;
    if (!ConvertFb2XmlToHtml(text, false, read) || !core::WriteWholeFile(viewFile, text)) {
        k.BinaryPart = binaryPart;
        k.Encoding = encoding;
        LoadFailed(window, Say(KyrText::ParseErrorNotLoaded));
        return false;
    }
    k.CurrentViewFile = viewFile;
    k.SavedBookKey = BookTextKey(text);
    window.SetMessage(Say(KyrText::LoadingFileWait));
    if (startUp) KyrWindows()->ShowMainWindow();
    k.LoadPending = true;
    // The book as the editor holds it is the unchanged one: a book that is
    // not well-formed (a bare "&", tags that never close) reads back in
    // another form than its view file's.
    if (browser.Navigate(viewFile) && browser.GetDocument()) MarkBookSaved(*browser.GetDocument());
    return true;
}

}  // namespace

bool LoadFb2File(html::Browser& browser, EditorWindow& window, const std::string& path,
                 bool startUp) {
    KyrState& k = Kyr();
    if (startUp) DeleteTemporaryFiles(true);
    if (!core::FileExists(path)) {
        LoadFailed(window, Say(KyrText::FileNotFound));
        return false;
    }
    bool ended = false;
    if (!CheckFb2FileBeforeLoad(path, false, true, ended)) return false;
    if (!ShowBookText(browser, window, core::ReadWholeFile(path), startUp, nullptr)) return false;
    k.CurrentFile = path;
    // The window shows UTF-8; a path is a byte string of the code page.
    window.SetCaption(" Kyr: " + core::Utf8Text(FileNameOfPath(path)));
    k.Settings.LastOpenFolder = core::FileOperation(core::FaFolderPart, path);
    return true;
}

uint64_t BookTextKey(const std::string& page) {
    // Found in place: a copy of a book's page in capitals costs as much as the key.
    size_t from = core::FindNoCaseAscii(page, "</HEAD>");
    from = from == std::string::npos ? 0 : from + 7;
    // FNV-1a over the text outside the tags, each run of white space one blank.
    uint64_t key = 14695981039346656037ull;
    auto add = [&key](unsigned char c) { key = (key ^ c) * 1099511628211ull; };
    bool inTag = false, blank = false;
    for (size_t i = from; i < page.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(page[i]);
        if (inTag) {
            inTag = c != '>';
            continue;
        }
        if (c == '<') {
            inTag = true;
            continue;
        }
        if (c == ' ' || c == '\r' || c == '\n' || c == '\t') {
            blank = true;
            continue;
        }
        if (blank) add(' ');
        blank = false;
        add(c);
    }
    return key;
}

void MarkBookSaved(html::Document& doc) {
    if (html::Element* root = doc.DocumentElement())
        Kyr().SavedBookKey = BookTextKey(root->OuterHtml());
}

bool ShowsBookView(const html::Document& doc) {
    const KyrState& k = Kyr();
    if (!doc.DocumentElement() || k.CurrentViewFile.empty()) return false;
    auto slashed = [](std::string path) {
        std::replace(path.begin(), path.end(), '\\', '/');
        return core::LowerAnsi(path);
    };
    return slashed(html::Browser::FilePathOfUrl(doc.Url())) == slashed(k.CurrentViewFile);
}

bool BookChangedSinceSaved(html::Document& doc) {
    // Only a book's view counts (not the blank or the welcome page).
    if (!ShowsBookView(doc)) return false;
    return BookTextKey(doc.DocumentElement()->OuterHtml()) != Kyr().SavedBookKey;
}

bool WriteViewBack(html::Browser& browser) {
    html::Document* doc = browser.GetDocument();
    if (!doc || !doc->DocumentElement() || Kyr().CurrentViewFile.empty()) return false;
    return core::WriteWholeFile(Kyr().CurrentViewFile, doc->DocumentElement()->OuterHtml());
}

void StripViewMarkup(std::string& page, const std::string& nbsp) {
    const size_t head = core::UpperAscii(page).find("</HEAD>");
    if (head != std::string::npos) page.erase(0, head + 7);
    core::ReplaceAll(page, std::string(" ") + CrLf, " ");
    core::ReplaceAll(page, "&nbsp;", " ");
    core::ReplaceAll(page, Kyr().MarkerChar.empty() ? "\x7F" : Kyr().MarkerChar, nbsp);
    page = core::RegExpReplace(page, "<[^>]*>", "", false);
    core::ReplaceAll(page, "&lt;", "<");
    core::ReplaceAll(page, "&gt;", ">");
}

std::string Fb2TextOfViewPage(std::string page) {
    StripViewMarkup(page, "\xC2\xA0");
    core::ReplaceAll(page, Utf8LeftAngle, "&lt;");
    core::ReplaceAll(page, Utf8RightAngle, "&gt;");
    return page;
}

void BuildXmlDeclaration(std::string& encoding, std::string& declaration, int32_t& codePage) {
    encoding = core::LowerAnsi(encoding);
    // A book keeps the encoding it was read in whenever the code-page table
    // can write it.
    codePage = WritableCodePage(encoding);
    if (codePage == 0) codePage = 65001;
    // Under the name the table gives its code page ("utf8" is "utf-8").
    encoding = html::CharsetFromCodePage(codePage);
    declaration = "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>";
}

namespace {

enum class TagKind { Start, End, Empty, Other };

TagKind KindOfTag(std::string_view tag) {
    if (tag.size() < 3 || tag[1] == '!' || tag[1] == '?') return TagKind::Other;
    if (tag[1] == '/') return TagKind::End;
    return tag[tag.size() - 2] == '/' ? TagKind::Empty : TagKind::Start;
}

// The paragraphs of the format, whose content is text with in-line elements
// even where a paragraph holds only those.
const std::vector<std::string>& ParagraphElements() {
    static const std::vector<std::string> names = {"p", "v", "subtitle", "text-author", "td", "th"};
    return names;
}

bool IsParagraphElement(std::string_view tag) {
    const size_t end = tag.find_first_of(" \t\r\n/>", 1);
    std::string_view name = tag.substr(1, end == std::string_view::npos ? end : end - 1);
    const size_t colon = name.find(':');
    if (colon != std::string_view::npos) name.remove_prefix(colon + 1);
    const std::vector<std::string>& names = ParagraphElements();
    return std::find(names.begin(), names.end(), name) != names.end();
}

// For each start tag in order: whether its element's content is mixed (a
// paragraph, or an element with text of its own), so that its white space is
// what a reader shows.
std::vector<bool> MixedElements(std::string_view text) {
    std::vector<bool> mixed;
    std::vector<size_t> open;
    for (size_t i = 0; i < text.size();) {
        if (text[i] != '<') {
            const size_t next = std::min(text.find('<', i), text.size());
            const bool words = text.substr(i, next - i).find_first_not_of(' ') != std::string::npos;
            if (words && !open.empty()) mixed[open.back()] = true;
            i = next;
            continue;
        }
        const size_t gt = text.find('>', i);
        if (gt == std::string_view::npos) break;
        const std::string_view tag = text.substr(i, gt + 1 - i);
        const TagKind kind = KindOfTag(tag);
        if (kind == TagKind::Start) {
            open.push_back(mixed.size());
            mixed.push_back(IsParagraphElement(tag));
        } else if (kind == TagKind::End && !open.empty()) {
            open.pop_back();
        }
        i = gt + 1;
    }
    return mixed;
}

// Step 2 where white space does not count: a line end after every end tag
// and empty element and between two tags, outside mixed content only; inside
// it nothing is added, so a reader sees the text as it was.
std::string PutLineEndsBetweenElements(std::string_view text) {
    const std::vector<bool> mixed = MixedElements(text);
    std::vector<bool> open;  // per open element: inside mixed content
    size_t element = 0;
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (size_t i = 0; i < text.size();) {
        const size_t lt = text[i] == '<' ? i : std::min(text.find('<', i), text.size());
        out.append(text, i, lt - i);
        const size_t gt = lt < text.size() ? text.find('>', lt) : std::string_view::npos;
        if (gt == std::string_view::npos) {
            out.append(text, lt, std::string_view::npos);
            break;
        }
        const std::string_view tag = text.substr(lt, gt + 1 - lt);
        const TagKind kind = KindOfTag(tag);
        if (kind == TagKind::Start) {
            const bool inside = !open.empty() && open.back();
            open.push_back(inside || (element < mixed.size() && mixed[element]));
            ++element;
        } else if (kind == TagKind::End && !open.empty()) {
            open.pop_back();
        }
        out += tag;
        i = gt + 1;
        if (!open.empty() && open.back()) continue;
        if (kind == TagKind::End || kind == TagKind::Empty || text.substr(i, 1) == "<" ||
            text.substr(i, 2) == " <")
            out += CrLf;
    }
    return out;
}

}  // namespace

void ArrangeXmlLineEnds(std::string& text) {
    KeepWordsApartAtLineEnds(text);
    std::erase(text, '\r');
    std::erase(text, '\n');
    Collapse(text, " ");
    text = PutLineEndsBetweenElements(text);
    for (const std::string& raw : Kyr().InLineTags) {
        const std::string word = core::TrimBlanks(raw);
        if (word.empty()) continue;
        core::ReplaceAll(text, word + CrLf, word);
        core::ReplaceAll(text, CrLf + word, word);
    }
    for (const char* leaf : {"<first-name>", "<middle-name>", "<last-name>", "<date>", "<id>",
                             "<lang>", "<version>", "<src-ocr>", "<src-url>"})
        core::ReplaceAll(text, leaf + std::string(CrLf), leaf);
    Collapse(text, CrLf);
    text = core::TrimBlanks(text);
}

namespace {

// Step 9: the new declaration in place of the old one.
void PutDeclaration(std::string& text, const std::string& declaration) {
    const size_t old = text.find("<?xml version");
    if (old == std::string::npos) {
        text = declaration + text;
        return;
    }
    text.erase(0, old);
    const size_t next = text.find('<', 1);
    if (next != std::string::npos) text = declaration + text.substr(next);
}

// Step 10; false when the tree was skipped for a text that does not load.
bool LayOut(std::string& text, const std::string& style, const std::string& declaration) {
    if (style == "compact") {
        // The view's own line ends stand beside tags, also inside paragraphs:
        // they go, and only one between two words becomes a blank.
        KeepWordsApartAtLineEnds(text);
        std::erase(text, '\r');
        std::erase(text, '\n');
        Collapse(text, " ");
        text = core::TrimBlanks(text);
        return true;
    }
    ArrangeXmlLineEnds(text);
    if (style == "line ends") {
        Collapse(text, CrLf);
        text = core::TrimBlanks(text);
        return true;
    }
    xml::XmlDomDocument tree;
    if (!tree.LoadXml(text)) {
        Collapse(text, CrLf);
        text = core::TrimBlanks(text);
        return false;
    }
    // A paragraph stays on its line, also where it holds in-line elements alone.
    text = core::RegExpReplace(tree.XmlForm(ParagraphElements()), "<\\?xml version[^>]*>",
                               declaration, false);
    return true;
}

// Step 13, with the no-break space of the written encoding.
void CleanLines(std::string& text, int32_t codePage) {
    core::ReplaceAll(text, std::string(" ") + CrLf, CrLf);
    core::ReplaceAll(text, CrLf + std::string(" "), CrLf);
    const std::string nbsp =
        codePage == 65001 ? "\xC2\xA0" : html::Codec(codePage).Encode("\xC2\xA0", true);
    core::ReplaceAll(text, nbsp + CrLf, CrLf);
    core::ReplaceAll(text, CrLf + nbsp, CrLf);
    Collapse(text, CrLf);
    Collapse(text, " ");
}

struct SaveRequest {
    std::string Declaration, Style;
    int32_t CodePage = 65001;
    // Said with the report when the book is written in another encoding
    // than the one it was read in and asked to keep.
    std::string EncodingNote;
};

SaveRequest PrepareSave() {
    KyrState& k = Kyr();
    EnsureValueInList(k.EncodingList, k.Settings.OutputEncoding, "original");
    EnsureValueInList(k.OutputStyleList, k.Settings.OutputStyle, "tags tree");
    SaveRequest req;
    const bool original = k.Settings.OutputEncoding == "original";
    std::string encoding = original ? k.Encoding.SourceEncoding : k.Settings.OutputEncoding;
    const std::string asked = core::LowerAnsi(encoding);
    BuildXmlDeclaration(encoding, req.Declaration, req.CodePage);
    if (original && req.CodePage != ReadableCodePage(asked))
        req.EncodingNote = Msg(KyrMsg::SavedInOtherEncoding, encoding, core::Utf8Text(asked));
    req.Style = k.Settings.OutputStyle;
    if (req.Style != "compact" && req.Style != "line ends") req.Style = "tags tree";
    return req;
}

// The book's text in its layout and encoding, the resources put back.
std::string BuildBookText(std::string text, const SaveRequest& req, bool& treeSkipped) {
    PutDeclaration(text, req.Declaration);
    treeSkipped = !LayOut(text, req.Style, req.Declaration);
    if (req.CodePage != 65001)
        // A character the code page lacks is written as a reference, not "?".
        text = html::Codec(req.CodePage).Encode(text, true);
    const std::string& binary = Kyr().BinaryPart;
    if (!binary.empty()) {
        // Before the root's own end tag, whatever the root is called.
        const std::string before = req.Style == "tags tree" ? binary + CrLf : CrLf + binary + CrLf;
        const size_t rootEnd = RootEndTagPosition(text);
        text.insert(rootEnd == std::string::npos ? text.size() : rootEnd, before);
    }
    CleanLines(text, req.CodePage);
    return text;
}

void ReportSave(EditorWindow& window, const std::string& path, bool quiet, bool noSound,
                bool treeSkipped, const std::string& encodingNote) {
    if (quiet) {
        window.SetMessage("");
    } else if (treeSkipped) {
        window.SetMessage(Say(KyrText::TreeOnSaveSkipped, ShownInWindow(path)) + encodingNote);
        PlaySoundFile("NameSpaceErrorOnSave.wav", false);
    } else {
        window.SetMessage(Say(KyrText::FileSavedAs, ShownInWindow(path)) + encodingNote);
        if (!noSound) PlaySoundFile("FileSaved.wav", false);
    }
}

}  // namespace

bool SaveFb2File(html::Browser& browser, EditorWindow& window, const std::string& path, bool quiet,
                 bool noSound) {
    if (IsEditorEmpty(*browser.GetDocument())) {
        core::MsgInfo(Say(KyrText::EmptyBookNothingToSave));
        return false;
    }
    window.SetMessage(Say(KyrText::SavingBookWait));
    const SaveRequest req = PrepareSave();
    WriteViewBack(browser);
    std::string page = core::ReadWholeFile(Kyr().CurrentViewFile);
    bool treeSkipped = false;
    const std::string text = BuildBookText(Fb2TextOfViewPage(std::move(page)), req, treeSkipped);
    // A too short result or a failed write keeps the old file.
    if (text.size() <= ShortestSavedBook || !core::WriteWholeFile(path, text)) {
        if (!quiet) {
            window.SetMessage(Say(KyrText::CannotSaveFile, ShownInWindow(path)));
            PlaySoundFile("ParseError.wav", true);
        }
        return false;
    }
    ReportSave(window, path, quiet, noSound, treeSkipped, req.EncodingNote);
    return true;
}

bool RestyleBookView(html::Browser& browser, EditorWindow& window) {
    KyrState& k = Kyr();
    html::Document* doc = browser.GetDocument();
    if (!doc || !ShowsBookView(*doc) || IsEditorEmpty(*doc)) return false;
    const bool changed = BookChangedSinceSaved(*doc);
    WriteViewBack(browser);
    // The book as a save would write it, in UTF-8 under its own declaration.
    SaveRequest req = PrepareSave();
    req.CodePage = 65001;
    req.Declaration = k.Encoding.DocXmlDeclaration;
    bool treeSkipped = false;
    std::string text =
        BuildBookText(Fb2TextOfViewPage(core::ReadWholeFile(k.CurrentViewFile)), req, treeSkipped);
    EncodingRecord read = k.Encoding;
    read.DocCodePage = 65001;
    const std::string references = k.HadNumericReferences;
    const bool shown = ShowBookText(browser, window, std::move(text), false, &read);
    k.HadNumericReferences = references;
    // A key that no text has: the edits made before are still unsaved.
    if (shown && changed) k.SavedBookKey = 0;
    if (shown) window.SetMessage("");
    return shown;
}

void SaveAndReloadFb2File(html::Browser& browser, EditorWindow& window) {
    if (IsEditorEmpty(*browser.GetDocument())) {
        core::MsgInfo(Say(KyrText::EmptyBookNothingToSave));
        return;
    }
    const std::string file = Kyr().CurrentFile;
    if (SaveFb2File(browser, window, file, true, false)) LoadFb2File(browser, window, file, false);
}

}  // namespace kyr
