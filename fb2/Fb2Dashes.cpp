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
enum class RuleKind { Literal, AfterTag };

// In finds and replacements "{E}" stands for the ellipsis, "{D}" for the
// chosen dash and "{N}" for the no-break space after a dialogue dash. The
// order matters: a dash followed by a blank is taken before its glued twin,
// and a dash after an opening ellipsis is glued to it before " - " is read
// as a spaced dash.
struct DashRow {
    RuleKind Kind = RuleKind::Literal;
    std::string_view Opener = {};  // "<p id=" or "<v id=" for AfterTag rows
    std::string_view Find = {};
    std::string_view Replace = {};
};

constexpr std::string_view POpen = "<p id=";
constexpr std::string_view VOpen = "<v id=";

constexpr std::array<DashRow, 35> DashRows = {{
    {RuleKind::Literal, {}, "...", "{E}"},
    {RuleKind::Literal, {}, "<p> {E}", "<p>{E}"},
    {RuleKind::AfterTag, POpen, " {E}", "{E}"},
    {RuleKind::Literal, {}, "<v> {E}", "<v>{E}"},
    {RuleKind::AfterTag, VOpen, " {E}", "{E}"},
    {RuleKind::Literal, {}, "<p>{E} -", "<p>{E}-"},
    {RuleKind::AfterTag, POpen, "{E} -", "{E}-"},
    {RuleKind::Literal, {}, "<v>{E} -", "<v>{E}-"},
    {RuleKind::AfterTag, VOpen, "{E} -", "{E}-"},
    {RuleKind::Literal, {}, "<p>{E}- ", "<p>{E}{D}{N}"},
    {RuleKind::Literal, {}, "<p>{E}-", "<p>{E}{D}{N}"},
    {RuleKind::AfterTag, POpen, "{E}- ", "{E}{D}{N}"},
    {RuleKind::AfterTag, POpen, "{E}-", "{E}{D}{N}"},
    {RuleKind::Literal, {}, "<v>{E}- ", "<v>{E}{D}{N}"},
    {RuleKind::Literal, {}, "<v>{E}-", "<v>{E}{D}{N}"},
    {RuleKind::AfterTag, VOpen, "{E}- ", "{E}{D}{N}"},
    {RuleKind::AfterTag, VOpen, "{E}-", "{E}{D}{N}"},
    {RuleKind::Literal, {}, " - ", " {D} "},
    {RuleKind::Literal, {}, "<p>- ", "<p>{D}{N}"},
    {RuleKind::Literal, {}, "<p>-", "<p>{D}{N}"},
    {RuleKind::AfterTag, POpen, "- ", "{D}{N}"},
    {RuleKind::AfterTag, POpen, "-", "{D}{N}"},
    {RuleKind::Literal, {}, "<p><strong>- ", "<p><strong>{D}{N}"},
    {RuleKind::Literal, {}, "<p><strong>-", "<p><strong>{D}{N}"},
    {RuleKind::Literal, {}, "<p><emphasis>- ", "<p><emphasis>{D}{N}"},
    {RuleKind::Literal, {}, "<p><emphasis>-", "<p><emphasis>{D}{N}"},
    {RuleKind::Literal, {}, "<p><strong><emphasis>- ", "<p><strong><emphasis>{D}{N}"},
    {RuleKind::Literal, {}, "<p><strong><emphasis>-", "<p><strong><emphasis>{D}{N}"},
    {RuleKind::Literal, {}, "<p><emphasis><strong>- ", "<p><emphasis><strong>{D}{N}"},
    {RuleKind::Literal, {}, "<p><emphasis><strong>-", "<p><emphasis><strong>{D}{N}"},
    {RuleKind::Literal, {}, "<v>- ", "<v>{D}{N}"},
    {RuleKind::Literal, {}, "<v>-", "<v>{D}{N}"},
    {RuleKind::Literal, {}, " -</v>", " {D}</v>"},
    {RuleKind::AfterTag, VOpen, "- ", "{D}{N}"},
    {RuleKind::AfterTag, VOpen, "-", "{D}{N}"},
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
    for (char& c : text) {
        if (c == '\x96' || c == '\x97')
            c = '-';
        else if (c == '\xA0')
            c = ' ';
    }
}

// The literal rows between two after-tag rows go as one table.
void ApplyDashRows(std::string& text, const DashMarks& marks) {
    std::vector<std::string> finds, replacements;
    for (const DashRow& row : DashRows) {
        finds.push_back(Expand(row.Find, marks));
        replacements.push_back(Expand(row.Replace, marks));
    }
    std::vector<core::ReplaceRow> literal;
    for (size_t i = 0; i < DashRows.size(); ++i) {
        if (DashRows[i].Kind == RuleKind::Literal) {
            literal.push_back({finds[i], replacements[i]});
            continue;
        }
        core::ReplaceRowsInTurn(text, literal);
        literal.clear();
        core::ReplaceAfterTags(text, DashRows[i].Opener, finds[i], replacements[i]);
    }
    core::ReplaceRowsInTurn(text, literal);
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
    ApplyDashRows(text, marks);
    if (style == "short") std::replace(text.begin(), text.end(), ShortDashHold, '-');
}

}  // namespace fb2
