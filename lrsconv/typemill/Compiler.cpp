// The compile driver, the files that the source names, numbering and
// reference resolution.
#include "lrsconv/typemill/Compiler.h"

#include <unordered_set>

#include "lrsconv/lrfcommon/LrfFormat.h"
#include "platform/winapi/InputLimits.h"

namespace typemill {

namespace fs = std::filesystem;
using namespace lrfcommon;

namespace {

constexpr uint32_t MaxObjectId = 0xFFFF;  // ids are 16-bit in the reader's index

}  // namespace

// Reads a picture, font or thumbnail in one read of its known size; a file
// over the limit of a book file is refused with a line that says so.
bool Compiler::ReadFile(const fs::path& path, Bytes& out) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return false;
    std::string bytes, message;
    if (!winapi::ReadInputFile(path.string(), winapi::MaxBookFileBytes, bytes, message)) {
        Log.push_back(message);
        return false;
    }
    out.assign(bytes.begin(), bytes.end());
    return true;
}

bool Compiler::Run(Bytes& out) {
    if (!ReadSource()) return false;
    if (!LoadFiles()) return false;
    if (!AssignObjectIds()) return false;
    if (!ResolveReferences()) return false;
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
    // A link inside the folder must not lead out of it either. Both sides are
    // made absolute first: a missing file below a relative folder would
    // otherwise stay relative and seem to lie outside.
    std::error_code ec;
    fs::path base = fs::absolute(folder_.empty() ? fs::path(".") : folder_, ec);
    fs::path full = base / rel;
    if (!ec) base = fs::weakly_canonical(base, ec);
    fs::path target = ec ? fs::path() : fs::weakly_canonical(full, ec);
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
            Log.push_back("Picture File " + ToUtf8(s.File) + " not found (the ImageStream \"" +
                          ToUtf8(s.ObjId) + "\" of line " + std::to_string(LineAt(s.TagAt)) + ")");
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

bool Compiler::Fail(const char* message, const std::u16string& name) {
    Log.push_back(std::string(message) + ": \"" + ToUtf8(name) + "\"");
    return false;
}

bool Compiler::CheckUniqueIds() {
    // Every object id names one element; a second definition would make
    // references to it ambiguous.
    std::unordered_set<std::u16string> ids;
    auto unique = [&](const std::u16string& id) { return id.empty() || ids.insert(id).second; };
    auto check = [&](const auto& records) {
        for (const auto& r : records)
            if (!unique(r.ObjId)) return Fail("Object id defined twice", r.ObjId);
        return true;
    };
    if (!check(pages_) || !check(blocks_) || !check(headers_[0]) || !check(headers_[1]) ||
        !check(buttons_) || !check(imageStreams_) || !check(pageStyles_) || !check(blockStyles_) ||
        !check(textStyles_))
        return false;
    // Styles are found by their labels, one name space per kind of style.
    for (const auto* styles : {&pageStyles_, &blockStyles_, &textStyles_}) {
        std::unordered_set<std::u16string> labels;
        for (const StyleRecord& s : *styles)
            if (!labels.insert(s.StyleLabel).second)
                return Fail("Style label defined twice", s.StyleLabel);
    }
    return true;
}

bool Compiler::ResolveReferences() {
    if (!CheckUniqueIds()) return false;
    Lookups look;
    look.PageStyles.Build(pageStyles_, &StyleRecord::StyleLabel);
    look.BlockStyles.Build(blockStyles_, &StyleRecord::StyleLabel);
    look.TextStyles.Build(textStyles_, &StyleRecord::StyleLabel);
    look.Blocks.Build(blocks_, &BlockRecord::ObjId);
    look.Pages.Build(pages_, &PageRecord::ObjId);
    look.Streams.Build(imageStreams_, &ImageStreamRecord::ObjId);
    buttonsByObjId_.Build(buttons_, &ButtonRecord::ObjId);
    headersByObjId_[0].Build(headers_[0], &HeaderFooterRecord::ObjId);
    headersByObjId_[1].Build(headers_[1], &HeaderFooterRecord::ObjId);
    // The first reference that names nothing stops the compile.
    return ResolvePageStyles(look) && ResolveTocLabels(look) && ResolveBlockStyles(look) &&
           ResolveTextStyles(look) && ResolveImageStreams(look) && ResolveButtons(look) &&
           ResolvePageHeaders() && ResolveHeaderBlocks();
}

bool Compiler::ResolvePageStyles(const Lookups& look) {
    for (auto& p : pages_) {
        auto s = look.PageStyles.Find(p.PageStyle);
        if (!s) return Fail("Page style not found", p.PageStyle);
        p.PageStyleId = pageStyles_[*s].Id;
    }
    return true;
}

bool Compiler::ResolveTocLabels(const Lookups& look) {
    for (auto& t : tocLabels_) {
        auto b = look.Blocks.Find(t.RefObj);
        if (!b) return Fail("TOC block not found", t.RefObj);
        t.BlockId = blocks_[*b].Id;
        auto p = look.Pages.Find(t.RefPage);
        if (!p) return Fail("TOC page not found", t.RefPage);
        t.PageId = pages_[*p].Id;
    }
    return true;
}

bool Compiler::ResolveBlockStyles(const Lookups& look) {
    for (auto& b : blocks_) {
        auto s = look.BlockStyles.Find(b.BlockStyle);
        if (!s) return Fail("Block style not found", b.BlockStyle);
        b.BlockStyleId = blockStyles_[*s].Id;
    }
    return true;
}

bool Compiler::ResolveTextStyles(const Lookups& look) {
    for (int k = 0; k < 2; ++k) {
        for (auto& t : texts_[k]) {
            auto s = look.TextStyles.Find(t.TextStyle);
            if (!s)
                return Fail(k == 0 ? "Block style not foundError" : "Block style not found",
                            t.TextStyle);
            t.TextStyleId = textStyles_[*s].Id;
            t.TextStyleIndex = static_cast<int64_t>(*s);
        }
    }
    return true;
}

bool Compiler::ResolveImageStreams(const Lookups& look) {
    for (auto& im : images_) {
        auto s = look.Streams.Find(im.RefStream);
        if (!s) return Fail("Block style not found", im.RefStream);
        im.StreamId = imageStreams_[*s].Id;
    }
    return true;
}

bool Compiler::ResolveButtons(const Lookups& look) {
    for (auto& bt : buttons_) {
        auto b = look.Blocks.Find(bt.RefObj);
        if (!b) return Fail("Block style not found", bt.RefObj);
        bt.BlockId = blocks_[*b].Id;
        int64_t page = blocks_[*b].PageIndex;
        bt.PageId = page >= 0 ? pages_[static_cast<size_t>(page)].Id : 0;
    }
    return true;
}

bool Compiler::ResolvePageHeaders() {
    for (const PageRecord& p : pages_) {
        for (const std::u16string* name : {&p.OddHeader, &p.EvenHeader})
            if (!name->empty() && !headersByObjId_[0].Find(*name))
                return Fail("Header not found", *name);
        for (const std::u16string* name : {&p.OddFooter, &p.EvenFooter})
            if (!name->empty() && !headersByObjId_[1].Find(*name))
                return Fail("Footer not found", *name);
    }
    return true;
}

bool Compiler::ResolveHeaderBlocks() {
    // Headers and footers refer to blocks that stand on no page.
    std::unordered_map<std::u16string, uint32_t> loose;
    for (uint32_t b : looseBlocks_) loose.emplace(blocks_[b].ObjId, b);
    for (auto& store : headers_) {
        for (auto& h : store) {
            if (h.RefObj.empty()) continue;
            auto it = loose.find(h.RefObj);
            if (it == loose.end()) return Fail("Header block not found", h.RefObj);
            h.BlockIndex = it->second;
            h.BlockId = blocks_[it->second].Id;
            h.BlockFound = true;
        }
    }
    return true;
}

}  // namespace typemill
