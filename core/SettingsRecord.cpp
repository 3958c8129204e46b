/*
 * Turns the settings record into one byte string and back, and fills it with defaults. The passes
 * expand the FC_SETTINGS_FIELDS and FC_SETTINGS_LISTS tables, so writer, readers and defaults go
 * through the fields in the same order, and that order is what ties bytes to fields. Recent books
 * are rows in memory but columns in the bytes: PutColumn splits them and ColumnsToRows joins them
 * again. DecodeSettingsRecord is all or nothing, while DecodeSettingsRecordPartly takes the
 * leading fields that TrustedFieldCount counts.
 */
#include "core/SettingsRecord.h"

#include <cstring>
#include <string_view>

#include "core/CoreState.h"
#include "core/GlobalDefinitions.h"

namespace core {

// ---- record encoding ----

void RecordWriter::Int16(int16_t v) {
    // Through the unsigned type the shift brings in no sign bits; -1 gives the bytes FF FF.
    uint16_t u = static_cast<uint16_t>(v);
    out_ += static_cast<char>(u & 0xFF);
    out_ += static_cast<char>(u >> 8);
}

void RecordWriter::Int32(int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) out_ += static_cast<char>((u >> (8 * i)) & 0xFF);
}

void RecordWriter::Single(float v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    Int32(static_cast<int32_t>(u));
}

void RecordWriter::Double(double v) {
    uint64_t u;
    std::memcpy(&u, &v, 8);
    for (int i = 0; i < 8; ++i) out_ += static_cast<char>((u >> (8 * i)) & 0xFF);
}

void RecordWriter::Text(const std::string& v) {
    // The count is stored in 16 bits, so the text is cut before either is written; count and bytes
    // then agree, and the reader finds the next field. A length of 40000 passes through Int16 as a
    // negative number but keeps its bits, and the reader's Text takes it back as unsigned.
    const size_t n = v.size() > 0xFFFF ? 0xFFFF : v.size();
    Int16(static_cast<int16_t>(static_cast<uint16_t>(n)));
    out_.append(v, 0, n);
}

namespace {
// No bounds check here: the caller must have made sure that n bytes are left, n being at most 8.
// The cast to unsigned char keeps a byte such as 0xFF from being sign-extended over the higher
// bytes.
uint64_t LittleEndian(const std::string& data, size_t pos, int n) {
    uint64_t u = 0;
    for (int i = 0; i < n; ++i)
        u |= static_cast<uint64_t>(static_cast<unsigned char>(data[pos + i])) << (8 * i);
    return u;
}
}  // namespace

bool RecordReader::Int16(int16_t& v) {
    if (Left() < 2) return false;
    v = static_cast<int16_t>(static_cast<uint16_t>(LittleEndian(data_, pos_, 2)));
    pos_ += 2;
    return true;
}

bool RecordReader::Int32(int32_t& v) {
    if (Left() < 4) return false;
    v = static_cast<int32_t>(static_cast<uint32_t>(LittleEndian(data_, pos_, 4)));
    pos_ += 4;
    return true;
}

bool RecordReader::Single(float& v) {
    if (Left() < 4) return false;
    uint32_t u = static_cast<uint32_t>(LittleEndian(data_, pos_, 4));
    std::memcpy(&v, &u, 4);
    pos_ += 4;
    return true;
}

bool RecordReader::Double(double& v) {
    if (Left() < 8) return false;
    uint64_t u = LittleEndian(data_, pos_, 8);
    std::memcpy(&v, &u, 8);
    pos_ += 8;
    return true;
}

bool RecordReader::Bool(bool& v) {
    int16_t i = 0;
    if (!Int16(i)) return false;
    v = i != 0;
    return true;
}

bool RecordReader::Text(std::string& v) {
    if (Left() < 2) return false;
    const size_t n = static_cast<size_t>(LittleEndian(data_, pos_, 2));
    // Left() is at least 2 here, so the subtraction cannot wrap. pos_ has not moved yet, so a
    // refused text leaves its count unread too.
    if (Left() - 2 < n) return false;
    v.assign(data_, pos_ + 2, n);
    pos_ += 2 + n;
    return true;
}

bool RecordReader::Bytes(std::string& v, size_t n) {
    if (Left() < n) return false;
    v.assign(data_, pos_, n);
    pos_ += n;
    return true;
}

// ---- the settings record ----

namespace {

struct KeepValueTag {};
constexpr KeepValueTag KeepValue{};

template <typename T, typename V>
void SetDefault(T& field, const V& value) {
    field = static_cast<T>(value);
}
// Overload ranking prefers this one to the general template for KeepValue; the empty body leaves
// the field as it was.
template <typename T>
void SetDefault(T&, KeepValueTag) {}
void SetDefault(std::string& field, const char* value) {
    field = value;
}
void SetDefault(std::string& field, const std::string& value) {
    field = value;
}

// Put and Get choose the encoding by C++ type. Flag and Int are both int16_t and share one
// overload, so a set Flag goes out as 1 while a true Bool goes out as -1.
void Put(RecordWriter& w, bool v) {
    w.Bool(v);
}
void Put(RecordWriter& w, int16_t v) {
    w.Int16(v);
}
void Put(RecordWriter& w, int32_t v) {
    w.Int32(v);
}
void Put(RecordWriter& w, float v) {
    w.Single(v);
}
void Put(RecordWriter& w, double v) {
    w.Double(v);
}
void Put(RecordWriter& w, const std::string& v) {
    w.Text(v);
}

bool Get(RecordReader& r, bool& v) {
    return r.Bool(v);
}
bool Get(RecordReader& r, int16_t& v) {
    return r.Int16(v);
}
bool Get(RecordReader& r, int32_t& v) {
    return r.Int32(v);
}
bool Get(RecordReader& r, float& v) {
    return r.Single(v);
}
bool Get(RecordReader& r, double& v) {
    return r.Double(v);
}
bool Get(RecordReader& r, std::string& v) {
    return r.Text(v);
}

// The fewest bytes one element of a list can take.
constexpr size_t MinSize(const int16_t*) {
    return 2;
}
constexpr size_t MinSize(const int32_t*) {
    return 4;
}
constexpr size_t MinSize(const double*) {
    return 8;
}
// Even an empty text takes its two count bytes.
constexpr size_t MinSize(const std::string*) {
    return 2;
}

template <typename T>
void PutColumn(RecordWriter& w, const std::vector<RecentBook>& rows, T RecentBook::*field) {
    w.Int16(1);
    w.Int32(static_cast<int32_t>(rows.size()));
    w.Int32(1);
    for (const RecentBook& row : rows) Put(w, row.*field);
}

template <typename T>
bool GetList(RecordReader& r, std::vector<T>& list) {
    int16_t dims = 0;
    int32_t count = 0, lower = 0;
    if (!r.Int16(dims) || dims != 1) return false;
    if (!r.Int32(count) || !r.Int32(lower)) return false;
    // A negative count must be refused before the cast to an unsigned type below, where it would
    // turn huge. The test that follows then compares sizes: 1000 Doubles, for example, need 8000
    // bytes left.
    if (lower != 1 || count < 1 || count > INT16_MAX) return false;
    // A count beyond what the bytes left can hold is damage, not a size to trust.
    if (static_cast<uint64_t>(count) * MinSize(static_cast<const T*>(nullptr)) > r.Left())
        return false;
    list.assign(static_cast<size_t>(count), T{});
    for (T& v : list)
        if (!Get(r, v)) return false;
    return true;
}

// The stored lists as they come, one per field, before they become rows.
struct RecentColumns {
#define FC_DECLARE_COLUMN(no, kind, name) std::vector<Settings##kind> name;
    FC_SETTINGS_LISTS(FC_DECLARE_COLUMN)
#undef FC_DECLARE_COLUMN
};

bool GetColumns(RecordReader& r, RecentColumns& c) {
#define FC_GET_COLUMN(no, kind, name) \
    if (!GetList(r, c.name)) return false;
    FC_SETTINGS_LISTS(FC_GET_COLUMN)
#undef FC_GET_COLUMN
    return true;
}

// The book names give the number of rows; a longer column is cut to it, a
// shorter one lacks rows and is damage.
bool ColumnsToRows(const RecentColumns& c, std::vector<RecentBook>& rows) {
    // With 10 names, 12 titles are cut to 10, but 9 titles make the whole list fail.
    const size_t count = c.BookName.size();
#define FC_CHECK_COLUMN(no, kind, name) \
    if (c.name.size() < count) return false;
    FC_SETTINGS_LISTS(FC_CHECK_COLUMN)
#undef FC_CHECK_COLUMN
    rows.assign(count, RecentBook{});
    for (size_t i = 0; i < count; ++i) {
#define FC_COPY_CELL(no, kind, name) rows[i].name = c.name[i];
        FC_SETTINGS_LISTS(FC_COPY_CELL)
#undef FC_COPY_CELL
    }
    return true;
}

// One field of a damaged file as its kind reads it. A Bool holds -1 or 0 and
// a Flag 0 or 1 in every file the program writes: any other value shows
// fields read from the wrong place.
enum class FieldRead { Ok, End, Misplaced };

FieldRead ReadBool(RecordReader& r, bool& v) {
    int16_t i = 0;
    if (!r.Int16(i)) return FieldRead::End;
    if (i != 0 && i != -1) return FieldRead::Misplaced;
    v = i != 0;
    return FieldRead::Ok;
}
FieldRead ReadFlag(RecordReader& r, int16_t& v) {
    int16_t i = 0;
    if (!r.Int16(i)) return FieldRead::End;
    if (i != 0 && i != 1) return FieldRead::Misplaced;
    v = i;
    return FieldRead::Ok;
}
template <typename T>
FieldRead ReadPlain(RecordReader& r, T& v) {
    return Get(r, v) ? FieldRead::Ok : FieldRead::End;
}
FieldRead ReadInt(RecordReader& r, int16_t& v) {
    return ReadPlain(r, v);
}
FieldRead ReadLong(RecordReader& r, int32_t& v) {
    return ReadPlain(r, v);
}
FieldRead ReadSingle(RecordReader& r, float& v) {
    return ReadPlain(r, v);
}
FieldRead ReadDouble(RecordReader& r, double& v) {
    return ReadPlain(r, v);
}
FieldRead ReadString(RecordReader& r, std::string& v) {
    return ReadPlain(r, v);
}

// How many fields of a damaged record can be trusted: those before the
// field that could not be read; when a value shows fields read from the
// wrong place, only those before the last text read (its length is what
// put the rest out of place).
int TrustedFieldCount(RecordReader& r, SettingsRecord& s) {
    int read = 0, beforeLastText = 0;
// The kind, not the C++ type, picks the reader, because a Flag must be checked and an Int of the
// same type must not. Example: text 26 and field 27 are read; if field 28 is cut off the result is
// 27, but if it holds 7 the result is 25, which drops the text as well. A misplaced value before
// the first text, field 8, gives 0.
#define FC_READ_PART(no, kind, name, def)                                 \
    if (read == no - 1) {                                                 \
        const FieldRead got = Read##kind(r, s.name);                      \
        if (got == FieldRead::Misplaced) return beforeLastText;           \
        if (got == FieldRead::End) return read;                           \
        if (std::string_view(#kind) == "String") beforeLastText = no - 1; \
        read = no;                                                        \
    }
    FC_SETTINGS_FIELDS(FC_READ_PART)
#undef FC_READ_PART
    return read;
}

}  // namespace

SettingsReadResult DecodeSettingsRecordPartly(const std::string& bytes, SettingsRecord& out) {
    // Scratch copy: fields read beyond the trusted count are already overwritten in it, so only
    // the trusted ones are moved to `out`.
    SettingsRecord s = out;
    RecordReader r(bytes);
    SettingsReadResult result;
    result.FieldsRead = TrustedFieldCount(r, s);
#define FC_TAKE(no, kind, name, def) \
    if (no <= result.FieldsRead) out.name = std::move(s.name);
    FC_SETTINGS_FIELDS(FC_TAKE)
#undef FC_TAKE
    if (result.FieldsRead < SettingsFieldCount) return result;
    // All 286 scalars were read, so the reader now stands at the first list.
    RecentColumns columns;
    std::vector<RecentBook> rows;
    result.ListRead = GetColumns(r, columns) && ColumnsToRows(columns, rows) && !rows.empty();
    if (result.ListRead) out.Recent = std::move(rows);
    return result;
}

void SetRecordDefaults(SettingsRecord& s, const GlobalDefinitions& g) {
// Stored order matters: the default of CorrectorToolbarLeft adds s.MainLeft and s.MainWidth, which
// must already be set.
#define FC_DEFAULT(no, kind, name, def) SetDefault(s.name, def);
    FC_SETTINGS_FIELDS(FC_DEFAULT)
#undef FC_DEFAULT
    SetDefaultRecentRow(s);
}

RecentBook DefaultRecentBook() {
    RecentBook b;
    b.InputPath = b.LoadedPath = b.BookName = "Empty";
    b.ScrollType = "MS";
    b.EditorZoom = 1;
    b.EditorTextColor = "000000";
    b.EditorBackColor = "FFFFFF";
    b.EditorFontFace = "Times New Roman";
    b.EditorFontSize = "small";
    b.EditorFontWeight = "normal";
    b.ReaderZoom = 2;
    b.ReaderTextColor = "000000";
    b.ReaderBackColor = "#F0F8FF";
    b.ReaderFontFace = "Times New Roman";
    b.ReaderFontSize = "small";
    b.ReaderFontWeight = "bold";
    b.ReaderLeftMargin = 10;
    b.ReaderRightMargin = 12;
    b.ReaderTopMargin = 5;
    b.ReaderLineHeight = 120;
    return b;
}

void SetDefaultRecentRow(SettingsRecord& s) {
    s.Recent.assign(1, DefaultRecentBook());
}

// Recent needs 1 to 32767 rows for the bytes to decode again: an empty list is written with count
// 0, which GetList refuses.
std::string EncodeSettingsRecord(const SettingsRecord& s) {
    RecordWriter w;
#define FC_PUT(no, kind, name, def) Put(w, s.name);
#define FC_PUT_LIST(no, kind, name) PutColumn(w, s.Recent, &RecentBook::name);
    FC_SETTINGS_FIELDS(FC_PUT)
    FC_SETTINGS_LISTS(FC_PUT_LIST)
#undef FC_PUT
#undef FC_PUT_LIST
    return w.Data();
}

bool DecodeSettingsRecord(const std::string& bytes, SettingsRecord& out) {
    // Filled apart from `out`, so that a failure halfway leaves the caller's record whole.
    SettingsRecord s;
    RecordReader r(bytes);
#define FC_GET(no, kind, name, def) \
    if (!Get(r, s.name)) return false;
    FC_SETTINGS_FIELDS(FC_GET)
#undef FC_GET
    RecentColumns columns;
    if (!GetColumns(r, columns) || !ColumnsToRows(columns, s.Recent)) return false;
    out = std::move(s);
    return true;
}

}  // namespace core
