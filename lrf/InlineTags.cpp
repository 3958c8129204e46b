#include "lrf/InlineTags.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "core/SettingsStore.h"
#include "lrf/LrfState.h"
#include "lrf/LrsBodyText.h"
#include "lrf/WidthTables.h"

namespace lrf {
namespace {

bool StylesOn() {
    return core::Settings().LrfStyles != 0;
}

bool IsLinkTag(std::string_view tag) {
    return tag.starts_with("<C") || tag.starts_with("</C") || tag.starts_with("<Em") ||
           tag.starts_with("</Em") || tag.find("<A") != std::string_view::npos ||
           tag.find("</A") != std::string_view::npos;
}

std::string WithoutSlashes(std::string_view tag) {
    std::string out;
    out.reserve(tag.size());
    for (char c : tag)
        if (c != '/') out += c;
    return out;
}

// The closing tag of an opening one; a tag with attributes closes with its
// name alone, or the line would not be well-formed.
std::string AsClosing(const std::string& tag) {
    size_t lt = tag.find('<');
    if (lt == std::string::npos) return tag;
    size_t end = tag.find_first_of(" \t\r\n>", lt);
    if (end == std::string::npos) end = tag.size();
    std::string closing;
    closing.reserve(end - lt + 2 + lt);
    closing.append(tag, 0, lt).append("</").append(tag, lt + 1, end - lt - 1) += '>';
    return closing;
}

// A closing tag that crosses open tags: the tags above its opening one are
// closed before it and opened again after it. Returns the new search
// position, or npos when nothing matched (the tag is then deleted).
size_t RepairCrossedTag(std::string& line, size_t lt, size_t gt, const std::string& opening) {
    auto& open = Lrf().oTagsLnL;
    std::string reopen, close;
    for (size_t i = open.size(); i-- > 0;) {
        if (open[i] != opening) {
            reopen.insert(0, open[i]);
            close += AsClosing(open[i]);
            continue;
        }
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
        line.insert(gt + 1, reopen);
        line.insert(lt, close);
        return gt + close.size() + reopen.size();
    }
    return std::string::npos;
}

// One closing tag of the line; returns where the walk goes on.
size_t BalanceClosingTag(std::string& line, size_t lt, size_t gt) {
    auto& open = Lrf().oTagsLnL;
    const std::string opening = WithoutSlashes(std::string_view(line).substr(lt, gt - lt + 1));
    if (!open.empty() && open.back() == opening) {
        open.pop_back();
        return gt;
    }
    size_t next = open.empty() ? std::string::npos : RepairCrossedTag(line, lt, gt, opening);
    if (next != std::string::npos) return next;
    line.erase(lt, gt - lt + 1);
    return lt;
}

void CloseLineEnd(std::string& line) {
    LrfState& s = Lrf();
    std::string closing;
    for (const std::string& tag : s.oTagsLnL) {
        if (!s.oTagsL.empty()) s.LrsCarriedTags += tag;
        closing.insert(0, AsClosing(tag));
    }
    line += closing;
}

}  // namespace

void ResetLrsTagStacks() {
    LrfState& s = Lrf();
    s.LrsCarriedTags.clear();
    s.LrsBoldDepth = 0;
    s.oTagsL.clear();
    s.oTagsLnL.clear();
}

void RemoveLastOpenTag(const std::string& tag) {
    auto& open = Lrf().oTagsL;
    for (size_t i = open.size(); i-- > 0;) {
        if (open[i] == tag) {
            open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void UpdateOpenTags(std::string_view tag) {
    // The style tags are "<I>" to "</SUB>": most tags of a line are others.
    if (tag.size() < 3 || tag.size() > 6 || tag[0] != '<') return;
    static constexpr std::string_view Names[] = {"I>", "B>", "SUB>", "SUP>", "U>"};
    const bool closing = tag[1] == '/';
    const std::string_view name = tag.substr(closing ? 2 : 1);
    if (std::find(std::begin(Names), std::end(Names), name) == std::end(Names)) return;
    LrfState& s = Lrf();
    const bool bold = name == "B>";
    if (!closing) {
        s.oTagsL.emplace_back(tag);
        if (bold) ++s.LrsBoldDepth;
    } else {
        RemoveLastOpenTag("<" + std::string(name));
        if (bold && s.LrsBoldDepth > 0) --s.LrsBoldDepth;
    }
    if (bold || name == "I>") LoadParagraphWidthTable();
}

void SaveTagStateAtBlank() {
    if (!StylesOn()) return;
    LrfState& s = Lrf();
    s.WidthFactorAtBlank = s.WidthFactor;
    // Saved at every blank: mostly the tags of the blank before.
    if (s.oTagsOnSp != s.oTagsL) s.oTagsOnSp = s.oTagsL;
    s.BoldDepthAtBlank = s.LrsBoldDepth;
}

void RestoreTagStateAtBlank() {
    if (!StylesOn()) return;
    LrfState& s = Lrf();
    s.WidthFactor = s.WidthFactorAtBlank;
    s.oTagsL = s.oTagsOnSp;
    // The tags after the blank are counted again on the next line: the bold
    // depth and its table go back with them.
    s.LrsBoldDepth = s.BoldDepthAtBlank;
    LoadParagraphWidthTable();
}

void BalanceLrsLineTags(std::string& line) {
    LrfState& s = Lrf();
    if (!StylesOn() || (line.find('<') == std::string::npos && s.LrsCarriedTags.empty())) return;
    if (!s.LrsCarriedTags.empty()) line.insert(0, s.LrsCarriedTags);
    s.oTagsLnL.clear();
    s.LrsCarriedTags.clear();
    bool links = core::Settings().LrfLinks != 0;
    size_t p = 0;
    while (true) {
        size_t lt = line.find('<', p);
        size_t gt = lt == std::string::npos ? lt : LrsTagEnd(line, lt);
        if (gt == std::string::npos) break;
        const std::string_view tag = std::string_view(line).substr(lt, gt - lt + 1);
        if (links && IsLinkTag(tag)) {
            p = gt;
        } else if (tag.find("</") != std::string_view::npos) {
            p = BalanceClosingTag(line, lt, gt);
        } else {
            s.oTagsLnL.emplace_back(tag);
            p = gt;
        }
    }
    CloseLineEnd(line);
}

}  // namespace lrf
