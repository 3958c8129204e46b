#include "core/SettingsRecord.h"

#include <cstring>

#include "core/GlobalDefinitions.h"

namespace core {

// ---- record encoding ----

void RecordWriter::Int16(int16_t v) {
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
    const size_t n = v.size() > 0xFFFF ? 0xFFFF : v.size();
    Int16(static_cast<int16_t>(static_cast<uint16_t>(n)));
    out_.append(v, 0, n);
}

namespace {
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
template <typename T>
void SetDefault(T&, KeepValueTag) {}
void SetDefault(std::string& field, const char* value) {
    field = value;
}
void SetDefault(std::string& field, const std::string& value) {
    field = value;
}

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
constexpr size_t MinSize(const std::string*) {
    return 2;
}

template <typename T>
void PutList(RecordWriter& w, const std::vector<T>& list) {
    w.Int16(1);
    w.Int32(static_cast<int32_t>(list.size()));
    w.Int32(1);
    for (const T& v : list) Put(w, v);
}

template <typename T>
bool GetList(RecordReader& r, std::vector<T>& list) {
    int16_t dims = 0;
    int32_t count = 0, lower = 0;
    if (!r.Int16(dims) || dims != 1) return false;
    if (!r.Int32(count) || !r.Int32(lower)) return false;
    if (lower != 1 || count < 1 || count > INT16_MAX) return false;
    // A count beyond what the bytes left can hold is damage, not a size to trust.
    if (static_cast<uint64_t>(count) * MinSize(static_cast<const T*>(nullptr)) > r.Left())
        return false;
    list.assign(static_cast<size_t>(count), T{});
    for (T& v : list)
        if (!Get(r, v)) return false;
    return true;
}

}  // namespace

void SetRecordDefaults(SettingsRecord& s, const GlobalDefinitions& g) {
#define FC_DEFAULT(no, kind, name, def) SetDefault(s.name, def);
    FC_SETTINGS_FIELDS(FC_DEFAULT)
#undef FC_DEFAULT
    SetDefaultRecentRow(s);
}

void ResizeRecentLists(SettingsRecord& s, size_t rows) {
#define FC_RESIZE(no, kind, name) s.name.resize(rows);
    FC_SETTINGS_LISTS(FC_RESIZE)
#undef FC_RESIZE
}

void SetDefaultRecentRow(SettingsRecord& s) {
    ResizeRecentLists(s, 0);
    ResizeRecentLists(s, 1);
    s.RecentOpenedPaths[0] = s.RecentBookFiles[0] = s.RecentCaptions[0] = "Empty";
    s.RecentTitles[0] = s.RecentAuthors[0] = "";
    s.RecentScrollShares[0] = 0.0;
    s.RecentScrollTypes[0] = "MS";
    s.RecentEditZooms[0] = 1;
    s.RecentEditTextColors[0] = "000000";
    s.RecentEditBackColors[0] = "FFFFFF";
    s.RecentEditFontFaces[0] = "Times New Roman";
    s.RecentEditFontSizes[0] = "small";
    s.RecentEditFontWeights[0] = "normal";
    s.RecentReadZooms[0] = 2;
    s.RecentReadTextColors[0] = "000000";
    s.RecentReadBackColors[0] = "#F0F8FF";
    s.RecentReadFontFaces[0] = "Times New Roman";
    s.RecentReadFontSizes[0] = "small";
    s.RecentReadFontWeights[0] = "bold";
    s.RecentReadSideMargins[0] = 10;
    s.RecentReadTopMargins[0] = 12;
    s.RecentReadZoomValues[0] = 5;
    s.RecentReadLineHeights[0] = 120;
}

std::string EncodeSettingsRecord(const SettingsRecord& s) {
    RecordWriter w;
#define FC_PUT(no, kind, name, def) Put(w, s.name);
#define FC_PUT_LIST(no, kind, name) PutList(w, s.name);
    FC_SETTINGS_FIELDS(FC_PUT)
    FC_SETTINGS_LISTS(FC_PUT_LIST)
#undef FC_PUT
#undef FC_PUT_LIST
    return w.Data();
}

bool DecodeSettingsRecord(const std::string& bytes, SettingsRecord& out) {
    SettingsRecord s;
    RecordReader r(bytes);
#define FC_GET(no, kind, name, def) \
    if (!Get(r, s.name)) return false;
#define FC_GET_LIST(no, kind, name) \
    if (!GetList(r, s.name)) return false;
    FC_SETTINGS_FIELDS(FC_GET)
    FC_SETTINGS_LISTS(FC_GET_LIST)
#undef FC_GET
#undef FC_GET_LIST
    const size_t rows = s.RecentCaptions.size();
    // The captions give the number of rows; a longer column is cut to it, a
    // shorter one lacks rows and is damage.
#define FC_SAME_LENGTH(no, kind, name)      \
    if (s.name.size() < rows) return false; \
    s.name.resize(rows);
    FC_SETTINGS_LISTS(FC_SAME_LENGTH)
#undef FC_SAME_LENGTH
    out = std::move(s);
    return true;
}

}  // namespace core
