#pragma once
// The program's private clipboard format "!" + name (the program uses "FC"):
// whole book elements copied between windows and instances. A block holds a
// kind code (16 bits), n = data bytes + 1 (32 bits), the data and one zero.
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace core {

struct ClipCurrency {
    int64_t TenThousandths = 0;
    bool operator==(const ClipCurrency&) const = default;
};
struct ClipDate {
    double Days = 0;
    bool operator==(const ClipDate&) const = default;
};

// The kinds a value may have; text is a byte string in the ANSI code page.
using ClipValue = std::variant<std::monostate, int16_t, int32_t, float, double, ClipCurrency,
                               ClipDate, std::string, bool, uint8_t, std::vector<uint8_t>>;

enum ClipKind : uint16_t {
    ClipInteger = 2,
    ClipLong = 3,
    ClipSingle = 4,
    ClipDouble = 5,
    ClipCurrencyKind = 6,
    ClipDateKind = 7,
    ClipText = 8,
    ClipBoolean = 11,
    ClipByte = 17,
    ClipArray = 8192,
    ClipByteArray = 8209,
};

// The error reported to callers: number 0x80040000, a source and a description.
struct ClipError {
    int32_t Number = 0;
    std::string Source;
    std::string Description;
};
inline constexpr int32_t ClipErrorNumber = static_cast<int32_t>(0x80040000u);

// The block of a value; false for a kind that has no block.
bool EncodeFcClipboardBlock(const ClipValue& value, std::vector<uint8_t>& block);
// The value of a block: texts and arrays come back as n bytes (the data and
// one zero). False for an unknown kind or a block whose length field does not
// fit the block (another program may have written it).
bool DecodeFcClipboardBlock(const std::vector<uint8_t>& block, ClipValue& value);

uint32_t GetClipboardFormatId(const std::string& formatName);

// Runs the editor's copy command, which puts the selection on the clipboard in
// the browser's formats; the main window registers it.
void SetBrowserCopyCommand(std::function<bool()> copy);

// Puts the value on the (emptied) clipboard in the private format, after the
// standard data when asked. False with `error` filled on failure.
bool SetFcClipboardData(const std::string& formatName, const ClipValue& value, bool alsoStandard,
                        bool standardByBrowserCopy, intptr_t ownerWindow,
                        ClipError* error = nullptr);

// The value in the private format; `found` tells whether the format was there.
ClipValue GetClipboardDataOwner(const std::string& formatName, bool& found, intptr_t ownerWindow,
                                ClipError* error = nullptr);

}  // namespace core
