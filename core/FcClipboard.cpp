/*
 * Turns typed values into length-prefixed binary blocks and back, and exchanges those blocks with
 * the system clipboard under a name that starts with "!". Copying empties the clipboard, then
 * places the optional standard data, and adds the private block last, so both forms stand side by
 * side. Pasting asks for the same name, takes the block out and decodes it by its kind code. Both
 * directions keep the clipboard open only for single short steps and close it before any encoding
 * or decoding.
 */
#include "core/FcClipboard.h"

#include <cstring>

#include "core/ServiceSlot.h"
#include "platform/winapi/Clipboard.h"
#include "platform/winapi/CodePages.h"
#include "platform/winapi/KeptReferences.h"

namespace core {
namespace {

// The editor's copy command of the main window.
ServiceSlot<bool()>& BrowserCopy() {
    // A function-local static is built on the first call, so the slot is ready even when another
    // static initialiser asks for it.
    static ServiceSlot<bool()> copy{"Clipboard.BrowserCopy", "mainwin"};
    return copy;
}
// The initialiser is run for its side effect; nothing in this namespace reads the value.
[[maybe_unused]] const bool BrowserCopyListed = ListSlotsAtStart(&BrowserCopy);

// Appends the bytes of v in memory order. T fixes the width on the clipboard, so callers must pass
// the exact type: a uint16_t kind and a uint32_t length make the 6-byte header.
template <typename T>
void PutRaw(std::vector<uint8_t>& out, T v) {
    uint8_t b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));  // this system is little-endian
    out.insert(out.end(), b, b + sizeof(T));
}

// Copies instead of casting the pointer, because the data starts at offset 6 of a block and need
// not be aligned for T. The caller must have checked that sizeof(T) bytes are there.
template <typename T>
T GetRaw(const uint8_t* p) {
    T v;
    std::memcpy(&v, p, sizeof(T));
    return v;
}

// Converts in two steps, ANSI to wide text and then to UTF-16 bytes. The zero that ends a block is
// added by the encoder, not here.
std::vector<uint8_t> Utf16Bytes(const std::string& ansi) {
    const std::string bytes = winapi::WideCharToMultiByte(
        winapi::Utf16CodePage, winapi::MultiByteToWideChar(winapi::AnsiCodePage, ansi));
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

ClipError MakeError(const std::string& source, const std::string& description) {
    return ClipError{ClipErrorNumber, source, description};
}

// Text for the standard clipboard format. Floating-point numbers get six decimals (1.5 becomes
// "1.500000"); currency, dates, byte arrays and an empty value give "".
std::string StandardText(const ClipValue& value) {
    if (auto s = std::get_if<std::string>(&value))
        return winapi::KeptReferencesToUtf8(*s, winapi::AnsiCodePage);
    if (auto i = std::get_if<int32_t>(&value)) return std::to_string(*i);
    if (auto i = std::get_if<int16_t>(&value)) return std::to_string(*i);
    if (auto b = std::get_if<uint8_t>(&value)) return std::to_string(*b);
    if (auto d = std::get_if<double>(&value)) return std::to_string(*d);
    if (auto f = std::get_if<float>(&value)) return std::to_string(*f);
    if (auto b = std::get_if<bool>(&value)) return *b ? "True" : "False";
    return "";
}

}  // namespace

// The stored alternative alone picks the kind; no number is converted to another type. An int16_t
// 5 gives kind 2, n = 3 and the bytes 02 00 03 00 00 00 05 00 00. An empty value returns false and
// leaves block as it was.
bool EncodeFcClipboardBlock(const ClipValue& value, std::vector<uint8_t>& block) {
    uint16_t kind = 0;
    std::vector<uint8_t> data;
    if (auto v = std::get_if<int16_t>(&value)) {
        kind = ClipInteger;
        PutRaw(data, *v);
    } else if (auto v = std::get_if<int32_t>(&value)) {
        kind = ClipLong;
        PutRaw(data, *v);
    } else if (auto v = std::get_if<float>(&value)) {
        kind = ClipSingle;
        PutRaw(data, *v);
    } else if (auto v = std::get_if<double>(&value)) {
        kind = ClipDouble;
        PutRaw(data, *v);
    } else if (auto v = std::get_if<ClipCurrency>(&value)) {
        kind = ClipCurrencyKind;
        PutRaw(data, v->TenThousandths);
    } else if (auto v = std::get_if<ClipDate>(&value)) {
        kind = ClipDateKind;
        PutRaw(data, v->Days);
    } else if (auto v = std::get_if<std::string>(&value)) {
        kind = ClipText;
        data = Utf16Bytes(*v);
    } else if (auto v = std::get_if<bool>(&value)) {
        kind = ClipBoolean;
        // True is written as 16 set bits; the decoder accepts any value other than 0.
        PutRaw<uint16_t>(data, *v ? 0xFFFF : 0);
    } else if (auto v = std::get_if<uint8_t>(&value)) {
        kind = ClipByte;
        data.push_back(*v);
    } else if (auto v = std::get_if<std::vector<uint8_t>>(&value)) {
        kind = ClipByteArray;
        data = *v;
    } else {
        return false;
    }
    // The closing zero is counted, so an empty text has n = 1.
    const uint32_t n = static_cast<uint32_t>(data.size()) + 1;
    block.clear();
    PutRaw(block, kind);
    PutRaw(block, n);
    block.insert(block.end(), data.begin(), data.end());
    block.push_back(0);
    return true;
}

// Reads the header, checks the length and then takes the data by kind. On false, value keeps what
// it held before.
bool DecodeFcClipboardBlock(const std::vector<uint8_t>& block, ClipValue& value) {
    if (block.size() < 6) return false;
    const uint16_t kind = GetRaw<uint16_t>(block.data());
    const uint32_t n = GetRaw<uint32_t>(block.data() + 2);
    // The length field must fit the block: a block that lies is refused.
    if (n < 1 || n > block.size() - 6) return false;
    const uint8_t* d = block.data() + 6;
    const uint32_t dataBytes = n - 1;
    // Compares against the data without its closing zero. Longer data passes, and the surplus
    // bytes are ignored.
    auto need = [&](uint32_t size) { return dataBytes >= size; };
    switch (kind) {
        // Text is handed back as raw UTF-16 bytes in a byte vector, not as std::string, so a
        // caller has to convert it. The closing zero is appended afresh and not copied from the
        // block.
        case ClipText:
        case ClipArray:
        case ClipByteArray: {
            std::vector<uint8_t> bytes(d, d + dataBytes);
            bytes.push_back(0);
            value = std::move(bytes);
            return true;
        }
        case ClipByte:
            if (!need(1)) return false;
            value = d[0];
            return true;
        case ClipLong:
            if (!need(4)) return false;
            value = GetRaw<int32_t>(d);
            return true;
        case ClipInteger:
            if (!need(2)) return false;
            value = GetRaw<int16_t>(d);
            return true;
        case ClipSingle:
            if (!need(4)) return false;
            value = GetRaw<float>(d);
            return true;
        case ClipDouble:
            if (!need(8)) return false;
            value = GetRaw<double>(d);
            return true;
        case ClipCurrencyKind:
            if (!need(8)) return false;
            value = ClipCurrency{GetRaw<int64_t>(d)};
            return true;
        case ClipDateKind:
            if (!need(8)) return false;
            value = ClipDate{GetRaw<double>(d)};
            return true;
        case ClipBoolean:
            if (!need(2)) return false;
            value = GetRaw<uint16_t>(d) != 0;
            return true;
        default:
            return false;
    }
}

// The "!" must match the name used for storing and looking up the block. A result of 0 is treated
// as a failed registration by the copy.
uint32_t GetClipboardFormatId(const std::string& formatName) {
    return winapi::RegisterClipboardFormat("!" + formatName);
}

void SetBrowserCopyCommand(std::function<bool()> copy) {
    BrowserCopy() = std::move(copy);
}

// Once the clipboard has been emptied, a later failure does not bring the old contents back. The
// standard data may therefore be on the clipboard even when the result is false.
bool SetFcClipboardData(const std::string& formatName, const ClipValue& value, bool alsoStandard,
                        bool standardByBrowserCopy, intptr_t, ClipError* error) {
    const std::string source = "modClipBoard::SetFcClipboardData()";
    auto fail = [&](const std::string& description) {
        if (error) *error = MakeError(source, description);
        return false;
    };
    winapi::IClipboard& clip = winapi::Clipboard();
    // A copy replaces what the clipboard held.
    if (!clip.Open()) return fail(source + " - Failed to open the clipboard");
    clip.Empty();
    clip.Close();
    if (alsoStandard) {
        if (standardByBrowserCopy) {
            // The clipboard is closed at this point, which leaves the editor's command free to
            // open it itself.
            if (!BrowserCopy()()) return fail(source + " - Failed to copy the selection");
        } else {
            if (!clip.Open()) return fail(source + " - Failed to open the clipboard");
            clip.SetText(StandardText(value));
            clip.Close();
        }
    }
    if (GetClipboardFormatId(formatName) == 0)
        return fail(source + " - Failed to register data type");
    std::vector<uint8_t> block;
    if (!EncodeFcClipboardBlock(value, block)) return fail(source + " - Unsupported Data Type");
    if (!clip.Open()) return fail(source + " - Failed to open the clipboard");
    clip.SetFormat("!" + formatName, block);
    clip.Close();
    return true;
}

ClipValue GetClipboardDataOwner(const std::string& formatName, bool& found, intptr_t,
                                ClipError* error) {
    const std::string source = "modClipBoard::GetClipboardDataOwner()";
    winapi::IClipboard& clip = winapi::Clipboard();
    // The id is dropped because the lookups below go by name.
    GetClipboardFormatId(formatName);
    const std::string name = "!" + formatName;
    found = false;
    // A missing format is no error: found stays false and error is not touched.
    if (!clip.HasFormat(name)) return {};
    found = true;
    if (!clip.Open()) return {};
    auto block = clip.GetFormat(name);
    clip.Close();
    ClipValue value;
    // An unreadable block gives an empty value while found stays true, so a caller can tell it
    // from a missing format.
    if (!block || !DecodeFcClipboardBlock(*block, value)) {
        if (error) *error = MakeError(source, source + " - Unsupported Data Type");
        return {};
    }
    return value;
}

}  // namespace core
