// Numbering, reference resolution and the LRF file writer.
#include "lrsconv/typemill/Compiler.h"

#include <fstream>
#include <iterator>
#include <new>

#include "lrsconv/lrfcommon/LrfFormat.h"
#include "platform/zlib/Zlib.h"

namespace typemill {

namespace fs = std::filesystem;
using namespace lrfcommon;

namespace {

constexpr uint32_t MaxObjectId = 0xFFFF;  // ids are 16-bit in the reader's index

bool ReadFile(const fs::path& path, Bytes& out) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

void PadTo16(Bytes& out) {
    while (out.size() % 16) out.push_back(0);
}

}  // namespace

bool Compiler::Run(Bytes& out) {
    if (!ReadSource()) return false;
    if (!LoadFiles()) return false;
    if (!AssignObjectIds()) return false;
    ResolveReferences();
    WriteLrfBook(out);
    return !out.empty();
}

std::optional<fs::path> Compiler::SafePath(const std::u16string& name) {
    std::string n = ToUtf8(name);
    for (char& c : n)
        if (c == '\\') c = '/';
    auto refuse = [&] {
        Log.push_back("File " + ToUtf8(name) +
                      " is not inside the folder of the source and is not read");
        return std::nullopt;
    };
    if (n.empty() || n.find('\0') != std::string::npos) return refuse();
    fs::path rel(n);
    if (rel.is_absolute() || rel.has_root_directory() || rel.has_root_name() ||
        (n.size() > 1 && n[1] == ':'))
        return refuse();
    for (const fs::path& part : rel)
        if (part == "..") return refuse();
    fs::path full = folder_ / rel;
    // A link inside the folder must not lead out of it either.
    std::error_code ec;
    fs::path base = fs::weakly_canonical(folder_.empty() ? fs::path(".") : folder_, ec);
    fs::path target = fs::weakly_canonical(full, ec);
    if (ec) return refuse();
    auto [b, t] = std::mismatch(base.begin(), base.end(), target.begin(), target.end());
    if (b != base.end()) return refuse();
    return full;
}

bool Compiler::LoadFiles() {
    for (ImageStreamRecord& s : imageStreams_) {
        auto path = SafePath(s.File);
        if (!path) return false;
        if (!ReadFile(*path, s.Data)) {
            Log.push_back("Picture File " + ToUtf8(s.File) + " not found");
            return false;
        }
    }
    if (!thumbnailName_.empty()) {
        auto path = SafePath(thumbnailName_);
        if (!path) return false;
        if (!ReadFile(*path, thumbnail_)) {
            Log.push_back("Thumbnail File " + ToUtf8(thumbnailName_) + " not found");
            return false;
        }
        thumbnailType_ = PictureTypeOfExtension(path->extension().string().c_str());
    }
    // A font that cannot be read is left out with all later ones, before
    // numbering, so that ids, counts and font references stay consistent.
    for (size_t i = 0; i < fonts_.size(); ++i) {
        auto path = SafePath(fonts_[i].File);
        if (!path || !ReadFile(*path, fonts_[i].Data)) {
            if (path) Log.push_back("Font File" + ToUtf8(fonts_[i].File) + " not found");
            fonts_.resize(i);
            break;
        }
    }
    return true;
}

bool Compiler::AssignObjectIds() {
    soloTrees_ = soloStart_ != 0 ? pages_.size() - soloStart_ : 0;
    uint64_t total = pages_.size() + 2 + soloTrees_ + 1 + blocks_.size() + texts_[0].size() +
                     images_.size() + texts_[1].size() + headers_[0].size() + headers_[1].size() +
                     buttons_.size() + imageStreams_.size() + pageStyles_.size() +
                     blockStyles_.size() + textStyles_.size() + fonts_.size();
    if (FirstObjectId - 1 + total > MaxObjectId) {
        Log.push_back("Too many objects: " + std::to_string(total) + ", a book holds at most " +
                      std::to_string(MaxObjectId - FirstObjectId + 1));
        return false;
    }
    uint32_t next = FirstObjectId;
    for (auto& p : pages_) p.Id = next++;
    contentsId_ = next++;
    pageTreeId_ = next++;
    next += static_cast<uint32_t>(soloTrees_);
    rootId_ = next++;
    for (auto& r : blocks_) r.Id = next++;
    for (auto& r : texts_[0]) r.Id = next++;
    for (auto& r : images_) r.Id = next++;
    for (auto& r : texts_[1]) r.Id = next++;
    for (auto& r : headers_[0]) r.Id = next++;
    for (auto& r : headers_[1]) r.Id = next++;
    for (auto& r : buttons_) r.Id = next++;
    for (auto& r : imageStreams_) r.Id = next++;
    for (auto& r : pageStyles_) r.Id = next++;
    for (auto& r : blockStyles_) r.Id = next++;
    for (auto& r : textStyles_) r.Id = next++;
    for (auto& r : fonts_) r.Id = next++;
    lastId_ = next - 1;
    return true;
}

void Compiler::ResolveReferences() {
    NameIndex pageStyles, blockStyles, textStyles, blocks, pages, streams;
    pageStyles.Build(pageStyles_, &StyleRecord::StyleLabel);
    blockStyles.Build(blockStyles_, &StyleRecord::StyleLabel);
    textStyles.Build(textStyles_, &StyleRecord::StyleLabel);
    blocks.Build(blocks_, &BlockRecord::ObjId);
    pages.Build(pages_, &PageRecord::ObjId);
    streams.Build(imageStreams_, &ImageStreamRecord::ObjId);
    buttonsByObjId_.Build(buttons_, &ButtonRecord::ObjId);
    headersByObjId_[0].Build(headers_[0], &HeaderFooterRecord::ObjId);
    headersByObjId_[1].Build(headers_[1], &HeaderFooterRecord::ObjId);

    auto fail = [this](const char* message) { Log.push_back(message); };
    // Each step stops resolution at its first failure; the book is still written.
    auto resolve = [&]() {
        for (auto& p : pages_) {
            auto s = pageStyles.Find(p.PageStyle);
            if (!s) return fail("Page style not found");
            p.PageStyleId = pageStyles_[*s].Id;
        }
        for (auto& t : tocLabels_) {
            auto b = blocks.Find(t.RefObj);
            if (!b) return fail("TOC block not found");
            t.BlockId = blocks_[*b].Id;
            auto p = pages.Find(t.RefPage);
            if (!p) return fail("TOC page not found");
            t.PageId = pages_[*p].Id;
        }
        for (auto& b : blocks_) {
            auto s = blockStyles.Find(b.BlockStyle);
            if (!s) return fail("Block style not found");
            b.BlockStyleId = blockStyles_[*s].Id;
        }
        for (int k = 0; k < 2; ++k) {
            for (auto& t : texts_[k]) {
                auto s = textStyles.Find(t.TextStyle);
                if (!s)
                    return fail(k == 0 ? "Block style not foundError" : "Block style not found");
                t.TextStyleId = textStyles_[*s].Id;
                t.TextStyleIndex = static_cast<int64_t>(*s);
            }
        }
        for (auto& im : images_) {
            auto s = streams.Find(im.RefStream);
            if (!s) return fail("Block style not found");
            im.StreamId = imageStreams_[*s].Id;
        }
        for (auto& bt : buttons_) {
            auto b = blocks.Find(bt.RefObj);
            if (!b) return fail("Block style not found");
            bt.BlockId = blocks_[*b].Id;
            int64_t page = blocks_[*b].PageIndex;
            bt.PageId = page >= 0 ? pages_[static_cast<size_t>(page)].Id : 0;
        }
    };
    resolve();

    // Headers and footers refer to blocks that stand on no page.
    std::unordered_map<std::u16string, uint32_t> loose;
    for (uint32_t b : looseBlocks_) loose.emplace(blocks_[b].ObjId, b);
    for (auto& store : headers_) {
        for (auto& h : store) {
            auto it = loose.find(h.RefObj);
            if (it == loose.end()) continue;
            h.BlockIndex = it->second;
            h.BlockId = blocks_[it->second].Id;
            h.BlockFound = true;
        }
    }
}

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
        if (seenStamp_[id] == stamp) continue;
        seenStamp_[id] = stamp;
        unique.push_back(id);
    }
    return unique;
}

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

void Compiler::AppendStream(Bytes& body, uint16_t flags, const Bytes& data) {
    PutU16(body, TagStreamFlags);
    PutU16(body, flags);
    PutU16(body, TagStreamSize);
    PutU32(body, static_cast<uint32_t>(data.size()));
    PutU16(body, TagStreamStart);
    PutBytes(body, data);
    PutU16(body, TagStreamEnd);
}

void Compiler::AppendObject(Bytes& out, uint32_t id, uint16_t type, const Bytes& body) {
    uint64_t at = out.size();
    PutU16(out, TagObjectStart);
    PutU32(out, id);
    PutU16(out, type);
    PutBytes(out, body);
    PutU16(out, TagObjectEnd);
    table_.push_back({id, {at, static_cast<uint32_t>(out.size() - at)}});
}

namespace {

// zlib fails only when memory runs out; the compile then ends as it does for
// any other allocation that fails.
void Compress(const Bytes& plain, Bytes& out) {
    if (!zlib::Compress(zlib::AsView(plain), out)) throw std::bad_alloc();
}

Bytes CompressStream(const Bytes& plain) {
    Bytes out;
    PutU32(out, static_cast<uint32_t>(plain.size()));
    Compress(plain, out);
    return out;
}

}  // namespace

void Compiler::WriteLrfBook(Bytes& out) {
    out.clear();
    table_.clear();
    seenStamp_.assign(lastId_ + 1, 0);
    // The signature is written even without a BookSetting, or no reader
    // would take the book.
    const char magic[8] = {'L', 0, 'R', 0, 'F', 0, 0, 0};
    std::copy(magic, magic + 8, header_.begin());
    SetU16(header_, hdr::Version, LrfVersion);
    SetU32(header_, hdr::RootId, rootId_);
    SetU64(header_, hdr::ObjectCount, lastId_ - (FirstObjectId - 1));
    SetU64(header_, hdr::ObjectTableOffset, 0);
    SetU32(header_, hdr::ContentsId, contentsId_);
    SetU32(header_, hdr::ContentsOffset, 0);
    SetU16(header_, hdr::ThumbnailType, thumbnail_.empty() ? 0 : thumbnailType_);
    SetU32(header_, hdr::ThumbnailLength, static_cast<uint32_t>(thumbnail_.size()));

    Bytes info;
    PutU16(info, 0xFEFF);
    PutUtf16(info, documentInfo_);
    Bytes packedInfo;
    Compress(info, packedInfo);
    if (packedInfo.size() + 4 > 0xFFFF) {
        Log.push_back("The book information is too long");
        return;
    }
    SetU32(header_, hdr::DocInfoPlainLength, static_cast<uint32_t>(info.size()));
    SetU16(header_, hdr::DocInfoLength, static_cast<uint16_t>(packedInfo.size() + 4));

    PutBytes(out, header_);
    PutBytes(out, packedInfo);
    if (!thumbnail_.empty()) {
        PutBytes(out, thumbnail_);
        PadTo16(out);
    }

    // Pages.
    for (size_t i = 0; i < pages_.size(); ++i) {
        PageRecord& page = pages_[i];
        Bytes body;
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
        uint32_t tree = pageTreeId_;
        if (soloStart_ != 0 && i >= soloStart_) tree += static_cast<uint32_t>(i - soloStart_ + 1);
        PutU16(body, TagParentPageTree);
        PutU32(body, tree);
        AppendTagRange(body, page.Tags);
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
        AppendStream(body, 0, data);
        AppendObject(out, page.Id, ObjPage, body);
    }
    ReplaceBlockChildIndices();

    // Contents.
    {
        SetU32(header_, hdr::ContentsOffset, static_cast<uint32_t>(out.size()));
        Bytes entries, offsets;
        for (const TocLabelRecord& t : tocLabels_) {
            PutU32(offsets, static_cast<uint32_t>(entries.size()));
            PutU32(entries, t.PageId);
            PutU32(entries, t.BlockId);
            std::u16string_view label =
                std::u16string_view(textStore_).substr(t.Text.Start, t.Text.End - t.Text.Start);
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
        AppendObject(out, contentsId_, ObjContents, body);
    }

    // Page trees.
    {
        size_t mainPages = soloStart_ != 0 ? soloStart_ : pages_.size();
        Bytes body;
        PutU16(body, TagPageList);
        PutU16(body, static_cast<uint16_t>(mainPages));
        for (size_t i = 0; i < mainPages; ++i) PutU32(body, pages_[i].Id);
        AppendObject(out, pageTreeId_, ObjPageTree, body);
        for (size_t i = 0; i < soloTrees_; ++i) {
            Bytes solo;
            PutU16(solo, TagPageList);
            PutU16(solo, 1);
            PutU32(solo, pages_[soloStart_ + i].Id);
            AppendObject(out, pageTreeId_ + 1 + static_cast<uint32_t>(i), ObjPageTree, solo);
        }
    }

    // Book attributes.
    {
        Bytes body;
        PutU16(body, TagRootPageTree);
        PutU32(body, pageTreeId_);
        AppendTagRange(body, bookAttributes_);
        for (const FontRecord& f : fonts_) {
            PutU16(body, TagFontRef);
            PutU32(body, f.Id);
        }
        AppendObject(out, rootId_, ObjBookAttributes, body);
    }

    for (const BlockRecord& b : blocks_) {
        Bytes body;
        PutU16(body, TagLink);
        PutU32(body, b.BlockStyleId);
        AppendTagRange(body, b.Tags);
        Bytes data;
        PutU16(data, TagLink);
        PutU32(data, b.Child);
        AppendStream(body, 0, data);
        AppendObject(out, b.Id, ObjBlock, body);
    }

    auto writeTexts = [&](int k) {
        for (size_t i = 0; i < texts_[k].size(); ++i) {
            const TextRecord& t = texts_[k][i];
            Bytes body;
            PutU16(body, TagLink);
            PutU32(body, t.TextStyleId);
            AppendTagRange(body, t.Tags);
            AppendStream(body, StreamCompressed, CompressStream(EncodeTextStream(i, k == 1)));
            AppendObject(out, t.Id, k == 0 ? ObjText : ObjSimpleText, body);
        }
    };
    writeTexts(0);
    for (const ImageRecord& im : images_) {
        Bytes body;
        AppendTagRange(body, im.Tags);
        PutU16(body, TagImageStreamRef);
        PutU32(body, im.StreamId);
        AppendObject(out, im.Id, ObjImage, body);
    }
    writeTexts(1);

    for (int k = 0; k < 2; ++k) {
        for (const HeaderFooterRecord& h : headers_[k]) {
            Bytes body;
            AppendTagRange(body, h.Tags);
            Bytes data;
            if (h.X1 >= 0 && h.Y1 >= 0) {
                PutU16(data, TagPutObject);
                PutU16(data, static_cast<uint16_t>(h.X1));
                PutU16(data, static_cast<uint16_t>(h.Y1));
                PutU32(data, h.BlockId);
            }
            AppendStream(body, 0, data);
            AppendObject(out, h.Id, k == 0 ? ObjHeader : ObjFooter, body);
        }
    }

    for (const ButtonRecord& b : buttons_) {
        Bytes body;
        PutU16(body, TagButtonFlags);
        PutU16(body, 0x0010);
        PutU16(body, 0xF566);
        PutU16(body, 0xF56A);
        PutU16(body, TagJumpTo);
        PutU32(body, b.PageId);
        PutU32(body, b.BlockId);
        PutU16(body, 0xF56B);
        PutU16(body, 0xF567);
        AppendObject(out, b.Id, ObjButton, body);
    }

    for (const ImageStreamRecord& s : imageStreams_) {
        Bytes body;
        AppendStream(body, s.Encoding, s.Data);
        AppendObject(out, s.Id, ObjImageStream, body);
    }

    auto writeStyles = [&](const std::vector<StyleRecord>& styles, uint16_t type) {
        for (const StyleRecord& s : styles) {
            Bytes body;
            AppendTagRange(body, s.Tags);
            AppendObject(out, s.Id, type, body);
        }
    };
    writeStyles(pageStyles_, ObjPageStyle);
    writeStyles(blockStyles_, ObjBlockStyle);
    writeStyles(textStyles_, ObjTextStyle);

    for (const FontRecord& f : fonts_) {
        Bytes body;
        PutU16(body, TagFontFileName);
        PutU16(body, static_cast<uint16_t>(f.FontFileName.size() * 2));
        PutUtf16(body, f.FontFileName);
        PutU16(body, TagFontName);
        PutU16(body, static_cast<uint16_t>(f.FontName.size() * 2));
        PutUtf16(body, f.FontName);
        AppendStream(body, StreamCompressed | StreamFontFile, CompressStream(f.Data));
        AppendObject(out, f.Id, ObjFont, body);
    }

    PadTo16(out);
    SetU64(header_, hdr::ObjectTableOffset, out.size());
    for (const auto& [id, place] : table_) {
        PutU32(out, id);
        PutU32(out, static_cast<uint32_t>(place.first));
        PutU32(out, place.second);
        PutU32(out, 0);
    }
    std::copy(header_.begin(), header_.end(), out.begin());
}

}  // namespace typemill
