/*
 * Filters a book's markup in one forward pass and hands the result back in the caller's string.
 * KeepFb2Vocabulary sets up the filter, whose Run repeats Step until the input is used up; Step
 * copies the text before the next tag, then copies that tag, shortens it through KeepTag or leaves
 * it out. The name tests settle what stays, and the XML-book flag changes the rules for elements
 * and attributes alike. Input is read through a view while the output grows in a string of its
 * own.
 */
#include "importers/Fb2Vocabulary.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "platform/winapi/MarkupEscape.h"
#include "textlib/MarkupTokens.h"

namespace importers {
namespace {

constexpr size_t None = std::string::npos;

bool IsFb2Element(std::string_view name) {
    static constexpr std::string_view names[] = {"a",          "annotation",   "author",
                                                 "binary",     "body",         "book-name",
                                                 "book-title", "cite",         "city",
                                                 "code",       "coverpage",    "custom-info",
                                                 "date",       "description",  "document-info",
                                                 "email",      "emphasis",     "empty-line",
                                                 "epigraph",   "first-name",   "genre",
                                                 "history",    "home-page",    "id",
                                                 "image",      "isbn",         "keywords",
                                                 "lang",       "last-name",    "middle-name",
                                                 "nickname",   "output",       "p",
                                                 "poem",       "program-used", "publish-info",
                                                 "publisher",  "section",      "sequence",
                                                 "src-lang",   "src-ocr",      "src-title-info",
                                                 "src-url",    "stanza",       "strikethrough",
                                                 "strong",     "style",        "stylesheet",
                                                 "sub",        "subtitle",     "sup",
                                                 "table",      "td",           "text-author",
                                                 "th",         "title",        "title-info",
                                                 "tr",         "translator",   "v",
                                                 "version",    "vuviderbook",  "year"};
    // The lookup relies on byte order; a new name put in the wrong place stops the build here.
    static_assert(std::is_sorted(std::begin(names), std::end(names)));
    return textlib::IsInSortedNames(name, names);
}

bool IsFb2Attribute(std::string_view name) {
    static constexpr std::string_view names[] = {
        "align",  "alt",  "colspan", "content-type", "id",         "info-type",  "l:href",
        "l:type", "lang", "match",   "name",         "number",     "rowspan",    "style",
        "title",  "type", "valign",  "value",        "xlink:href", "xlink:type", "xml:lang"};
    // In byte order ':' comes before the letters, so "l:type" stands before "lang".
    static_assert(std::is_sorted(std::begin(names), std::end(names)));
    return textlib::IsInSortedNames(name, names) || name == "xmlns" || name.rfind("xmlns:", 0) == 0;
}

bool IsXmlChapterElement(std::string_view name) {
    return name == "chapter" || name == "paragraph";
}

// A chapter's heading rides in its quoted attributes: any stays but an
// event handler.
bool IsChapterAttribute(std::string_view name) {
    // "title" stays; "onclick" and "xml:lang" go, the latter for its colon.
    return name.rfind("on", 0) != 0 && name.find(':') == std::string_view::npos;
}

class VocabularyFilter {
  public:
    VocabularyFilter(std::string_view in, bool xmlChapters) : in_(in), xml_(xmlChapters) {
        out_.reserve(in.size());
    }

    std::string Run() {
        size_t pos = 0;
        while (pos < in_.size()) pos = Step(pos);
        // A member is not moved on return by itself: the explicit move saves copying the whole
        // book, and leaves the filter fit for one run only.
        return std::move(out_);
    }

  private:
    size_t Step(size_t pos) {
        const size_t lt = in_.find('<', pos);
        if (lt == None) {
            out_.append(in_, pos);
            return in_.size();
        }
        out_.append(in_, pos, lt - pos);
        textlib::MarkupTag tag;
        if (!textlib::ReadMarkupAt(in_, lt, tag, textlib::MarkupSyntax::Xml) || !tag.Closed) {
            // A '<' that opens no complete markup goes out as a plain character, and reading
            // resumes right behind it, so a real tag further on is still found.
            out_ += '<';
            return lt + 1;
        }
        const bool element =
            tag.Kind == textlib::MarkupKind::StartTag || tag.Kind == textlib::MarkupKind::EndTag;
        if (!element) {
            // For "<![CDATA[a<b]]>" the length is 15 - 9 - 3 = 3, and "a<b" goes out as "a&lt;b".
            // The Closed test above has to come first: the subtraction counts on both brackets
            // being there.
            if (in_.compare(lt, CdataOpen.size(), CdataOpen) == 0)
                // Character data is text: its brackets and ampersands are the text's own.
                winapi::AppendEscapedMarkup(
                    out_, in_.substr(lt + CdataOpen.size(),
                                     tag.End - lt - CdataOpen.size() - CdataClose.size()));
            else
                out_.append(in_, tag.Start, tag.End - tag.Start);
        } else if (IsFb2CodeElement(tag) && tag.Kind == textlib::MarkupKind::StartTag) {
            // Only start tags get here: the end tag of a named style has no attributes and would
            // pass for code too, yet it must stay with its start tag. A self-closing tag has no
            // content, so looking for its end would swallow text of the book.
            if (tag.SelfClosing) return tag.End;
            const size_t end = textlib::RawTextEnd(in_, tag.End, tag.Name);
            // Code that is never ended takes the rest of the text with it.
            return end == None ? in_.size() : end;
        } else if (xml_ && tag.Name == "style") {
            // The XML book's conversion knows no named style: its words stay.
        } else if (IsFb2Element(tag.Name) || (xml_ && IsXmlChapterElement(tag.Name))) {
            KeepTag(tag);
        }
        // A tag that no branch wrote is skipped here, and the next step copies the text behind it:
        // "<p><b>word</b></p>" becomes "<p>word</p>".
        return tag.End;
    }

    static constexpr std::string_view CdataOpen = "<![CDATA[", CdataClose = "]]>";

    bool Keeps(const textlib::MarkupTag& tag, const textlib::MarkupAttribute& a) const {
        if (!xml_) return IsFb2Attribute(a.Name);
        // The XML books' conversion reads no attribute but the heading of a
        // chapter or a section, and takes the quote that ends any other's
        // value for the end of a heading.
        return (tag.Name == "chapter" || tag.Name == "section") && IsChapterAttribute(a.Name);
    }

    void KeepTag(const textlib::MarkupTag& tag) {
        // True for a tag without attributes as well, so end tags and bare start tags are copied
        // exactly as written.
        const bool all = std::all_of(tag.Attributes.begin(), tag.Attributes.end(),
                                     [&](const auto& a) { return Keeps(tag, a); });
        if (all) {
            out_.append(in_, tag.Start, tag.End - tag.Start);
            return;
        }
        // Rebuilt from pieces of the source: <p class="x" id="n1"> becomes <p id="n1">.
        out_.append(in_, tag.Start, tag.NameEnd - tag.Start);
        for (const textlib::MarkupAttribute& a : tag.Attributes) {
            if (!Keeps(tag, a)) continue;
            out_ += ' ';
            out_.append(in_, a.Start, a.End - a.Start);
        }
        out_ += tag.SelfClosing ? "/>" : ">";
    }

    std::string_view in_;
    bool xml_;
    std::string out_;
};

}  // namespace

// Looks at the name behind the last colon: "svg:script" counts as a script. A prefixed style is
// code even with a name attribute, a plain one only without it.
bool IsFb2CodeElement(const textlib::MarkupTag& tag) {
    const size_t colon = tag.Name.rfind(':');
    const std::string_view local =
        std::string_view(tag.Name).substr(colon == std::string::npos ? 0 : colon + 1);
    if (local == "script") return true;
    return local == "style" &&
           (colon != std::string::npos || !textlib::FindMarkupAttribute(tag, "name"));
}

void KeepFb2Vocabulary(std::string& text, bool xmlChapters) {
    text = VocabularyFilter(text, xmlChapters).Run();
}

}  // namespace importers
