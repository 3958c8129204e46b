#include "lrsconv/sourcepress/Numbering.h"

#include <unordered_set>

#include "lrsconv/sourcepress/Common.h"
#include "lrsconv/sourcepress/Patterns.h"

namespace sourcepress {

uint32_t LookupId(const std::string& key) {
    auto& map = State().ObjidMap;
    auto it = map.find(key);
    if (it == map.end()) return 0;
    return static_cast<uint32_t>(LeadingNumber(it->second));
}

uint32_t ObjidOf(std::string_view text) {
    AttributeList pairs;
    ReadAttributePairs(text, pairs);
    for (auto& [name, value] : pairs)
        if (winapi::EqualsNoCaseAscii(name, "objid")) return LookupId(DecodeEntities(value));
    return 0;
}

namespace {

// The matches of the pattern objid="([^"]+)" (letters in any case) in order,
// each search starting where the previous match ended: found by the "=" and
// quote that every match holds, as the whole source is searched.
std::vector<std::string> ObjidMatches(std::string_view document) {
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t eq = document.find("=\"", from); eq != std::string_view::npos;
         eq = document.find("=\"", eq + 1)) {
        if (eq < from + 5 || !winapi::EqualsNoCaseAscii(document.substr(eq - 5, 5), "objid"))
            continue;
        size_t close = document.find('"', eq + 2);
        if (close == std::string_view::npos) break;
        if (close == eq + 2) continue;  // an empty value does not match
        out.emplace_back(document.substr(eq - 5, close + 1 - (eq - 5)));
        from = close + 1;
        eq = close;
    }
    return out;
}

// The matches of the style-label tag pattern below in order, as a search of
// the whole source finds them. A match holds `stylelabel="` with no ">"
// before it, so none starts before the ">" that precedes the next such text:
// the pattern is searched from there, not over the book between.
std::vector<std::string> StyleLabelTags(std::string_view document) {
    static const std::string pattern = "<[^>]+stylelabel=\"([^\"]+)\"[^>]+>";
    constexpr std::string_view name = "stylelabel";
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t eq = document.find("=\"", from); eq != std::string_view::npos;
         eq = document.find("=\"", eq + 1)) {
        if (eq < from + name.size() ||
            !winapi::EqualsNoCaseAscii(document.substr(eq - name.size(), name.size()), name))
            continue;
        size_t gt = document.rfind('>', eq);
        size_t start = gt == std::string_view::npos || gt < from ? from : gt + 1;
        Found found = Search(pattern, document.substr(start));
        if (!found.Ok) break;
        out.push_back(found.Group(0));
        from = start + found.Positions[0] + found.Group(0).size();
        eq = from - 1;
    }
    return out;
}

}  // namespace

uint32_t NumberObjects(std::string_view document) {
    auto& map = State().ObjidMap;
    map.clear();
    std::vector<std::string> matches = ObjidMatches(document);
    if (matches.empty()) FatalError(Text(Msg::NoObjects));
    map.reserve(matches.size() * 2);
    uint32_t counter = 50;
    for (std::string& match : matches) {
        std::string key = match;
        if (key.size() > 1) key = winapi::ReplaceAllCopy(key, "\"", "");
        if (key.size() > 1) key = winapi::ReplaceAllCopy(key, "objid=", "");
        key = DecodeEntities(key);
        // Two objects of one id would leave every reference to it ambiguous.
        if (!map.emplace(key, std::to_string(counter)).second)
            FatalError(Format(Msg::DuplicateObjectId, {key}));
        ++counter;
    }
    NumberStyleLabels(document);
    return counter;
}

void CheckReferences() {
    std::unordered_set<uint32_t> built;
    built.reserve(State().ObjectList.size());
    for (const ObjectRecord& record : State().ObjectList) built.insert(record.Id);
    for (const auto& [id, value] : State().References)
        if (built.count(id) == 0) FatalError(Format(Msg::DanglingReference, {value}));
}

void NumberStyleLabels(std::string_view document) {
    std::vector<std::string> matches = StyleLabelTags(document);
    if (matches.empty()) FatalError(Text(Msg::NoStyleLabels));
    auto& map = State().ObjidMap;
    for (const std::string& match : matches) {
        Found label = Search("stylelabel=\"([^\"]+)\"", match);
        if (!label.Ok) continue;
        std::string key = DecodeEntities(label.Group(1));
        if (map.find(key) == map.end()) map.emplace(key, std::to_string(ObjidOf(match)));
    }
}

}  // namespace sourcepress
