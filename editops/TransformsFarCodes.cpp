// Far character codes: numeric references above 8000 and their UTF-8
// sequences read one byte per character. Every replacement of the tables
// yields text without "&", "#" or the byte E2, so one left-to-right pass with a
// table lookup gives what the ordered row-by-row replacements give.
#include <cstring>
#include <string_view>

#include "core/MainWindowHost.h"
#include "core/StringHelpers.h"
#include "editops/EditopsMessages.h"
#include "editops/Transforms.h"

namespace editops {
namespace {

struct ReferenceRow {
    const char* Code;   // the decimal digits after "&#"
    const char* Ascii;  // null: the ASCII converter leaves the reference
    const char* Ansi;   // the code page's character or ASCII
    bool Dash;          // "-" unless typographic dashes are asked for
};

// clang-format off
const ReferenceRow ReferenceRows[] = {
    {"8722", "-", "\x96", true},    {"8194", " ", " ", false},      {"8195", " ", " ", false},
    {"8201", " ", " ", false},      {"8209", "-", "-", false},      {"8210", "-", "\x96", true},
    {"8211", "-", "\x96", true},    {"8212", "-", "\x97", true},    {"8213", "-", "\x97", true},
    {"8216", nullptr, "\x91", false}, {"8217", nullptr, "\x92", false},
    {"8218", nullptr, "\x82", false}, {"8220", nullptr, "\x93", false},
    {"8221", nullptr, "\x94", false}, {"8222", nullptr, "\x84", false},
    {"8226", nullptr, "\x95", false}, {"8229", "..", "..", false},
    {"8230", "...", "\x85", false}, {"8240", nullptr, "\x89", false},
    {"8242", nullptr, "\x92", false}, {"8243", nullptr, "\x94", false},
    {"8249", nullptr, "\x8B", false}, {"8250", nullptr, "\x9B", false},
    {"8252", "!!", "!!", false},    {"8254", "-", "-", false},      {"8260", "/", "/", false},
    {"8304", "-", "-", false},      {"8364", nullptr, "\x88", false},
    {"8470", "N", "N", false},      {"8482", nullptr, "\x99", false},
    {"8725", "/", "/", false},
};
// clang-format on

enum class ReferenceTarget { Ascii, Ansi, AnsiPlainDashes };

const char* ReferenceReplacement(std::string_view code, ReferenceTarget target) {
    for (const ReferenceRow& row : ReferenceRows) {
        if (code != row.Code) continue;
        if (target == ReferenceTarget::Ascii) return row.Ascii;
        if (row.Dash && target == ReferenceTarget::AnsiPlainDashes) return "-";
        return row.Ansi;
    }
    return nullptr;
}

// Every "&#8...;" of the table replaced as the target says.
void ReplaceReferences(std::string& text, ReferenceTarget target) {
    std::string out;
    out.reserve(text.size());
    size_t done = 0;
    for (size_t at = text.find("&#8"); at != std::string::npos; at = text.find("&#8", at)) {
        const size_t semi = text.find(';', at + 2);
        const char* with = nullptr;
        if (semi != std::string::npos && semi - at <= 7)
            with =
                ReferenceReplacement(std::string_view(text).substr(at + 2, semi - at - 2), target);
        if (!with) {
            at += 3;
            continue;
        }
        out.append(text, done, at - done);
        out += with;
        done = at = semi + 1;
    }
    if (done == 0) return;
    out.append(text, done, std::string::npos);
    text.swap(out);
}

void ReplaceReferencesGuarded(std::string& text, bool quiet, ReferenceTarget target,
                              const char* status) {
    if (text.find("&#8") == std::string::npos) return;
    if (!quiet) core::ShowStatusBusy(status, false, false);
    ReplaceReferences(text, target);
}

// The UTF-8 sequences, as their second and third bytes after E2.
struct SequenceRow {
    const char* Tail;
    const char* Reference;  // for dashes: the form with dashes as references
    bool Dash;
};

// clang-format off
const SequenceRow SequenceRows[] = {
    {"\x80\x82", " ", false},        {"\x80\x83", " ", false},        {"\x80\x89", " ", false},
    {"\x80\x91", "-", true},         {"\x80\x92", "&#8210;", true},   {"\x80\x93", "&#8211;", true},
    {"\x80\x94", "&#8212;", true},   {"\x80\x95", "&#8213;", true},   {"\x80\x98", "&#8216;", false},
    {"\x80\x99", "&#8217;", false},  {"\x80\x9A", "&#8218;", false},  {"\x80\x9B", "&#8219;", false},
    {"\x80\x9C", "&#8220;", false},  {"\x80\x9D", "&#8221;", false},  {"\x80\x9E", "&#8222;", false},
    {"\x80\xA2", "&#8226;", false},  {"\x80\xA5", "&#8229;", false},  {"\x80\xA6", "&#8230;", false},
    {"\x80\xB0", "&#8240;", false},  {"\x80\xB2", "&#8242;", false},  {"\x80\xB3", "&#8243;", false},
    {"\x80\xB9", "&#8249;", false},  {"\x80\xBA", "&#8250;", false},  {"\x80\xBB", "&#8251;", false},
    {"\x80\xBC", "&#8252;", false},  {"\x80\xBE", "&#8254;", false},  {"\x81\x84", "&#8260;", false},
    {"\x81\xB0", "&#8304;", false},  {"\x82\xAC", "&#8364;", false},  {"\x84\x96", "&#8470;", false},
    {"\x84\xA2", "&#8482;", false},  {"\x88\x95", "&#8725;", false},
};
// clang-format on
const char MinusTail[] = "\x88\x92";

struct SequenceChoice {
    bool DashesAsReferences = false, LeaveDashes = false;
};

// The replacement of E2 + tail, null when the sequence stays.
const char* SequenceReplacement(std::string_view tail, SequenceChoice choice) {
    if (tail == MinusTail) return choice.DashesAsReferences || choice.LeaveDashes ? "&#8722;" : "-";
    for (const SequenceRow& row : SequenceRows) {
        if (tail != row.Tail) continue;
        if (!row.Dash) return row.Reference;
        if (choice.LeaveDashes) return nullptr;
        return choice.DashesAsReferences ? row.Reference : "-";
    }
    return nullptr;
}

// Every listed E2 sequence replaced in one pass.
void ReplaceE2Sequences(std::string& text, SequenceChoice choice) {
    std::string out;
    out.reserve(text.size());
    size_t done = 0;
    for (size_t at = text.find('\xE2'); at != std::string::npos; at = text.find('\xE2', at)) {
        const char* with = nullptr;
        if (at + 2 < text.size())
            with = SequenceReplacement(std::string_view(text).substr(at + 1, 2), choice);
        if (!with) {
            ++at;
            continue;
        }
        out.append(text, done, at - done);
        out += with;
        done = at = at + 3;
    }
    if (done == 0) return;
    out.append(text, done, std::string::npos);
    text.swap(out);
}

}  // namespace

void ReplaceFarHtmlCodesByAscii(std::string& text, bool quiet) {
    ReplaceReferencesGuarded(text, quiet, ReferenceTarget::Ascii,
                             "...replacing far html codes by ascii...");
}

void ReplaceNonStandardHtmlCodes(std::string& text, bool quiet, bool typographicDashes) {
    ReplaceReferencesGuarded(
        text, quiet, typographicDashes ? ReferenceTarget::Ansi : ReferenceTarget::AnsiPlainDashes,
        "...replacing non-standard html codes...");
}

void ReplaceFarUtf8Codes(std::string& text, bool quiet, bool dashesAsReferences, bool leaveDashes) {
    // The ideographic space goes whatever else the text holds.
    core::ReplaceAll(text, "\xE3\x80\x80", "&nbsp;");
    if (text.find('\xE2') == std::string::npos) return;
    if (!quiet) core::ShowStatusBusy(Msg(MsgId::FarCodes), false, false);
    ReplaceE2Sequences(text, {dashesAsReferences, leaveDashes});
}

}  // namespace editops
