/*
 * Reads the style rules and stored properties in the head of the processor's HTML and leaves them
 * in WordPipeline() for later stages. AnalyseWordHtmlHead resets the results first, then appends
 * heading classes from the LIT style sheet and from the head, with one running `count` passed by
 * reference through the collectors so that each goes on where the last one stopped. Author and
 * title are kept only if the start of the body shows them too.
 */
#include "convert/WordHtmlHead.h"

#include "convert/ConvertMessages.h"
#include "convert/TextHelpers.h"
#include "convert/WordPipelineHooks.h"
#include "convert/WordWorkText.h"
#include "core/MainWindowHost.h"
#include "core/RegExpHelpers.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "textlib/HtmlTags.h"
#include "textlib/StyleSheetRules.h"
#include "textlib/TextPrimitives.h"

namespace convert {
namespace {

// Classes of ordinary text, footers and headers. They are left out so that a centred or bold rule
// on them does not turn whole runs of body text into headings.
const std::vector<std::string> KnownStyleNames = {"MsoNormal", "MsoFooter", "MsoHeader"};
// Measured in characters of markup, tags included, so the plain text taken from it is shorter.
constexpr size_t BodySampleLength = 2000;

void StoreHeadingClass(int32_t& count, const std::string& name) {
    auto& list = WordPipeline().HeadingClassList;
    // `count` is the last index in use, so it goes up before the name is stored. With the two
    // fixed keywords it starts at 1, and the first class found lands in slot 2.
    ++count;
    if (list.size() <= static_cast<size_t>(count)) list.resize(static_cast<size_t>(count) + 1);
    list[static_cast<size_t>(count)] = name;
}

// The first text of the document after the head, as plain text.
std::string BodySample(const std::string& html, size_t headEnd) {
    std::string sample = html.substr(headEnd, BodySampleLength);
    sample = textlib::ReplaceTags(sample, "");
    // No-break spaces must become blanks before the entity pattern below deletes what is left;
    // otherwise "Anna&nbsp;Lee" would shrink to "AnnaLee" and no longer match the stored author.
    core::ReplaceAll(sample, "&nbsp;", " ");
    core::ReplaceAll(sample, "\xA0", " ");
    core::ReplaceAll(sample, "\xAD", "");
    sample = core::RegExpReplace(sample, "&[^;]{0,10};", "", false);
    Squeeze(sample, " ");
    sample = core::TrimBlanks(sample);
    core::ReplaceAll(sample, " " + CrLf, CrLf);
    core::ReplaceAll(sample, CrLf + " ", CrLf);
    Squeeze(sample, CrLf);
    return core::TrimBlanks(sample);
}

// The stripped text of the head's first element between the tags, kept only
// when the body sample shows it too.
std::string DocumentProperty(const std::string& head, const std::string& sample,
                             const std::string& startTag, const std::string& endTag) {
    int32_t start = 1, end = 0;
    std::string element, text;
    textlib::GetHtmlElement(head, startTag, endTag, start, end, element, text, true, true, false,
                            true);
    if (text.empty() || text.find("??") != std::string::npos) return "";
    Squeeze(text, " ");
    text = core::TrimBlanks(text);
    // Positions count from 1 here, and 0 means not found. The second test for an empty text is
    // needed because a property made of blanks only becomes empty in the trimming.
    if (text.empty() || core::FindText(sample, text, 1, 1) == 0) return "";
    return text;
}

void ReadDocumentProperties(const std::string& head, const std::string& sample) {
    // With nothing to compare, both properties keep the empty values AnalyseWordHtmlHead gave
    // them.
    if (head.empty() || sample.empty()) return;
    WordPipeline().DocPropertyAuthor = DocumentProperty(head, sample, "<o:Author>", "</o:Author>");
    WordPipeline().DocPropertyTitle = DocumentProperty(head, sample, "<title>", "</title>");
}

void CollectSpanClasses(const std::string& head) {
    // Paragraph classes go to the heading list, but these two lists are for spans:
    // SpanClassesToStyles turns their classes into bold and italic tags.
    auto& state = WordPipeline();
    WordPipelineEditing()->FindCssClassesWithProperty(
        head, "font-weight:bold;", state.BoldClassList, true, true, KnownStyleNames);
    WordPipelineEditing()->FindCssClassesWithProperty(
        head, "font-style:italic;", state.ItalicClassList, true, true, KnownStyleNames);
}

}  // namespace

void AddWordStyleClassesWithProperty(const std::string& css, int32_t& count, int32_t maxIndex,
                                     const std::string& property, bool skipKnown,
                                     const std::vector<std::string>& known) {
    size_t search = 0;
    while (count <= maxIndex) {
        const size_t at = css.find(property, search);
        if (at == std::string::npos) return;
        // Moving on before the checks lets each `continue` go to the next match instead of finding
        // the same one again. The step is shorter than the properties passed in this file, so no
        // later match is skipped.
        search = at + 10;
        std::string line;
        if (!textlib::StyleRuleSelectorLine(css, at, line)) continue;
        const std::string name = textlib::FirstSelectorClass(line);
        if (name.empty() || (skipKnown && textlib::IsNameInListFolded(name, known))) continue;
        StoreHeadingClass(count, name);
    }
}

void CollectCentredLitCssClasses(int32_t& count) {
    const std::string& css = WordPipeline().LitCssText;
    size_t search = 0;
    while (count <= MaxHeadingClassIndex) {
        const size_t at = css.find("center;", search);
        if (at == std::string::npos) return;
        // This may point past the end of the text; find() then returns npos and the loop ends.
        search = at + 10;
        // The selector is what lies between the end of the previous rule and the next "{". In "p{}
        // .t {text-align:center;}" that is " .t ", which gives the class "t". A selector without a
        // dot names no class and is passed over.
        const size_t close = css.rfind('}', at);
        if (close == std::string::npos) continue;
        const size_t open = css.find('{', close);
        if (open == std::string::npos) continue;
        const std::string selector = css.substr(close + 1, open - close - 1);
        const size_t dot = selector.find('.');
        if (dot == std::string::npos) continue;
        const std::string name = core::TrimBlanks(selector.substr(dot + 1));
        if (!name.empty()) StoreHeadingClass(count, name);
    }
}

void AnalyseWordHtmlHead(const std::string& html) {
    auto& state = WordPipeline();
    core::ShowStatusBusy(Msg(MsgId::OriginalFormats));
    // Cleared first, so that a document without a head does not keep the author and title of the
    // one before.
    state.DocPropertyAuthor.clear();
    state.DocPropertyTitle.clear();
    const bool keywords = core::Settings().AlwaysUseKeywords == 1;
    // The index of the last fixed keyword: four entries end at 3, two at 1. Entries above it are
    // classes found in style sheets, so this number and the list below must be changed together.
    state.HeadingKeywordLast = keywords ? 3 : 1;
    state.HeadingClassList =
        keywords ? std::vector<std::string>{"MsoTitle", "head", "align=center", "text-align:center"}
                 : std::vector<std::string>{"MsoTitle", "head"};
    int32_t count = state.HeadingKeywordLast;
    // LIT classes are taken before the head is looked for, so they count even when the document
    // has none.
    CollectCentredLitCssClasses(count);

    const size_t headStart = html.find("<head>");
    const size_t headEnd =
        headStart == std::string::npos ? std::string::npos : html.find("</head>", headStart);
    if (headEnd != std::string::npos && headEnd >= 9) {
        const std::string head = html.substr(headStart, headEnd - headStart);
        ReadDocumentProperties(head, BodySample(html, headEnd));
        AddWordStyleClassesWithProperty(head, count, MaxHeadingClassIndex, "text-align:center;",
                                        true, KnownStyleNames);
        if (core::Settings().WordHtmlDetectTitlesByBold == 1)
            AddWordStyleClassesWithProperty(head, count, MaxHeadingClassIndex, "font-weight:bold;",
                                            true, KnownStyleNames);
        CollectSpanClasses(head);
    }
    // The style sheet has been used up; left in place, its classes would also be added for the
    // next document.
    state.LitCssText.clear();
}

}  // namespace convert
