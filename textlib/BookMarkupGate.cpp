#include "textlib/BookMarkupGate.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "core/StringHelpers.h"
#include "platform/winapi/MarkupEscape.h"
#include "textlib/HtmlTags.h"
#include "textlib/MarkupTokens.h"

namespace textlib {
namespace {

// The elements a book holds, in order for the search.
bool IsBookElement(std::string_view name) {
    static constexpr std::string_view names[] = {
        "a",       "abbr",  "acronym", "address",    "article",    "aside",  "b",       "basefont",
        "bdi",     "bdo",   "big",     "blockquote", "body",       "br",     "caption", "center",
        "cite",    "code",  "col",     "colgroup",   "dd",         "del",    "dfn",     "dir",
        "div",     "dl",    "dt",      "em",         "figcaption", "figure", "font",    "footer",
        "h1",      "h2",    "h3",      "h4",         "h5",         "h6",     "head",    "header",
        "hgroup",  "hr",    "html",    "i",          "img",        "ins",    "kbd",     "li",
        "listing", "main",  "mark",    "menu",       "meta",       "nav",    "nobr",    "ol",
        "p",       "pre",   "q",       "rp",         "rt",         "ruby",   "s",       "samp",
        "section", "small", "span",    "strike",     "strong",     "style",  "sub",     "sup",
        "table",   "tbody", "td",      "tfoot",      "th",         "thead",  "time",    "title",
        "tr",      "tt",    "u",       "ul",         "var",        "wbr"};
    static_assert(std::is_sorted(std::begin(names), std::end(names)));
    return IsInSortedNames(name, names);
}

// The attributes that shape a book's elements, in order for the search.
bool IsBookAttribute(std::string_view name) {
    static constexpr std::string_view names[] = {
        "abbr",    "align",   "alink",       "alt",          "axis",         "background",
        "bgcolor", "border",  "bordercolor", "bottommargin", "cellpadding",  "cellspacing",
        "char",    "charoff", "charset",     "class",        "clear",        "color",
        "colspan", "compact", "content",     "datetime",     "dir",          "face",
        "frame",   "headers", "height",      "href",         "hspace",       "http-equiv",
        "id",      "lang",    "leftmargin",  "link",         "marginheight", "marginwidth",
        "media",   "name",    "noshade",     "nowrap",       "rightmargin",  "rowspan",
        "rules",   "scope",   "size",        "span",         "src",          "start",
        "style",   "summary", "text",        "title",        "topmargin",    "type",
        "valign",  "value",   "vlink",       "vspace",       "width",        "xml:lang"};
    static_assert(std::is_sorted(std::begin(names), std::end(names)));
    return IsInSortedNames(name, names);
}

// Elements whose raw content shows as text: their tags go, their text stays.
bool ShowsContentAsText(std::string_view name) {
    return name == "xmp" || name == "textarea";
}

bool TakesBackground(std::string_view element) {
    return element == "body" || element == "table" || element == "tr" || element == "td" ||
           element == "th";
}

std::string Squeezed(std::string_view value) {
    std::string v;
    for (char c : value)
        if (static_cast<unsigned char>(c) > ' ') v += c;
    return core::LowerAscii(v);
}

// The value of a digit of that base, or -1.
int DigitValue(char c, bool hex) {
    if (c >= '0' && c <= '9') return c - '0';
    if (hex && c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The character a numeric reference at `amp` stands for (ASCII, or "?"),
// with its length; 0 when none stands there.
size_t NumericReference(std::string_view value, size_t amp, char& c) {
    size_t i = amp + 2;
    const bool hex = i < value.size() && (value[i] == 'x' || value[i] == 'X');
    if (hex) ++i;
    const size_t digits = i;
    unsigned long code = 0;
    for (; i < value.size() && DigitValue(value[i], hex) >= 0; ++i)
        if (code < 0x110000) code = code * (hex ? 16 : 10) + DigitValue(value[i], hex);
    if (i == digits) return 0;
    if (i < value.size() && value[i] == ';') ++i;
    c = code > 0 && code < 0x80 ? static_cast<char>(code) : '?';
    return i - amp;
}

// An attribute's value with its references read, as the engine reads them;
// `unknown` when it holds a named one that could spell out anything.
std::string WithReferencesRead(std::string_view value, bool& unknown) {
    static constexpr std::pair<std::string_view, char> named[] = {
        {"&amp;", '&'},  {"&lt;", '<'},    {"&gt;", '>'},
        {"&quot;", '"'}, {"&apos;", '\''}, {"&nbsp;", ' '}};
    std::string out;
    for (size_t i = 0; i < value.size();) {
        if (value[i] != '&') {
            out += value[i++];
            continue;
        }
        char c = 0;
        if (i + 1 < value.size() && value[i + 1] == '#') {
            if (const size_t length = NumericReference(value, i, c)) {
                out += c;
                i += length;
                continue;
            }
        }
        const auto known = std::find_if(std::begin(named), std::end(named), [&](const auto& n) {
            return value.substr(i, n.first.size()) == n.first;
        });
        if (known != std::end(named)) {
            out += known->second;
            i += known->first.size();
            continue;
        }
        if (i + 1 < value.size() && std::isalnum(static_cast<unsigned char>(value[i + 1])))
            unknown = true;
        out += value[i++];
    }
    return out;
}

// A style attribute's value as the book keeps it: the same, cleaned, or ""
// when none of it can stay.
std::string KeptStyle(std::string_view value, bool& changed) {
    bool unknown = false;
    const std::string css = value.find('&') == std::string_view::npos
                                ? std::string(value)
                                : WithReferencesRead(value, unknown);
    changed = unknown;
    if (unknown) return "";
    std::string cleaned = WithoutOutsideCss(css, false);
    changed = cleaned != css;
    return changed ? cleaned : std::string(value);
}

void AppendAsText(std::string& out, std::string_view text) {
    for (char c : text) {
        if (c == '<')
            out += "&lt;";
        else
            out += c;
    }
}

// One book's markup through the gate.
class Gate {
  public:
    explicit Gate(std::string_view in) : in_(in) { out_.reserve(in.size()); }

    BookMarkupCleaning Run(std::string& html) {
        size_t pos = 0;
        while (pos < in_.size()) pos = Step(pos);
        result_.Changed = out_ != in_;
        if (result_.Changed) html = std::move(out_);
        return std::move(result_);
    }

  private:
    // Copies the text from `pos` and takes the markup after it; the position
    // to go on from.
    size_t Step(size_t pos) {
        const size_t lt = in_.find('<', pos);
        if (lt == std::string::npos) {
            out_.append(in_, pos);
            return in_.size();
        }
        out_.append(in_, pos, lt - pos);
        MarkupTag tag;
        if (!ReadMarkupAt(in_, lt, tag)) {
            // A "<" of the text stays, unless a tag that goes could make it
            // one with what follows.
            out_ += lt + 1 < in_.size() && in_[lt + 1] == '<' ? "&lt;" : "<";
            return lt + 1;
        }
        if (!tag.Closed) {
            // The view would lose all that follows: its words stay, as text.
            AppendAsText(out_, in_.substr(lt));
            return in_.size();
        }
        switch (tag.Kind) {
            case MarkupKind::Declaration:
                out_.append(in_, tag.Start, tag.End - tag.Start);
                return tag.End;
            case MarkupKind::EndTag:
                EndTag(tag);
                return tag.End;
            case MarkupKind::StartTag:
                return StartTag(tag);
            default:
                return tag.End;
        }
    }

    void EndTag(const MarkupTag& tag) {
        if (!IsBookElement(tag.Name)) return;
        if (tag.Attributes.empty() && tag.End == tag.NameEnd + 1) {
            out_.append(in_, tag.Start, tag.End - tag.Start);
            return;
        }
        out_ += "</";
        out_.append(in_, tag.Start + 2, tag.NameEnd - tag.Start - 2);
        out_ += '>';
    }

    size_t StartTag(const MarkupTag& tag) {
        const std::string& name = tag.Name;
        if (name == "plaintext") {
            AppendAsText(out_, in_.substr(tag.End));
            return in_.size();
        }
        if (IsRawTextElement(name) || IsEscapableRawTextElement(name)) return RawText(tag);
        if (name == "body") body_ = true;
        if (IsBookElement(name)) KeepStartTag(tag);
        return tag.End;
    }

    // An element of raw text: its content up to its own end tag, which the
    // next step takes.
    size_t RawText(const MarkupTag& tag) {
        const size_t end = RawTextEnd(in_, tag.End, tag.Name);
        const size_t stop = end == std::string::npos ? in_.size() : end;
        const std::string_view content = in_.substr(tag.End, stop - tag.End);
        if (ShowsContentAsText(tag.Name)) {
            AppendAsText(out_, content);
            return stop;
        }
        // A title inside the body names no page: the view would hide its
        // words, which stay as text.
        if (tag.Name == "title" && body_) {
            AppendAsText(out_, content);
            const size_t gt = end == std::string::npos ? end : in_.find('>', end);
            return gt == std::string::npos ? in_.size() : gt + 1;
        }
        // Of the others only a style sheet and a title belong to a book: a
        // script, a frame and what shows only without scripts or frames go
        // with their content.
        const bool kept = tag.Name == "style" || tag.Name == "title";
        if (!kept || !KeepStartTag(tag)) return stop;
        if (tag.Name == "style")
            out_ += WithoutOutsideCss(std::string(content), false);
        else
            out_ += content;
        return stop;
    }

    enum class Verdict { Keep, Drop, Rewrite, DropElement };

    Verdict Judge(const std::string& element, const MarkupAttribute& a, std::string& rewritten) {
        const Verdict verdict = JudgeValue(element, a, rewritten);
        return verdict == Verdict::Keep ? BracketsRewritten(a, rewritten) : verdict;
    }

    Verdict JudgeValue(const std::string& element, const MarkupAttribute& a,
                       std::string& rewritten) {
        const std::string& name = a.Name;
        if (!IsBookAttribute(name)) return Verdict::Drop;
        const std::string value(a.Value);
        // An address is judged as the engine reads it, its references read;
        // one that could spell out anything is of another place.
        bool unknown = false;
        const std::string address = WithReferencesRead(value, unknown);
        if (name == "href")
            return element == "a" && !unknown && IsKeptLinkAddress(address) ? Verdict::Keep
                                                                            : Verdict::Drop;
        if (name == "src") {
            if (element != "img") return Verdict::Drop;
            if (!unknown && IsOwnAddress(address)) return Verdict::Keep;
            result_.LeftOutPictures.push_back(value);
            return Verdict::DropElement;
        }
        if (name == "background")
            return TakesBackground(element) && !unknown && IsOwnAddress(address) ? Verdict::Keep
                                                                                 : Verdict::Drop;
        if (name == "http-equiv")
            return element == "meta" && Squeezed(value) == "content-type" ? Verdict::Keep
                                                                          : Verdict::DropElement;
        if ((name == "content" || name == "charset") && element != "meta") return Verdict::Drop;
        if (name != "style") return Verdict::Keep;
        bool changed = false;
        const std::string style = KeptStyle(a.Value, changed);
        if (!changed) return Verdict::Keep;
        if (style.empty()) return Verdict::Drop;
        rewritten = "style=\"" + winapi::EscapeMarkup(style, winapi::MarkupQuotes::Double) + "\"";
        return Verdict::Rewrite;
    }

    // A value that holds a bracket is written with references in their
    // place: it means the same to the engine, and no reader of the book's
    // tags takes its ">" for the tag's end.
    static Verdict BracketsRewritten(const MarkupAttribute& a, std::string& rewritten) {
        if (a.Value.find_first_of("<>") == std::string_view::npos) return Verdict::Keep;
        std::string value(a.Value);
        core::ReplaceAll(value, "<", "&lt;");
        core::ReplaceAll(value, ">", "&gt;");
        core::ReplaceAll(value, "\"", "&quot;");
        rewritten = a.Name + "=\"" + value + "\"";
        return Verdict::Rewrite;
    }

    // False when the element goes whole.
    bool KeepStartTag(const MarkupTag& tag) {
        std::string kept;
        bool changed = false;
        for (const MarkupAttribute& a : tag.Attributes) {
            std::string rewritten;
            const Verdict verdict = Judge(tag.Name, a, rewritten);
            if (verdict == Verdict::DropElement) return false;
            changed = changed || verdict != Verdict::Keep;
            if (verdict == Verdict::Drop) continue;
            kept += ' ';
            if (verdict == Verdict::Rewrite)
                kept += rewritten;
            else
                kept.append(in_, a.Start, a.End - a.Start);
        }
        if (!changed) {
            out_.append(in_, tag.Start, tag.End - tag.Start);
            return true;
        }
        out_ += '<';
        out_.append(in_, tag.Start + 1, tag.NameEnd - tag.Start - 1);
        out_ += kept;
        out_ += tag.SelfClosing ? " />" : ">";
        return true;
    }

    std::string_view in_;
    std::string out_;
    BookMarkupCleaning result_;
    bool body_ = false;  // the page's body has started
};

// A fragment's name with its escapes read, as a reader of the book that
// takes it for an address would read it.
std::string Unescaped(std::string_view name) {
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        const int high = i + 2 < name.size() ? DigitValue(name[i + 1], true) : -1;
        const int low = high >= 0 ? DigitValue(name[i + 2], true) : -1;
        if (name[i] == '%' && low >= 0) {
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += name[i];
        }
    }
    return out;
}

// The name of a place in the book: no scheme ("javascript:", "data:"), no
// path from the root or out of the folder and no address of another place,
// which a reader of a made book could take for one. (The word processor's
// pages name the book's own files by fragments of their folder's paths.)
bool IsPlaceInTheBook(std::string_view fragment) {
    std::string name = core::LowerAscii(Unescaped(fragment));
    std::replace(name.begin(), name.end(), '\\', '/');
    if (name.starts_with('/') || name.starts_with("../") || name.find("/../") != std::string::npos)
        return false;
    const size_t colon = name.find(':');
    if (colon == std::string::npos) return true;
    const auto schemeLetter = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    };
    return colon == 0 || !std::all_of(name.begin(), name.begin() + colon, schemeLetter);
}

}  // namespace

bool IsKeptLinkAddress(const std::string& address) {
    const std::string v = Squeezed(address);
    if (!v.empty() && v[0] == '#') return IsPlaceInTheBook(v.substr(1));
    if (v.empty()) return true;
    const size_t colon = v.find(':');
    if (colon == std::string::npos || colon > v.find_first_of("/?#")) return IsOwnAddress(address);
    const std::string scheme = v.substr(0, colon);
    return scheme == "http" || scheme == "https" || scheme == "ftp" || scheme == "mailto";
}

BookMarkupCleaning CleanBookMarkup(std::string& html) {
    return Gate(html).Run(html);
}

}  // namespace textlib
