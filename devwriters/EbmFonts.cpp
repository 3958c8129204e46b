/*
 * Reads bitmap fonts from .seb, .fnt and .fns files, checks them against the file's bounds,
 * unpacks their glyphs and writes a single font out as .fns. The parse functions work on bytes
 * alone; the functions around them read the file named in the shared EbmFontState and store
 * results there once parsing has succeeded. ReadFranklinFontDirectory must fill the directory
 * before LoadFranklinFontGlyphs can load an entry, and saving a device font uses the tables loaded
 * last. The export path differs: it takes the path from the settings and reads just widths and
 * style.
 */
#include "devwriters/EbmFonts.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "core/FileOperations.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"

namespace devwriters {
namespace {

constexpr int64_t EbmSebImageStart = 4096;
constexpr int64_t EbmEntryBytes = 8, EbmHeaderBytes = 10, EbmFntHeaderStep = 28;
// Offsets are two bytes each for codes 1 to 255, as code 0 has none in the device files; widths
// are one byte each for codes 0 to 255.
constexpr int64_t EbmOffsetTableBytes = 255 * 2, EbmWidthTableBytes = 256;
constexpr int64_t EbmFnsHeaderBytes = 20;
// A table reference up to EbmMaxSharedRef can be the index of another entry; a higher one is a
// position. A width of EbmMissingGlyph marks a code without a glyph, which is shown as
// EbmSubstituteCode.
constexpr int EbmMaxSharedRef = 21, EbmMissingGlyph = 255, EbmSubstituteCode = 26;
// No device font is taller; a taller one is taken as damaged.
constexpr int EbmMaxGlyphHeight = 64;
// Far above any font file; a larger file is not read at all.
constexpr uint64_t EbmMaxFontFileBytes = 32u << 20;

constexpr const char* EbmCannotGetFonts = "Cannot get the fonts";
constexpr const char* EbmSebSignatureMissing =
    "Cannot get the fonts: the font file signature not found";
constexpr const char* EbmCannotGetFont = "cannot get font";

// Held inside a function so that it exists before its first use. It is empty while no font manager
// is registered, so callers test it before calling.
std::function<void(bool)>& EbmInstalledFontsRebuild() {
    static std::function<void(bool)> rebuild;
    return rebuild;
}

// Little-endian fields of the file, each read only when it lies inside.
class EbmByteView {
  public:
    // Keeps a view, not a copy: the bytes must outlive this object.
    explicit EbmByteView(std::string_view bytes) : b_(bytes) {}
    int64_t Size() const { return static_cast<int64_t>(b_.size()); }
    // Comparing the length with what is left after pos avoids the sum pos + length, which could
    // overflow. The field readers below do no check of their own, so a caller asks here first.
    bool Holds(int64_t pos, int64_t length) const {
        return pos >= 0 && length >= 0 && pos <= Size() && length <= Size() - pos;
    }
    uint8_t U8(int64_t pos) const { return static_cast<uint8_t>(b_[static_cast<size_t>(pos)]); }
    uint16_t U16(int64_t pos) const { return static_cast<uint16_t>(U8(pos) | U8(pos + 1) << 8); }
    int16_t S16(int64_t pos) const { return static_cast<int16_t>(U16(pos)); }
    // The upper half is shifted as unsigned, since a high byte of 0x80 or more would not fit a
    // signed shift.
    int32_t S32(int64_t pos) const {
        return static_cast<int32_t>(static_cast<uint32_t>(U16(pos)) |
                                    static_cast<uint32_t>(U16(pos + 2)) << 16);
    }
    bool Starts(int64_t pos, std::string_view text) const {
        return Holds(pos, static_cast<int64_t>(text.size())) &&
               b_.substr(static_cast<size_t>(pos), text.size()) == text;
    }
    std::string_view Part(int64_t pos, int64_t length) const {
        return b_.substr(static_cast<size_t>(pos), static_cast<size_t>(length));
    }

  private:
    std::string_view b_;
};

// Positions are added up in 64 bits and tested here before they are narrowed to the 32-bit fields
// of an entry.
bool FitsEbmInt32(int64_t v) {
    return v >= INT32_MIN && v <= INT32_MAX;
}

bool EbmSizeContinues(int size, EbmFontKind kind) {
    if (kind == EbmFontKind::Seb) return size == 9 || size == 12 || size == 16;
    return size >= 5 && size <= 31;
}

// The entries up to the first whose size ends the directory (or the file's end).
std::vector<EbmFontEntry> ScanEbmEntries(const EbmByteView& file, int64_t image, EbmFontKind kind) {
    std::vector<EbmFontEntry> entries;
    // The entries begin 8 bytes after the image start: at 4104 in a .seb file and at 8 in a .fnt
    // file.
    for (int64_t pos = image + 8; file.Holds(pos, EbmEntryBytes); pos += EbmEntryBytes) {
        EbmFontEntry e;
        e.Size = file.S16(pos);
        if (!EbmSizeContinues(e.Size, kind)) break;
        e.Style = file.S16(pos + 2);
        e.TableRef = file.U16(pos + 4);
        // Such an entry is skipped without ending the directory. Entry numbers, and so shared
        // references, count the kept entries.
        if (kind == EbmFontKind::Seb && e.Style != 1 && e.Style != 2) continue;
        entries.push_back(e);
    }
    return entries;
}

// The number counts from 1 and the reference from 0. For entry 3, references 0 and 1 name earlier
// entries and 2 names itself, which the caller refuses; 3 and above are taken as positions.
bool EbmSharesData(const EbmFontEntry& e, int number) {
    return e.TableRef >= 0 && e.TableRef <= EbmMaxSharedRef && e.TableRef < number;
}

// The three table positions from the entry's header; false when the header
// lies outside the file.
bool PlaceEbmFromHeader(const EbmByteView& file, int64_t header, EbmFontKind kind,
                        EbmFontEntry& e) {
    if (!file.Holds(header, EbmHeaderBytes)) return false;
    // The second and third fields swap roles between the formats. In a .fnt file with TableRef 600
    // and fields 20, 3000 and 2400, the bitmap is at 620, the widths at 3600 and code 1's offset
    // at 3002. A .seb file adds its image start and fixed shifts of 816 and -814 instead.
    const int64_t h0 = file.U16(header), h2 = file.U16(header + 4), h4 = file.U16(header + 8);
    const int64_t base = kind == EbmFontKind::Seb ? EbmSebImageStart + e.TableRef : e.TableRef;
    const int64_t bitmap = base + h0;
    const int64_t widths = kind == EbmFontKind::Seb ? base + h4 + 816 : base + h2;
    const int64_t code1 = kind == EbmFontKind::Seb ? base + h2 - 814 : base + h4 + 2;
    if (!FitsEbmInt32(bitmap) || !FitsEbmInt32(widths) || !FitsEbmInt32(code1)) return false;
    e.BitmapPos = static_cast<int32_t>(bitmap);
    e.WidthTablePos = static_cast<int32_t>(widths);
    e.Code1OffsetPos = static_cast<int32_t>(code1);
    return true;
}

// Shared entries take an earlier entry's positions; the others read their
// headers. An entry naming itself has no positions: the file is damaged.
bool PlaceEbmEntries(const EbmByteView& file, EbmFontKind kind,
                     std::vector<EbmFontEntry>& entries) {
    // Headers of a .fnt file lie in a row, 28 bytes apart, starting 12 bytes after the first
    // entry's reference. A shared entry has no header, so it leaves this position alone. The list
    // must not be empty here.
    int64_t fntHeader = entries.front().TableRef + 12;
    for (size_t i = 0; i < entries.size(); ++i) {
        EbmFontEntry& e = entries[i];
        const int number = static_cast<int>(i) + 1;
        if (EbmSharesData(e, number)) {
            if (e.TableRef + 1 == number) return false;
            const EbmFontEntry& from = entries[static_cast<size_t>(e.TableRef)];
            e.BitmapPos = from.BitmapPos;
            e.WidthTablePos = from.WidthTablePos;
            e.Code1OffsetPos = from.Code1OffsetPos;
            // The source entry was placed earlier in this loop, so its positions are final. In a
            // .seb file its reference is taken over too; in a .fnt file the entry keeps the index.
            if (kind == EbmFontKind::Seb) e.TableRef = from.TableRef;
            continue;
        }
        const int64_t header =
            kind == EbmFontKind::Seb ? EbmSebImageStart + e.TableRef + 12 : fntHeader;
        if (!PlaceEbmFromHeader(file, header, kind, e)) return false;
        fntHeader += EbmFntHeaderStep;
    }
    return true;
}

// One unreadable font refuses the whole file, so a font listed from a device file has passed the
// full table check.
bool EveryEbmFontReadable(std::string_view bytes, const std::vector<EbmFontEntry>& entries) {
    for (const EbmFontEntry& e : entries)
        if (!ParseEbmFontTables(bytes, e)) return false;
    return true;
}

EbmDirectoryRead ParseEbmDeviceDirectory(std::string_view bytes, EbmFontKind kind) {
    EbmDirectoryRead read;
    const EbmByteView file(bytes);
    const int64_t image = kind == EbmFontKind::Seb ? EbmSebImageStart : 0;
    read.SignatureFound = file.Starts(image, "FNT");
    if (!read.SignatureFound) return read;
    std::vector<EbmFontEntry> entries = ScanEbmEntries(file, image, kind);
    if (entries.empty()) return read;
    // Placing must come first, because the check reads the positions it fills in. An empty
    // directory has already returned above, as placing looks at the first entry.
    read.Damaged = !PlaceEbmEntries(file, kind, entries) || !EveryEbmFontReadable(bytes, entries);
    if (!read.Damaged) read.Entries = std::move(entries);
    return read;
}

std::optional<EbmFontEntry> EbmFnsEntry(const EbmByteView& file) {
    if (!file.Starts(0, "FNS") || !file.Holds(0, EbmFnsHeaderBytes)) return std::nullopt;
    EbmFontEntry e;
    e.Size = file.S16(4);
    e.Style = file.S16(6);
    // The first field is the bitmap length less 1, the second is 510 as MakeFnsBytes writes it.
    // With 2382 the bitmap fills bytes 20 to 2402, code 0's offset follows at 2403, code 1's is at
    // 2382 + 23 = 2405, and the widths start at 2382 + 510 + 23 = 2915.
    const int64_t a = file.S32(8), b = file.S32(12);
    e.BitmapPos = static_cast<int32_t>(EbmFnsHeaderBytes);
    if (!FitsEbmInt32(a + 23) || !FitsEbmInt32(a + b + 23)) return e;  // refused by its tables
    e.Code1OffsetPos = static_cast<int32_t>(a + 23);
    e.WidthTablePos = static_cast<int32_t>(a + b + 23);
    return e;
}

EbmDirectoryRead ParseEbmFnsDirectory(std::string_view bytes) {
    EbmDirectoryRead read;
    const EbmByteView file(bytes);
    const std::optional<EbmFontEntry> e = EbmFnsEntry(file);
    // Set apart from the entry: a file that starts with "FNS" but is shorter than its header
    // counts as signed, yet gives no font.
    read.SignatureFound = file.Starts(0, "FNS");
    if (!e) return read;
    read.Damaged = !ParseEbmFontTables(bytes, *e);
    if (!read.Damaged) read.Entries = {*e};
    return read;
}

bool EbmTableBoundsHold(const EbmByteView& file, const EbmFontEntry& e) {
    // The block runs from the bitmap up to and including the first byte at code 1's offset: 3002 -
    // 620 + 1 = 2383 bytes. That last byte is not unpacked, so a block needs at least 2 bytes to
    // hold any pixels.
    const int64_t block = static_cast<int64_t>(e.Code1OffsetPos) - e.BitmapPos + 1;
    return block >= 2 && file.Holds(e.BitmapPos, block) &&
           file.Holds(e.Code1OffsetPos, EbmOffsetTableBytes) &&
           file.Holds(e.WidthTablePos, EbmWidthTableBytes);
}

// Reads without tests, so EbmTableBoundsHold must have passed. The raw tables keep the file's
// values for saving, while the working copies are changed by the substitution.
void ReadEbmRawTables(const EbmByteView& file, const EbmFontEntry& e, EbmFontTables& t) {
    const int64_t block = static_cast<int64_t>(e.Code1OffsetPos) - e.BitmapPos + 1;
    const std::string_view part = file.Part(e.BitmapPos, block);
    t.BitmapBlock.assign(part.begin(), part.end());
    t.RawOffsets[0] = 0;
    for (int c = 1; c < 256; ++c) t.RawOffsets[c] = file.U16(e.Code1OffsetPos + 2 * (c - 1));
    for (int c = 0; c < 256; ++c) t.RawWidths[c] = file.U8(e.WidthTablePos + c);
    t.Offsets = t.RawOffsets;
    t.Widths = t.RawWidths;
}

// Codes without a glyph show code 26's.
void SubstituteEbmMissingGlyphs(EbmFontTables& t) {
    t.Widths[0] = t.Widths[EbmSubstituteCode];
    for (int c = 1; c < 256; ++c) {
        if (t.Widths[c] != EbmMissingGlyph) continue;
        t.Widths[c] = t.Widths[EbmSubstituteCode];
        t.Offsets[c] = t.Offsets[EbmSubstituteCode];
    }
}

// Every glyph's rows must lie in the block's unpacked bits.
bool EbmGlyphsInsideBlock(const EbmFontTables& t) {
    // Offsets count bytes and the rows follow one another bit by bit without padding. Offset 100
    // with width 7 and height 11 ends at bit 800 + 77 = 877, so it needs 110 unpacked bytes. Codes
    // of width 0 draw nothing and may have any offset.
    const int64_t bits = (static_cast<int64_t>(t.BitmapBlock.size()) - 1) * 8;
    for (int c = 0; c < 256; ++c) {
        const int64_t end = static_cast<int64_t>(t.Offsets[c]) * 8 +
                            static_cast<int64_t>(t.Widths[c]) * t.GlyphHeight;
        if (t.Widths[c] > 0 && end > bits) return false;
    }
    return true;
}

// Spreads each byte into eight cells, highest bit first: 0xA0 becomes 1, 0, 1 and five zeros.
void UnpackEbmBits(EbmFontTables& t) {
    t.Bits.assign((t.BitmapBlock.size() - 1) * 8, 0);
    for (size_t i = 0; i + 1 < t.BitmapBlock.size(); ++i)
        for (int bit = 0; bit < 8; ++bit)
            t.Bits[i * 8 + static_cast<size_t>(bit)] = (t.BitmapBlock[i] >> (7 - bit)) & 1;
}

// Writes the low byte first, matching EbmByteView: 510 becomes FE 01.
void PutEbmS16(std::string& out, int32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
void PutEbmS32(std::string& out, int32_t v) {
    PutEbmS16(out, v & 0xFFFF);
    PutEbmS16(out, (v >> 16) & 0xFFFF);
}

std::string EbmChosenExtension() {
    return core::LowerAnsi(core::FileOperation(core::FaExtension, EbmFonts().ChosenFontFile));
}

// The whole file, or nothing when it is missing or too large for a font.
std::optional<std::string> ReadEbmFontFile(const std::string& path) {
    std::string bytes;
    if (!core::FileExists(path)) return std::nullopt;
    if (core::ReadWholeFileWithin(path, EbmMaxFontFileBytes, bytes) != core::ReadOutcome::Read)
        return std::nullopt;
    return bytes;
}

bool ReadEbmDeviceFontDirectory(EbmFontKind kind) {
    const std::optional<std::string> bytes = ReadEbmFontFile(EbmFonts().ChosenFontFile);
    const EbmDirectoryRead read =
        bytes ? ParseEbmDeviceDirectory(*bytes, kind) : EbmDirectoryRead{};
    const bool signatureOrEmpty = !read.SignatureFound || (read.Entries.empty() && !read.Damaged);
    // A damaged .seb file does not get this message; it leaves just the general one of
    // ReadFranklinFontDirectory.
    if (kind == EbmFontKind::Seb && signatureOrEmpty) core::MsgInfo(EbmSebSignatureMissing);
    if (read.Entries.empty()) return false;
    // Replaced on success alone, so a refused file leaves the former directory standing.
    EbmFonts().Directory = read.Entries;
    return true;
}

bool ReadFnsFontDirectory() {
    EbmFontState& s = EbmFonts();
    const std::optional<std::string> bytes = ReadEbmFontFile(s.ChosenFontFile);
    const EbmDirectoryRead read = bytes ? ParseEbmFnsDirectory(*bytes) : EbmDirectoryRead{};
    if (!read.SignatureFound) {
        s.ChosenFontFile.clear();
        // The list may have changed on disk, so it is read again. The false keeps
        // MakeInstalledFontsList from picking a font itself while this read is still running.
        if (EbmInstalledFontsRebuild()) EbmInstalledFontsRebuild()(false);
        return false;
    }
    if (read.Entries.empty()) return false;
    s.Directory = read.Entries;
    return true;
}

}  // namespace

EbmFontState& EbmFonts() {
    static EbmFontState state;
    return state;
}

void ResetEbmFonts() {
    EbmFonts() = EbmFontState();
}

void DiscardEbmFontTables() {
    EbmFontState& s = EbmFonts();
    // Copied out before the tables are reset and then put back, because the width listing is still
    // wanted once the glyphs are gone.
    const auto widths = s.Tables.Widths;
    s.Directory.clear();
    s.Tables = EbmFontTables();
    s.Tables.Widths = widths;
}

void SetEbmInstalledFontsRebuild(std::function<void(bool)> rebuild) {
    EbmInstalledFontsRebuild() = std::move(rebuild);
}

EbmDirectoryRead ParseEbmFontDirectory(std::string_view bytes, EbmFontKind kind) {
    return kind == EbmFontKind::Fns ? ParseEbmFnsDirectory(bytes)
                                    : ParseEbmDeviceDirectory(bytes, kind);
}

std::optional<EbmFontTables> ParseEbmFontTables(std::string_view bytes, const EbmFontEntry& entry) {
    const EbmByteView file(bytes);
    if (!EbmTableBoundsHold(file, entry)) return std::nullopt;
    EbmFontTables t;
    ReadEbmRawTables(file, entry, t);
    // Comes before the glyph check, which must see the widths and offsets that will really be
    // drawn. The check also needs the height, and unpacking waits until all of them have passed.
    SubstituteEbmMissingGlyphs(t);
    // Size 12 in style 4 gives 12 - 4 = 8 rows. Sizes in a .fns header are not limited by the
    // directory scan, so the range test below is what bounds them.
    const int height = entry.Size - GetGlyphHeightReduction(entry.Size, entry.Style);
    if (height < 1 || height > EbmMaxGlyphHeight) return std::nullopt;
    t.GlyphHeight = static_cast<int16_t>(height);
    if (!EbmGlyphsInsideBlock(t)) return std::nullopt;
    UnpackEbmBits(t);
    return t;
}

// Writes 20 header bytes, the bitmap block, 256 offsets and 256 widths; a block of 2383 bytes
// makes 20 + 2383 + 512 + 256 = 3171. The raw tables are used, so a missing glyph keeps its mark
// of 255 and is substituted again on reading. EbmFnsEntry relies on this layout, and the two must
// change together.
std::string MakeFnsBytes(const EbmFontEntry& entry, const EbmFontTables& tables) {
    std::string out = "FNS ";
    PutEbmS16(out, entry.Size);
    PutEbmS16(out, entry.Style);
    PutEbmS32(out, static_cast<int32_t>(tables.BitmapBlock.size()) - 1);
    PutEbmS32(out, 510);
    PutEbmS32(out, 255);
    out.append(tables.BitmapBlock.begin(), tables.BitmapBlock.end());
    for (int c = 0; c < 256; ++c) PutEbmS16(out, c == 0 ? 0 : tables.RawOffsets[c]);
    out.append(tables.RawWidths.begin(), tables.RawWidths.end());
    return out;
}

int GetGlyphHeightReduction(int size, int style) {
    // Columns: normal styles, superscript, subscript, small caps, 8 and above.
    static constexpr int Table[3][5] = {{1, 4, 4, 3, 0}, {0, 4, 4, 4, 3}, {0, 8, 8, 8, 5}};
    const int row = size == 9 ? 0 : size == 12 ? 1 : size == 16 ? 2 : -1;
    // Sizes other than 9, 12 and 16 keep their full height.
    if (row < 0) return 0;
    const int column = style == 4 ? 1 : style == 5 ? 2 : style == 7 ? 3 : style >= 8 ? 4 : 0;
    return Table[row][column];
}

std::string EbmStyleName(int style) {
    static const char* const Names[] = {"Normal",    "Bold",       "Italic",   "Superscript",
                                        "Subscript", "BoldItalic", "SmallCaps"};
    // Styles outside the table are still named, so 8 gives "Style 8".
    if (style >= 1 && style <= 7) return Names[style - 1];
    return "Style " + std::to_string(style);
}

void BuildGlyphStrip(EbmFontTables& t, float twipsPerPixel) {
    t.StripX[0] = 0;
    // Running sums give each glyph its left edge: widths 6 and 5 put codes 0, 1 and 2 at 0, 6 and
    // 11. The extra last cell holds the full width.
    for (int c = 0; c < 256; ++c) t.StripX[c + 1] = t.StripX[c] + t.Widths[c];
    t.StripWidth = t.StripX[256];
    t.StripWidthTwips = static_cast<float>(t.StripWidth) * twipsPerPixel;
    t.StripBitmap.assign(static_cast<size_t>(t.StripWidth) * std::max<int>(t.GlyphHeight, 0), 0);
    for (int c = 0; c < 256; ++c)
        for (int y = 0; y < t.GlyphHeight; ++y)
            for (int x = 0; x < t.Widths[c]; ++x) {
                // For offset 100, width 7, row 2 and column 3 this is bit 800 + 14 + 3 = 817. The
                // strip itself has one byte per pixel and rows as wide as all glyphs together.
                const size_t bit = static_cast<size_t>(t.Offsets[c]) * 8 +
                                   static_cast<size_t>(y) * t.Widths[c] + static_cast<size_t>(x);
                if (bit < t.Bits.size() && t.Bits[bit])
                    t.StripBitmap[static_cast<size_t>(y) * t.StripWidth + t.StripX[c] + x] = 1;
            }
}

bool ReadFranklinFontDirectory(int quiet) {
    const std::string ext = EbmChosenExtension();
    bool ok = false;
    // A missing file stops here, before ReadFnsFontDirectory could take it for one without a
    // signature and empty the chosen path. An unknown extension matches no reader and fails as
    // well.
    if (core::FileExists(EbmFonts().ChosenFontFile)) {
        if (ext == "fnt") ok = ReadEbmDeviceFontDirectory(EbmFontKind::Fnt);
        if (ext == "seb") ok = ReadEbmDeviceFontDirectory(EbmFontKind::Seb);
        if (ext == "fns") ok = ReadFnsFontDirectory();
    }
    if (!ok && quiet == 0) core::MsgInfo(EbmCannotGetFonts);
    return ok;
}

// Keeps the directory's order, which lets PickFoundFont and AddFont turn a list position into an
// entry number by adding 1. A line reads like "Bold 12 pt".
std::vector<std::string> FillExtractedFontNames() {
    std::vector<std::string> lines;
    for (const EbmFontEntry& e : EbmFonts().Directory)
        lines.push_back(EbmStyleName(e.Style) + " " + std::to_string(e.Size) + " pt");
    return lines;
}

bool LoadFranklinFontGlyphs(int entry, float twipsPerPixel) {
    EbmFontState& s = EbmFonts();
    if (entry < 1 || entry > static_cast<int>(s.Directory.size())) return false;
    const std::optional<std::string> bytes = ReadEbmFontFile(s.ChosenFontFile);
    std::optional<EbmFontTables> tables;
    if (bytes) tables = ParseEbmFontTables(*bytes, s.Directory[static_cast<size_t>(entry - 1)]);
    if (!tables) {
        core::MsgInfo(EbmCannotGetFonts);
        return false;
    }
    BuildGlyphStrip(*tables, twipsPerPixel);
    // The strip is built on the new tables first and they are stored last, so a failed load leaves
    // the former font in place.
    s.Tables = std::move(*tables);
    return true;
}

// A .fns source is copied as it is, whatever the entry. For a device font the size and style come
// from the entry but the glyphs from the loaded tables, so the entry must be the one loaded last.
bool SaveSelectedFontAsFns(const std::string& target, int entry) {
    const EbmFontState& s = EbmFonts();
    if (EbmChosenExtension() == "fns") return core::CopyFileReported(s.ChosenFontFile, target);
    if (entry < 1 || entry > static_cast<int>(s.Directory.size()) || !s.Tables.Loaded())
        return false;
    return core::WriteWholeFile(
        target, MakeFnsBytes(s.Directory[static_cast<size_t>(entry - 1)], s.Tables));
}

// Does not check or load the bitmaps, as just the widths and the style are wanted. On failure the
// style argument stays as it was; a missing path is reported, an unreadable file is not.
bool LoadFranklinExportFontWidths(int16_t& style) {
    EbmFontState& s = EbmFonts();
    const std::string path = core::Settings().FranklinFont;
    if (path.empty() || !core::FileExists(path)) {
        core::MsgInfo(EbmCannotGetFont);
        return false;
    }
    const std::optional<std::string> bytes = ReadEbmFontFile(path);
    const EbmByteView file(bytes ? std::string_view(*bytes) : std::string_view());
    const std::optional<EbmFontEntry> e = EbmFnsEntry(file);
    if (!e || !file.Holds(e->WidthTablePos, EbmWidthTableBytes) || e->WidthTablePos < 0)
        return false;
    if (!s.Directory.empty()) s.Directory.front() = *e;
    for (int c = 0; c < 256; ++c) s.Tables.Widths[c] = file.U8(e->WidthTablePos + c);
    // The same substitution as for a loaded font, limited to widths because no offsets are read
    // here.
    s.Tables.Widths[0] = s.Tables.Widths[EbmSubstituteCode];
    for (int c = 1; c < 256; ++c)
        if (s.Tables.Widths[c] == EbmMissingGlyph)
            s.Tables.Widths[c] = s.Tables.Widths[EbmSubstituteCode];
    s.ExportFontStyle = static_cast<int16_t>(e->Style);
    style = s.ExportFontStyle;
    return true;
}

}  // namespace devwriters
