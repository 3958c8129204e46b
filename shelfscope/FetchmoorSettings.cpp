/*
 * Keeps the download settings and the job list in one binary file and brings them back at a load.
 * Saving seals the proxy password, encodes the model into a record and writes it; restoring starts
 * from the defaults, decodes into a copy of the model, unseals the password and then corrects the
 * jobs, since none has a connection yet. The record carries no field names, so
 * EncodeSettingsRecord and DecodeSettingsRecord must go through the same fields in the same order.
 * The sealing key lives in the user's configuration folder and is not part of the record.
 */
#include "shelfscope/FetchmoorSettings.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "core/FileOperations.h"
#include "core/Paths.h"

namespace shelfscope {
namespace {

namespace fs = std::filesystem;

constexpr uint64_t MaxSettingsFileBytes = 256ull << 20;
// Tells a sealed password from a plain one in the same field of the record.
constexpr char SealedPrefix[] = "sealed:";
// After the record, and only when the user has set them: the column widths.
constexpr char ColumnWidthsTag[] = "COLW";
// The tag and eleven 32-bit widths make 48 bytes; ReadColumnWidths recognises the block by this
// exact size.
constexpr size_t ColumnWidthsBytes = 4 + 4 * ColumnCount;

constexpr std::string_view Utf8Marker = "\xEF\xBB\xBF";

// Builds the record in `bytes`. Numbers are appended as they lie in memory, in the machine's own
// byte order, and Reader copies them back the same way.
class Writer {
  public:
    void I16(int16_t v) { Raw(&v, 2); }
    void I32(int32_t v) { Raw(&v, 4); }
    void Double(double v) { Raw(&v, 8); }
    void Text(const std::string& utf8) {
        std::string ansi = core::AnsiText(utf8);
        // A text the code page cannot hold (a file name of other letters) is
        // kept as UTF-8 behind its byte-order mark, which no stored text of
        // the code page starts with.
        if (core::Utf8Text(ansi) != utf8) ansi = std::string(Utf8Marker) + utf8;
        // The length field has 16 bits, so a longer text is cut at 65535 bytes. The length goes
        // through a signed type with its bits unchanged: 40000 is stored as -25536, and
        // Reader::Text casts it back to 40000.
        if (ansi.size() > 0xFFFF) ansi.resize(0xFFFF);
        I16(static_cast<int16_t>(static_cast<uint16_t>(ansi.size())));
        bytes += ansi;
    }
    // An empty array is a lone 16-bit zero. Any other has a head of 10 bytes: a one, the element
    // count and a zero that Reader::ArrayHead reads past.
    void ArrayHead(int32_t count) {
        if (count == 0) return I16(0);
        I16(1);
        I32(count);
        I32(0);
    }
    std::string bytes;

  private:
    void Raw(const void* p, size_t n) { bytes.append(static_cast<const char*>(p), n); }
};

// Takes values off the record in order. The first failed read clears `ok`, and from then on reads
// return zero or empty values without moving, so a caller may do several and check once. The
// string is held by reference and must outlive the reader.
class Reader {
  public:
    explicit Reader(const std::string& b) : bytes_(b) {}
    bool ok = true;
    size_t Left() const { return bytes_.size() - at_; }
    int16_t I16() { return Take<int16_t>(); }
    int8_t Take8() { return Take<int8_t>(); }
    int32_t I32() { return Take<int32_t>(); }
    double Double() { return Take<double>(); }
    std::string Text() {
        auto n = static_cast<uint16_t>(I16());
        if (!ok || n > Left()) return Fail<std::string>();
        std::string ansi = bytes_.substr(at_, n);
        at_ += n;
        if (ansi.rfind(Utf8Marker, 0) == 0) return ansi.substr(Utf8Marker.size());
        return core::Utf8Text(ansi);
    }
    // The element count of an array, bounded by what the file still holds.
    int32_t ArrayHead(size_t smallestElement) {
        int16_t dims = I16();
        if (!ok || dims == 0) return 0;
        int32_t count = I32();
        I32();
        // A damaged count must not drive a long loop: 1000 elements of at least 4 bytes need 4000
        // bytes still unread. The product is taken in 64 bits so that it cannot wrap.
        if (!ok || dims != 1 || count < 0 ||
            static_cast<uint64_t>(count) * smallestElement > Left()) {
            return Fail<int32_t>();
        }
        return count;
    }

  private:
    template <typename T>
    T Fail() {
        ok = false;
        return T{};
    }
    template <typename T>
    T Take() {
        if (!ok || Left() < sizeof(T)) return Fail<T>();
        T v;
        // Texts of odd length leave later numbers at unaligned positions, so the value is copied
        // rather than read through a cast pointer.
        std::memcpy(&v, bytes_.data() + at_, sizeof(T));
        at_ += sizeof(T);
        return v;
    }
    const std::string& bytes_;
    size_t at_ = 0;
};

// Writes one field of the jobs as an array, with two empty texts in front so that array positions
// equal job indexes: 3 jobs make 5 texts. With n at 0 just the short empty head is written.
template <typename Field>
void WriteTexts(Writer& w, const FetchmoorModel& m, int32_t n, Field field) {
    w.ArrayHead(n == 0 ? 0 : n + 2);
    if (n == 0) return;
    for (int32_t j = 0; j < n + 2; ++j) {
        w.Text(j < 2 ? std::string() : field(m.jobs[static_cast<size_t>(j)]));
    }
}

// Reads an array that WriteTexts wrote; `field` returns the member to fill. Elements without a
// matching job are still read, because the next array starts where this one ends. If the array is
// short, the remaining jobs keep empty texts.
template <typename Field>
bool ReadTexts(Reader& r, std::vector<DownloadJob>& jobs, Field field) {
    int32_t count = r.ArrayHead(2);
    for (int32_t j = 0; j < count && r.ok; ++j) {
        std::string text = r.Text();
        if (j >= 2 && static_cast<size_t>(j) < jobs.size())
            field(jobs[static_cast<size_t>(j)]) = text;
    }
    return r.ok;
}

// This user's sealing key, made on first use, in a file only the user can
// read and outside the program folder.
bool SealKey(unsigned char key[32]) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    fs::path folder =
        config && *config ? fs::path(config) : fs::path(home ? home : "/tmp") / ".config";
    folder /= "Fetchmoor";
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::string path = (folder / "seal.key").string();
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd >= 0) {
        // A key file with fewer than 32 bytes makes the call fail rather than be replaced, as a
        // new key could not open passwords sealed with the old one.
        bool whole = read(fd, key, 32) == 32;
        close(fd);
        return whole;
    }
    if (RAND_bytes(key, 32) != 1) return false;
    // O_EXCL lets the creation succeed just where no file exists. If another process made the key
    // in the meantime, this call fails and that key is left alone.
    fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    bool whole = write(fd, key, 32) == 32;
    close(fd);
    return whole;
}

std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    // The unsigned type matters: a byte such as 0xC3 held in a signed char would shift to a
    // negative index into the digits.
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Reverses Hex and so takes lower-case digits alone: "4f" is 4 * 16 + 15 = 79. Bytes are appended,
// so the caller passes an empty string, and after a failure it may hold the pairs read so far.
bool Unhex(const std::string& text, std::string& bytes) {
    if (text.size() % 2) return false;
    auto nibble = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    for (size_t i = 0; i < text.size(); i += 2) {
        int hi = nibble(text[i]), lo = nibble(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        bytes += static_cast<char>(hi * 16 + lo);
    }
    return true;
}

// AES-256-GCM: a 12-byte nonce, the cipher text and a 16-byte tag.
bool Crypt(bool seal, const unsigned char key[32], const std::string& nonce, const std::string& in,
           std::string& out, std::string& tag) {
    // `tag` is an output when sealing and an input when opening. There is one way out after this
    // allocation, so the context is freed on failure too.
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    if (!ctx) return false;
    auto* iv = reinterpret_cast<const unsigned char*>(nonce.data());
    bool ok = EVP_CipherInit_ex(ctx, EVP_aes_256_gcm(), nullptr, key, iv, seal ? 1 : 0) == 1;
    out.assign(in.size(), '\0');
    int n = 0;
    ok = ok && EVP_CipherUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &n,
                                reinterpret_cast<const unsigned char*>(in.data()),
                                static_cast<int>(in.size())) == 1;
    if (!seal) {
        // The expected tag has to be in place before the final call, which compares it. With a
        // wrong key or altered bytes that call fails, and `out` then holds unverified text that
        // the caller must discard.
        ok = ok && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, 16, tag.data()) == 1;
    }
    int last = 0;
    unsigned char end[16];
    // GCM adds no padding, so `out` already has its full length and `end` receives nothing.
    ok = ok && EVP_CipherFinal_ex(ctx, end, &last) == 1;
    if (seal && ok) {
        // The tag exists once the final call has finished, so it cannot be fetched earlier.
        tag.assign(16, '\0');
        ok = EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, 16, tag.data()) == 1;
    }
    EVP_CIPHER_CTX_free(ctx);
    return ok;
}

}  // namespace

// The password comes as a separate argument, already in the form it is to be stored in; the one in
// the model is not looked at.
std::string EncodeSettingsRecord(const FetchmoorModel& m, const std::string& passwordField) {
    Writer w;
    const DownloaderSettings& s = m.settings;
    w.Text(s.downloadFolder);
    w.I32(s.proxyType);
    w.Text(s.proxyHost);
    w.Text(s.proxyPort);
    w.Text(s.proxyUser);
    w.Text(passwordField);
    w.I16(s.hideWindow);
    // The highest index less one is the number of jobs held: 5 elements have highest index 4 and 3
    // jobs. Taking the smallest value keeps the loops below inside the vector even if jobCount is
    // larger.
    int32_t n = std::min(m.jobCount, std::min(MaxJobCount, m.HighestIndex() - 1));
    w.I32(n);
    WriteTexts(w, m, n, [](const DownloadJob& j) { return j.fileName; });
    WriteTexts(w, m, n, [](const DownloadJob& j) { return j.fileSize; });
    WriteTexts(w, m, n, [](const DownloadJob& j) { return j.fileLocation; });
    WriteTexts(w, m, n, [](const DownloadJob& j) { return j.savedAs; });
    WriteTexts(w, m, n, [](const DownloadJob& j) { return j.tmpFile; });
    WriteTexts(w, m, n, [](const DownloadJob& j) { return j.status; });
    w.ArrayHead(n == 0 ? 0 : n + 2);
    for (int32_t j = 0; n > 0 && j < n + 2; ++j) {
        const int64_t count = j < 2 ? 0 : m.jobs[static_cast<size_t>(j)].bytesReceived;
        // Stored counts have 32 bits, so a larger one is written as the ceiling.
        // RestoreDownloaderSettings takes a count at the ceiling as a lower bound and asks the
        // partial file for its size.
        w.I32(static_cast<int32_t>(std::clamp<int64_t>(count, 0, StoredCountCeiling)));
    }
    w.ArrayHead(n == 0 ? 0 : n + 2);
    for (int32_t j = 0; n > 0 && j < n + 2; ++j) {
        const auto& time = m.jobs[static_cast<size_t>(j)].startTime;
        // A job without a start time takes just the 16-bit zero, while a time is a 7 followed by 8
        // bytes, so the elements of this array differ in length.
        if (j < 2 || !time) {
            w.I16(0);
        } else {
            w.I16(7);
            w.Double(*time);
        }
    }
    if (m.columnWidths) {
        w.bytes += ColumnWidthsTag;
        for (int width : *m.columnWidths) w.I32(width);
    }
    return w.bytes;
}

namespace {

void ReadColumnWidths(Reader& r, const std::string& bytes, FetchmoorModel& m) {
    // The size test comes first and keeps the subtraction from going below zero. It also means
    // that the reader stands exactly at the tag. Any other remainder is left unread, which makes
    // DecodeSettingsRecord return false.
    if (r.Left() != ColumnWidthsBytes ||
        bytes.compare(bytes.size() - ColumnWidthsBytes, 4, ColumnWidthsTag) != 0)
        return;
    for (int i = 0; i < 4; ++i) r.Take8();
    ColumnWidthList widths{};
    for (int& width : widths) {
        width = r.I32();
        // A width no screen has is no width the user set.
        if (width < 0 || width > 100000) return;
    }
    // Reached when every width has passed, so the model never gets a half-read list.
    m.columnWidths = widths;
}

}  // namespace

// Fills the model field by field, so a record that breaks off still delivers the settings before
// the break. True means that the record was read to its very last byte; on false the model may be
// partly filled.
bool DecodeSettingsRecord(const std::string& bytes, FetchmoorModel& m) {
    Reader r(bytes);
    DownloaderSettings& s = m.settings;
    std::string folder = r.Text();
    if (r.ok) s.downloadFolder = folder;
    int32_t proxyType = r.I32();
    if (r.ok) s.proxyType = proxyType;
    for (std::string* field : {&s.proxyHost, &s.proxyPort, &s.proxyUser, &s.proxyPassword}) {
        std::string text = r.Text();
        if (r.ok) *field = text;
    }
    int16_t hide = r.I16();
    if (r.ok) s.hideWindow = hide;
    int32_t n = r.I32();
    if (!r.ok) return false;
    // Each job takes at least 18 bytes (six empty texts, a count and a variant).
    if (n < 0 || n > MaxJobCount || static_cast<uint64_t>(n) * 18 > r.Left()) return false;
    // The list is sized after the count has been checked against the bytes left, so a false count
    // cannot ask for a huge allocation.
    m.jobs.assign(static_cast<size_t>(n) + 2, DownloadJob{});
    m.jobCount = n;
    ReadTexts(r, m.jobs, [](DownloadJob& j) -> std::string& { return j.fileName; });
    ReadTexts(r, m.jobs, [](DownloadJob& j) -> std::string& { return j.fileSize; });
    ReadTexts(r, m.jobs, [](DownloadJob& j) -> std::string& { return j.fileLocation; });
    ReadTexts(r, m.jobs, [](DownloadJob& j) -> std::string& { return j.savedAs; });
    ReadTexts(r, m.jobs, [](DownloadJob& j) -> std::string& { return j.tmpFile; });
    ReadTexts(r, m.jobs, [](DownloadJob& j) -> std::string& { return j.status; });
    int32_t counts = r.ArrayHead(4);
    for (int32_t j = 0; j < counts && r.ok; ++j) {
        int32_t v = r.I32();
        if (r.ok && j >= 2 && j <= n + 1) m.jobs[static_cast<size_t>(j)].bytesReceived = v;
    }
    int32_t times = r.ArrayHead(2);
    for (int32_t j = 0; j < times && r.ok; ++j) {
        int16_t type = r.I16();
        std::optional<double> value;
        if (type == 7) {
            value = r.Double();
        } else if (type == 8) {
            // A time stored as text is read past and dropped; the job is left without a start
            // time.
            r.Text();
        } else if (type != 0) {
            // The length of an unknown type is not known, so nothing after it could be located.
            return false;
        }
        if (r.ok && j >= 2 && j <= n + 1) m.jobs[static_cast<size_t>(j)].startTime = value;
    }
    if (r.ok) ReadColumnWidths(r, bytes, m);
    return r.ok && r.Left() == 0;
}

std::string SealPassword(const std::string& password) {
    unsigned char key[32];
    std::string nonce(12, '\0');
    if (!SealKey(key) || RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), 12) != 1) {
        return password;
    }
    std::string sealed, tag;
    if (!Crypt(true, key, nonce, password, sealed, tag)) return password;
    // The order is nonce, cipher text, tag: a password of 5 bytes gives 12 + 5 + 16 = 33 bytes, or
    // 66 hex digits after the prefix. The nonce is drawn anew at each call, as GCM needs under one
    // key, so equal passwords give different texts.
    return SealedPrefix + Hex(nonce + sealed + tag);
}

std::string UnsealPassword(const std::string& stored) {
    if (stored.rfind(SealedPrefix, 0) != 0) return stored;
    std::string raw;
    unsigned char key[32];
    // The size of the prefix array counts its closing zero, hence the minus one. 28 bytes are the
    // nonce and the tag around an empty password; less would make the lengths below wrap.
    if (!Unhex(stored.substr(sizeof SealedPrefix - 1), raw) || raw.size() < 28 || !SealKey(key)) {
        return stored;
    }
    std::string tag = raw.substr(raw.size() - 16);
    std::string plain;
    if (!Crypt(false, key, raw.substr(0, 12), raw.substr(12, raw.size() - 28), plain, tag)) {
        return stored;
    }
    return plain;
}

std::string SettingsFilePath() {
    return Fetchmoor().programFolder + "/Fetchmoor.ini";
}

bool SaveDownloaderSettings() {
    FetchmoorModel& m = Fetchmoor();
    // Sealing goes into the record alone, so the model keeps the password in its usable form for
    // the running program.
    std::string bytes = EncodeSettingsRecord(m, SealPassword(m.settings.proxyPassword));
    return core::WriteWholeFile(SettingsFilePath(), bytes);
}

void RestoreDownloaderSettings() {
    FetchmoorModel& m = Fetchmoor();
    InitFetchmoor(m.programFolder);
    std::string bytes;
    bool whole = false;
    if (core::ReadWholeFileWithin(SettingsFilePath(), MaxSettingsFileBytes, bytes) ==
        core::ReadOutcome::Read) {
        // Starts as a copy of the defaults, so fields that the record does not reach keep them.
        // The copy is taken over even when decoding fails, and `whole` remembers the difference.
        FetchmoorModel read = m;
        whole = DecodeSettingsRecord(bytes, read);
        read.settings.proxyPassword = UnsealPassword(read.settings.proxyPassword);
        m = read;
        for (DownloadJob& job : m.jobs) {
            job.connectionSlot = -1;
            // Nothing runs at a load: a job kept while it ran (the program
            // closed or ended under it) was cut off, and reads as stopped,
            // ready to resume.
            if (IsRunningStatus(job.status)) job.status = StoppedStatus();
            // A count at the file's ceiling stands for what the partial
            // file holds, so that the row shows the share it really has.
            std::error_code sized;
            const auto held = job.tmpFile.empty() ? 0 : fs::file_size(job.tmpFile, sized);
            // A failed size query is ruled out before its value counts. The count can grow here
            // but never shrink.
            if (job.bytesReceived >= StoredCountCeiling && !sized &&
                static_cast<int64_t>(held) > job.bytesReceived)
                job.bytesReceived = static_cast<int64_t>(held);
        }
    }
    // Set even when the file was absent or broken; the defaults then count as the loaded state.
    m.loaded = true;
    // The partial files are cleared when a fully read record lists no jobs. After a broken or
    // absent record they stay, since they may belong to jobs that could not be read.
    if (!whole || m.jobCount != 0) return;
    std::error_code ec;
    // If the folder cannot be opened, the error code makes the iterator an end iterator and the
    // loop does not run. Subfolders are left in place.
    for (const auto& entry : fs::directory_iterator(m.PartialFolder(), ec)) {
        if (entry.is_regular_file(ec)) fs::remove(entry.path(), ec);
    }
}

}  // namespace shelfscope
