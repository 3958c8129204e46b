// The LRF file writer: the header block, every object in its order and the
// object table.
#include <new>

#include "lrsconv/lrfcommon/LrfFormat.h"
#include "lrsconv/typemill/Compiler.h"
#include "platform/zlib/Zlib.h"

namespace typemill {

using namespace lrfcommon;

// Builds the page's object list: the ids of its headers and footers, then for each block the
// block, its style, its child and the child's style or picture stream. It also stores the header
// and footer ids in the page, which WritePages reads right after. A block's Child must still be an
// index here, so this has to run before ReplaceBlockChildIndices.
std::vector<uint32_t> Compiler::CollectPageObjects(PageRecord& page) {
    std::vector<uint32_t> blockList;
    for (uint64_t i = page.Contents.Start; i < page.Contents.End; ++i)
        if (!(pageContents_[i] & InlineCodeFlag)) blockList.push_back(pageContents_[i]);
    std::vector<uint32_t> ids;
    struct Ref {
        const std::u16string* Name;
        int Store;
        uint32_t* Target;
    } refs[] = {{&page.OddHeader, 0, &page.OddHeaderId},
                {&page.EvenHeader, 0, &page.EvenHeaderId},
                {&page.OddFooter, 1, &page.OddFooterId},
                {&page.EvenFooter, 1, &page.EvenFooterId}};
    for (const Ref& r : refs) {
        if (r.Name->empty()) continue;
        auto h = headersByObjId_[r.Store].Find(*r.Name);
        if (!h) continue;
        const HeaderFooterRecord& rec = headers_[r.Store][*h];
        *r.Target = rec.Id;
        // A header whose block was not found lists no block.
        if (rec.BlockFound) blockList.push_back(rec.BlockIndex);
        // Header ids go in ahead of the block ids, while the header's own block waits at the end
        // of blockList, after the page's blocks.
        ids.push_back(rec.Id);
    }
    for (uint32_t b : blockList) {
        const BlockRecord& block = blocks_[b];
        ids.push_back(block.Id);
        if (block.BlockStyleId) ids.push_back(block.BlockStyleId);
        if (block.ChildKind == ElImageBlock) {
            const ImageRecord& im = images_[block.Child];
            ids.push_back(im.Id);
            if (im.StreamId) ids.push_back(im.StreamId);
        } else {
            const TextRecord& t = texts_[block.ChildKind == ElTextBlock ? 0 : 1][block.Child];
            ids.push_back(t.Id);
            if (t.TextStyleId) ids.push_back(t.TextStyleId);
        }
    }
    // Keep each id's first occurrence; the stamp marks ids seen on this page.
    uint32_t stamp = page.Id;
    std::vector<uint32_t> unique;
    unique.reserve(ids.size());
    for (uint32_t id : ids) {
        // A header used for both odd and even pages, or a style shared by two blocks, comes up
        // twice here. As long as page ids are distinct and not 0, a stamp left by an earlier page
        // cannot match, so the array needs no clearing between pages.
        if (seenStamp_[id] == stamp) continue;
        seenStamp_[id] = stamp;
        unique.push_back(id);
    }
    return unique;
}

// Turns each block's Child from an index into images_ or texts_ into the object id that
// WriteBlocks writes. It can run only once: a second pass would take the ids for indices.
void Compiler::ReplaceBlockChildIndices() {
    for (BlockRecord& b : blocks_) {
        if (b.ChildKind == ElImageBlock)
            b.Child = images_[b.Child].Id;
        else
            b.Child = texts_[b.ChildKind == ElTextBlock ? 0 : 1][b.Child].Id;
    }
}

void Compiler::AppendTagRange(Bytes& body, const Range& r) const {
    body.insert(body.end(), tagBytes_.begin() + static_cast<ptrdiff_t>(r.Start),
                tagBytes_.begin() + static_cast<ptrdiff_t>(r.End));
}

// Wraps data as a stream: flags, byte count, then the bytes between a start and an end tag. The
// count covers data as passed in, so compressed data must arrive with its plain length already in
// front.
void Compiler::AppendStream(Bytes& body, uint16_t flags, const Bytes& data) {
    PutU16(body, TagStreamFlags);
    PutU16(body, flags);
    PutU16(body, TagStreamSize);
    PutU32(body, static_cast<uint32_t>(data.size()));
    PutU16(body, TagStreamStart);
    PutBytes(body, data);
    PutU16(body, TagStreamEnd);
}

void BookOutput::AppendObject(uint32_t id, uint16_t type, const Bytes& body) {
    // The offset is taken before the start tag and the size after the end tag, so a table entry
    // spans the whole object: a body of 10 bytes gives 2 + 4 + 2 + 10 + 2 = 20.
    uint64_t at = File.size();
    PutU16(File, TagObjectStart);
    PutU32(File, id);
    PutU16(File, type);
    PutBytes(File, body);
    PutU16(File, TagObjectEnd);
    Table.push_back({id, at, static_cast<uint32_t>(File.size() - at)});
}

namespace {

void PadTo16(Bytes& out) {
    while (out.size() % 16) out.push_back(0);
}

// zlib fails only when memory runs out; the compile then ends as it does for
// any other allocation that fails.
void Compress(const Bytes& plain, Bytes& out) {
    if (!zlib::Compress(zlib::AsView(plain), out)) throw std::bad_alloc();
}

Bytes CompressStream(const Bytes& plain) {
    Bytes out;
    // The plain length goes in front of the packed bytes. This relies on Compress adding to out,
    // not replacing what it holds.
    PutU32(out, static_cast<uint32_t>(plain.size()));
    Compress(plain, out);
    return out;
}

void PutCountedUtf16(Bytes& body, uint16_t tag, std::u16string_view text) {
    PutU16(body, tag);
    // The count is in bytes, not characters: "a.ttf" gives 10.
    PutU16(body, static_cast<uint16_t>(text.size() * 2));
    PutUtf16(body, text);
}

}  // namespace

// Builds the file in a local BookOutput and moves it to out at the end, so out stays empty when
// the header block fails. The order of the calls matters: WritePages needs block children as
// indices and WriteBlocks needs them as ids, and WriteObjectTable comes last because it needs the
// place of every object.
void Compiler::WriteLrfBook(Bytes& out) {
    out.clear();
    // Indexed by object id, hence one entry more than the highest id; 0 means not seen on a page
    // yet.
    seenStamp_.assign(lastId_ + 1, 0);
    BookOutput book;
    if (!WriteHeaderBlock(book)) return;
    WritePages(book);
    ReplaceBlockChildIndices();
    WriteContents(book);
    WritePageTrees(book);
    WriteBookAttributes(book);
    WriteBlocks(book);
    WriteTexts(book, 0);
    WriteImages(book);
    WriteTexts(book, 1);
    WriteHeadersFooters(book);
    WriteButtons(book);
    WriteImageStreams(book);
    WriteStyles(book, pageStyles_, ObjPageStyle);
    WriteStyles(book, blockStyles_, ObjBlockStyle);
    WriteStyles(book, textStyles_, ObjTextStyle);
    WriteFonts(book);
    WriteObjectTable(book);
    out = std::move(book.File);
}

bool Compiler::WriteHeaderBlock(BookOutput& book) {
    // The signature is written even without a BookSetting, or no reader
    // would take the book.
    const char magic[8] = {'L', 0, 'R', 0, 'F', 0, 0, 0};
    std::copy(magic, magic + 8, header_.begin());
    SetU16(header_, hdr::Version, LrfVersion);
    SetU32(header_, hdr::RootId, rootId_);
    // Ids run from FirstObjectId to lastId_: with ids 50 to 64 the count is 64 - 49 = 15.
    SetU64(header_, hdr::ObjectCount, lastId_ - (FirstObjectId - 1));
    // This offset and ContentsOffset are not known yet. WriteObjectTable and WriteContents set
    // them in header_, and the finished header is copied over this one at the end.
    SetU64(header_, hdr::ObjectTableOffset, 0);
    SetU32(header_, hdr::ContentsId, contentsId_);
    SetU32(header_, hdr::ContentsOffset, 0);
    SetU16(header_, hdr::ThumbnailType, thumbnail_.empty() ? 0 : thumbnailType_);
    SetU32(header_, hdr::ThumbnailLength, static_cast<uint32_t>(thumbnail_.size()));

    Bytes info;
    // The mark is written even for empty information, so the plain length is at least 2.
    PutU16(info, 0xFEFF);
    PutUtf16(info, documentInfo_);
    Bytes packedInfo;
    Compress(info, packedInfo);
    // The 16-bit length field counts the packed bytes and also the 4 bytes of their plain length,
    // which stand in the header.
    if (packedInfo.size() + 4 > 0xFFFF) {
        Log.push_back("The book information is too long");
        return false;
    }
    SetU32(header_, hdr::DocInfoPlainLength, static_cast<uint32_t>(info.size()));
    SetU16(header_, hdr::DocInfoLength, static_cast<uint16_t>(packedInfo.size() + 4));

    PutBytes(book.File, header_);
    PutBytes(book.File, packedInfo);
    if (!thumbnail_.empty()) {
        PutBytes(book.File, thumbnail_);
        // Padding is added only after a thumbnail; without one the first object follows the packed
        // information directly.
        PadTo16(book.File);
    }
    return true;
}

// Keeps blocks and inline codes in the order of the page's contents: a block becomes a link tag
// with its id, 6 bytes, and an inline code its already encoded tag bytes.
Bytes Compiler::PageStream(const PageRecord& page) const {
    Bytes data;
    for (uint64_t k = page.Contents.Start; k < page.Contents.End; ++k) {
        uint32_t entry = pageContents_[k];
        if (entry & InlineCodeFlag) {
            AppendTagRange(data, inlineCodes_[entry & ~InlineCodeFlag].Tags);
        } else {
            PutU16(data, TagLink);
            PutU32(data, blocks_[entry].Id);
        }
    }
    return data;
}

void Compiler::WritePages(BookOutput& book) {
    for (size_t i = 0; i < pages_.size(); ++i) {
        PageRecord& page = pages_[i];
        Bytes body;
        // Must come before the header and footer tags below, as this call fills in the ids they
        // use.
        std::vector<uint32_t> list = CollectPageObjects(page);
        if (!list.empty()) {
            PutU16(body, TagObjectList);
            PutU16(body, static_cast<uint16_t>(list.size()));
            for (uint32_t id : list) PutU32(body, id);
        }
        PutU16(body, TagLink);
        PutU32(body, page.PageStyleId);
        const std::pair<uint16_t, uint32_t> hf[] = {{TagOddHeader, page.OddHeaderId},
                                                    {TagEvenHeader, page.EvenHeaderId},
                                                    {TagOddFooter, page.OddFooterId},
                                                    {TagEvenFooter, page.EvenFooterId}};
        for (auto [tag, id] : hf) {
            if (!id) continue;
            PutU16(body, tag);
            PutU32(body, id);
        }
        // soloStart_ is the index of the first solo page, 0 when there is none. Main pages belong
        // to pageTreeId_ and solo pages to the trees after it: with soloStart_ 1, page 1 gets
        // pageTreeId_ + 1 and page 2 gets pageTreeId_ + 2.
        uint32_t tree = pageTreeId_;
        if (soloStart_ != 0 && i >= soloStart_) tree += static_cast<uint32_t>(i - soloStart_ + 1);
        PutU16(body, TagParentPageTree);
        PutU32(body, tree);
        AppendTagRange(body, page.Tags);
        AppendStream(body, 0, PageStream(page));
        book.AppendObject(page.Id, ObjPage, body);
    }
}

void Compiler::WriteContents(BookOutput& book) {
    // The file does not grow between here and AppendObject below, so this is the offset of the
    // contents object.
    SetU32(header_, hdr::ContentsOffset, static_cast<uint32_t>(book.File.size()));
    Bytes entries, offsets;
    for (const TocLabelRecord& t : tocLabels_) {
        // Offsets count from the start of the entries, not of the stream. An entry is 10 bytes
        // plus its label, so after a first label "Second" with its 12 bytes the next offset is 22.
        PutU32(offsets, static_cast<uint32_t>(entries.size()));
        PutU32(entries, t.PageId);
        PutU32(entries, t.BlockId);
        std::u16string_view label =
            std::u16string_view(textStore_).substr(t.Text.Start, t.Text.End - t.Text.Start);
        // The label's byte count is 16 bits wide: 0x7FFF characters give 65534 bytes, and one more
        // would wrap to 0.
        if (label.size() > 0x7FFF) label = label.substr(0, 0x7FFF);
        PutU16(entries, static_cast<uint16_t>(label.size() * 2));
        PutUtf16(entries, label);
    }
    Bytes data;
    PutU32(data, static_cast<uint32_t>(tocLabels_.size()));
    PutBytes(data, offsets);
    PutBytes(data, entries);
    Bytes body;
    AppendStream(body, StreamContents, data);
    book.AppendObject(contentsId_, ObjContents, body);
}

void Compiler::WritePageTrees(BookOutput& book) {
    size_t mainPages = soloStart_ != 0 ? soloStart_ : pages_.size();
    Bytes body;
    PutU16(body, TagPageList);
    PutU16(body, static_cast<uint16_t>(mainPages));
    for (size_t i = 0; i < mainPages; ++i) PutU32(body, pages_[i].Id);
    book.AppendObject(pageTreeId_, ObjPageTree, body);
    // These ids must match the parent trees that WritePages gave the solo pages, pageTreeId_ + 1
    // for the first.
    for (size_t i = 0; i < soloTrees_; ++i) {
        Bytes solo;
        PutU16(solo, TagPageList);
        PutU16(solo, 1);
        PutU32(solo, pages_[soloStart_ + i].Id);
        book.AppendObject(pageTreeId_ + 1 + static_cast<uint32_t>(i), ObjPageTree, solo);
    }
}

void Compiler::WriteBookAttributes(BookOutput& book) {
    Bytes body;
    PutU16(body, TagRootPageTree);
    PutU32(body, pageTreeId_);
    AppendTagRange(body, bookAttributes_);
    for (const FontRecord& f : fonts_) {
        PutU16(body, TagFontRef);
        PutU32(body, f.Id);
    }
    book.AppendObject(rootId_, ObjBookAttributes, body);
}

void Compiler::WriteBlocks(BookOutput& book) {
    for (const BlockRecord& b : blocks_) {
        Bytes body;
        PutU16(body, TagLink);
        PutU32(body, b.BlockStyleId);
        AppendTagRange(body, b.Tags);
        Bytes data;
        PutU16(data, TagLink);
        PutU32(data, b.Child);
        AppendStream(body, 0, data);
        book.AppendObject(b.Id, ObjBlock, body);
    }
}

// kind 0 writes the texts of text blocks and 1 those of simple text blocks; WriteLrfBook calls it
// twice, with the images in between.
void Compiler::WriteTexts(BookOutput& book, int kind) {
    for (size_t i = 0; i < texts_[kind].size(); ++i) {
        const TextRecord& t = texts_[kind][i];
        Bytes body;
        PutU16(body, TagLink);
        PutU32(body, t.TextStyleId);
        AppendTagRange(body, t.Tags);
        AppendStream(body, StreamCompressed, CompressStream(EncodeTextStream(i, kind == 1)));
        book.AppendObject(t.Id, kind == 0 ? ObjText : ObjSimpleText, body);
    }
}

void Compiler::WriteImages(BookOutput& book) {
    for (const ImageRecord& im : images_) {
        Bytes body;
        AppendTagRange(body, im.Tags);
        PutU16(body, TagImageStreamRef);
        PutU32(body, im.StreamId);
        book.AppendObject(im.Id, ObjImage, body);
    }
}

void Compiler::WriteHeadersFooters(BookOutput& book) {
    for (int k = 0; k < 2; ++k) {
        for (const HeaderFooterRecord& h : headers_[k]) {
            Bytes body;
            AppendTagRange(body, h.Tags);
            Bytes data;
            // A negative coordinate leaves the object out; the stream is still written, with size
            // 0.
            if (h.X1 >= 0 && h.Y1 >= 0) {
                PutU16(data, TagPutObject);
                PutU16(data, static_cast<uint16_t>(h.X1));
                PutU16(data, static_cast<uint16_t>(h.Y1));
                PutU32(data, h.BlockId);
            }
            AppendStream(body, 0, data);
            book.AppendObject(h.Id, k == 0 ? ObjHeader : ObjFooter, body);
        }
    }
}

void Compiler::WriteButtons(BookOutput& book) {
    // A push button whose one action jumps to the block's page and block.
    constexpr uint16_t PushButtonPresent = 0x0010;
    for (const ButtonRecord& b : buttons_) {
        Bytes body;
        PutU16(body, TagButtonFlags);
        PutU16(body, PushButtonPresent);
        PutU16(body, TagPushButtonStart);
        PutU16(body, TagActionsStart);
        PutU16(body, TagJumpTo);
        PutU32(body, b.PageId);
        PutU32(body, b.BlockId);
        PutU16(body, TagActionsEnd);
        PutU16(body, TagPushButtonEnd);
        book.AppendObject(b.Id, ObjButton, body);
    }
}

void Compiler::WriteImageStreams(BookOutput& book) {
    for (const ImageStreamRecord& s : imageStreams_) {
        Bytes body;
        AppendStream(body, s.Encoding, s.Data);
        book.AppendObject(s.Id, ObjImageStream, body);
    }
}

void Compiler::WriteStyles(BookOutput& book, const std::vector<StyleRecord>& styles,
                           uint16_t type) {
    for (const StyleRecord& s : styles) {
        Bytes body;
        AppendTagRange(body, s.Tags);
        book.AppendObject(s.Id, type, body);
    }
}

void Compiler::WriteFonts(BookOutput& book) {
    for (const FontRecord& f : fonts_) {
        Bytes body;
        PutCountedUtf16(body, TagFontFileName, f.FontFileName);
        PutCountedUtf16(body, TagFontName, f.FontName);
        AppendStream(body, StreamCompressed | StreamFontFile, CompressStream(f.Data));
        book.AppendObject(f.Id, ObjFont, body);
    }
}

void Compiler::WriteObjectTable(BookOutput& book) {
    PadTo16(book.File);
    // The table's offset has to be taken after the padding and before the first entry is added.
    SetU64(header_, hdr::ObjectTableOffset, book.File.size());
    for (const ObjectPlace& place : book.Table) {
        PutU32(book.File, place.Id);
        PutU32(book.File, static_cast<uint32_t>(place.Offset));
        PutU32(book.File, place.Size);
        PutU32(book.File, 0);
    }
    // Replaces the header that WriteHeaderBlock put at the start of the file, now that both
    // offsets are set. The sizes are equal, so nothing after it moves.
    std::copy(header_.begin(), header_.end(), book.File.begin());
}

}  // namespace typemill
