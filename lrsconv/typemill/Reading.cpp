// Reading the LRS source: the tag scanner, the dispatcher and the element
// handlers that turn elements into records.
#include <algorithm>

#include "lrsconv/lrfcommon/LrfFormat.h"
#include "lrsconv/typemill/Characters.h"
#include "lrsconv/typemill/Compiler.h"

namespace typemill {

namespace {

// Pairs the text a tag must begin with and the kind that Dispatch switches on. Openings are
// compared with their case, unlike the end texts given to ReadUpToNoCase. Because Opens checks the
// character after the name, no tag fits two entries: "<PageStyle " is not taken for "<Page ".
struct ElementEntry {
    const char16_t* Opening;
    int Kind;
};

// Dispatch order; "LRFBlock" (the block registry) has no handler.
const ElementEntry ElementTable[] = {
    {u"<Page ", ElPage},
    {u"<TextBlock ", ElTextBlock},
    {u"<SimpleTextBlock ", ElSimpleTextBlock},
    {u"<ImageBlock ", ElImageBlock},
    {u"<Header ", ElHeader},
    {u"<Footer ", ElFooter},
    {u"<BookStyle ", ElBookStyle},
    {u"<BlockStyle ", ElBlockStyle},
    {u"<PageStyle ", ElPageStyle},
    {u"<BlockSpace ", ElBlockSpace},
    {u"<TextStyle ", ElTextStyle},
    {u"<ImageStream ", ElImageStream},
    {u"<SetDefault ", ElSetDefault},
    {u"<BookSetting ", ElBookSetting},
    {u"<?xml ", ElXmlDeclaration},
    {u"<TocLabel ", ElTocLabel},
    {u"</Main", ElMainEnd},
    {u"<Button ", ElButton},
    {u"<RegistFont ", ElRegistFont},
    {u"<Solo", ElSoloStart},
    {u"</Solo", ElSoloEnd},
    {u"<RuledLine ", ElRuledLine},
};

bool IsAsciiNameChar(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           c == u'_' || c == u'-' || c == u'.' || c == u':';
}

// The tag starts with the element's opening text. An opening text that ends
// with a blank takes any white space there; one without must not be followed
// by more of a name ("<Solo" is not "<SoloX").
bool Opens(std::u16string_view tag, std::u16string_view opening) {
    // The blank is cut off before comparing, so a tab or line break after the name serves as well.
    // With "<Page " the stem is "<Page": a tag "<Page" with nothing after it is refused, while
    // "<Solo" alone is accepted, since "<Solo>" needs no attributes. The opening text must not be
    // empty, because back() is called on it.
    bool blank = opening.back() == u' ';
    std::u16string_view stem = blank ? opening.substr(0, opening.size() - 1) : opening;
    if (tag.substr(0, stem.size()) != stem) return false;
    if (tag.size() == stem.size()) return !blank;
    char16_t next = tag[stem.size()];
    return blank ? IsSpace(next) : !IsAsciiNameChar(next);
}

char16_t LowerAscii(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? c + 32 : c;
}

std::u16string Str(std::u16string_view s) {
    return std::u16string(s);
}

}  // namespace

// Moves to the next "<" at or after pos_ and hands out the tag without its ">", leaving pos_ just
// behind that ">". Text between tags is skipped. When no whole tag is left, pos_ goes to the end
// of the source, so later calls fail too.
bool Compiler::ScanTag(std::u16string& tag) {
    size_t lt = src_.find(u'<', pos_);
    if (lt == std::u16string_view::npos) {
        pos_ = src_.size();
        return false;
    }
    size_t gt = src_.find(u'>', lt);
    if (gt == std::u16string_view::npos) {
        pos_ = src_.size();
        return false;
    }
    // Handlers depend on the ">" being left out: they find the start of the tag as pos_ -
    // tag.size() - 1. For a "<" at 100 and a ">" at 120 the tag has 20 characters and pos_ is 121,
    // which gives 121 - 20 - 1 = 100.
    tag.assign(src_.substr(lt, gt - lt));
    pos_ = gt + 1;
    return true;
}

// Returns the text from pos_ up to the character and stops on it without consuming it, so that a
// "<" can still be found by the next ScanTag. If the character does not occur, the rest of the
// source is returned.
std::u16string Compiler::ReadUpTo(char16_t c) {
    size_t at = src_.find(c, pos_);
    if (at == std::u16string_view::npos) at = src_.size();
    std::u16string s(src_.substr(pos_, at - pos_));
    pos_ = at;
    return s;
}

std::u16string Compiler::ReadUpToNoCase(std::u16string_view endText) {
    // The end text starts with "<"; only ASCII letters compare without case.
    size_t at = pos_;
    while ((at = src_.find(u'<', at)) != std::u16string_view::npos) {
        // The length test keeps the comparison below from reading past the source. The comparison
        // starts at 1 because find has already matched the "<".
        if (src_.size() - at >= endText.size()) {
            bool same = true;
            for (size_t k = 1; k < endText.size() && same; ++k)
                same = LowerAscii(src_[at + k]) == LowerAscii(endText[k]);
            if (same) break;
        }
        ++at;
    }
    if (at == std::u16string_view::npos) at = src_.size();
    std::u16string s(src_.substr(pos_, at - pos_));
    // Stays on the "<" of the end tag, which the next ScanTag then reads as an ordinary tag.
    // Without a match the content is the whole rest of the source, and pos_ is at its end.
    pos_ = at;
    return s;
}

// Drives the whole reading: one tag is scanned and dispatched at a time. A handler may move pos_
// further to consume its element's content, and the tags in that content are then not dispatched.
// The first read error ends the loop, so records made up to then may be incomplete.
bool Compiler::ReadSource() {
    std::u16string tag;
    while (ScanTag(tag)) {
        Dispatch(tag);
        if (readError_) return false;
    }
    return true;
}

void Compiler::Dispatch(const std::u16string& tag) {
    for (const ElementEntry& e : ElementTable) {
        // A tag that fits no entry is passed over without a message. Its content is not skipped,
        // so known elements inside an unknown container are still dispatched.
        if (!Opens(tag, e.Opening)) continue;
        switch (e.Kind) {
            case ElPage:
                OnPage(tag);
                break;
            case ElTextBlock:
            case ElSimpleTextBlock:
                OnTextBlock(e.Kind, tag);
                break;
            case ElImageBlock:
                OnImageBlock(tag);
                break;
            case ElHeader:
            case ElFooter:
                OnHeaderFooter(e.Kind, tag);
                break;
            case ElBookStyle:
                break;
            case ElBlockStyle:
            case ElPageStyle:
            case ElTextStyle:
                OnStyle(e.Kind, tag);
                break;
            case ElBlockSpace:
            case ElRuledLine:
                OnInlineCode(tag);
                break;
            case ElImageStream:
                OnImageStream(tag);
                break;
            case ElSetDefault:
                OnSetDefault(tag);
                break;
            case ElBookSetting:
                OnBookSetting(tag);
                break;
            case ElXmlDeclaration:
                // The information is read straight from the source by further ScanTag calls, so on
                // return pos_ stands behind "</DocInfo>".
                if (!CaptureDocumentInfo()) readError_ = true;
                break;
            case ElTocLabel:
                OnTocLabel(tag);
                break;
            case ElMainEnd:
                inMain_ = false;
                break;
            case ElButton:
                OnButton(tag);
                break;
            case ElRegistFont:
                OnRegistFont(tag);
                break;
            case ElSoloStart:
                inSolo_ = true;
                // Index that the first page read after this tag will get; pages before it do not
                // belong to the Solo part.
                soloStart_ = pages_.size();
                break;
            case ElSoloEnd:
                inSolo_ = false;
                break;
        }
        return;
    }
}

// Appends the encoded attributes to the shared tagBytes_ and returns the half-open range they
// fill. Records keep offsets, not pointers, because the buffer may move as it grows. The start
// must be taken before encoding; if nothing is written, Start equals End.
Range Compiler::Encode(int table, std::u16string_view tag) {
    Range r{tagBytes_.size(), 0};
    EncodeAttributes(table, tagBytes_, tag, Log);
    r.End = tagBytes_.size();
    return r;
}

namespace {
// A page names its header and footer objects by "oddheader" ... or, as the
// reader books write them, by "oddheaderid" ...
std::u16string HeadOrFootRef(std::u16string_view name, std::u16string_view tag) {
    std::u16string value = ReadAttributeValue(name, tag);
    return value.empty() ? ReadAttributeValue(std::u16string(name) + u"id", tag) : value;
}
}  // namespace

// Adds a page whose contents begin as an empty range at the end of pageContents_. Blocks and
// inline codes that follow are appended there and extend the range of the last page, so the ranges
// of successive pages lie one after the other and never overlap.
void Compiler::OnPage(const std::u16string& tag) {
    PageRecord p;
    p.Id = static_cast<uint32_t>(pages_.size());
    p.ObjId = ReadAttributeValue(u"objid", tag);
    p.PageStyle = ReadAttributeValue(u"pagestyle", tag);
    p.OddHeader = HeadOrFootRef(u"oddheader", tag);
    p.EvenHeader = HeadOrFootRef(u"evenheader", tag);
    p.OddFooter = HeadOrFootRef(u"oddfooter", tag);
    p.EvenFooter = HeadOrFootRef(u"evenfooter", tag);
    p.Tags = Encode(PageTable, tag);
    p.Contents = {pageContents_.size(), pageContents_.size()};
    pages_.push_back(std::move(p));
}

void Compiler::PlaceBlock(uint32_t blockIndex, int kind, uint32_t childIndex) {
    // A block of the main section before the first page has no page to
    // stand on; it is kept as a loose block.
    if ((inMain_ || inSolo_) && !pages_.empty()) {
        pageContents_.push_back(blockIndex);
        pages_.back().Contents.End = pageContents_.size();
        // Remembers the last text outside Solo that was placed on a page. TextContent compares
        // against this kind and index to choose the text that gets the credit line. Both are
        // needed, since the two text kinds are numbered separately.
        if ((kind == ElTextBlock || kind == ElSimpleTextBlock) && !inSolo_) {
            lastTextKind_ = kind;
            lastTextIndex_ = childIndex;
        }
    } else {
        looseBlocks_.push_back(blockIndex);
    }
}

void Compiler::OnTextBlock(int kind, const std::u16string& tag) {
    // Has to be computed before ReadUpToNoCase moves pos_, as it relies on pos_ still standing
    // right behind this tag. It serves the line number in the error message.
    const size_t tagAt = pos_ - tag.size() - 1;
    auto& store = texts_[kind == ElTextBlock ? 0 : 1];
    BlockRecord b;
    b.Index = static_cast<uint32_t>(blocks_.size());
    b.ChildKind = kind;
    // The child's index is fixed before the child exists. It holds because the text is the next
    // one pushed to this store, at the end of this method; nothing may be added to the store in
    // between.
    b.Child = static_cast<uint32_t>(store.size());
    // Index of the page being filled, or -1 when no page has been read yet.
    b.PageIndex = static_cast<int64_t>(pages_.size()) - 1;
    b.BlockStyle = ReadAttributeValue(u"blockstyle", tag);
    b.ObjId = ReadAttributeValue(u"objid", tag);
    b.Tags = Encode(BlockTable, tag);
    blocks_.push_back(b);
    PlaceBlock(b.Index, kind, b.Child);

    TextRecord t;
    t.Id = static_cast<uint32_t>(store.size());
    t.ObjId = ReadAttributeValue(u"objid", tag);
    t.TextStyle = ReadAttributeValue(u"textstyle", tag);
    t.Tags = Encode(TextTable, tag);
    std::u16string content =
        ReadUpToNoCase(kind == ElTextBlock ? u"</TextBlock" : u"</SimpleTextBlock");
    // Both checks run before the text is stored. pos_ now stands at the end of the content, so
    // pos_ minus its length is where the content starts in the source. On failure the block is
    // already listed without its text, but readError_ is set and ReadSource gives up.
    if (!BlockIsClosed(kind, b.ObjId, tagAt, content, pos_ - content.size())) return;
    if (!TextHasOnlyTags(content, pos_ - content.size())) return;
    // The range is taken before the append, while textStore_.size() is still the start of the new
    // text. The text is stored raw; tags and references are resolved when the stream is encoded.
    t.Text = {textStore_.size(), textStore_.size() + content.size()};
    textStore_ += content;
    store.push_back(std::move(t));
}

// Line numbers count from 1. In "a\nb", offset 1 is the line break itself and gives 1, offset 2
// gives 2. An offset beyond the source is cut to its end. The source is counted from the beginning
// on each call, so this suits messages rather than loops.
size_t Compiler::LineAt(size_t offset) const {
    return 1 + std::count(src_.begin(), src_.begin() + std::min(offset, src_.size()), u'\n');
}

namespace {

// Elements that never stand inside a block's text: one of them there means
// that the block's end tag is missing and its text ran on into what follows.
bool IsOutsideText(std::u16string_view name) {
    // Names are compared whole, without regard to ASCII case: "page" matches "Page", but "Pages"
    // does not.
    static const std::u16string_view names[] = {
        u"Page",  u"TextBlock", u"SimpleTextBlock", u"ImageBlock", u"Main",
        u"Solo",  u"Objects",   u"Header",          u"Footer",     u"Button",
        u"Style", u"TOC",       u"ImageStream",     u"BBeBXylog",  u"BookInformation"};
    auto same = [name](std::u16string_view n) {
        return n.size() == name.size() &&
               std::equal(n.begin(), n.end(), name.begin(),
                          [](char16_t a, char16_t b) { return LowerAscii(a) == LowerAscii(b); });
    };
    return std::any_of(std::begin(names), std::end(names), same);
}

}  // namespace

// A block whose end tag is missing would take the pages after it for its
// text and drop them: the source is refused with the block's id and line.
bool Compiler::BlockIsClosed(int kind, const std::u16string& objId, size_t tagAt,
                             std::u16string_view text, size_t offset) {
    for (size_t at = text.find(u'<'); at != std::u16string_view::npos;
         at = text.find(u'<', at + 1)) {
        // The bool adds one to step over the "/" of an end tag, so "</Page>" is recognized like
        // "<Page>". With its "<" at 10, the name starts at 12. The block's own end tag cannot be
        // met here, because the content stops before it.
        size_t from = at + 1 + (at + 1 < text.size() && text[at + 1] == u'/');
        size_t to = from;
        while (to < text.size() && !IsSpace(text[to]) && text[to] != u'>' && text[to] != u'/') ++to;
        if (!IsOutsideText(text.substr(from, to - from))) continue;
        const char* element = kind == ElTextBlock ? "TextBlock" : "SimpleTextBlock";
        // The message quotes the tag including its ">", or just up to the end of its name when no
        // ">" follows.
        const size_t gt = text.find(u'>', at);
        Log.push_back(
            "Read error: the " + std::string(element) + " \"" + ToUtf8(objId) + "\" of line " +
            std::to_string(LineAt(tagAt)) + " has no end tag (\"" +
            ToUtf8(text.substr(at, gt == std::u16string_view::npos ? to - at : gt + 1 - at)) +
            "\" of line " + std::to_string(LineAt(offset + at)) + " stands in its text)");
        readError_ = true;
        return false;
    }
    return true;
}

// A "<" in a text that starts no tag would take the text up to the next
// ">" for a tag and drop it: the source is refused with the line of it.
bool Compiler::TextHasOnlyTags(std::u16string_view text, size_t offset) {
    for (size_t at = text.find(u'<'); at != std::u16string_view::npos;
         at = text.find(u'<', at + 1)) {
        // A "<" as the last character is treated as if a blank followed, so it counts as starting
        // no tag.
        const char16_t next = at + 1 < text.size() ? text[at + 1] : u' ';
        const bool starts = (next >= u'A' && next <= u'Z') || (next >= u'a' && next <= u'z') ||
                            next == u'/' || next == u'!' || next == u'?';
        const size_t gt = text.find(u'>', at + 1), lt = text.find(u'<', at + 1);
        // A tag must also close before another "<" opens. In "<b <P>" the ">" is at 5 but the next
        // "<" at 3, so the first "<" is refused. If there is no further "<", lt is npos, the
        // largest value, and any ">" found lies before it.
        if (starts && gt != std::u16string_view::npos && gt < lt) continue;
        Log.push_back("Read error: a \"<\" that starts no tag in the text of line " +
                      std::to_string(LineAt(offset + at)) + " (it is written \"&lt;\" in a text)");
        readError_ = true;
        return false;
    }
    return true;
}

void Compiler::OnImageBlock(const std::u16string& tag) {
    BlockRecord b;
    b.Index = static_cast<uint32_t>(blocks_.size());
    b.ChildKind = ElImageBlock;
    // As with text blocks, the child's index is set ahead: the image pushed at the end of this
    // method takes exactly this place.
    b.Child = static_cast<uint32_t>(images_.size());
    b.PageIndex = static_cast<int64_t>(pages_.size()) - 1;
    b.BlockStyle = ReadAttributeValue(u"blockstyle", tag);
    b.ObjId = ReadAttributeValue(u"objid", tag);
    b.Tags = Encode(BlockTable, tag);
    blocks_.push_back(b);
    PlaceBlock(b.Index, ElImageBlock, b.Child);

    ImageRecord im;
    im.Id = static_cast<uint32_t>(images_.size());
    im.ObjId = b.ObjId;
    im.RefStream = ReadAttributeValue(u"refstream", tag);
    // The range is opened after Encode has finished the block's own tags, so that the two do not
    // mix. Until End is set below, only this image's tags may go to tagBytes_. If neither tag is
    // written, the range stays empty.
    im.Tags.Start = tagBytes_.size();
    int16_t x0 = ParseShort(ReadAttributeValue(u"x0", tag));
    int16_t y0 = ParseShort(ReadAttributeValue(u"y0", tag));
    int16_t x1 = ParseShort(ReadAttributeValue(u"x1", tag));
    int16_t y1 = ParseShort(ReadAttributeValue(u"y1", tag));
    // The rectangle is written whole or not at all: one negative coordinate drops the tag. The
    // size below follows the same rule on its own, so an image may have either tag, both or none.
    if (x0 >= 0 && y0 >= 0 && x1 >= 0 && y1 >= 0) {
        lrfcommon::PutU16(tagBytes_, lrfcommon::TagImageRect);
        for (int16_t v : {x0, y0, x1, y1}) lrfcommon::PutU16(tagBytes_, static_cast<uint16_t>(v));
    }
    int16_t xs = ParseShort(ReadAttributeValue(u"xsize", tag));
    int16_t ys = ParseShort(ReadAttributeValue(u"ysize", tag));
    if (xs >= 0 && ys >= 0) {
        lrfcommon::PutU16(tagBytes_, lrfcommon::TagImageSize);
        lrfcommon::PutU16(tagBytes_, static_cast<uint16_t>(xs));
        lrfcommon::PutU16(tagBytes_, static_cast<uint16_t>(ys));
    }
    im.Tags.End = tagBytes_.size();
    images_.push_back(std::move(im));
}

void Compiler::OnImageStream(const std::u16string& tag) {
    ImageStreamRecord s;
    s.Id = static_cast<uint32_t>(imageStreams_.size());
    s.TagAt = pos_ - tag.size() - 1;
    s.ObjId = ReadAttributeValue(u"objid", tag);
    s.File = ReadAttributeValue(u"file", tag);
    std::u16string enc = ReadAttributeValue(u"encoding", tag);
    // The names are compared exactly, so "jpeg" in lower case gives 0, the same as an unknown or
    // missing encoding.
    s.Encoding = enc == u"JPEG"  ? lrfcommon::StreamJpeg
                 : enc == u"PNG" ? lrfcommon::StreamPng
                 : enc == u"BMP" ? lrfcommon::StreamBmp
                 : enc == u"GIF" ? lrfcommon::StreamGif
                                 : 0;
    imageStreams_.push_back(std::move(s));
}

void Compiler::OnHeaderFooter(int kind, const std::u16string& tag) {
    HeaderFooterRecord r;
    r.ObjId = ReadAttributeValue(u"objid", tag);
    // Takes the whole content at once, so the elements inside the header or footer are not
    // dispatched as blocks of a page. The content is then searched as if it were one long tag, to
    // pick up the attributes of the object placed in it.
    std::u16string content = ReadUpToNoCase(kind == ElHeader ? u"</Header" : u"</Footer");
    r.RefObj = ReadAttributeValue(u"refobj", content);
    r.X1 = ParseShort(ReadAttributeValue(u"x1", content));
    r.Y1 = ParseShort(ReadAttributeValue(u"y1", content));
    std::u16string t = tag;
    // Supplies a background color where the tag has none; one that is given is kept. The leading
    // blank separates the addition from the last attribute. A copy is extended, since the tag
    // itself is const. OnStyle does the same for block styles.
    if (!HasAttribute(u"bgcolor", t)) t += u" bgcolor=\"0xff000000\" ";
    r.Tags = Encode(BlockTable, t);
    headers_[kind == ElHeader ? 0 : 1].push_back(std::move(r));
}

void Compiler::OnButton(const std::u16string& tag) {
    ButtonRecord b;
    b.ObjId = ReadAttributeValue(u"objid", tag);
    // Consumes the button's content, whose inner elements are not dispatched, and looks up the
    // targets in it as attributes.
    std::u16string content = ReadUpToNoCase(u"</Button");
    b.RefPage = ReadAttributeValue(u"refpage", content);
    b.RefObj = ReadAttributeValue(u"refobj", content);
    buttons_.push_back(std::move(b));
}

// Chooses the attribute table and the store by kind; a page style is what remains when neither
// other kind applies. The tag is taken by value because the background color may be appended. Ids
// count within each store, so styles of different kinds can share a number.
void Compiler::OnStyle(int kind, std::u16string tag) {
    StyleRecord s;
    s.ObjId = ReadAttributeValue(u"objid", tag);
    s.StyleLabel = ReadAttributeValue(u"stylelabel", tag);
    int table = PageTable;
    std::vector<StyleRecord>* store = &pageStyles_;
    if (kind == ElBlockStyle) {
        table = BlockTable;
        store = &blockStyles_;
        if (!HasAttribute(u"bgcolor", tag)) tag += u" bgcolor=\"0xff000000\" ";
    } else if (kind == ElTextStyle) {
        table = TextTable;
        store = &textStyles_;
    }
    s.Id = static_cast<uint32_t>(store->size());
    s.Tags = Encode(table, tag);
    store->push_back(std::move(s));
}

void Compiler::OnSetDefault(const std::u16string& tag) {
    // A later SetDefault replaces the range, and so the defaults of an earlier one are not merged
    // in.
    bookAttributes_ = Encode(TextTable, tag);
}

void Compiler::OnBookSetting(const std::u16string& tag) {
    using lrfcommon::SetU16;
    // The signature "LRF" in 16-bit characters, low byte first, followed by a zero character.
    const char magic[8] = {'L', 0, 'R', 0, 'F', 0, 0, 0};
    std::copy(magic, magic + 8, header_.begin());
    lrfcommon::SetU32(header_, 32, 0);
    std::fill(header_.begin() + 48, header_.begin() + 68, 0);
    std::u16string binding = ReadAttributeValue(u"bindingdirection", tag);
    // Any other value, or none, leaves the binding field as it was.
    if (binding == u"Lr")
        SetU16(header_, lrfcommon::hdr::Binding, 1);
    else if (binding == u"Rl")
        SetU16(header_, lrfcommon::hdr::Binding, 16);
    SetU16(header_, lrfcommon::hdr::Reserved10, 0);
    struct Field {
        const char16_t* Name;
        size_t At;
        int Width;
    } fields[] = {{u"dpi", lrfcommon::hdr::Dpi, 4},
                  {u"screenwidth", lrfcommon::hdr::ScreenWidth, 2},
                  {u"screenheight", lrfcommon::hdr::ScreenHeight, 2},
                  {u"colordepth", lrfcommon::hdr::ColorDepth, 2}};
    for (const Field& f : fields) {
        std::u16string v = ReadAttributeValue(f.Name, tag);
        // Decimal numbers only here.
        auto n = (!v.empty() && v.find_first_of(u"$xX") == std::u16string::npos) ? ParseNumber(v)
                                                                                 : std::nullopt;
        // The first field that is missing or not decimal ends the loop: fields before it are
        // already in the header, those after it are not written. For example, a bad "screenheight"
        // leaves dpi and screenwidth set. It is logged but does not set readError_, so reading
        // goes on.
        if (!n) {
            Log.push_back("incorrect Book Header reading");
            return;
        }
        if (f.Width == 4)
            lrfcommon::SetU32(header_, f.At, static_cast<uint32_t>(*n));
        else
            SetU16(header_, f.At, static_cast<uint16_t>(*n));
    }
}

// Builds a new information document from the BookInfo and DocInfo parts, in that order; the scan
// only moves forward, so the source must have them in this order too. If the source ends early, it
// returns false and Dispatch turns that into a read error.
bool Compiler::CaptureDocumentInfo() {
    const std::u16string crlf = u"\r\n";
    documentInfo_ = u"<?xml version=\"1.0\" ?>" + crlf + u"<Info version=\"1.1\">" + crlf;
    std::u16string tag;
    auto readError = [this] {
        Log.push_back("Read error: the source ends inside its book information");
        return false;
    };
    // Whole tags, with their ">".
    auto nextTag = [&] {
        if (!ScanTag(tag)) return false;
        // ScanTag drops the ">", but the tags are copied to the output and compared with texts
        // such as "<BookInfo>", which could not match without it.
        tag += u'>';
        return true;
    };
    auto has = [&](std::u16string_view text) { return tag.find(text) != std::u16string::npos; };
    auto scanUntil = [&](std::u16string_view wanted) {
        while (nextTag())
            if (has(wanted)) return true;
        return false;
    };
    if (!scanUntil(u"<BookInfo>")) return readError();
    documentInfo_ += tag;
    // The content of BookInfo is copied unchanged. pos_ is then put on "</BookInfo>", which the
    // next scan reads and passes over.
    size_t end = src_.find(u"</BookInfo>", pos_);
    if (end == std::u16string_view::npos) return readError();
    documentInfo_ += Str(src_.substr(pos_, end - pos_)) + u"</BookInfo>" + crlf;
    pos_ = end;
    if (!scanUntil(u"<DocInfo>")) return readError();
    documentInfo_ += tag + crlf;
    while (true) {
        if (!nextTag()) return readError();
        if (has(u"</DocInfo>")) break;
        if (has(u"<Language>") || has(u"<Creator>") || has(u"<CreationDate>")) {
            // The next ">" is the one that closes the end tag, so tag, value and end tag are
            // copied in one piece: after "<Language>" the text "en</Language>" is added. This
            // holds for elements with plain text and no inner tags.
            size_t gt = src_.find(u'>', pos_);
            if (gt == std::u16string_view::npos) return readError();
            documentInfo_ += tag + Str(src_.substr(pos_, gt + 1 - pos_)) + crlf;
            pos_ = gt + 1;
        } else if (has(u"<Producer>")) {
            // The source's own producer is not copied: its text lies between tags and is skipped
            // by the next scan.
            documentInfo_ += u"<Producer>Typemill_0.1</Producer>" + crlf;
        } else if (has(u"<CThumbnail ")) {
            thumbnailName_ = ReadAttributeValue(u"file", tag);
        } else if (has(u"<SumPage>")) {
            // Renames the element: "<SumPage>12</SumPage>" becomes "<Page>12</Page>". The old end
            // tag is left for the next scan, which ignores it.
            documentInfo_ += u"<Page>" + ReadUpTo(u'<') + u"</Page>" + crlf;
        }
    }
    documentInfo_ += tag + crlf + u"</Info>" + crlf;
    return true;
}

void Compiler::OnTocLabel(const std::u16string& tag) {
    TocLabelRecord r;
    r.RefPage = ReadAttributeValue(u"refpage", tag);
    r.RefObj = ReadAttributeValue(u"refobj", tag);
    // Decoding comes before the range is computed, as the range counts stored characters: "A &amp;
    // B" has 9 in the source but 5 in textStore_. The label is therefore ready to use, unlike the
    // block texts in the same store.
    std::u16string label = DecodeXmlReferences(ReadUpTo(u'<'));
    r.Text = {textStore_.size(), textStore_.size() + label.size()};
    textStore_ += label;
    tocLabels_.push_back(std::move(r));
}

void Compiler::OnRegistFont(const std::u16string& tag) {
    FontRecord f;
    f.Id = static_cast<uint32_t>(fonts_.size());
    f.FontName = ReadAttributeValue(u"fontname", tag);
    f.File = ReadAttributeValue(u"file", tag);
    f.FontFileName = ReadAttributeValue(u"fontfilename", tag);
    fonts_.push_back(std::move(f));
}

void Compiler::OnInlineCode(const std::u16string& tag) {
    Bytes code = Opens(tag, u"<RuledLine ") ? EncodeRuledLine(tag, Log) : EncodeBlockSpace(tag);
    // With nothing encoded there is no record and no marker on the page.
    if (code.empty()) return;
    InlineCodeRecord r;
    // The flag tells an inline code from a block index, since both stand in pageContents_ in
    // reading order. The rest of the marker is the record's index, so it must be formed before the
    // push below.
    r.Marker = static_cast<uint32_t>(inlineCodes_.size()) | InlineCodeFlag;
    r.Tags.Start = tagBytes_.size();
    lrfcommon::PutBytes(tagBytes_, code);
    r.Tags.End = tagBytes_.size();
    inlineCodes_.push_back(r);
    // The same condition as in PlaceBlock, but without a loose list: a code outside a page is
    // recorded and not placed anywhere.
    if ((inMain_ || inSolo_) && !pages_.empty()) {
        pageContents_.push_back(r.Marker);
        pages_.back().Contents.End = pageContents_.size();
    }
}

}  // namespace typemill
