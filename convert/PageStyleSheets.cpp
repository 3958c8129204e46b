#include "convert/PageStyleSheets.h"

#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "textlib/HtmlTags.h"

namespace convert {
namespace {

// How many sheets deep the imports of a sheet are followed.
constexpr int ImportDepth = 2;

// The text of an own style sheet the page names, or nothing when the
// address is not the page's own or no such file is there.
bool ReadOwnSheet(const std::string& address, const std::string& folder, std::string& css) {
    if (address.empty() || !textlib::IsOwnAddress(address)) return false;
    std::string relative = address.substr(0, address.find_first_of("?#"));
    const std::string path = core::JoinPath(folder, core::ReplaceAllCopy(relative, "/", "\\"));
    if (!core::FileExists(path)) return false;
    css = core::ReadWholeFile(path);
    return true;
}

// The address of an import rule's text after "@import": url(...) or a
// quoted string.
std::string ImportAddress(const std::string& rule) {
    std::string v = core::TrimBlanks(rule);
    if (core::LowerAscii(v.substr(0, 4)) == "url(") {
        const size_t close = v.find(')');
        v = core::TrimBlanks(v.substr(4, close == std::string::npos ? close : close - 4));
    } else if (!v.empty() && v[0] != '"' && v[0] != '\'') {
        return "";
    }
    if (!v.empty() && (v[0] == '"' || v[0] == '\'')) {
        const size_t close = v.find(v[0], 1);
        v = v.substr(1, close == std::string::npos ? close : close - 1);
    }
    return v;
}

// Style rules as a style block may hold them: no end of the block inside.
std::string InsideBlock(std::string css) {
    core::ReplaceAll(css, "</", "<\\/");
    return css;
}

// The rules with each import of an own sheet replaced by the sheet's rules.
std::string WithImportsInside(const std::string& css, const std::string& folder, int depth) {
    std::string out;
    size_t copied = 0;
    for (size_t at = core::FindNoCaseAscii(css, "@import"); at != std::string::npos;
         at = core::FindNoCaseAscii(css, "@import", at + 7)) {
        const size_t end = css.find(';', at);
        const size_t stop = end == std::string::npos ? css.size() : end + 1;
        std::string sheet;
        if (!ReadOwnSheet(ImportAddress(css.substr(at + 7, stop - at - 7)), folder, sheet))
            continue;
        out.append(css, copied, at - copied);
        if (depth > 1) out += WithImportsInside(sheet, folder, depth - 1);
        copied = stop;
        at = stop - 1;
    }
    if (copied == 0) return css;
    out.append(css, copied, std::string::npos);
    return out;
}

// Each link to an own style sheet as a style block of its rules.
std::string WithLinkedSheetsInside(const std::string& html, const std::string& folder) {
    std::string out;
    size_t copied = 0;
    for (size_t at = core::FindNoCaseAscii(html, "<link"); at != std::string::npos;
         at = core::FindNoCaseAscii(html, "<link", at + 5)) {
        const size_t gt = html.find('>', at);
        if (gt == std::string::npos) break;
        const std::string tag = html.substr(at, gt + 1 - at);
        std::string sheet;
        if (core::LowerAscii(textlib::GetAttributeValue(tag, "rel", false)).find("stylesheet") ==
                std::string::npos ||
            !ReadOwnSheet(textlib::GetAttributeValue(tag, "href", false), folder, sheet))
            continue;
        out.append(html, copied, at - copied);
        out +=
            "<STYLE>" + InsideBlock(WithImportsInside(sheet, folder, ImportDepth - 1)) + "</STYLE>";
        copied = gt + 1;
    }
    if (copied == 0) return html;
    out.append(html, copied, std::string::npos);
    return out;
}

}  // namespace

std::string WithOwnStyleSheetsInside(const std::string& html, const std::string& folder) {
    const std::string linked = WithLinkedSheetsInside(html, folder);
    std::string out;
    size_t copied = 0;
    for (size_t at = core::FindNoCaseAscii(linked, "<style"); at != std::string::npos;
         at = core::FindNoCaseAscii(linked, "<style", at + 6)) {
        const size_t start = linked.find('>', at);
        const size_t end =
            start == std::string::npos ? start : core::FindNoCaseAscii(linked, "</style", start);
        if (end == std::string::npos) break;
        const std::string css = linked.substr(start + 1, end - start - 1);
        out.append(linked, copied, start + 1 - copied);
        out += InsideBlock(WithImportsInside(css, folder, ImportDepth));
        copied = at = end;
    }
    if (copied == 0) return linked;
    out.append(linked, copied, std::string::npos);
    return out;
}

}  // namespace convert
