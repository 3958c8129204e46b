#include "fb2/Fb2Dashes.h"

#include <algorithm>
#include <vector>

#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "textlib/CodePageConversions.h"
#include "textlib/TextPrimitives.h"

namespace fb2 {
namespace {

// While the pass runs, the "short" dash is this control character, so that
// no later row that looks for "-" meets a dash already placed.
constexpr char ShortDashHold = '\x1c';

// A row either replaces a literal text, or a text that follows an opening
// paragraph or verse tag with attributes ("<p id=...>"), keeping the tag.
enum class RowKind { Literal, AfterTag };

// In finds and replacements "{E}" stands for the ellipsis, "{D}" for the
// chosen dash and "{N}" for the no-break space after a dialogue dash. The
// order matters: a dash followed by a blank is taken before its glued twin,
// and a dash after an opening ellipsis is glued to it before " - " is read
// as a spaced dash.
struct DashRow {
    RowKind Kind = RowKind::Literal;
    std::string_view Opener = {};  // "<p id=" or "<v id=" for AfterTag rows
    std::string_view Find = {};
    std::string_view Replace = {};
};

constexpr std::string_view POpen = "<p id=";
constexpr std::string_view VOpen = "<v id=";

constexpr std::array<DashRow, 35> DashRows = {{
    {RowKind::Literal, {}, "...", "{E}"},
    {RowKind::Literal, {}, "<p> {E}", "<p>{E}"},
    {RowKind::AfterTag, POpen, " {E}", "{E}"},
    {RowKind::Literal, {}, "<v> {E}", "<v>{E}"},
    {RowKind::AfterTag, VOpen, " {E}", "{E}"},
    {RowKind::Literal, {}, "<p>{E} -", "<p>{E}-"},
    {RowKind::AfterTag, POpen, "{E} -", "{E}-"},
    {RowKind::Literal, {}, "<v>{E} -", "<v>{E}-"},
    {RowKind::AfterTag, VOpen, "{E} -", "{E}-"},
    {RowKind::Literal, {}, "<p>{E}- ", "<p>{E}{D}{N}"},
    {RowKind::Literal, {}, "<p>{E}-", "<p>{E}{D}{N}"},
    {RowKind::AfterTag, POpen, "{E}- ", "{E}{D}{N}"},
    {RowKind::AfterTag, POpen, "{E}-", "{E}{D}{N}"},
    {RowKind::Literal, {}, "<v>{E}- ", "<v>{E}{D}{N}"},
    {RowKind::Literal, {}, "<v>{E}-", "<v>{E}{D}{N}"},
    {RowKind::AfterTag, VOpen, "{E}- ", "{E}{D}{N}"},
    {RowKind::AfterTag, VOpen, "{E}-", "{E}{D}{N}"},
    {RowKind::Literal, {}, " - ", " {D} "},
    {RowKind::Literal, {}, "<p>- ", "<p>{D}{N}"},
    {RowKind::Literal, {}, "<p>-", "<p>{D}{N}"},
    {RowKind::AfterTag, POpen, "- ", "{D}{N}"},
    {RowKind::AfterTag, POpen, "-", "{D}{N}"},
    {RowKind::Literal, {}, "<p><strong>- ", "<p><strong>{D}{N}"},
    {RowKind::Literal, {}, "<p><strong>-", "<p><strong>{D}{N}"},
    {RowKind::Literal, {}, "<p><emphasis>- ", "<p><emphasis>{D}{N}"},
    {RowKind::Literal, {}, "<p><emphasis>-", "<p><emphasis>{D}{N}"},
    {RowKind::Literal, {}, "<p><strong><emphasis>- ", "<p><strong><emphasis>{D}{N}"},
    {RowKind::Literal, {}, "<p><strong><emphasis>-", "<p><strong><emphasis>{D}{N}"},
    {RowKind::Literal, {}, "<p><emphasis><strong>- ", "<p><emphasis><strong>{D}{N}"},
    {RowKind::Literal, {}, "<p><emphasis><strong>-", "<p><emphasis><strong>{D}{N}"},
    {RowKind::Literal, {}, "<v>- ", "<v>{D}{N}"},
    {RowKind::Literal, {}, "<v>-", "<v>{D}{N}"},
    {RowKind::Literal, {}, " -</v>", " {D}</v>"},
    {RowKind::AfterTag, VOpen, "- ", "{D}{N}"},
    {RowKind::AfterTag, VOpen, "-", "{D}{N}"},
}};

// The characters the pass writes, in the output's form.
struct DashMarks {
    std::string Ellipsis, Dash, NoBreakSpace;
};

DashMarks MarksFor(const std::string& style, bool utf8) {
    const auto form = [utf8](unsigned char code) {
        return utf8 ? textlib::Cp1251ToUtf8Table()[code] : std::string(1, static_cast<char>(code));
    };
    DashMarks marks{form(133), std::string(1, ShortDashHold), form(160)};
    if (style == "middle") marks.Dash = form(150);
    if (style == "long") marks.Dash = form(151);
    return marks;
}

std::string Expand(std::string_view pattern, const DashMarks& marks) {
    std::string out(pattern);
    core::ReplaceAll(out, "{E}", marks.Ellipsis);
    core::ReplaceAll(out, "{D}", marks.Dash);
    core::ReplaceAll(out, "{N}", marks.NoBreakSpace);
    return out;
}

// `find` right after every opening tag that starts with `opener` (the tag
// runs to its first ">") becomes `replacement`; the tag stays.
void ReplaceAfterTag(std::string& text, std::string_view opener, const std::string& find,
                     const std::string& replacement) {
    std::string out;
    size_t copied = 0;
    size_t at = core::FindFolded(text, opener);
    while (at != std::string::npos) {
        const size_t close = text.find('>', at + opener.size());
        if (close == std::string::npos) break;
        if (text.compare(close + 1, find.size(), find) == 0) {
            out.append(text, copied, close + 1 - copied);
            out += replacement;
            copied = close + 1 + find.size();
            at = core::FindFolded(text, opener, copied);
        } else {
            at = core::FindFolded(text, opener, at + 1);
        }
    }
    if (copied == 0) return;
    out.append(text, copied, std::string::npos);
    text = std::move(out);
}

// Every dash-like character becomes "-" and every no-break space a blank.
void NormaliseDashes(std::string& text, bool utf8) {
    const std::vector<std::string>& table = textlib::Cp1251ToUtf8Table();
    if (utf8) {
        for (const char* seq :
             {"\xE2\x80\x91", "\xE2\x80\x92", "\xE2\x80\x93", "\xE2\x80\x94", "\xE2\x80\x95"})
            core::ReplaceAll(text, seq, "-");
        core::ReplaceAll(text, table[150], "-");
        core::ReplaceAll(text, table[151], "-");
        core::ReplaceAll(text, table[160], " ");
        return;
    }
    std::replace(text.begin(), text.end(), '\x96', '-');
    std::replace(text.begin(), text.end(), '\x97', '-');
    std::replace(text.begin(), text.end(), '\xA0', ' ');
}

}  // namespace

std::string NormalDashStyle(std::string_view listText) {
    const std::string word = core::LowerAscii(core::TrimBlanks(listText));
    for (std::string_view name : DashStyleNames)
        if (word == name) return word;
    return "short";
}

DashStyleReading ReadFb2DashesLength(std::string_view listText, bool resetList) {
    DashStyleReading reading;
    reading.Style = NormalDashStyle(listText);
    reading.ResetList = resetList && reading.Style != core::LowerAscii(core::TrimBlanks(listText));
    core::Settings().Fb2DashesLength = reading.Style;
    return reading;
}

void Fb2ChangeDashes(std::string& text, std::string& style, bool utf8) {
    style = NormalDashStyle(style) == style ? style : "short";
    core::ReplaceAll(text, "&nbsp;", " ");
    NormaliseDashes(text, utf8);
    const DashMarks marks = MarksFor(style, utf8);
    textlib::CollapseRepeatedSymbol(text, " ", "", true);
    for (const DashRow& row : DashRows) {
        const std::string find = Expand(row.Find, marks);
        const std::string replacement = Expand(row.Replace, marks);
        if (row.Kind == RowKind::Literal)
            core::ReplaceAll(text, find, replacement);
        else
            ReplaceAfterTag(text, row.Opener, find, replacement);
    }
    if (style == "short") std::replace(text.begin(), text.end(), ShortDashHold, '-');
}

}  // namespace fb2
