// Selected-text formatting: the selection's markup is read, rewritten and
// pasted back over it.
#include "corrector/TextFormat.h"

#include <algorithm>
#include <array>

#include "bookdoc/BookMakerHost.h"
#include "core/BookSession.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/StringHelpers.h"
#include "corrector/EditCount.h"
#include "corrector/ElementGeometry.h"
#include "corrector/TextCase.h"
#include "platform/html/Dom.h"
#include "platform/html/LiveRange.h"

namespace corrector {
namespace {

constexpr int ExactCase = 0, AnyCase = 1;

// The blocks whose content an inline element may wrap as a whole: the
// indented paragraph (behind its indent), the centred block and the two
// headings.
struct BlockTags {
    const char* Start;
    const char* End;
};
constexpr std::array<BlockTags, 4> BlockStartEndTags = {{
    {"<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;", "</DIV>"},
    {"<DIV align=center>", "</DIV>"},
    {"<H2 id=BookAuthor align=center>", "</H2>"},
    {"<H2 id=BookTitle align=center>", "</H2>"},
}};

// A toggled inline element: the tags that count as it, and the ones it
// removes first.
struct InlineToggle {
    const char* Key;
    std::vector<std::string> Tags;  // start tags; the first is the one written
    std::vector<std::string> Removed;
    // The document command whose state tells whether all the text has it.
    const char* StateCommand;
};
const std::vector<InlineToggle>& InlineToggles() {
    static const std::vector<InlineToggle> toggles = {
        {"bold", {"<B>", "<STRONG>"}, {}, "Bold"},  {"italic", {"<I>", "<EM>"}, {}, "Italic"},
        {"underline", {"<U>"}, {}, "Underline"},    {"sup", {"<SUP>"}, {"<SUB>"}, "Superscript"},
        {"sub", {"<SUB>"}, {"<SUP>"}, "Subscript"},
    };
    return toggles;
}

std::string EndTagOf(const std::string& startTag) {
    return "</" + startTag.substr(1);
}

void RemoveTags(std::string& html, const std::vector<std::string>& startTags) {
    for (const std::string& tag : startTags) {
        html = core::ReplaceText(html, tag, "", AnyCase);
        html = core::ReplaceText(html, EndTagOf(tag), "", AnyCase);
    }
}

bool HasBlockTags(const std::string& html);
bool BlocksWrappable(const std::string& html);

// The selection's markup and where the rewritten markup goes: a selection of
// the whole text of inline elements (a bold word) is those elements, tags
// included, so that a toggle can take them away; any other selection is
// pasted over.
class SelectedMarkup {
  public:
    explicit SelectedMarkup(html::TextRange& range) : range_(range) {
        for (html::Element* e = range.ParentElement(); e && IsInlineTag(e->TagName());
             e = e->ParentElement()) {
            html::TextRange text(range.Doc(), 0, 0);
            if (!text.MoveToElementText(e) || !text.IsEqual(range)) break;
            element_ = e;
        }
        Html = element_ ? element_->OuterHtml() : range.HtmlText();
    }
    void Put(const std::string& html) {
        if (element_)
            element_->SetOuterHtml(html);
        else
            range_.PasteHtml(html);
    }
    void PutWithInlineTags(std::string& html, const std::string& startTag,
                           const std::string& endTag) {
        if (!element_) return PasteWithInlineTags(range_, html, startTag, endTag);
        std::string wrapped = html;
        WrapInlineTags(wrapped, startTag, endTag);
        element_->SetOuterHtml(wrapped);
    }
    // The document's own command over the selection, which formats each
    // piece of its text wherever it stands.
    void RunCommand(const char* command) {
        // A paragraph's indent stays outside, as when the markup is wrapped.
        html::TextRange r = range_.Duplicate();
        while (r.Start() < r.End() &&
               html::TextRange(r.Doc(), r.Start(), r.Start() + 1).Text() == std::string(1, '\xA0'))
            r.MoveStart("character", 1);
        r.ExecCommand(command);
    }
    // Every character of the selection has the command's format.
    bool AllHave(const char* command) const {
        if (!element_) return range_.QueryCommandState(command);
        html::TextRange whole(range_.Doc(), 0, 0);
        return whole.MoveToElementText(element_) && whole.QueryCommandState(command);
    }
    std::string Html;

  private:
    // The underline counts too: it is toggled here.
    static bool IsInlineTag(const std::string& tag) {
        return tag == "U" || corrector::IsInlineTag(tag);
    }
    html::TextRange& range_;
    html::Element* element_ = nullptr;
};

// As a word processor does: text that has the format all through loses it,
// text that has it in part or not at all gets it all through.
void Toggle(const InlineToggle& t, SelectedMarkup& markup) {
    std::string html = markup.Html;
    RemoveTags(html, t.Removed);
    const bool all = markup.AllHave(t.StateCommand);
    // Blocks of several kinds (a book's paragraphs and titles) are formatted
    // piece by piece: their markup cannot be wrapped as one.
    if (t.Removed.empty() && HasBlockTags(html) && !BlocksWrappable(html))
        return markup.RunCommand(t.StateCommand);
    RemoveTags(html, t.Tags);
    if (all)
        markup.Put(html);
    else
        markup.PutWithInlineTags(html, t.Tags.front(), EndTagOf(t.Tags.front()));
}

TextCase CaseOfKey(const std::string& key) {
    if (key == "lower case") return TextCase::Lower;
    if (key == "proper case") return TextCase::Proper;
    return TextCase::Upper;
}

// The selection's markup, rewritten by key, replaces it in one step.
void RewriteAndPaste(html::Document& doc, const std::string& key, html::TextRange& range) {
    SelectedMarkup markup(range);
    for (const InlineToggle& t : InlineToggles())
        if (key == t.Key) return Toggle(t, markup);
    if (key == "remove spaces") return markup.Put(RemoveBlanksFromText(markup.Html));
    if (key == "multi spaces -> italic") {
        std::string html = RemoveBlanksFromText(markup.Html);
        return markup.PutWithInlineTags(html, "<I>", "</I>");
    }
    markup.Put(ChangeCaseOfText(markup.Html, CaseOfKey(key), doc.CodePage()));
}

// The character just before or just after the range.
html::TextRange CharacterBeside(const html::TextRange& range, bool before) {
    html::TextRange r = range.Duplicate();
    r.Collapse(before);
    if (before)
        r.MoveStart("character", -1);
    else
        r.MoveEnd("character", 1);
    return r;
}

bool IsBlankAt(const html::TextRange& range, bool before, const char* html) {
    const html::TextRange r = CharacterBeside(range, before);
    return !r.IsCollapsed() && r.HtmlText() == html;
}

void RestoreBlank(const html::TextRange& range, bool before, int& undoSteps) {
    if (!IsBlankAt(range, before, "&nbsp;")) return;
    CharacterBeside(range, before).SetText(" ");
    ++undoSteps;
    range.Select();
}

// The formatting itself; the range of the formatted text, or none.
std::optional<html::TextRange> ApplyTextFormat(html::Document& doc, const std::string& key) {
    html::Selection sel = html::GetSelection(&doc);
    if (sel.Type() == "None") return std::nullopt;
    html::LiveRange range = sel.CreateRange();
    const int start = range.Start();
    const BlankFlags blanks = BlanksAround(range);
    int steps = 1;
    RewriteAndPaste(doc, key, range);
    const html::TextRange formatted(&doc, start, std::max(start, range.End()));
    formatted.Select();
    RestoreBlanksAround(formatted, blanks, steps);
    CountEdit(doc, steps);
    return formatted;
}

std::string FormattingKey(const std::string& commandKey) {
    static const char* const Keys[] = {
        "bold",       "italic",      "underline",     "upper case",
        "lower case", "proper case", "remove spaces", "multi spaces -> italic"};
    if (commandKey == "superscript") return "sup";
    if (commandKey == "subscript") return "sub";
    for (const char* k : Keys)
        if (commandKey == k) return k;
    return "";
}

bool HasBlockTags(const std::string& html) {
    return html.find("<DIV") != std::string::npos || html.find("<SPAN") != std::string::npos ||
           html.find("<H2") != std::string::npos;
}

// The inline tags inside each block of the first kind that opens and closes
// as often in the markup; false when no kind does.
const BlockTags* WrappableKind(const std::string& html) {
    for (const BlockTags& b : BlockStartEndTags) {
        const int32_t starts = core::CountSubstringVar(html, b.Start, true);
        if (starts != 0 && starts == core::CountSubstringVar(html, b.End, true)) return &b;
    }
    return nullptr;
}

// Every block of the markup is of the kind that its contents are wrapped in.
bool BlocksWrappable(const std::string& html) {
    const BlockTags* b = WrappableKind(html);
    if (!b) return false;
    int32_t blocks = 0;
    for (const char* tag : {"<DIV", "<H2", "<SPAN"})
        blocks += core::CountSubstringVar(html, tag, true);
    return blocks == core::CountSubstringVar(html, b->Start, true);
}

bool WrapBlockContents(std::string& html, const std::string& startTag, const std::string& endTag) {
    const BlockTags* b = WrappableKind(html);
    if (!b) return false;
    const std::string blockStart = b->Start, blockEnd = b->End;
    html = core::ReplaceText(html, blockStart, blockStart + startTag, ExactCase);
    html = core::ReplaceText(html, blockEnd, endTag + blockEnd, ExactCase);
    return true;
}

}  // namespace

void WrapInlineTags(std::string& html, const std::string& startTag, const std::string& endTag) {
    if (HasBlockTags(html)) {
        WrapBlockContents(html, startTag, endTag);
        return;
    }
    static const std::string Nbsp = "&nbsp;";
    size_t lead = 0;
    while (html.size() - lead > Nbsp.size() && html.compare(lead, Nbsp.size(), Nbsp) == 0)
        lead += Nbsp.size();
    html = html.substr(0, lead) + startTag + html.substr(lead) + endTag;
}

void PasteWithInlineTags(html::TextRange& range, std::string& html, const std::string& startTag,
                         const std::string& endTag) {
    WrapInlineTags(html, startTag, endTag);
    range.PasteHtml(html);
}

BlankFlags BlanksAround(const html::TextRange& range) {
    return {IsBlankAt(range, true, " "), IsBlankAt(range, false, " ")};
}

void RestoreBlanksAround(const html::TextRange& range, BlankFlags flags, int& undoSteps) {
    if (flags.Before) RestoreBlank(range, true, undoSteps);
    if (flags.After) RestoreBlank(range, false, undoSteps);
}

TextFormatResult FormatSelectedText(html::Document& doc, const std::string& commandKey) {
    if (html::GetSelection(&doc).Type() != "Text") return {};
    const std::string key = FormattingKey(commandKey);
    if (key.empty()) return {};
    TextFormatResult result;
    result.Ran = true;
    result.FormattedRange = ApplyTextFormat(doc, key);
    core::Session().BookSaved = false;
    bookdoc::MakerServices()->RefreshBookMakerWindows(true);
    return result;
}

}  // namespace corrector
