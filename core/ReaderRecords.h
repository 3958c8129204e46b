#pragma once
// The option and style records of the second reader model's export, kept in
// the device settings file beside the main settings. The export subsystem
// reads and edits the live records; they live here because the settings
// save and restore writes and reads them whole.
#include <array>
#include <cstdint>
#include <string>

namespace core {

class RecordWriter;
class RecordReader;

// O(kind, name) in stored order: Text (16-bit length and bytes), Int (16-bit)
// or Reserved (6 raw bytes).
// clang-format off
#define FC_READER_OPTION_FIELDS(O)      \
    O(Text, CoverPictureStyle)          \
    O(Text, BookStyle)                  \
    O(Text, PageOrientation)            \
    O(Text, PagesPerScreen)             \
    O(Int, ExtFontsSupport)             \
    O(Text, MarLeft)                    \
    O(Text, MarRight)                   \
    O(Text, MarTop)                     \
    O(Text, MarBot)                     \
    O(Text, LineSpace)                  \
    O(Text, WordSpace)                  \
    O(Text, Dashes)                     \
    O(Text, ImageColor)                 \
    O(Int, Toc)                         \
    O(Text, TocOpt)                     \
    O(Int, PageBreaks)                  \
    O(Int, PageHeaders)                 \
    O(Int, PageFooters)                 \
    O(Int, HyphenateBook)               \
    O(Int, SeparatePars)                \
    O(Int, AutoLoadBook)                \
    O(Text, BookId)                     \
    O(Text, OutputPath)                 \
    O(Text, HeaderFooterAlign)          \
    O(Text, HeaderFooterStyle)          \
    O(Int, SkipCoverPage)               \
    O(Int, SkipFrontPage)               \
    O(Text, ImageSize)                  \
    O(Int, UserPageBreaks)              \
    O(Int, LatinToc)                    \
    O(Int, SplitLongTitles)             \
    O(Int, StartBookAuthorFromLastName) \
    O(Int, BookSeriePos)                \
    O(Text, FooterTxt)                  \
    O(Text, HeaderTxt)                  \
    O(Int, IncludeSubtitlesToFooter)    \
    O(Reserved, OptReservedBytes)       \
    O(Text, OptReserved1)               \
    O(Text, OptReserved2)               \
    O(Text, OptReserved3)
// clang-format on

using ReaderText = std::string;
using ReaderInt = int16_t;
using ReaderReserved = std::array<char, 6>;

struct ReaderOptionRecord {
#define FC_DECLARE_OPTION(kind, name) Reader##kind name{};
    FC_READER_OPTION_FIELDS(FC_DECLARE_OPTION)
#undef FC_DECLARE_OPTION
    bool operator==(const ReaderOptionRecord&) const = default;
};

// Eleven book elements with seven text attributes each, and thirteen reserved
// texts: 90 slots. Attribute a of element e (0..9) is slot 10 * a + e; the
// book author's attributes are slots 70 to 76.
enum ReaderElement {
    ReFront,
    RePar,
    ReTit,
    ReSubTit,
    ReEpig,
    ReVerse,
    ReTxtAut,
    ReAnnot,
    ReCite,
    ReTable,
    ReBAut
};
enum ReaderAttribute { RaFont, RaFontSize, RaInd, RaAlign, RaStyle, RaShift, RaSize };

struct ReaderStyleRecord {
    static constexpr int SlotCount = 90;
    std::array<std::string, SlotCount> Slots;
    static int SlotOf(int element, int attribute) {
        return element == ReBAut ? 70 + attribute : 10 * attribute + element;
    }
    std::string& At(int element, int attribute) { return Slots[SlotOf(element, attribute)]; }
    const std::string& At(int element, int attribute) const {
        return Slots[SlotOf(element, attribute)];
    }
    bool operator==(const ReaderStyleRecord&) const = default;
};

// The live records and their built-in defaults.
struct ReaderRecordState {
    ReaderOptionRecord ReaderOptions, ReaderOptionsDefault;
    ReaderStyleRecord ReaderStyles, ReaderStylesDefault;
};
ReaderRecordState& ReaderRecords();
void ResetReaderRecords();

// Fill the default records with the built-in values; the live ones and the
// disk are not touched. The option defaults take the output folder from the
// global definitions; the book id and the reserved fields are left as they are.
void SetDefaultReaderOptions();
void SetDefaultReaderStyles();

// Stored form: the fields in order, nothing between them.
void WriteReaderOptions(RecordWriter& w, const ReaderOptionRecord& r);
void WriteReaderStyles(RecordWriter& w, const ReaderStyleRecord& r);
// False when the bytes end inside the record; `r` is then left as it was.
bool ReadReaderOptions(RecordReader& rd, ReaderOptionRecord& r);
bool ReadReaderStyles(RecordReader& rd, ReaderStyleRecord& r);

}  // namespace core
