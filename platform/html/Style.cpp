// The inline style object. The style attribute keeps the text it was written
// with until a change goes through this object; then the attribute is written
// anew in the engine's form ("COLOR: #0000ff; FONT-WEIGHT: bold").
#include <algorithm>
#include <cstdio>

#include "platform/html/Ascii.h"
#include "platform/html/Dom.h"

namespace html {
namespace {

// One declaration of a style text; the lists of these keep the order in which the names first
// appeared.
struct Decl {
    std::string name;  // lower case
    std::string value;
};

std::string Trim(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\n' || s[a] == '\r')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\n' || s[b - 1] == '\r'))
        --b;
    return std::string(s.substr(a, b - a));
}

// "backgroundColor" -> "background-color"; CSS names pass unchanged.
std::string CssName(std::string_view name) {
    std::string r;
    for (char c : name) {
        if (c >= 'A' && c <= 'Z') {
            // The hyphen is left out before a leading capital, so "Color" becomes "color" and not
            // "-color".
            if (!r.empty()) r += '-';
            r += static_cast<char>(c - 'A' + 'a');
        } else {
            r += c;
        }
    }
    // The script names cssFloat and styleFloat have become hyphenated by now; both stand for the
    // CSS property float.
    if (r == "css-float" || r == "style-float") r = "float";
    return r;
}

// Splits a style text into trimmed declarations, each name occurring once. A piece without a colon
// or without a name is dropped, while a name with an empty value is kept. An unclosed quote or
// bracket takes the rest of the text into one declaration.
std::vector<Decl> ParseDecls(std::string_view css) {
    std::vector<Decl> out;
    size_t i = 0;
    while (i < css.size()) {
        // A declaration ends at a ';' outside quotes and brackets.
        size_t j = i;
        char quote = 0;
        int depth = 0;
        for (; j < css.size(); ++j) {
            char c = css[j];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '(') {
                ++depth;
            } else if (c == ')') {
                // A stray closing bracket must not take the depth below zero, or no later
                // semicolon would end a declaration.
                if (depth) --depth;
            } else if (c == ';' && depth == 0) {
                break;
            }
        }
        std::string_view d = css.substr(i, j - i);
        // Only the first colon divides name from value, so a colon inside a url() stays in the
        // value.
        size_t colon = d.find(':');
        if (colon != std::string_view::npos) {
            std::string name = LowerAscii(Trim(d.substr(0, colon)));
            std::string value = Trim(d.substr(colon + 1));
            if (!name.empty()) {
                // A repeated name takes the later value but keeps its first place: "color:red;
                // top:1px; color:blue" gives color blue, then top 1px.
                bool replaced = false;
                for (auto& x : out)
                    if (x.name == name) {
                        x.value = value;
                        replaced = true;
                    }
                if (!replaced) out.push_back({name, value});
            }
        }
        // This steps over the semicolon; after the last declaration it passes the end of the text,
        // which ends the loop.
        i = j + 1;
    }
    return out;
}

// Names are compared in lower case, as ParseDecls and CssName deliver them. Shorthands such as
// "border" are not in the list, so a colour inside them stays as written.
bool IsColorProperty(const std::string& name) {
    return name == "color" || name == "background-color" || name == "border-color" ||
           name == "border-top-color" || name == "border-bottom-color" ||
           name == "border-left-color" || name == "border-right-color";
}

// The separator stands only between declarations, and an empty list gives an empty text, which the
// setters turn into no attribute value.
std::string Format(const std::vector<Decl>& decls) {
    std::string r;
    for (const auto& d : decls) {
        if (!r.empty()) r += "; ";
        r += UpperAscii(d.name);
        r += ": ";
        r += IsColorProperty(d.name) ? NormalizeColor(d.value) : d.value;
    }
    return r;
}

}  // namespace

// Colours as the engine reports them: "#rrggbb" in lower case for hex and
// rgb() forms; names as written, in lower case.
std::string NormalizeColor(std::string_view value) {
    std::string v = LowerAscii(Trim(value));
    auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    if (v.size() == 7 && v[0] == '#') {
        for (size_t i = 1; i < 7; ++i)
            if (!hex(v[i])) return v;
        return v;
    }
    // Each digit of the short form is doubled: "#0af" becomes "#00aaff".
    if (v.size() == 4 && v[0] == '#' && hex(v[1]) && hex(v[2]) && hex(v[3]))
        return std::string{'#', v[1], v[1], v[2], v[2], v[3], v[3]};
    // Six hex digits without the sign are taken as a colour too, so "ffcc00" becomes "#ffcc00"; a
    // six-letter name such as "orange" fails the digit test and goes on unchanged.
    if (v.size() == 6) {
        bool all = true;
        for (char c : v) all = all && hex(c);
        if (all) return "#" + v;
    }
    // The components must be whole numbers and are clamped to a byte: "rgb(300, -5, 16)" gives
    // "#ff0010". Percentages do not match the pattern, so such a value is returned as text.
    if (v.rfind("rgb(", 0) == 0 && v.back() == ')') {
        int r, g, b;
        if (std::sscanf(v.c_str(), "rgb(%d ,%d ,%d )", &r, &g, &b) == 3 ||
            std::sscanf(v.c_str(), "rgb(%d,%d,%d)", &r, &g, &b) == 3) {
            // Seven characters and the closing null fill this exactly; the clamping keeps each
            // component to two digits.
            char buf[8];
            std::snprintf(buf, sizeof buf, "#%02x%02x%02x", std::clamp(r, 0, 255),
                          std::clamp(g, 0, 255), std::clamp(b, 0, 255));
            return buf;
        }
    }
    return v;
}

// The attribute is parsed and formatted on each call, so the result is in the engine's form even
// while the attribute still holds the text it was written with.
std::string Style::CssText() const {
    const auto v = e_->FindAttributeUtf8("style");
    if (!v) return "";
    return e_->Doc().FromUtf8(Format(ParseDecls(*v)));
}

// The given text is not stored as it is: it passes through ParseDecls and Format, so pieces that
// are no declarations are lost and repeated names are merged.
bool Style::SetCssText(std::string_view css) {
    Document& d = e_->Doc();
    std::string text = Format(ParseDecls(d.ToUtf8(css)));
    d.BeginStep();
    d.SetAttributeUtf8(e_, "style", text.empty() ? std::nullopt : std::optional<std::string>(text));
    d.EndStep();
    return true;
}

// Takes the script or the CSS form of a name. A missing attribute, a missing property and an empty
// value all give an empty string.
std::string Style::Get(std::string_view name) const {
    const auto v = e_->FindAttributeUtf8("style");
    if (!v) return "";
    std::string n = CssName(name);
    for (const auto& d : ParseDecls(*v))
        if (d.name == n)
            return e_->Doc().FromUtf8(IsColorProperty(n) ? NormalizeColor(d.value) : d.value);
    return "";
}

// Changes one property and writes the whole attribute anew, so the other declarations are put into
// the engine's form as well. An empty or blank value removes the property; only an empty name
// returns false.
bool Style::Set(std::string_view name, std::string_view value) {
    Document& d = e_->Doc();
    std::string n = CssName(name);
    if (n.empty()) return false;
    const auto cur = e_->FindAttributeUtf8("style");
    std::vector<Decl> decls = cur ? ParseDecls(*cur) : std::vector<Decl>{};
    std::string v = Trim(d.ToUtf8(value));
    bool found = false;
    for (auto it = decls.begin(); it != decls.end(); ++it)
        if (it->name == n) {
            found = true;
            if (v.empty())
                decls.erase(it);
            else
                it->value = v;
            // The loop must end here, since erasing has made the iterator invalid; ParseDecls
            // leaves no second declaration of the name.
            break;
        }
    // A new property goes to the end, and removing one that is not there adds nothing.
    if (!found && !v.empty()) decls.push_back({n, v});
    std::string text = Format(decls);
    d.BeginStep();
    d.SetAttributeUtf8(e_, cur ? "style" : "style",
                       text.empty() ? std::nullopt : std::optional<std::string>(text));
    d.EndStep();
    return true;
}

}  // namespace html
