#include "importers/Fb2Description.h"

#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "textlib/HtmlTags.h"
#include "textlib/TextPrimitives.h"

namespace importers {

namespace {

constexpr int MaxPersons = 20;
constexpr const char* LabelColor = "#008000";

// The plain text of the first element in the scope ("" when absent); `from`
// (1-based) moves behind the element when it is found.
std::string ElementText(const std::string& scope, const std::string& name, int32_t& from,
                        std::string* element = nullptr) {
    int32_t start = from, end = 0;
    std::string whole, plain;
    textlib::GetHtmlElement(scope, "<" + name + ">", "</" + name + ">", start, end, whole, plain,
                            true, false, false, true);
    if (start < 0 || end <= 0) return "";
    from = end;
    if (element) *element = whole;
    return textlib::IsEmptyText(plain, true, true) ? "" : core::TrimBlanks(plain);
}

std::string ElementText(const std::string& scope, const std::string& name) {
    int32_t from = 1;
    return ElementText(scope, name, from);
}

// The text of the first "<sequence" tag up to its ">", "/>" read as ">";
// false when there is none.
bool SequenceAttributes(const std::string& scope, std::string& inner) {
    inner.clear();
    size_t start = winapi::FindNoCaseAscii(scope, "<sequence");
    if (start == std::string::npos) return false;
    size_t end = scope.find('>', start);
    if (end == std::string::npos) return false;
    inner = scope.substr(start + 9, end - start - 9);
    if (!inner.empty() && inner.back() == '/') inner.pop_back();
    inner = core::TrimBlanks(inner);
    return true;
}

std::string Squeezed(std::string text) {
    textlib::CollapseRepeatedSymbol(text, " ", "", true);
    return core::TrimBlanks(text);
}

}  // namespace

std::string Fb2FieldLine(const std::string& label, const std::string& value) {
    return std::string("<DIV align=justify><FONT color=") + LabelColor + ">" + label +
           ":&nbsp;</FONT>" + value + "</DIV>\r\n";
}

Fb2PersonLines MakeFb2PersonLines(const std::string& scope, const std::string& label) {
    Fb2PersonLines result;
    int32_t from = 1;
    for (int n = 1; n <= MaxPersons; ++n) {
        std::string person;
        if (ElementText(scope, "author", from, &person).empty()) break;
        std::string display, plain;
        for (const char* part : {"first-name", "middle-name", "last-name"}) {
            std::string value = ElementText(person, part);
            if (value.empty()) continue;
            if (std::string(part) != "first-name") display += "&nbsp;";
            display += value;
            plain += (plain.empty() ? "" : " ") + value;
        }
        if (!display.empty()) result.Html += Fb2FieldLine(label, core::TrimBlanks(display));
        std::string extra;
        if (std::string nick = ElementText(person, "nickname"); !nick.empty())
            extra += Fb2FieldLine("nickname", nick);
        if (std::string mail = ElementText(person, "email"); !mail.empty())
            extra += Fb2FieldLine("e-mail", mail);
        if (!extra.empty()) result.Html += "\r\n" + extra;
        result.Author += (n == 1 ? "" : ", ") + plain;
    }
    return result;
}

std::string MakeFb2DateLine(const std::string& scope) {
    int32_t start = 1, end = 0;
    std::string element, plain;
    textlib::GetHtmlElement(scope, "<date value=", "</date>", start, end, element, plain, true,
                            false, false, true);
    if (start < 0 || end <= 0) return "";
    std::string line =
        std::string("<DIV align=justify><FONT color=") + LabelColor + ">date:&nbsp;</FONT>";
    size_t open = element.find('"');
    size_t close = open == std::string::npos ? open : element.find('"', open + 1);
    if (close != std::string::npos)
        line += "(value=" + element.substr(open + 1, close - open - 1) + ")";
    core::ReplaceAll(plain, "\"", "");
    if (!core::TrimBlanks(plain).empty()) line += " " + core::TrimBlanks(plain);
    return line + "</DIV>\r\n";
}

std::string MakeFb2SequenceLine(const std::string& scope) {
    std::string text;
    if (!SequenceAttributes(scope, text)) return "";
    core::ReplaceAll(text, "\" ", "; ");
    core::ReplaceAll(text, "\"", "");
    core::ReplaceAll(text, "<", " ");
    core::ReplaceAll(text, ">", " ");
    return std::string("<DIV align=justify><FONT color=") + LabelColor +
           ">sequence:&nbsp;</FONT>(" + Squeezed(text) + ")</DIV>\r\n";
}

std::string MakeFb2SeriesSubtitle(const std::string& titleInfo) {
    std::string attributes;
    SequenceAttributes(titleInfo, attributes);
    std::string tag = "<sequence " + attributes + ">";
    std::string name = Squeezed(textlib::GetAttributeValue(tag, "name", false));
    std::string number = core::TrimBlanks(textlib::GetAttributeValue(tag, "number", false));
    std::string series = number.empty() ? name : "(" + name + " - " + number + ")";
    if (series.empty()) return "";
    return "<SPAN id=subtitle><DIV align=center><FONT color=" + core::Settings().SubtitleColor +
           "><B>" + series + "</B></FONT></DIV></SPAN>";
}

}  // namespace importers
