/*
 * Builds two pieces of HTML for the source view: the page head with its style sheet, and the
 * markup that stands for a single tag. The two belong together through the class names, since a
 * class written into the tag markup has its colour only from the rule in the head. Both functions
 * build their result in a local string and move it into the caller's argument at the end, then
 * return that same argument.
 */
#include "bookdoc/SourceView.h"

#include <string_view>

namespace bookdoc {

namespace {

constexpr std::string_view LineBreak = "\r\n";

void AppendClassRule(std::string& out, std::string_view selector, const std::string& weight,
                     const std::string& colour) {
    out += selector;
    out += LineBreak;
    out += "\t{font-weight:";
    out += weight;
    out += ";";
    out += LineBreak;
    out += "\tcolor:";
    out += colour;
    out += ";";
    out += LineBreak;
    out += "\tpage-break-after:avoid;}";
    out += LineBreak;
}

void AppendFixedRule(std::string& out, std::string_view selector, std::string_view declaration) {
    out += selector;
    out += LineBreak;
    out += "\t{";
    out += declaration;
    out += ";";
    out += LineBreak;
    out += "\tpage-break-after:avoid;}";
    out += LineBreak;
}

// The text goes in unescaped, so it must hold no angle brackets; ColourTagMarkup takes them out
// before it calls this.
void AppendInClass(std::string& out, std::string_view cls, std::string_view text) {
    out += "<FONT class=";
    out += cls;
    out += ">";
    out += text;
    out += "</FONT>";
}

}  // namespace

std::string& MakeCodeViewHead(std::string& head, const CodeViewStyle& s) {
    std::string h;
    h += "<HEAD><STYLE>span.Main";
    h += LineBreak;
    h += "\t{font-family:" + s.FontFamily + ";";
    h += LineBreak;
    h += "\tfont-size:" + s.FontSize + ";";
    h += LineBreak;
    h += "\tfont-weight:" + s.FontWeight + ";";
    h += LineBreak;
    h += "\ttext-align:" + s.TextAlign + ";";
    h += LineBreak;
    h += "\tcolor:" + s.TextColor + ";";
    h += LineBreak;
    h += "\tpage-break-after:avoid;}";
    h += LineBreak;
    AppendClassRule(h, "font.TgBr", s.TgBrWeight, s.TgBrColor);
    AppendClassRule(h, "font.TgN", s.TgNWeight, s.TgNColor);
    AppendClassRule(h, "font.AtN", s.AtNWeight, s.AtNColor);
    AppendClassRule(h, "font.AtV", s.AtVWeight, s.AtVColor);
    AppendClassRule(h, "font.Quote", s.QuoteWeight, s.QuoteColor);
    // These three colours are fixed and not part of CodeViewStyle. MakeVisible in the tag tree
    // check writes the classes Bc, for marked blanks, and Ent, for entities.
    AppendFixedRule(h, "span.BadTree", "color:red");
    AppendFixedRule(h, "font.Bc", "background-color:#DCDCDC");
    AppendFixedRule(h, "font.Ent", "color:#9370DB");
    h += "</STYLE>";
    h += LineBreak;
    h += "</HEAD>";
    head = std::move(h);
    return head;
}

std::string& ColourTagMarkup(std::string& tag, bool colour) {
    std::string out;
    out.reserve(tag.size() * 2 + 16);
    if (!colour) {
        for (char c : tag) {
            if (c == '<')
                out += "&lt;";
            else if (c == '>')
                out += "&gt;";
            else
                out += c;
        }
        tag = std::move(out);
        return tag;
    }

    // Brackets go; "style=color: red" is one attribute, so ": " closes up first.
    std::string text;
    text.reserve(tag.size());
    // The brackets are put back at the end, escaped and in a class of their own.
    for (char c : tag)
        if (c != '<' && c != '>') text += c;
    std::string closed;
    closed.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ':' && i + 1 < text.size() && text[i + 1] == ' ') {
            closed += ':';
            ++i;
        } else {
            closed += text[i];
        }
    }

    std::string inner;
    // Without a blank there are no attributes, so the whole text is the name: "</P>" gives "/P" in
    // the class TgN.
    if (closed.find(' ') == std::string::npos) {
        AppendInClass(inner, "TgN", closed);
    } else {
        std::string joined;
        size_t start = 0;
        bool first = true;
        while (true) {
            // The text is split at each single blank and the blank is written back between the
            // parts, so two blanks in a row give an empty attribute name between them.
            size_t blank = closed.find(' ', start);
            std::string_view part(closed.data() + start,
                                  (blank == std::string::npos ? closed.size() : blank) - start);
            if (!first) joined += ' ';
            if (first) {
                AppendInClass(joined, "TgN", part);
                first = false;
            } else {
                size_t e = part.find('=');
                size_t k = part.find(':');
                if (e == std::string_view::npos && k == std::string_view::npos) {
                    AppendInClass(joined, "AtN", part);
                } else {
                    // With both signs present the later one splits the part.
                    size_t at;
                    // For "style=color:red" the signs stand at 5 and 11. The split is at 11,
                    // giving the name "style=color" and the value "red".
                    if (k == std::string_view::npos)
                        at = e;
                    else if (e == std::string_view::npos)
                        at = k;
                    else
                        at = e > k ? e : k;
                    AppendInClass(joined, "AtN", part.substr(0, at));
                    joined += part[at];
                    AppendInClass(joined, "AtV", part.substr(at + 1));
                }
            }
            if (blank == std::string::npos) break;
            start = blank + 1;
        }
        inner.reserve(joined.size() + 32);
        // Quotes are wrapped only after the parts are joined. This works because AppendInClass
        // writes its class attribute without quotes; quotes in the generated markup would be
        // wrapped as well and break it.
        for (char c : joined) {
            if (c == '"')
                inner += "<FONT class=Quote>\"</FONT>";
            else
                inner += c;
        }
    }
    out = "<FONT class=TgBr>&lt;</FONT>";
    out += inner;
    out += "<FONT class=TgBr>&gt;</FONT>";
    tag = std::move(out);
    return tag;
}

}  // namespace bookdoc
