/*
 * Turns the rule set into an HTML table of input cells and reads the cells back. BuildTablePage
 * writes the rows with their flags but without texts; once the page has loaded, FillLoadedTable
 * puts the texts in. CollectCleanUpTable copies the cells into the shared rule set, while
 * CleanUpFileBytes makes the file's bytes straight from the page. ParseOldCleanUpFile fills the
 * same rule set from the old text format. Cells belong together by position: the n-th cell of each
 * name forms row n.
 */
#include "cleaner/RuleTable.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "cleaner/RuleFile.h"
#include "platform/html/Dom.h"
#include "platform/winapi/CodePages.h"

namespace cleaner {

namespace {

const std::string Q = "\"";
const std::string RowEnd = "</DIV>";

std::string FontText(const TablePageStyle& s) {
    // Ends in a semicolon, so TextBox can append the width directly.
    return "font: " + FontSizeNumber(s.FontSize) + "pt " + s.FontName +
           "; font-weight:" + (s.FontBold ? "bold;" : "normal;");
}

// The tag stops at an empty "value=" and the caller closes it. Texts are set later through the
// document, so quotes or angle brackets in a rule do not pass through the markup.
std::string TextBox(const TablePageStyle& s, int32_t width, const std::string& extra) {
    return " style=" + Q + FontText(s) + "width:" + std::to_string(width) +
           ";border-style:solid;border-width:1px;margin-left:2px;padding-left:2px" + extra + Q +
           " value=";
}

std::string CheckBox(const TablePageStyle& s, int32_t width) {
    // The closing blank lets the caller append CHECKED, or nothing, before the ">".
    return " style=" + Q + "height=" + std::to_string(s.CheckBoxHeight) +
           ";width:" + std::to_string(width) +
           ";border-style:solid;border-width:1px;margin-left:2px" + Q + " type=checkbox ";
}

std::string Label(int32_t width, bool textColumn) {
    // The text and flag variants differ by one blank in the head and one in the tail, which CSS
    // ignores.
    const std::string head =
        textColumn ? "font: 8pt ms sans serif;font-weight:bold;text-align:center; height=20;width:"
                   : "font: 8pt ms sans serif;font-weight:bold;text-align:center;height=20;width:";
    const std::string tail =
        textColumn
            ? ";border-style:solid;border-width:1px;margin-left:2px; background-color:#e6e6e6"
            : ";border-style:solid;border-width:1px;margin-left:2px;background-color:#e6e6e6";
    return " style=" + Q + head + std::to_string(width) + tail + Q + " type=label value=";
}

struct RowFlags {
    // Each holds the word Checked or nothing and is pasted into the tag as it stands.
    std::string Case, RegExp, Enabled;
};

std::string RowHtml(const TablePageStyle& s, const RowFlags& f) {
    // The ids written here are the names by which the fill, collect and save functions look the
    // cells up; a change here must be made there too.
    const int32_t text = TextColumnWidth(s.ListWidthPx, s.ScrollBarPx);
    return "<DIV id=row><INPUT id=RepWhat" + TextBox(s, text, "") + "><INPUT id=RepBy" +
           TextBox(s, text, "") + "><INPUT id=Case" + CheckBox(s, FlagColumnWidth) + f.Case +
           "><INPUT id=RegExp" + CheckBox(s, RegExpColumnWidth) + f.RegExp + "><INPUT id=Enabled" +
           CheckBox(s, FlagColumnWidth) + f.Enabled + "><INPUT id=RowNum" +
           TextBox(s, RowNumColumnWidth, ";text-align:center") + ">" + RowEnd;
}

std::string HeaderHtml(const TablePageStyle& s) {
    struct Column {
        const char* Caption;
        int32_t Width;
        bool Text;
    };
    const int32_t text = TextColumnWidth(s.ListWidthPx, s.ScrollBarPx);
    const Column columns[] = {
        {"find what", text, true},        {"replace by", text, true},
        {"case", FlagColumnWidth, false}, {"RegExp", RegExpColumnWidth, false},
        {"use", FlagColumnWidth, false},  {"N", RowNumColumnWidth, false}};
    std::string out = "<DIV id=caption CONTENTEDITABLE=false>";
    for (size_t i = 0; i < std::size(columns); ++i) {
        // Header cells share the id "caption", distinct from the ids of the row cells, so the
        // lookups by column name do not count the header as a row.
        out += "<INPUT id=caption CONTENTEDITABLE=false";
        if (i >= 2) out += ' ';
        out += Label(columns[i].Width, columns[i].Text) + Q + columns[i].Caption + Q + ">";
    }
    return out + RowEnd;
}

std::string RowsHtml(const TablePageStyle& s, int32_t newRows) {
    CleanUpRuleSet& set = RuleSet();
    std::string out;
    // Asking for new rows replaces the rule set: blank texts, with "use" ticked to match the row
    // template. With newRows below 1 the set is shown as it is.
    if (newRows >= 1) {
        set.CleanUpRowCount = newRows;
        RedimCleanUpRuleSet(newRows - 1);
        for (auto& e : set.EnabledFlags) e = Checked;
        for (int32_t i = 0; i < newRows; ++i) out += RowTemplateHtml(s);
        return out;
    }
    // Both limits are needed, as the count may exceed the lists after ReleaseCleanUpRuleSet: a
    // count of 5 with lists of length 1 gives one row.
    const auto n = static_cast<size_t>(std::max(set.CleanUpRowCount, 0));
    for (size_t i = 0; i < n && i < set.FindTexts.size(); ++i)
        out += RowHtml(s, {set.CaseFlags[i], set.RegExpFlags[i], set.EnabledFlags[i]});
    return out;
}

// One text of a rule file: empty as -1, else the count of its UTF-16LE bytes
// less one, then the bytes.
void PutInt32(std::string& out, int32_t v) {
    // Low byte first, as ByteReader expects: 258 becomes 02 01 00 00. The unsigned cast makes -1
    // come out as four FF bytes.
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
}

void PutInt16(std::string& out, int16_t v) {
    out += static_cast<char>(static_cast<uint16_t>(v) & 0xFF);
    out += static_cast<char>(static_cast<uint16_t>(v) >> 8);
}

void PutText(std::string& out, const std::string& utf8) {
    if (utf8.empty()) {
        PutInt32(out, -1);
        return;
    }
    // "ab" is 4 bytes in UTF-16LE, so 3 is written, then 61 00 62 00. ReadRuleText adds the one
    // back.
    const std::string units = winapi::Utf8ToUtf16Le(utf8);
    PutInt32(out, static_cast<int32_t>(units.size()) - 1);
    out += units;
}

std::string CellText(const html::Document& doc, const html::Element* e) {
    // A missing cell reads as an empty text, because CellValue accepts null.
    return doc.ToUtf8(CellValue(e));
}

// Lines ending at CR or CR LF (a lone LF stays in its line).
std::vector<std::string> DatLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r') {
            line += bytes[i];
            continue;
        }
        lines.push_back(line);
        line.clear();
        // Steps over the LF of a pair, so "a", CR, LF, "b", CR, "c" gives three lines.
        if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    }
    // Text after the last CR still counts as a line; a closing CR does not add an empty one.
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// The leading number of a line as Val reads it: blanks skipped, digits with
// one decimal point, 0 when there is none.
double LeadingNumber(const std::string& line) {
    std::string digits;
    bool point = false;
    for (char c : line) {
        // Blanks are dropped between digits too, so "1 2.5x" reads as 12.5. A second point or
        // another character ends the number.
        if (c == ' ' || c == '\t') continue;
        if (digits.empty() && (c == '-' || c == '+')) {
            digits += c;
            continue;
        }
        if (c == '.' && !point) {
            point = true;
            digits += c;
            continue;
        }
        if (c < '0' || c > '9') break;
        digits += c;
    }
    // With no digits collected, or a sign alone, atof answers 0.
    return std::atof(digits.c_str());
}

}  // namespace

std::string FontSizeNumber(float points) {
    char buf[32];
    // %g drops needless zeros: 10.0 becomes "10" and 9.5 stays "9.5".
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(points));
    return buf;
}

std::string CellValue(const html::Element* cell) {
    return cell ? cell->GetAttribute("value") : std::string();
}

void SetCellValue(html::Element* cell, std::string_view value) {
    if (cell) cell->SetAttribute("value", value);
}

bool CellTicked(const html::Element* cell) {
    // The attribute's presence is the tick, whatever its value; that is why SetCellTicked removes
    // it to clear a box.
    return cell && cell->HasAttribute("checked");
}

void SetCellTicked(html::Element* cell, bool on) {
    // A missing cell, or one already in the wanted state, is left untouched.
    if (!cell || CellTicked(cell) == on) return;
    if (on)
        cell->SetAttribute("CHECKED", "");
    else
        cell->RemoveAttribute("checked");
}

int32_t TextColumnWidth(int32_t listWidthPx, int32_t scrollBarPx) {
    // For a list of 800 and a bar of 17 the half is 311.5, which the default rounding mode takes
    // to the even 312, and the result is 302. The list must be at least 182 pixels wider than the
    // bar for a result above 0.
    const double half = (listWidthPx - scrollBarPx - 160) / 2.0;
    return static_cast<int32_t>(std::nearbyint(half)) - 10;
}

std::string RowTemplateHtml(const TablePageStyle& style) {
    // Case and RegExp are off and "use" is on, the same flags RowsHtml stores for new rows.
    return RuleRowHtml(style, false, false, true);
}

std::string RuleRowHtml(const TablePageStyle& style, bool caseFlag, bool regExp, bool enabled) {
    auto word = [](bool on) { return on ? std::string(Checked) : std::string(); };
    return RowHtml(style, {word(caseFlag), word(regExp), word(enabled)});
}

std::string BuildTablePage(const TablePageStyle& style, int32_t newRows) {
    // Besides building the string, a call with newRows of 1 or more changes the shared rule set
    // through RowsHtml.
    return "<HTML><meta content=" + Q + "text/html; charset=utf-8" + Q + " http-equiv=" + Q +
           "Content-Type" + Q + "><BODY style=" + Q +
           "MARGIN-TOP:0; MARGIN-BOTTOM:0; MARGIN-LEFT:0; MARGIN-RIGHT:0; overflow-x:hidden" + Q +
           " text=#000000 bgColor=#FFFFFF>\r\n<PRE>" + HeaderHtml(style) +
           RowsHtml(style, newRows) + TableEndMark + "</PRE></BODY></HTML>";
}

void FillLoadedTable(html::Document& table) {
    const CleanUpRuleSet& set = RuleSet();
    const html::ElementCollection what = table.GetElementsByName("RepWhat");
    const html::ElementCollection by = table.GetElementsByName("RepBy");
    const html::ElementCollection num = table.GetElementsByName("RowNum");
    // Needs the loaded page, since the cells do not exist before. Rows beyond the rule set get a
    // number but no texts.
    for (int i = 0; i < what.Length(); ++i) {
        const auto k = static_cast<size_t>(i);
        if (k < set.FindTexts.size()) SetCellValue(what.Item(i), table.FromUtf8(set.FindTexts[k]));
        if (by.Item(i) && k < set.ReplaceTexts.size())
            SetCellValue(by.Item(i), table.FromUtf8(set.ReplaceTexts[k]));
        if (num.Item(i)) SetCellValue(num.Item(i), std::to_string(i + 1));
    }
    // The page decides the count, so it follows the rows that are really there.
    RuleSet().CleanUpRowCount = what.Length();
}

void CollectCleanUpTable(const html::Document& table) {
    CleanUpRuleSet& set = RuleSet();
    const html::ElementCollection what = table.GetElementsByName("RepWhat");
    const html::ElementCollection by = table.GetElementsByName("RepBy");
    const html::ElementCollection cs = table.GetElementsByName("Case");
    const html::ElementCollection rx = table.GetElementsByName("RegExp");
    const html::ElementCollection en = table.GetElementsByName("Enabled");
    // An empty table still leaves one blank row in the lists. The row count is not changed here.
    RedimCleanUpRuleSet(std::max(what.Length() - 1, 0));
    for (int i = 0; i < what.Length(); ++i) {
        const auto k = static_cast<size_t>(i);
        set.FindTexts[k] = CellText(table, what.Item(i));
        set.ReplaceTexts[k] = CellText(table, by.Item(i));
        // Setting the ticked flags is enough, because the resize above has blanked them.
        if (CellTicked(cs.Item(i))) set.CaseFlags[k] = Checked;
        if (CellTicked(rx.Item(i))) set.RegExpFlags[k] = Checked;
        if (CellTicked(en.Item(i))) set.EnabledFlags[k] = Checked;
    }
}

std::string CleanUpFileBytes(const html::Document& table, int16_t scope,
                             const std::string& commentBytes) {
    const html::ElementCollection what = table.GetElementsByName("RepWhat");
    const html::ElementCollection by = table.GetElementsByName("RepBy");
    const html::ElementCollection cs = table.GetElementsByName("Case");
    const html::ElementCollection rx = table.GetElementsByName("RegExp");
    const html::ElementCollection en = table.GetElementsByName("Enabled");
    std::string out;
    // The layout must match what ReadRuleFile reads. One row with find text "a", no replacement
    // and no ticks takes 8 header bytes, 6 and 4 for the texts and 6 for the flags: 24 before the
    // comment.
    PutInt32(out, what.Length());
    PutInt16(out, scope);
    // ReadRuleFile reads past this word without using it, but it must be there to keep the records
    // in place.
    PutInt16(out, 1);
    for (int i = 0; i < what.Length(); ++i) {
        PutText(out, CellText(table, what.Item(i)));
        PutText(out, CellText(table, by.Item(i)));
        // Case, RegExp, enabled: the order in which ReadRecords takes the flags.
        for (const html::ElementCollection* flags : {&cs, &rx, &en})
            PutInt16(out, CellTicked(flags->Item(i)) ? 1 : 0);
    }
    // The comment carries no length and runs to the end of the file, so it must come last.
    return out + commentBytes;
}

CommentPage DefaultCommentPage(const std::string& fontName, const std::string& sizeWord,
                               bool bold) {
    CommentPage page;
    // The head stops inside an open DIV that the tail closes, so text put between the two belongs
    // to the comment.
    page.Head =
        "<HTML><meta content=" + Q + "text/html; charset=utf-8" + Q + " http-equiv=" + Q +
        "Content-Type" + Q + "><BODY style=" + Q + "FONT-WEIGHT:" + (bold ? "bold" : "normal") +
        "; FONT-SIZE:" + sizeWord +
        "; MARGIN-TOP:0px; MARGIN-BOTTOM:0px; MARGIN-LEFT:1px; MARGIN-RIGHT:1px; FONT-FAMILY:" +
        fontName + "; ZOOM:1.0" + Q +
        " text=#000000 bgColor=#FFFFFF>\r\n<DIV>Type your comments here. Right-click - "
        "additional options.";
    page.Tail = "</DIV></BODY></HTML>";
    return page;
}

bool ParseOldCleanUpFile(const std::string& bytes, int32_t& type) {
    const std::vector<std::string> lines = DatLines(bytes);
    if (lines.size() < 2 || lines[0].size() != 1 || lines[0][0] < '0' || lines[0][0] > '4')
        return false;
    type = lines[0][0] - '0';
    // The count becomes a last index: "3" gives 2, while "0" or a line without a number gives -1
    // and is refused.
    const double last = std::nearbyint(LeadingNumber(lines[1]) - 1);
    if (last < 0) return false;
    // The count is bounded by the rules the file can hold, so that a wrong
    // count never makes the rule set larger than the file.
    const size_t held = (lines.size() - 2 + 4) / 5;
    // Nine lines leave seven for rules, and (7 + 4) / 5 holds 2, so a stated count of 3 is cut to
    // 2. The second rule is then incomplete, and its missing lines read as empty.
    const size_t count = std::min(static_cast<size_t>(last) + 1, held);
    if (count < 1) return false;
    CleanUpRuleSet& set = RuleSet();
    RedimCleanUpRuleSet(static_cast<int32_t>(count) - 1);
    auto line = [&](size_t i) {
        return i < lines.size() ? winapi::AnsiToUtf8(lines[i]) : std::string();
    };
    // The match is exact, so "true" or "1" leaves the flag clear.
    auto flag = [&](size_t i) { return line(i) == "True" ? Checked : ""; };
    for (size_t r = 0; r < count; ++r) {
        const size_t at = 2 + r * 5;
        set.FindTexts[r] = line(at);
        set.ReplaceTexts[r] = line(at + 1);
        set.CaseFlags[r] = flag(at + 2);
        set.RegExpFlags[r] = flag(at + 3);
        set.EnabledFlags[r] = flag(at + 4);
    }
    set.CleanUpRowCount = static_cast<int32_t>(count);
    return true;
}

}  // namespace cleaner
