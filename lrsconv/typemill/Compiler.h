#pragma once
// Working state of one compilation: the records that reading collects, their
// object ids after numbering, and the writers of the LRF objects.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "lrsconv/typemill/Attributes.h"

namespace typemill {

struct Range {
    uint64_t Start = 0, End = 0;
};

// Element kinds of the element table; the index is the dispatch order.
enum ElementKind : int {
    ElPage = 0,
    ElTextBlock = 1,
    ElSimpleTextBlock = 2,
    ElImageBlock = 3,
    ElHeader = 4,
    ElFooter = 5,
    ElBookStyle = 6,
    ElBlockStyle = 7,
    ElPageStyle = 8,
    ElBlockSpace = 9,
    ElBlock = 10,
    ElTextStyle = 11,
    ElImageStream = 12,
    ElSetDefault = 13,
    ElBookSetting = 14,
    ElXmlDeclaration = 15,
    ElTocLabel = 16,
    ElMainEnd = 17,
    ElButton = 18,
    ElRegistFont = 19,
    ElSoloStart = 20,
    ElSoloEnd = 21,
    ElRuledLine = 22,
};

inline constexpr uint32_t InlineCodeFlag = 0x01000000;

struct PageRecord {
    uint32_t Id = 0;
    uint32_t PageStyleId = 0, OddHeaderId = 0, EvenHeaderId = 0, OddFooterId = 0, EvenFooterId = 0;
    std::u16string ObjId, PageStyle, OddHeader, EvenHeader, OddFooter, EvenFooter;
    Range Tags;
    Range Contents;  // entries of PageContents
};

struct BlockRecord {
    uint32_t Id = 0;
    uint32_t BlockStyleId = 0;
    uint32_t Index = 0;
    int ChildKind = 0;       // ElTextBlock, ElSimpleTextBlock or ElImageBlock
    uint32_t Child = 0;      // index in its kind's store; its id once written
    int64_t PageIndex = -1;  // the page read last before the block
    std::u16string BlockStyle, ObjId;
    Range Tags;
};

struct TextRecord {
    uint32_t Id = 0;
    uint32_t TextStyleId = 0;
    int64_t TextStyleIndex = -1;
    std::u16string TextStyle, ObjId;
    Range Tags;
    Range Text;  // in TextStore
};

struct ImageRecord {
    uint32_t Id = 0;
    std::u16string ObjId, RefStream;
    uint32_t StreamId = 0;
    Range Tags;
};

struct ImageStreamRecord {
    uint32_t Id = 0;
    uint16_t Encoding = 0;
    std::u16string ObjId, File;
    Bytes Data;
    size_t TagAt = 0;  // where its tag stands in the source
};

struct StyleRecord {
    uint32_t Id = 0;
    std::u16string ObjId, StyleLabel;
    Range Tags;
};

struct HeaderFooterRecord {
    uint32_t Id = 0;
    uint32_t BlockId = 0, BlockIndex = 0;
    bool BlockFound = false;
    std::u16string ObjId, RefObj;
    int16_t X1 = -1, Y1 = -1;
    Range Tags;
};

struct ButtonRecord {
    uint32_t Id = 0;
    uint32_t PageId = 0, BlockId = 0;
    std::u16string ObjId, RefPage, RefObj;
};

struct FontRecord {
    uint32_t Id = 0;
    std::u16string FontName, File, FontFileName;
    Bytes Data;
};

struct TocLabelRecord {
    uint32_t PageId = 0, BlockId = 0;
    std::u16string RefPage, RefObj;
    Range Text;
};

struct InlineCodeRecord {
    uint32_t Marker = 0;
    Range Tags;
};

// Name -> first record index, for lookups that take the first record read.
class NameIndex {
  public:
    template <class Records, class Field>
    void Build(const Records& records, Field field) {
        map_.clear();
        map_.reserve(records.size());
        for (size_t i = 0; i < records.size(); ++i) map_.emplace(records[i].*field, i);
    }
    std::optional<size_t> Find(const std::u16string& name) const {
        auto it = map_.find(name);
        if (it == map_.end()) return std::nullopt;
        return it->second;
    }

  private:
    std::unordered_map<std::u16string, size_t> map_;
};

// Where an object landed in the file, for the object table.
struct ObjectPlace {
    uint32_t Id = 0;
    uint64_t Offset = 0;
    uint32_t Size = 0;
};

// The file as the writer builds it: the bytes so far and the place of every
// object written.
struct BookOutput {
    Bytes File;
    std::vector<ObjectPlace> Table;
    void AppendObject(uint32_t id, uint16_t type, const Bytes& body);
};

class Compiler {
  public:
    Compiler(std::u16string_view source, std::filesystem::path sourceFolder)
        : src_(source), folder_(std::move(sourceFolder)) {}
    // False when the run must end without a book.
    bool Run(Bytes& out);
    Messages Log;

  private:
    // Reading.
    bool ReadSource();
    bool ScanTag(std::u16string& tag);  // false at the end of the input
    std::u16string ReadUpTo(char16_t c);
    std::u16string ReadUpToNoCase(std::u16string_view endText);
    void Dispatch(const std::u16string& tag);
    void PlaceBlock(uint32_t blockIndex, int kind, uint32_t childIndex);
    Range Encode(int table, std::u16string_view tag);
    void OnPage(const std::u16string& tag);
    void OnTextBlock(int kind, const std::u16string& tag);
    void OnImageBlock(const std::u16string& tag);
    bool TextHasOnlyTags(std::u16string_view text, size_t offset);
    bool BlockIsClosed(int kind, const std::u16string& objId, size_t tagAt,
                       std::u16string_view text, size_t offset);
    size_t LineAt(size_t offset) const;  // 1 for the first line of the source
    void OnHeaderFooter(int kind, const std::u16string& tag);
    void OnButton(const std::u16string& tag);
    void OnStyle(int kind, std::u16string tag);
    void OnImageStream(const std::u16string& tag);
    void OnSetDefault(const std::u16string& tag);
    void OnBookSetting(const std::u16string& tag);
    bool CaptureDocumentInfo();
    void OnTocLabel(const std::u16string& tag);
    void OnRegistFont(const std::u16string& tag);
    void OnInlineCode(const std::u16string& tag);

    // Files named by the source.
    std::optional<std::filesystem::path> SafePath(const std::u16string& name);
    bool ReadFile(const std::filesystem::path& path, Bytes& out);
    bool LoadFiles();

    // Numbering and resolution; false (with the message naming the id) at
    // the first id defined twice or reference that names nothing.
    struct Lookups {
        NameIndex PageStyles, BlockStyles, TextStyles, Blocks, Pages, Streams;
    };
    bool AssignObjectIds();
    bool ResolveReferences();
    bool Fail(const char* message, const std::u16string& name);
    bool CheckUniqueIds();
    bool ResolvePageStyles(const Lookups& look);
    bool ResolveTocLabels(const Lookups& look);
    bool ResolveBlockStyles(const Lookups& look);
    bool ResolveTextStyles(const Lookups& look);
    bool ResolveImageStreams(const Lookups& look);
    bool ResolveButtons(const Lookups& look);
    bool ResolvePageHeaders();
    bool ResolveHeaderBlocks();
    std::vector<uint32_t> CollectPageObjects(PageRecord& page);
    void ReplaceBlockChildIndices();

    // Text streams.
    Bytes EncodeTextStream(size_t textIndex, bool simple);
    std::u16string TextContent(size_t textIndex, bool simple) const;

    // Writing, one phase per kind of object in the file's order.
    void WriteLrfBook(Bytes& out);
    bool WriteHeaderBlock(BookOutput& book);
    Bytes PageStream(const PageRecord& page) const;
    void WritePages(BookOutput& book);
    void WriteContents(BookOutput& book);
    void WritePageTrees(BookOutput& book);
    void WriteBookAttributes(BookOutput& book);
    void WriteBlocks(BookOutput& book);
    void WriteTexts(BookOutput& book, int kind);
    void WriteImages(BookOutput& book);
    void WriteHeadersFooters(BookOutput& book);
    void WriteButtons(BookOutput& book);
    void WriteImageStreams(BookOutput& book);
    void WriteStyles(BookOutput& book, const std::vector<StyleRecord>& styles, uint16_t type);
    void WriteFonts(BookOutput& book);
    void WriteObjectTable(BookOutput& book);
    static void AppendStream(Bytes& body, uint16_t flags, const Bytes& data);
    void AppendTagRange(Bytes& body, const Range& r) const;

    std::u16string_view src_;
    size_t pos_ = 0;
    std::filesystem::path folder_;

    Bytes tagBytes_;
    std::vector<uint32_t> pageContents_;
    std::u16string textStore_;
    std::vector<uint32_t> looseBlocks_;

    bool inMain_ = true, inSolo_ = false;
    size_t soloStart_ = 0;
    int lastTextKind_ = 0;  // 0: none
    size_t lastTextIndex_ = 0;
    std::u16string documentInfo_;
    std::u16string thumbnailName_;
    Bytes thumbnail_;
    uint16_t thumbnailType_ = 0;
    Bytes header_ = Bytes(88, 0);
    Range bookAttributes_;
    bool readError_ = false;

    std::vector<PageRecord> pages_;
    std::vector<BlockRecord> blocks_;
    std::vector<TextRecord> texts_[2];  // TextBlock, SimpleTextBlock
    std::vector<ImageRecord> images_;
    std::vector<ImageStreamRecord> imageStreams_;
    std::vector<HeaderFooterRecord> headers_[2];  // headers, footers
    std::vector<ButtonRecord> buttons_;
    std::vector<StyleRecord> pageStyles_, blockStyles_, textStyles_;
    std::vector<FontRecord> fonts_;
    std::vector<TocLabelRecord> tocLabels_;
    std::vector<InlineCodeRecord> inlineCodes_;

    uint32_t contentsId_ = 0, pageTreeId_ = 0, rootId_ = 0, lastId_ = 0;
    size_t soloTrees_ = 0;
    NameIndex buttonsByObjId_;
    NameIndex headersByObjId_[2];
    std::vector<uint32_t> seenStamp_;  // per object id, for de-duplicating page lists
};

}  // namespace typemill
