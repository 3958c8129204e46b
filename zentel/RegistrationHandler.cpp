/*
 * Walks the book source as SAX events and fills the registry, the style labels, the text styles
 * and the reference tree, then builds the header block with the document information. StartElement
 * passes a tag to HandleStart, which registers an object or opens a tag in docInfo_; Characters
 * collects text in buffer_, and HandleEnd checks it, writes it and closes the tag. Failures of
 * start tags are added up in failureSum_ so that the pass can run on and log further errors, while
 * those of end tags go straight back to the caller. EndDocument builds the header only if that sum
 * is zero.
 */
#include "zentel/RegistrationHandler.h"

#include <algorithm>
#include <ctime>

#include "lrsconv/lrfcommon/LrfFormat.h"
#include "platform/winapi/LargeMemory.h"
#include "platform/winapi/MarkupEscape.h"
#include "zentel/BookFiles.h"
#include "zentel/Log.h"
#include "zentel/Text.h"

namespace zentel {

using namespace lrfcommon;

RegistrationHandler::RegistrationHandler(ObjectRegistry& registry, StyleLabelList& styleLabels,
                                         ReferenceTree& tree, TextStyleRegistry& textStyles,
                                         std::string producerName, std::string defaultThumbnail)
    : registry_(registry),
      styleLabels_(styleLabels),
      tree_(tree),
      textStyles_(textStyles),
      producer_(std::move(producerName)),
      defaultThumbnail_(std::move(defaultThumbnail)) {}

int RegistrationHandler::StartDocument() {
    setting_ = BookSettingRecord{};
    enabled_ = true;
    failureSum_ = 0;
    // With no page tree open, a Page that comes before any Main or Pages is refused.
    pageTreeIndex_ = -1;
    docInfo_.clear();
    return 0;
}

// Fills the last block up to its reserved capacity and opens a new one for the rest, so no string
// outgrows its reservation and has to be copied. With a first block of 4096 bytes, 10000 bytes
// leave 4096 there and 5904 in a second block of 4 MiB. A multi-byte character may be split
// between two blocks; Text joins it again.
void TextCollector::Append(std::string_view text) {
    while (!text.empty()) {
        if (blocks_.empty() || blocks_.back().size() == blocks_.back().capacity()) {
            blocks_.emplace_back();
            blocks_.back().reserve(blocks_.size() == 1 ? FirstBlockSize : BlockSize);
            winapi::AdviseLargePages(blocks_.back().data(), blocks_.back().capacity());
        }
        std::string& block = blocks_.back();
        size_t n = std::min(text.size(), block.capacity() - block.size());
        block.append(text.substr(0, n));
        text.remove_prefix(n);
    }
}

std::string TextCollector::Text() const {
    std::string all;
    for (const std::string& block : blocks_) all += block;
    return all;
}

namespace {
// Must name every element whose branch in HandleEnd reads buffer_. One left out would not be
// counted, and its text could be dropped because the counter reached zero too early.
const std::string_view TextReaders[] = {"Title",   "Author",   "Publisher",      "Label",
                                        "BookID",  "Category", "Classification", "Language",
                                        "Keyword", "SumPage",  "FreeText",       "Creator"};
}  // namespace

bool RegistrationHandler::ReadsText(std::string_view name) {
    return std::find(std::begin(TextReaders), std::end(TextReaders), name) != std::end(TextReaders);
}

// Counts the end tags that will read buffer_. A recording with one Title, one Author and one
// Creator gives 3, and after the third end tag Characters drops all further text. Without this
// call the counter stays Unknown and all text is collected.
void RegistrationHandler::PrepareFor(const SaxRecording& events) {
    textReadersLeft_ = 0;
    for (std::string_view name : TextReaders) textReadersLeft_ += events.EndCount(name);
}

int RegistrationHandler::Characters(std::string_view text) {
    if (textReadersLeft_ == 0) return 0;  // nothing will read it
    // The whole text of the book passes here: appended a line at a time.
    for (size_t at = 0; at < text.size();) {
        size_t lineFeed = text.find('\n', at);
        if (lineFeed == std::string_view::npos) {
            buffer_.Append(text.substr(at));
            break;
        }
        buffer_.Append(text.substr(at, lineFeed - at));
        buffer_.Append("\r\n");
        at = lineFeed + 1;
    }
    return 0;
}

// ---- document information ----

void RegistrationHandler::WriteDocText(std::string_view text) {
    // After a BookID error or the end of the document, writes are dropped without a message, so
    // docInfo_ stays as it was at that point.
    if (!docClosed_) AppendUtf16Le(docInfo_, text);
}

void RegistrationHandler::WriteDocLine(std::string_view text) {
    WriteDocText(text);
    WriteDocText("\r\n");
}

namespace {
// XML wants the apostrophe as its named reference.
std::string Escape(std::string_view text) {
    return winapi::EscapeMarkup(text, winapi::MarkupQuotes::BothNamed);
}

// Accepts katakana, the long vowel mark, the middle dot, full-width digits and capital letters,
// the ideographic space, and the Japanese comma, full stop and corner brackets. Hiragana, kanji
// and ASCII are refused, and so are characters beyond U+FFFF, as surrogates lie outside the
// ranges. An empty reading passes.
bool AllowedReading(std::string_view reading) {
    std::u16string w = ToUtf16(reading);
    for (char16_t c : w) {
        bool ok = (c >= 0x30A1 && c <= 0x30F6) || c == 0x30FC || (c >= 0xFF10 && c <= 0xFF19) ||
                  (c >= 0xFF21 && c <= 0xFF3A) || c == 0x3000 || c == 0x3001 || c == 0x3002 ||
                  c == 0x300C || c == 0x300D || c == 0x30FB;
        if (!ok) return false;
    }
    return true;
}

bool IsAlnum(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

const char* const IdeographicSpace = "\xE3\x80\x80";
}  // namespace

void RegistrationHandler::WriteEscaped(std::string_view text) {
    WriteDocText(Escape(text));
}

// A reading with a character that is not allowed fails before anything is written. A missing one
// is just a warning, and an ideographic space takes its place; lineEnd and spaceBeforeClose shape
// that replacement tag alone.
int RegistrationHandler::ReadingStart(std::string_view element, const xml::SaxAttributes& attrs,
                                      bool lineEnd, bool spaceBeforeClose) {
    std::string name(element);
    if (const std::string* reading = FindAttr(attrs, "reading")) {
        if (!AllowedReading(*reading)) {
            LogError(line_, "readingで利用できない文字列が使われています。");
            return -1;
        }
        WriteDocText("<" + name + " reading=\"" + Escape(*reading) + "\">");
    } else {
        LogWarning(line_, "<" + name + " reading> not Found");
        std::string tag =
            "<" + name + " reading=\"" + IdeographicSpace + "\"" + (spaceBeforeClose ? " >" : ">");
        if (lineEnd)
            WriteDocLine(tag);
        else
            WriteDocText(tag);
    }
    // Publisher keeps what was collected before it.
    if (element != "Publisher") buffer_.Clear();
    return 0;
}

void RegistrationHandler::LengthCheck(std::string_view element, std::string_view text,
                                      size_t limit) {
    // The text is left as it is. The limit itself still passes: a Title of 50 units gives no
    // warning, one of 51 does.
    if (Utf16Length(text) > limit)
        LogWarning(0, std::string(element) + "の文字列が長すぎて、表示しきれない場合があります。");
}

// The element given is the tag to close in the output, which may differ from the source: SumPage
// was opened as Page and is closed as Page. Clearing the buffer keeps this text out of the next
// element.
void RegistrationHandler::EndWithBuffer(std::string_view element) {
    WriteEscaped(buffer_.Text());
    WriteDocLine("</" + std::string(element) + ">");
    buffer_.Clear();
}

// The order of the checks matters: prefix, cut to 16 units, minimum length, characters. "FB" with
// 18 digits is cut to "FB" and 14 digits and accepted with a warning, and the part cut off is not
// tested. "FB" alone has 2 units and fails. The id is not trimmed, so a blank before "FB" fails
// too.
int RegistrationHandler::BookIdEnd() {
    std::string id = buffer_.Text();
    const char* error = nullptr;
    if (id.compare(0, 2, "FB") != 0) {
        error = "BookIDは、先頭に\"FB\"をつけなければなりません。付け直してください。";
    } else {
        if (Utf16Length(id) > 16) {
            LogWarning(
                0,
                "BookIDは、１６桁以下の英数字を使ってください。末尾をカットして処理を続行します。");
            id = Utf16Prefix(id, 16);
        }
        if (Utf16Length(id) < 3) {
            error =
                "BookIDは、３桁以上(\"FB\"を含め)"
                "の英数字を使ってください。BookIDを記入して再度書き出しをしてください。";
        } else {
            for (char c : id)
                if (!IsAlnum(c)) {
                    error = "BookIDには、[A-Z], [a-z], [0-9]以外の文字を設定することができません。";
                    break;
                }
        }
    }
    if (error) {
        LogError(0, error);
        // From here on docInfo_ takes no more text and lacks its end tags, so it cannot pass the
        // check in EndDocument either.
        docClosed_ = true;
        return 1;
    }
    WriteEscaped(id);
    WriteDocLine("</BookID>");
    buffer_.Clear();
    return 0;
}

int RegistrationHandler::BookSettingStart(const xml::SaxAttributes& attrs) {
    bool failed = false;
    struct Field {
        const char* name;
        int kind;  // 0 colordepth, 1 dpi, 2 screenheight, 3 screenwidth
    };
    static const Field fields[] = {
        {"colordepth", 0}, {"dpi", 1}, {"screenheight", 2}, {"screenwidth", 3}};
    // Each field is tried even after a failure, so one run logs all the errors: dpi="0" together
    // with a missing screenwidth gives two messages and one result of -1.
    for (const Field& f : fields) {
        const std::string* v = FindAttr(attrs, f.name);
        if (!v || v->empty()) {
            LogError(line_, std::string("<BookSetting ") + f.name + "> not Found");
            failed = true;
            continue;
        }
        int64_t n = ParseNumber(*v);
        if (n <= 0) {
            LogError(line_, std::string("Invalid value <BookSetting ") + f.name + ">");
            failed = true;
            continue;
        }
        switch (f.kind) {
            case 0:
                setting_.colorDepth = static_cast<uint8_t>(n & 0xFF);
                break;
            case 1:
                setting_.dpi = static_cast<uint16_t>(n & 0xFFFF);
                break;
            case 2:
                setting_.screenHeight = static_cast<uint16_t>(n & 0xFFFF);
                break;
            case 3:
                setting_.screenWidth = static_cast<uint16_t>(n & 0xFFFF);
                break;
        }
    }
    const std::string* dir = FindAttr(attrs, "bindingdirection");
    if (!dir || dir->empty()) {
        LogError(line_, "<BookSetting bindingdirection> not Found");
        failed = true;
    } else if (*dir == "Lr") {
        setting_.bindingDirection = 1;
    } else if (*dir == "Rl") {
        setting_.bindingDirection = 16;
    } else {
        LogError(line_, "Invalid value <BookSetting bindingdirection> ");
        failed = true;
    }
    return failed ? -1 : 0;
}

// ---- object registration ----

int RegistrationHandler::RegisterObject(std::string_view element, const xml::SaxAttributes& attrs,
                                        uint16_t type) {
    const std::string* objid = FindAttr(attrs, "objid");
    if (!objid) {
        LogError(line_, "<" + std::string(element) + " objid> not Found");
        return -1;
    }
    registry_.Append(RegistryEntry{type, 0, 0, 0, *objid, 0});
    tree_.AddNode(*objid, 0);
    return 0;
}

// An objid "T1" gives two objects, "T1" for the content and "T1_ZTBLOCK" for the block around it.
// The link from block to content puts the content among what is reachable from the block.
int RegistrationHandler::RegisterTwoObjects(std::string_view element,
                                            const xml::SaxAttributes& attrs, uint16_t contentType) {
    const std::string* objid = FindAttr(attrs, "objid");
    if (!objid) {
        LogError(line_, "<" + std::string(element) + " objid> not Found");
        return -1;
    }
    std::string blockName = *objid + "_ZTBLOCK";
    ReferenceNode* content;
    ReferenceNode* block;
    // For a button the block goes in first, so that the button is the registry's last entry when
    // the ButtonBlock end tag stores buttonStates_ in it. In the other order HandleEnd would find
    // the block there and fail.
    if (contentType == ObjButton) {
        content = tree_.AddNode(*objid, 0);
        registry_.Append(RegistryEntry{ObjBlock, 0, 0, 0, blockName, 0});
        block = tree_.AddNode(blockName, 0);
        registry_.Append(RegistryEntry{ObjButton, 0, 0, 0, *objid, 0});
    } else {
        registry_.Append(RegistryEntry{contentType, 0, 0, 0, *objid, 0});
        content = tree_.AddNode(*objid, 0);
        registry_.Append(RegistryEntry{ObjBlock, 0, 0, 0, blockName, 0});
        block = tree_.AddNode(blockName, 0);
    }
    ReferenceTree::AddChildLink(block, content);
    return 0;
}

// A type of 0 registers no object, as for SpanStyle, and a textKind of 0 skips the text
// attributes. A missing objid does not stop the label check, so both errors can be logged at once,
// but a failed attribute registration returns right away.
int RegistrationHandler::RegisterStyle(std::string_view element, const xml::SaxAttributes& attrs,
                                       uint16_t type, uint16_t labelKind, uint16_t textKind) {
    bool failed = false;
    std::string name(element);
    const std::string* objid = FindAttr(attrs, "objid");
    if (!objid) {
        LogError(line_, "<" + name + " objid> not Found");
        failed = true;
    } else if (type != 0) {
        registry_.Append(RegistryEntry{type, 0, 0, 0, *objid, 0});
        tree_.AddNode(*objid, 0);
    }
    const std::string* label = FindAttr(attrs, "stylelabel");
    if (!label) {
        LogError(line_, "<" + name + " stylelabel> not Found");
        failed = true;
    } else {
        styleLabels_.Append(StyleLabelEntry{*label, objid ? *objid : std::string(), labelKind});
    }
    if (textKind != 0) {
        if (!textStyles_.RegisterStyleAttributes(attrs)) return -1;
        textStyles_.SetKind(textStyles_.CurrentEntry(), textKind);
    }
    return failed ? -1 : 0;
}

int RegistrationHandler::PageTree(std::string name) {
    registry_.Append(RegistryEntry{ObjPageTree, 0, 0, 0, std::move(name), 0});
    // Kept as a position, since a pointer could dangle when Append grows the list. It holds until
    // numbering reorders the entries.
    pageTreeIndex_ = static_cast<long>(registry_.Count() - 1);
    return 0;
}

int RegistrationHandler::StartElement(std::string_view localName, std::string_view qName,
                                      const xml::SaxAttributes& attributes) {
    line_ = LocatorLine();
    Log().currentLine = line_;
    if (!enabled_) return 0;
    if (const std::string* objid = FindAttr(attributes, "objid")) {
        // Generated names are in the registry too, so an objid equal to one of them is refused.
        // The test has to come before HandleStart, which adds the name itself. A duplicate returns
        // -1 at once and is not added to failureSum_.
        if (registry_.Contains(*objid)) {
            LogError(line_, "ObjectIDが重複しています。");
            LogLine("[ObjectID] " + *objid);
            return -1;
        }
    }
    if (qName == "Template") {
        enabled_ = false;
        return 0;
    }
    // The start handlers return 0 or -1, so failures cannot cancel out. One that returned a
    // positive value could bring the sum back to 0 and hide a failure.
    failureSum_ += HandleStart(localName, attributes);
    return 0;
}

int RegistrationHandler::HandleStart(std::string_view n, const xml::SaxAttributes& a) {
    // Book information.
    if (n == "Info") {
        // The mark has to be the first thing in docInfo_: the XML declaration names no encoding,
        // so a parser needs it to recognise UTF-16.
        WriteDocText("\xEF\xBB\xBF");  // U+FEFF
        WriteDocLine("<?xml version=\"1.0\" ?>");
        if (const std::string* v = FindAttr(a, "version")) {
            WriteDocLine("<Info version=\"" + Escape(*v) + "\" >");
        } else {
            LogWarning(line_, "<Info version> not Found");
            WriteDocLine("<Info version=\"0.0\" >");
        }
        return 0;
    }
    if (n == "BookInfo") {
        WriteDocLine("<BookInfo>");
        return 0;
    }
    if (n == "DocInfo") {
        WriteDocLine("<DocInfo>");
        return 0;
    }
    if (n == "Title" || n == "Author" || n == "Label") return ReadingStart(n, a, true, true);
    if (n == "Publisher") return ReadingStart(n, a, false, false);
    if (n == "BookID" || n == "Category" || n == "Classification" || n == "FreeText" ||
        n == "Language" || n == "Creator" || n == "Keyword") {
        WriteDocText("<" + std::string(n) + ">");
        buffer_.Clear();
        return 0;
    }
    if (n == "SumPage") {
        WriteDocText("<Page>");
        buffer_.Clear();
        return 0;
    }
    if (n == "CThumbnail") {
        if (const std::string* file = FindAttr(a, "file"))
            thumbnailName_ = *file;
        else
            LogLine("サムネイルファイルが指定されていません。とりあえずダミーを使います。");
        buffer_.Clear();
        return 0;
    }
    if (n == "BookSetting") return BookSettingStart(a);

    // Objects.
    if (n == "BlockList") return RegisterObject(n, a, ObjBlockList);
    if (n == "BlockStyle") return RegisterStyle(n, a, ObjBlockStyle, 3, 0);
    if (n == "BookStyle") return RegisterStyle(n, a, ObjBookAttributes, 1, 1);
    if (n == "ButtonBlock") {
        buttonStates_ = 0;
        return RegisterTwoObjects(n, a, ObjButton);
    }
    if (n == "Canvas") return RegisterObject(n, a, ObjCanvas);
    if (n == "eSound") return RegisterObject(n, a, ObjParagraphStyle);
    if (n == "Font") return RegisterObject(n, a, ObjFont);
    if (n == "Footer") return RegisterObject(n, a, ObjFooter);
    if (n == "Header") return RegisterObject(n, a, ObjHeader);
    if (n == "ImageBlock") return RegisterTwoObjects(n, a, ObjImage);
    if (n == "ImageStream") return RegisterObject(n, a, ObjImageStream);
    if (n == "MiniPage") return RegisterObject(n, a, ObjMiniPage);
    if (n == "Page") {
        if (pageTreeIndex_ < 0) {
            LogError(0, "Can not create PageTree");
            return -1;
        }
        // Counts the page in the tree that Main or Pages opened last; two pages under Main leave
        // its value at 2.
        registry_.At(pageTreeIndex_).value += 1;
        return RegisterObject(n, a, ObjPage);
    }
    if (n == "PageStyle") return RegisterStyle(n, a, ObjPageStyle, 2, 0);
    if (n == "PopUpWin") return RegisterObject(n, a, ObjPopUpWindow);
    if (n == "SimpleTextBlock") return RegisterTwoObjects(n, a, ObjSimpleText);
    if (n == "Sound") return RegisterObject(n, a, ObjSound);
    if (n == "SoundStream") return RegisterObject(n, a, ObjSoundStream);
    if (n == "SpanStyle") return RegisterStyle(n, a, 0, 5, 3);
    if (n == "TextBlock") return RegisterTwoObjects(n, a, ObjText);
    if (n == "TextStyle") return RegisterStyle(n, a, ObjTextStyle, 4, 2);
    if (n == "Window") return RegisterObject(n, a, ObjWindow);
    if (n == "Main") return PageTree("ZTMAINPAGETREE");
    if (n == "Solo") {
        soloNumber_ = 0;
        return 0;
    }
    if (n == "Pages") {
        char name[32];
        std::snprintf(name, sizeof name, "ZTSOLOPAGETREE%04d", soloNumber_);
        ++soloNumber_;
        return PageTree(name);
    }
    if (n == "TOC") {
        registry_.Append(RegistryEntry{ObjContents, 0, 0, 0, "__ZTTOCID", 0});
        tocIndex_ = static_cast<long>(registry_.Count() - 1);
        return 0;
    }
    if (n == "TocLabel") {
        // A label outside any TOC has nothing to count into.
        if (tocIndex_ >= 0) registry_.At(tocIndex_).value += 1;
        return 0;
    }
    if (n == "RegistFont") {
        // This element needs no objid, so the name is made from its attributes. StartElement does
        // not test such a name: the same font given twice is appended twice, and lookups by name
        // find the first.
        std::string name =
            "__RFONT" + AttrOr(a, "fontfilename") + AttrOr(a, "fontname") + AttrOr(a, "file");
        registry_.Append(RegistryEntry{ObjFont, 0, 0, 0, name, 0});
        tree_.AddNode(name, 0);
        return 0;
    }
    if (n == "Button") {
        buttonStates_ = 0;
        return RegisterObject(n, a, ObjButton);
    }
    if (n == "Image") return RegisterObject(n, a, ObjImage);
    if (n == "Text") return RegisterObject(n, a, ObjText);
    if (n == "SimpleText") return RegisterObject(n, a, ObjSimpleText);
    if (n == "BaseButton") {
        // Each state seen sets one bit: a button with BaseButton and PushButton ends with 0x01 |
        // 0x10 = 0x11. The start tag of Button or ButtonBlock clears the mask, so nothing carries
        // over from the button before.
        buttonStates_ |= 0x01;
        return 0;
    }
    if (n == "FocusinButton") {
        buttonStates_ |= 0x04;
        return 0;
    }
    if (n == "PushButton") {
        buttonStates_ |= 0x10;
        return 0;
    }
    if (n == "UpButton") {
        buttonStates_ |= 0x40;
        return 0;
    }
    if (n == "Import") return RegisterObject(n, a, ObjImport);
    return 0;
}

int RegistrationHandler::EndElement(std::string_view localName, std::string_view qName) {
    int result = 0;
    if (!enabled_) {
        if (qName == "Template") enabled_ = true;
    } else {
        result = HandleEnd(localName);
    }
    // Counts down inside a Template as well, since PrepareFor counts by name alone. Unknown is the
    // largest size_t and is left out, or the first reader would turn it into an ordinary count.
    if (textReadersLeft_ != Unknown && textReadersLeft_ > 0 && ReadsText(localName))
        --textReadersLeft_;
    return result;
}

int RegistrationHandler::HandleEnd(std::string_view n) {
    if (n == "Title") {
        LengthCheck("Title", buffer_.Text(), 50);
        EndWithBuffer(n);
    } else if (n == "Author") {
        LengthCheck("Author", buffer_.Text(), 40);
        EndWithBuffer(n);
    } else if (n == "Publisher" || n == "Label") {
        LengthCheck(n, buffer_.Text(), 30);
        EndWithBuffer(n);
    } else if (n == "BookID") {
        return BookIdEnd();
    } else if (n == "Category" || n == "Classification" || n == "Language" || n == "Keyword") {
        EndWithBuffer(n);
    } else if (n == "SumPage") {
        EndWithBuffer("Page");
    } else if (n == "FreeText") {
        std::string all = buffer_.Text();
        size_t b = all.find_first_not_of(" \t\r\n");
        size_t e = all.find_last_not_of(" \t\r\n");
        // For blanks only, b is npos and substr would throw, hence the empty string. For " abc " b
        // is 1 and e is 3, so 3 characters are kept.
        std::string text = b == std::string::npos ? std::string() : all.substr(b, e - b + 1);
        LengthCheck("FreeText", text, 220);
        WriteEscaped(text);
        WriteDocText("\r\n");
        WriteDocLine("</FreeText>");
        buffer_.Clear();
    } else if (n == "Creator") {
        EndWithBuffer(n);
        char date[32];
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        std::strftime(date, sizeof date, "%Y-%m-%d", &local);
        WriteDocLine(std::string("<CreationDate> ") + date + " </CreationDate>");
        WriteDocLine("<Producer>" + Escape(producer_) + " [_P]</Producer>");
        buffer_.Clear();
    } else if (n == "BookInfo" || n == "DocInfo" || n == "Info") {
        WriteDocLine("</" + std::string(n) + ">");
    } else if (n == "Button" || n == "ButtonBlock") {
        // The button must still be the last entry: an object registered between its start and end
        // tags makes this fail.
        if (registry_.Empty() || registry_.Last().type != ObjButton) {
            LogError(line_, "ボタンの記述方法が異常です。");
            return 1;
        }
        registry_.Last().value = buttonStates_;
    }
    return 0;
}

// Nothing is built after a failed start tag. The document information must parse as XML before it
// is compressed, and header_ is filled in the last step, so the earlier returns of 1 leave it
// untouched.
int RegistrationHandler::EndDocument() {
    docClosed_ = true;
    if (failureSum_ != 0) return 1;

    ValidationHandler check;
    LogLine("書誌情報ファイルの整合性をチェックします");
    xml::SaxResult result = xml::ParseSaxMemory(docInfo_, check);
    if (!result.ok) {
        LogLine("書誌情報ファイルが正しくありません");
        return 1;
    }
    LogLine("書誌情報ファイルの整合性チェック完了");

    std::string packed;
    if (!CompressData(docInfo_, packed)) {
        LogError(0, "Can not create LRF Header");
        return 1;
    }
    std::string thumbnail;
    bool found = false;
    if (!thumbnailName_.empty()) {
        // A named picture that cannot be found or read is an error; the default picture is used
        // just when no name was given.
        found = ResolveBookFile(thumbnailName_, thumbnailPath_) &&
                ReadFileBytes(thumbnailPath_, thumbnail);
    } else {
        thumbnailPath_ = defaultThumbnail_;
        found = ReadFileBytes(thumbnailPath_, thumbnail);
    }
    if (!found) {
        // The message names the picture as the source gives it.
        const std::string& named = thumbnailName_.empty() ? thumbnailPath_ : thumbnailName_;
        LogError(0, "サムネイル画像ファイルが見つかりません: " + named);
        LogError(0, "Can not create LRF Header");
        return 1;
    }
    if (!BuildHeaderBlock(setting_, packed, thumbnail, header_)) {
        LogError(0, "Can not create LRF Header");
        return 1;
    }
    return 0;
}

}  // namespace zentel
