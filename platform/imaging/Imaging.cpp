#include "platform/imaging/Imaging.h"

#include <Magick++.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/winapi/InputLimits.h"
#include "platform/winapi/SafeWrite.h"
#include "platform/winapi/StringKit.h"

namespace imaging {

namespace {

using MagickLib::IndexPacket;
using MagickLib::PixelPacket;
using MagickLib::Quantum;

// Pictures above these sizes are refused before any pixel memory is taken,
// so that a hostile header cannot ask for gigabytes.
constexpr uint64_t MaxFileBytes = uint64_t{512} << 20;
constexpr int64_t MaxSide = 32768;
// A book picture, a cover or a scanned page needs far fewer pixels than this
// (a picture of this many takes about 320 MB while it is read).
constexpr int64_t MaxPixels = int64_t{40} << 20;

// The raster decoders a picture is read with, chosen from the file's own
// signature. Formats that read other files, run scripts or call outside
// programs (PostScript, PDF, SVG, MVG, MSL, text, URLs...) have no entry, so
// no file reaches them whatever its name or content.
struct PictureSignature {
    size_t offset;
    std::string_view bytes;
    const char* format;
};

constexpr PictureSignature PictureSignatures[] = {
    {0, "\x89PNG\r\n\x1a\n", "PNG"},
    {0, "\xFF\xD8\xFF", "JPEG"},
    {0, "GIF87a", "GIF"},
    {0, "GIF89a", "GIF"},
    {0, "BM", "BMP"},
    {0, "II*\0", "TIFF"},
    {0, "MM\0*", "TIFF"},
    {8, "WEBP", "WEBP"},
    {0, "\x59\xA6\x6A\x95", "SUN"},
    {0, "/* XPM */", "XPM"},
    {0, "id=ImageMagick", "MIFF"},
    {0, "\x80\x2A\x5F\xD7", "CIN"},
    {0, "\x01\xDA", "SGI"},
    {0, "\xB1\x68\xDE\x3A", "DCX"},
};

// Raster formats without a signature of their own: read only when the file
// is named so and its bytes carry no signature above.
bool IsRasterWithoutSignature(const std::string& name) {
    static const char* const names[] = {"TGA", "VST", "WBMP", "MTV", "PCX",
                                        "XBM", "PDB", "PICT", "CUR", "ICO"};
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// The decoder the bytes name by their signature; empty when none of ours.
std::string FormatOfSignature(std::string_view bytes) {
    for (const PictureSignature& s : PictureSignatures)
        if (bytes.size() >= s.offset + s.bytes.size() &&
            bytes.substr(s.offset, s.bytes.size()) == s.bytes)
            return s.format;
    // Portable any-map: "P1" to "P7" and a blank.
    if (bytes.size() > 2 && bytes[0] == 'P' && bytes[1] >= '1' && bytes[1] <= '7' &&
        std::isspace(static_cast<unsigned char>(bytes[2])))
        return "PNM";
    return {};
}

// The decoder for a file: its signature's, or the named one for a format
// that has none; empty when the file is not a picture read here. An icon's
// four bytes are also the start of many TGA files, so they count as a
// signature only when the name gives none of these types.
std::string DecoderFor(std::string_view bytes, const std::string& named) {
    std::string format = FormatOfSignature(bytes);
    if (format.empty() && IsRasterWithoutSignature(named)) format = named;
    if (format.empty() && bytes.substr(0, 4) == std::string_view("\0\0\1\0", 4)) format = "ICO";
    return format;
}

// Time a single read may take. The monitor is called by the decoders as they
// go, so a picture that takes longer is given up as damaged.
constexpr auto MaxReadTime = std::chrono::seconds(10);
thread_local std::chrono::steady_clock::time_point readDeadline{};

MagickPassFail StopLateReads(const char*, const MagickLib::magick_int64_t,
                             const MagickLib::magick_uint64_t,
                             MagickLib::ExceptionInfo* exception) {
    if (readDeadline == std::chrono::steady_clock::time_point{} ||
        std::chrono::steady_clock::now() < readDeadline)
        return MagickPass;
    if (exception)
        MagickLib::ThrowException(exception, MagickLib::ResourceLimitError, "read took too long",
                                  nullptr);
    return MagickFail;
}

// The library never runs a program or fetches a URL on our behalf.
MagickPassFail RefuseOutsideAccess(const MagickLib::ConfirmAccessMode mode, const char*,
                                   MagickLib::ExceptionInfo*) {
    switch (mode) {
        case MagickLib::FileReadConfirmAccessMode:
        case MagickLib::FileWriteConfirmAccessMode:
            return MagickPass;
        default:
            return MagickFail;
    }
}

void InitializeOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        Magick::InitializeMagick(nullptr);
        MagickLib::SetMagickResourceLimit(MagickLib::WidthResource, MaxSide);
        MagickLib::SetMagickResourceLimit(MagickLib::HeightResource, MaxSide);
        MagickLib::SetMagickResourceLimit(MagickLib::PixelsResource, MaxPixels);
        // The pictures are pages and book pictures, a few hundred thousand
        // pixels each: worker threads would gain nothing on them, and between
        // pictures they keep every processor busy waiting for the next one,
        // taking the time the page view needs to draw the next page.
        MagickLib::SetMagickResourceLimit(MagickLib::ThreadsResource, 1);
        MagickLib::SetMonitorHandler(StopLateReads);
        MagickLib::MagickSetConfirmAccessHandler(RefuseOutsideAccess);
    });
}

uint8_t ToByte(MagickLib::Quantum q) {
    return static_cast<uint8_t>(ScaleQuantumToChar(q));
}
MagickLib::Quantum ToQuantum(uint8_t b) {
    return ScaleCharToQuantum(b);
}

Rgb ColorOf(const PixelPacket& p) {
    return {ToByte(p.red), ToByte(p.green), ToByte(p.blue)};
}

PixelPacket PacketOf(Rgb c, uint8_t alpha) {
    PixelPacket p{};
    p.red = ToQuantum(c.Red);
    p.green = ToQuantum(c.Green);
    p.blue = ToQuantum(c.Blue);
    // The library keeps opacity, the inverse of alpha.
    p.opacity = static_cast<MagickLib::Quantum>(MaxRGB - ToQuantum(alpha));
    return p;
}

std::string MessageOf(const std::exception& e) {
    std::string text = e.what();
    // Magick++ prefixes the library's text with its own tag; keep the text.
    const std::string tag = "Magick: ";
    if (text.rfind(tag, 0) == 0) text.erase(0, tag.size());
    return text;
}

// Runs a step of the image library, which reports failures by exceptions.
// An exception gives `fallback`; its message (or `failure` when it has none)
// goes to `error` when one is given, and the queries that report nothing
// pass none.
template <class Result, class Step>
Result Guard(Result fallback, std::string* error, std::string_view failure, Step step) {
    try {
        return step();
    } catch (const std::exception& e) {
        if (error) *error = MessageOf(e);
    } catch (...) {
        if (error) *error = std::string(failure);
    }
    return fallback;
}

// Every operation works on a copy and keeps it only when it succeeded, so a
// failure leaves the current picture as it was.
template <class Operation>
bool ModifyCopy(Magick::Image& image, bool loaded, std::string& error, Operation operation) {
    if (!loaded) {
        error = "No picture loaded";
        return false;
    }
    return Guard(false, &error, "Picture operation failed", [&] {
        Magick::Image work = image;
        work.modifyImage();
        operation(work);
        image = work;
        return true;
    });
}

// How a read went: whole, whole but with part of the picture made up by the
// decoder (a cut or corrupt file), refused by the decoder, or too large.
enum class ReadOutcome { Whole, Damaged, Refused, TooLarge };

// Every warning of corrupt data is damage: libjpeg's warnings all are, and
// so is the library's corrupt-image warning of any decoder.
bool IsDamageWarning(const Magick::Warning& warning, const std::string& format) {
    return format == "JPEG" || dynamic_cast<const Magick::WarningCorruptImage*>(&warning);
}

ReadOutcome ReadOnce(Magick::Image& image, const std::string& format, std::string_view bytes) {
    image = Magick::Image();
    // The prefix makes it this decoder, whatever the bytes claim.
    image.fileName(format + ":picture");
    image.quiet(false);
    readDeadline = std::chrono::steady_clock::now() + MaxReadTime;
    ReadOutcome outcome = ReadOutcome::Whole;
    try {
        image.read(Magick::Blob(bytes.data(), bytes.size()));
    } catch (const Magick::Warning& w) {
        if (IsDamageWarning(w, format)) outcome = ReadOutcome::Damaged;
    } catch (const Magick::ErrorResourceLimit&) {
        outcome = ReadOutcome::TooLarge;
    } catch (const std::exception&) {
        outcome = ReadOutcome::Refused;
    }
    readDeadline = {};
    image.quiet(true);
    if (outcome != ReadOutcome::TooLarge && outcome != ReadOutcome::Refused &&
        (image.columns() == 0 || image.rows() == 0))
        outcome = ReadOutcome::Refused;
    return outcome;
}

uint32_t BigEndian(std::string_view b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
}

uint32_t LittleEndian(std::string_view b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
}

// The size a JPEG's frame header gives (the first SOFn marker), 0 x 0 when
// none is found.
std::pair<int64_t, int64_t> JpegFrameSize(std::string_view b) {
    for (size_t at = 2; at + 9 < b.size();) {
        if (static_cast<unsigned char>(b[at]) != 0xFF) return {0, 0};
        const auto marker = static_cast<unsigned char>(b[at + 1]);
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) return {BigEndian(b, at + 7, 2), BigEndian(b, at + 5, 2)};
        at += 2 + BigEndian(b, at + 2, 2);
    }
    return {0, 0};
}

// The size the picture's header gives, for the kinds whose header holds it
// at a known place; 0 x 0 for the others (the decoder's limits hold there).
std::pair<int64_t, int64_t> HeaderSize(const std::string& format, std::string_view b) {
    if (format == "PNG" && b.size() >= 24) return {BigEndian(b, 16, 4), BigEndian(b, 20, 4)};
    if (format == "GIF" && b.size() >= 10) return {LittleEndian(b, 6, 2), LittleEndian(b, 8, 2)};
    if (format == "BMP" && b.size() >= 26) {
        const auto height = static_cast<int32_t>(LittleEndian(b, 22, 4));
        return {static_cast<int32_t>(LittleEndian(b, 18, 4)),
                height < 0 ? -int64_t{height} : height};
    }
    if (format == "JPEG") return JpegFrameSize(b);
    return {0, 0};
}

// True when the picture's header alone gives a size beyond the limits: it is
// too large before a pixel is decoded, whatever its data holds.
bool BeyondLimits(const std::string& format, std::string_view bytes) {
    const auto [width, height] = HeaderSize(format, bytes);
    return width > MaxSide || height > MaxSide || width * height > MaxPixels;
}

// Reads the picture with the decoder `format`. A JPEG that lacks only its end
// marker is whole when, given the marker, it decodes without a warning.
ReadOutcome ReadPicture(Magick::Image& image, const std::string& format, std::string_view bytes) {
    if (BeyondLimits(format, bytes)) return ReadOutcome::TooLarge;
    const ReadOutcome outcome = ReadOnce(image, format, bytes);
    if (outcome != ReadOutcome::Damaged || format != "JPEG" || bytes.size() < 2 ||
        bytes.substr(bytes.size() - 2) == "\xFF\xD9")
        return outcome;
    std::string ended(bytes);
    ended += "\xFF\xD9";
    Magick::Image completed;
    if (ReadOnce(completed, format, ended) != ReadOutcome::Whole) return outcome;
    image = completed;
    return ReadOutcome::Whole;
}

// Why a picture file could not be read whole, as the start of the message.
const char* ReadFailure(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec) || ::access(path.c_str(), R_OK) != 0)
        return "Unable to open file (";
    const winapi::InputSizeCheck check = winapi::CheckInputSize(path, MaxFileBytes);
    return check.TooLarge ? "File too large (" : "Unable to read file (";
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error) {
    std::error_code ec;
    std::string message;
    if (std::filesystem::is_regular_file(path, ec) &&
        winapi::ReadInputFile(path, MaxFileBytes, bytes, message))
        return true;
    error = ReadFailure(path) + path + ")";
    return false;
}

bool WriteFileSafely(const std::string& path, const void* data, size_t size, std::string& error) {
    if (winapi::ReplaceFile(path, std::string_view(static_cast<const char*>(data), size)))
        return true;
    error = "Unable to write file (" + path + ")";
    return false;
}

std::string ExtensionOfPath(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return winapi::LowerAscii(path.substr(dot + 1));
}

// Intensity as the library weighs it (ITU-R 601 luma).
int GreyOf(Rgb c) {
    return (c.Red * 306 + c.Green * 601 + c.Blue * 117 + 512) >> 10;
}

int NearestStandardIndex(Rgb c) {
    const auto& palette = StandardPalette();
    auto distance = [&](int i) {
        const int dr = palette[i].Red - c.Red;
        const int dg = palette[i].Green - c.Green;
        const int db = palette[i].Blue - c.Blue;
        return dr * dr + dg * dg + db * db;
    };
    // The nearest cube entry is the nearest level in each channel; only the
    // grey ramp needs a search, and its nearest entry is that of the mean.
    auto level = [](int v) { return (v + 25) / 51; };
    int best = 36 * level(c.Red) + 6 * level(c.Green) + level(c.Blue);
    int bestDistance = distance(best);
    const int mean = (c.Red + c.Green + c.Blue + 1) / 3;
    for (int i = 216; i < 256; ++i) {
        if (std::abs(palette[i].Red - mean) > 6) continue;
        const int d = distance(i);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

}  // namespace

struct Picture::Impl {
    Magick::Image image;
    bool loaded = false;
};

Rgb FromColorValue(uint32_t value) {
    return {static_cast<uint8_t>(value & 0xFF), static_cast<uint8_t>((value >> 8) & 0xFF),
            static_cast<uint8_t>((value >> 16) & 0xFF)};
}

std::string LibraryVersion() {
    return MagickPackageName " " MagickLibVersionText;
}

const std::array<Rgb, 256>& StandardPalette() {
    static const std::array<Rgb, 256> palette = [] {
        std::array<Rgb, 256> p{};
        int n = 0;
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    p[n++] = {static_cast<uint8_t>(r * 51), static_cast<uint8_t>(g * 51),
                              static_cast<uint8_t>(b * 51)};
        // 46 even grey steps of which the cube already holds every ninth.
        for (int i = 0; i <= 45; ++i) {
            if (i % 9 == 0) continue;
            const auto v = static_cast<uint8_t>((i * 255 + 22) / 45);
            p[n++] = {v, v, v};
        }
        return p;
    }();
    return palette;
}

std::string SaveFormatName(int code) {
    static const std::map<int, std::string> names = {
        {1, "JPEG"}, {2, "GIF"},  {3, "PNG"},   {4, "BMP"},   {5, "TIFF"}, {6, "TGA"},  {7, "XPM"},
        {13, "PBM"}, {14, "PGM"}, {15, "PPM"},  {17, "MIFF"}, {18, "XBM"}, {22, "PDB"}, {24, "VST"},
        {27, "CIN"}, {32, "MTV"}, {34, "JPEG"}, {44, "PCL"},  {45, "WBMP"}};
    const auto it = names.find(code);
    return it == names.end() ? std::string() : it->second;
}

std::string FormatForExtension(std::string_view extension) {
    static const std::map<std::string, std::string, std::less<>> names = {
        {"bmp", "BMP"},   {"dib", "BMP"},   {"gif", "GIF"}, {"jpg", "JPEG"}, {"jpeg", "JPEG"},
        {"jpe", "JPEG"},  {"jif", "JPEG"},  {"png", "PNG"}, {"tif", "TIFF"}, {"tiff", "TIFF"},
        {"ico", "ICO"},   {"cur", "CUR"},   {"tga", "TGA"}, {"vst", "VST"},  {"pcx", "PCX"},
        {"wbmp", "WBMP"}, {"wmf", "WMF"},   {"emf", "WMF"}, {"jp2", "JP2"},  {"j2k", "JP2"},
        {"jpc", "JPC"},   {"j2c", "JPC"},   {"pgx", "PGX"}, {"pnm", "PNM"},  {"pbm", "PBM"},
        {"pgm", "PGM"},   {"ppm", "PPM"},   {"ras", "SUN"}, {"xpm", "XPM"},  {"xbm", "XBM"},
        {"mif", "MIFF"},  {"miff", "MIFF"}, {"pdb", "PDB"}, {"cin", "CIN"},  {"mtv", "MTV"}};
    const auto it = names.find(extension);
    return it == names.end() ? std::string() : it->second;
}

int16_t PngColorType(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[26] = {};
    if (!in || !in.read(reinterpret_cast<char*>(head), sizeof head)) return -1;
    static const unsigned char signature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    if (!std::equal(signature, signature + 8, head)) return -1;
    if (std::string(reinterpret_cast<char*>(head) + 12, 4) != "IHDR") return -1;
    const int type = head[25];
    return type <= 6 ? static_cast<int16_t>(type) : int16_t{-1};
}

// The library is started before the first image object is made.
Picture::Picture() : impl_((InitializeOnce(), std::make_unique<Impl>())) {}
Picture::~Picture() = default;
Picture::Picture(Picture&&) noexcept = default;
Picture& Picture::operator=(Picture&&) noexcept = default;

bool Picture::LoadBitmap(const std::string& path) {
    return Load(path, FormatForExtension(ExtensionOfPath(path)));
}

bool Picture::Load(const std::string& path, const std::string& formatName) {
    std::string bytes;
    damage_.clear();
    tooLarge_ = false;
    if (!ReadWholeFile(path, bytes, lastError_)) return false;
    const std::string format = DecoderFor(bytes, formatName);
    if (format.empty()) {
        lastError_ = "Not a picture of a type read here (" + path + ")";
        return false;
    }
    Magick::Image image;
    const ReadOutcome outcome =
        Guard(ReadOutcome::Refused, nullptr, {}, [&] { return ReadPicture(image, format, bytes); });
    if (outcome == ReadOutcome::TooLarge) {
        tooLarge_ = true;
        lastError_ = "The picture is too large to read (" + path + ")";
        return false;
    }
    if (outcome != ReadOutcome::Whole)
        damage_ = "The picture is damaged: part of it is missing or corrupt (" + path + ")";
    if (outcome == ReadOutcome::Refused) {
        lastError_ = damage_;
        return false;
    }
    impl_->image = image;
    impl_->loaded = true;
    fileByteSize_ = static_cast<int64_t>(bytes.size());
    return true;
}

bool Picture::IsEmpty() const {
    return !impl_->loaded;
}

int Picture::PictureWidth() const {
    return impl_->loaded ? static_cast<int>(impl_->image.columns()) : 0;
}

int Picture::PictureHeight() const {
    return impl_->loaded ? static_cast<int>(impl_->image.rows()) : 0;
}

bool Picture::Rotate(double angle, uint32_t background) {
    const Rgb bg = FromColorValue(background);
    return ModifyCopy(impl_->image, impl_->loaded, lastError_, [&](Magick::Image& work) {
        work.backgroundColor(Magick::ColorRGB(bg.Red / 255.0, bg.Green / 255.0, bg.Blue / 255.0));
        work.rotate(angle);
    });
}

bool Picture::ResizePicture(int width, int height) {
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide) {
        lastError_ = "Invalid picture size";
        return false;
    }
    return ModifyCopy(impl_->image, impl_->loaded, lastError_, [&](Magick::Image& work) {
        Magick::Geometry size(static_cast<unsigned>(width), static_cast<unsigned>(height));
        size.aspect(true);
        work.resize(size);
    });
}

bool Picture::EnlargeCanvas(int width, int height, int position, uint32_t fill) {
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide) {
        lastError_ = "Invalid canvas size";
        return false;
    }
    if (position < 0 || position > 8) position = 4;
    const Rgb colour = FromColorValue(fill);
    return ModifyCopy(impl_->image, impl_->loaded, lastError_, [&](Magick::Image& work) {
        Magick::Image canvas(
            Magick::Geometry(width, height),
            Magick::ColorRGB(colour.Red / 255.0, colour.Green / 255.0, colour.Blue / 255.0));
        const int freeX = width - static_cast<int>(work.columns());
        const int freeY = height - static_cast<int>(work.rows());
        // Columns and rows of the 3 x 3 places: start, centre, end.
        const int column = position % 3;
        const int row = position / 3;
        const int x = column == 0 ? 0 : column == 1 ? freeX / 2 : freeX;
        const int y = row == 0 ? 0 : row == 1 ? freeY / 2 : freeY;
        canvas.composite(work, x, y, Magick::OverCompositeOp);
        work = canvas;
    });
}

int64_t Picture::NumberOfColorsUsed() const {
    if (!impl_->loaded) return 0;
    return Guard<int64_t>(0, nullptr, {}, [&] {
        Magick::Image copy = impl_->image;
        return static_cast<int64_t>(copy.totalColors());
    });
}

int64_t Picture::FileByteSize() const {
    return fileByteSize_;
}

bool Picture::SaveBitmap(const std::string& path) {
    const std::string name = SaveFormatName(saveFormat_);
    if (name.empty()) {
        lastError_ = "No encoder for save format " + std::to_string(saveFormat_);
        return false;
    }
    return Save(path, name);
}

bool Picture::Save(const std::string& path, const std::string& formatName) {
    if (!impl_->loaded) {
        lastError_ = "No picture loaded";
        return false;
    }
    Magick::Blob blob;
    const bool encoded = Guard(false, &lastError_, "Unable to write picture (" + path + ")", [&] {
        Magick::Image work = impl_->image;
        work.quiet(true);
        work.magick(formatName);
        work.write(&blob);
        return true;
    });
    if (!encoded) return false;
    if (blob.length() == 0) {
        lastError_ = "Nothing written (" + path + ")";
        return false;
    }
    if (!WriteFileSafely(path, blob.data(), blob.length(), lastError_)) return false;
    fileByteSize_ = static_cast<int64_t>(blob.length());
    return true;
}

bool Picture::HasAlpha() const {
    return impl_->loaded && impl_->image.matte();
}

void Picture::AlphaStrip(Rgb background) {
    if (!HasAlpha()) return;
    Guard(false, &lastError_, "Unable to strip the alpha channel", [&] {
        Magick::Image work = impl_->image;
        work.modifyImage();
        work.classType(Magick::DirectClass);
        const int w = static_cast<int>(work.columns());
        const int h = static_cast<int>(work.rows());
        for (int y = 0; y < h; ++y) {
            PixelPacket* row = work.getPixels(0, y, w, 1);
            for (int x = 0; x < w; ++x) {
                PixelPacket& p = row[x];
                const int a = 255 - ToByte(p.opacity);
                const int a1 = 256 - a;
                auto blend = [&](MagickLib::Quantum q, uint8_t bg) {
                    return ToQuantum(static_cast<uint8_t>((ToByte(q) * a + bg * a1) >> 8));
                };
                p.red = blend(p.red, background.Red);
                p.green = blend(p.green, background.Green);
                p.blue = blend(p.blue, background.Blue);
                p.opacity = OpaqueOpacity;
            }
            work.syncPixels();
        }
        work.matte(false);
        impl_->image = work;
        return true;
    });
}

bool Picture::IsPaletted() const {
    if (!impl_->loaded) return false;
    const MagickLib::Image* im = impl_->image.constImage();
    return im->storage_class == MagickLib::PseudoClass && im->colors > 0 && im->colors <= 256;
}

int Picture::PaletteSize() const {
    return IsPaletted() ? static_cast<int>(impl_->image.constImage()->colors) : 0;
}

Rgb Picture::PaletteEntry(int index) const {
    if (index < 0 || index >= PaletteSize()) return {};
    return ColorOf(impl_->image.constImage()->colormap[index]);
}

int Picture::PixelIndex(int x, int y) const {
    if (!IsPaletted() || x < 0 || y < 0 || x >= PictureWidth() || y >= PictureHeight()) return -1;
    return Guard(-1, nullptr, {}, [&] {
        Magick::Image copy = impl_->image;
        copy.getConstPixels(x, y, 1, 1);
        const IndexPacket* index = copy.getConstIndexes();
        return index ? static_cast<int>(*index) : -1;
    });
}

namespace {

// Replaces the picture's pixels by a palette and one index per pixel.
void SetIndexedPixels(Magick::Image& image, const std::vector<Rgb>& palette,
                      const std::vector<uint8_t>& indexes) {
    image.modifyImage();
    MagickLib::Image* im = image.image();
    if (!MagickLib::AllocateImageColormap(im, static_cast<unsigned long>(palette.size())))
        throw std::runtime_error("Unable to allocate a palette");
    for (size_t i = 0; i < palette.size(); ++i) im->colormap[i] = PacketOf(palette[i], 255);
    const int w = static_cast<int>(image.columns());
    const int h = static_cast<int>(image.rows());
    for (int y = 0; y < h; ++y) {
        PixelPacket* row = image.getPixels(0, y, w, 1);
        IndexPacket* rowIndexes = image.getIndexes();
        for (int x = 0; x < w; ++x) {
            const uint8_t index = indexes[static_cast<size_t>(y) * w + x];
            rowIndexes[x] = index;
            row[x] = im->colormap[index];
        }
        image.syncPixels();
    }
    image.matte(false);
}

std::vector<Rgb> ReadColours(Magick::Image& image) {
    const int w = static_cast<int>(image.columns());
    const int h = static_cast<int>(image.rows());
    std::vector<Rgb> colours;
    colours.reserve(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const PixelPacket* row = image.getConstPixels(0, y, w, 1);
        for (int x = 0; x < w; ++x) colours.push_back(ColorOf(row[x]));
    }
    return colours;
}

std::vector<Rgb> GreyRamp(int levels) {
    std::vector<Rgb> ramp(levels);
    for (int i = 0; i < levels; ++i) {
        const auto v = static_cast<uint8_t>((i * 255 + (levels - 1) / 2) / (levels - 1));
        ramp[i] = {v, v, v};
    }
    return ramp;
}

// Grey levels from the pixels' intensities; with dithering the rounding error
// of each pixel is spread over its neighbours (Floyd-Steinberg).
std::vector<uint8_t> GreyIndexes(const std::vector<Rgb>& colours, int w, int h, int levels,
                                 bool dither) {
    std::vector<uint8_t> indexes(colours.size());
    std::vector<float> current(w + 2, 0.0f), next(w + 2, 0.0f);
    const float step = 255.0f / static_cast<float>(levels - 1);
    for (int y = 0; y < h; ++y) {
        std::fill(next.begin(), next.end(), 0.0f);
        for (int x = 0; x < w; ++x) {
            const size_t at = static_cast<size_t>(y) * w + x;
            float value = static_cast<float>(GreyOf(colours[at]));
            if (dither) value += current[x + 1];
            int level = static_cast<int>(std::lround(value / step));
            level = std::clamp(level, 0, levels - 1);
            indexes[at] = static_cast<uint8_t>(level);
            if (dither) {
                const float error = value - static_cast<float>(level) * step;
                current[x + 2] += error * 7.0f / 16.0f;
                next[x] += error * 3.0f / 16.0f;
                next[x + 1] += error * 5.0f / 16.0f;
                next[x + 2] += error * 1.0f / 16.0f;
            }
        }
        std::swap(current, next);
    }
    return indexes;
}

}  // namespace

bool Picture::ChangeColorDepth(int count, int ditherMode, int grey) {
    if (count == 0 && grey == 0) return impl_->loaded;
    if (count < 0) {
        lastError_ = "Invalid colour count";
        return false;
    }
    const bool dither = ditherMode != 0;
    return ModifyCopy(impl_->image, impl_->loaded, lastError_, [&](Magick::Image& work) {
        if (grey != 0 || count == 1) {
            const int levels = std::clamp(count, 2, 256);
            const int w = static_cast<int>(work.columns());
            const int h = static_cast<int>(work.rows());
            const std::vector<Rgb> colours = ReadColours(work);
            work.classType(Magick::DirectClass);
            SetIndexedPixels(work, GreyRamp(levels), GreyIndexes(colours, w, h, levels, dither));
        } else {
            work.quantizeColorSpace(Magick::RGBColorspace);
            work.quantizeColors(static_cast<unsigned>(std::min(count, 256)));
            work.quantizeDither(dither);
            work.quantize();
        }
    });
}

bool Picture::DecreaseToStandardPalette() {
    if (!impl_->loaded || IsPaletted()) return false;
    return Guard(false, &lastError_, "Unable to reduce the colours", [&] {
        Magick::Image work = impl_->image;
        const std::vector<Rgb> colours = ReadColours(work);
        const bool allGrey =
            !work.matte() && std::all_of(colours.begin(), colours.end(), [](Rgb c) {
                return c.Red == c.Green && c.Green == c.Blue;
            });
        std::vector<uint8_t> indexes(colours.size());
        std::vector<Rgb> palette;
        if (allGrey) {
            // A grey picture is 8 bits per pixel already: index = grey value.
            palette = GreyRamp(256);
            for (size_t i = 0; i < colours.size(); ++i) indexes[i] = colours[i].Red;
        } else {
            const auto& standard = StandardPalette();
            palette.assign(standard.begin(), standard.end());
            for (size_t i = 0; i < colours.size(); ++i)
                indexes[i] = static_cast<uint8_t>(NearestStandardIndex(colours[i]));
        }
        work.modifyImage();
        work.classType(Magick::DirectClass);
        SetIndexedPixels(work, palette, indexes);
        impl_->image = work;
        return true;
    });
}

Rgb Picture::PixelColor(int x, int y) const {
    if (!impl_->loaded || x < 0 || y < 0 || x >= PictureWidth() || y >= PictureHeight()) return {};
    return Guard(Rgb{}, nullptr, {}, [&] {
        Magick::Image copy = impl_->image;
        return ColorOf(*copy.getConstPixels(x, y, 1, 1));
    });
}

int Picture::PixelAlpha(int x, int y) const {
    if (!impl_->loaded || x < 0 || y < 0 || x >= PictureWidth() || y >= PictureHeight()) return 0;
    if (!impl_->image.matte()) return 255;
    return Guard(0, nullptr, {}, [&] {
        Magick::Image copy = impl_->image;
        return 255 - ToByte(copy.getConstPixels(x, y, 1, 1)->opacity);
    });
}

bool Picture::Create(int width, int height, Rgb fill, bool withAlpha) {
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide) {
        lastError_ = "Invalid picture size";
        return false;
    }
    return Guard(false, &lastError_, "Unable to make a picture", [&] {
        Magick::Image image(
            Magick::Geometry(width, height),
            Magick::ColorRGB(fill.Red / 255.0, fill.Green / 255.0, fill.Blue / 255.0));
        image.classType(Magick::DirectClass);
        image.matte(withAlpha);
        impl_->image = image;
        impl_->loaded = true;
        return true;
    });
}

namespace {

// Applies a per-channel mapping of 0..1 values to every pixel of a true-colour copy.
template <class Map>
void MapChannels(Magick::Image& work, Map map) {
    work.classType(Magick::DirectClass);
    const int width = static_cast<int>(work.columns()), height = static_cast<int>(work.rows());
    auto channel = [&](Quantum q) {
        const double v = std::clamp(map(static_cast<double>(q) / MaxRGB), 0.0, 1.0);
        return static_cast<Quantum>(std::lround(v * MaxRGB));
    };
    for (int y = 0; y < height; ++y) {
        PixelPacket* row = work.getPixels(0, y, width, 1);
        for (int x = 0; x < width; ++x) {
            row[x].red = channel(row[x].red);
            row[x].green = channel(row[x].green);
            row[x].blue = channel(row[x].blue);
        }
        work.syncPixels();
    }
}

int ClampAmount(int amount) {
    return std::clamp(amount, -127, 127);
}

}  // namespace

bool Picture::AdjustBrightness(int amount) {
    const double shift = ClampAmount(amount) / 127.0;
    return ModifyCopy(impl_->image, impl_->loaded, lastError_, [&](Magick::Image& work) {
        MapChannels(work, [shift](double v) { return v + shift; });
    });
}

bool Picture::AdjustContrast(int amount) {
    const int a = ClampAmount(amount);
    const double factor = (127.0 + a) / 127.0;
    return ModifyCopy(impl_->image, impl_->loaded, lastError_, [&](Magick::Image& work) {
        MapChannels(work, [factor](double v) { return 0.5 + (v - 0.5) * factor; });
    });
}

bool Picture::Equalize() {
    return ModifyCopy(impl_->image, impl_->loaded, lastError_,
                      [](Magick::Image& work) { work.equalize(); });
}

bool Picture::Crop(int left, int top, int width, int height) {
    if (width <= 0 || height <= 0 || left < 0 || top < 0 || left >= PictureWidth() ||
        top >= PictureHeight()) {
        lastError_ = "Invalid crop rectangle";
        return false;
    }
    return ModifyCopy(impl_->image, impl_->loaded, lastError_, [&](Magick::Image& work) {
        work.crop(Magick::Geometry(static_cast<unsigned>(width), static_cast<unsigned>(height),
                                   left, top));
        work.page(Magick::Geometry(0, 0, 0, 0));
    });
}

bool Picture::FromRgb(int width, int height, const std::vector<uint8_t>& rgb) {
    if (width <= 0 || height <= 0 || rgb.size() < static_cast<size_t>(width) * height * 3) {
        lastError_ = "Invalid picture size";
        return false;
    }
    return FromRgb(width, height, rgb.data());
}

bool Picture::ToRgb(std::vector<uint8_t>& rgb) const {
    if (!impl_->loaded) return false;
    return Guard(false, nullptr, "", [&] {
        Magick::Image copy = impl_->image;
        rgb.assign(static_cast<size_t>(PictureWidth()) * PictureHeight() * 3, 0);
        copy.write(0, 0, static_cast<unsigned>(PictureWidth()),
                   static_cast<unsigned>(PictureHeight()), "RGB", Magick::CharPixel, rgb.data());
        return true;
    });
}

bool Picture::SetPixel(int x, int y, Rgb colour, int alpha) {
    if (!impl_->loaded || x < 0 || y < 0 || x >= PictureWidth() || y >= PictureHeight()) {
        lastError_ = "Pixel outside the picture";
        return false;
    }
    // One pixel changes in place: copying the picture for each one would make
    // drawing a picture quadratic.
    return Guard(false, &lastError_, "Unable to set the pixel", [&] {
        Magick::Image& image = impl_->image;
        image.modifyImage();
        image.classType(Magick::DirectClass);
        if (alpha != 255 && !image.matte()) image.matte(true);
        PixelPacket* p = image.getPixels(x, y, 1, 1);
        *p = PacketOf(colour, static_cast<uint8_t>(std::clamp(alpha, 0, 255)));
        if (!image.matte()) p->opacity = OpaqueOpacity;
        image.syncPixels();
        return true;
    });
}

bool Picture::CreatePaletted(int width, int height, const std::vector<Rgb>& palette,
                             const std::vector<uint8_t>& indexes) {
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide || palette.empty() ||
        palette.size() > 256 || indexes.size() != static_cast<size_t>(width) * height) {
        lastError_ = "Invalid palette picture";
        return false;
    }
    for (uint8_t index : indexes)
        if (index >= palette.size()) {
            lastError_ = "Palette index out of range";
            return false;
        }
    return Guard(false, &lastError_, "Unable to make a picture", [&] {
        Magick::Image image(Magick::Geometry(width, height), Magick::Color("white"));
        image.classType(Magick::DirectClass);
        SetIndexedPixels(image, palette, indexes);
        impl_->image = image;
        impl_->loaded = true;
        return true;
    });
}

bool Picture::Negative() {
    return ModifyCopy(impl_->image, impl_->loaded, lastError_,
                      [](Magick::Image& work) { work.negate(false); });
}

bool Picture::FromRgb(int width, int height, const uint8_t* rgb) {
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide || !rgb) {
        lastError_ = "Invalid picture size";
        return false;
    }
    return Guard(false, &lastError_, "Unable to make a picture", [&] {
        Magick::Image image(width, height, "RGB", Magick::CharPixel, rgb);
        image.classType(Magick::DirectClass);
        impl_->image = image;
        impl_->loaded = true;
        return true;
    });
}

bool Picture::CutFrom(const Picture& source, int x, int y, int width, int height) {
    if (!source.impl_->loaded || width <= 0 || height <= 0 || width > MaxSide || height > MaxSide) {
        lastError_ = "Invalid piece";
        return false;
    }
    return Guard(false, &lastError_, "Unable to cut the piece", [&] {
        Magick::Image canvas(Magick::Geometry(width, height), Magick::Color("white"));
        canvas.classType(Magick::DirectClass);
        // The source laid on the white canvas at the rectangle's offset: parts
        // of the rectangle outside the source stay white.
        canvas.composite(source.impl_->image, -x, -y, Magick::CopyCompositeOp);
        impl_->image = canvas;
        impl_->loaded = true;
        return true;
    });
}

}  // namespace imaging
