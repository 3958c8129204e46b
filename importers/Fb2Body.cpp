#include "importers/Fb2Body.h"

#include <map>
#include <utility>
#include <vector>

#include "core/RegExpHelpers.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "importers/ImportersHelpers.h"
#include "textlib/HtmlHead.h"
#include "textlib/HtmlTags.h"
#include "textlib/TextLibState.h"
#include "textlib/TextPrimitives.h"

namespace importers {

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// What one conversion writes for the marks and the coloured spans.
struct BodyMarkup {
    std::string SectionMark, SectionEndMark;
    bool Fragment = false, PlainTitles = false, Sections = false;
};

BodyMarkup MakeMarkup(bool fragment, bool plainTitles) {
    BodyMarkup m;
    m.Fragment = fragment;
    m.PlainTitles = plainTitles;
    m.Sections = !fragment && !plainTitles && core::Settings().Fb2SectionsImport == 1;
    if (m.Sections) {
        m.SectionMark = "<SPAN id=FbSection></SPAN>";
        m.SectionEndMark = "<SPAN id=FbSectionEnd></SPAN>";
    }
    return m;
}

void ReplacePairs(std::string& text, const Pairs& pairs) {
    for (const auto& [find, replacement] : pairs) core::ReplaceAll(text, find, replacement);
}

void ReplacePatterns(std::string& text, const Pairs& pairs) {
    for (const auto& [pattern, replacement] : pairs)
        text = core::RegExpReplace(text, pattern, replacement, true);
}

void FlattenLines(std::string& text) {
    core::ReplaceAll(text, "\t", "");
    textlib::CollapseRepeatedSymbol(text, " ", "", true);
    ReplacePairs(text, {{"\r\n", ""}, {"\r", ""}, {"\n", ""}, {" />", "/>"}, {" >", ">"}});
    ReplacePatterns(text, {{"<body[^>]*>", ""}});
    core::ReplaceAll(text, "</body>", "");
    core::RemoveSpansBetween(text, "<h2 xmlns=", "</h2>", true);
    textlib::RemoveBlanksBetweenFb2Tags(text);
    ReplacePatterns(text, {{"<section xmlns:l=\"[^\"]*\"", "<section"},
                           {"<section xmlns:xlink=\"[^\"]*\"", "<section"},
                           {"<section xmlns=\"[^\"]*\"", "<section"}});
    core::ReplaceAll(text, " >", ">");
}

void MarkBlockBreaks(std::string& text) {
    ReplacePairs(text, {{"<v", "<p"}, {"</v>", "</p>"}});
    ReplacePairs(text,
                 {{"<section", "<empty-line/><section"},
                  {"</section>", "</section><empty-line/>"},
                  {"<poem", "<empty-line/><poem"},
                  {"</poem>", "</poem><empty-line/>"},
                  {"</epigraph><epigraph", "</epigraph><empty-line/><epigraph"},
                  {"<empty-line/></epigraph><epigraph", "</epigraph><empty-line/><epigraph"}});
    textlib::CollapseRepeatedSymbol(text, "<empty-line/>", "", true);
    ReplacePairs(text,
                 {{"</stanza><empty-line/><empty-line/><text-author>", "</stanza><text-author>"},
                  {"</stanza><empty-line/><text-author>", "</stanza><text-author>"},
                  {"<p/>", "<BR>"},
                  {"<empty-line/>", "<BR>"}});
}

void MakeAnchorsFromIds(std::string& text, const BodyMarkup& m) {
    core::ReplaceAll(text, " id=\"", " name=\"");
    ReplacePatterns(text, {{"<p ([^>]*>)", "<p><A $1</A>"},
                           {"<title ([^>]*>)", "<title><A $1</A>"},
                           {"<subtitle ([^>]*>)", "<subtitle><A $1</A>"},
                           {"<cite ([^>]*>)", "<cite><A $1</A>"},
                           {"<stanza ([^>]*>)<p>", "<stanza><p><A $1</A>"},
                           {"<poem ([^>]*>)<stanza><p>", "<poem><stanza><p><A $1</A>"},
                           {"<section ([^>]*>)<title>", m.SectionMark + "<title><A $1</A>"},
                           {"<section ([^>]*>)<p>", m.SectionMark + "<p><A $1</A>"},
                           {"<section ([^>]*>)", m.SectionMark + "<A $1</A>"}});
    ReplacePairs(text, {{"<section>", m.SectionMark},
                        {"</section>", m.SectionEndMark},
                        {"<a ", "<A "},
                        {"</a>", "</A>"}});
}

void JoinPoemsAndInline(std::string& text) {
    ReplacePairs(text, {{"</stanza> <stanza>", "<BR>"}, {"</stanza><stanza>", "<BR>"}});
    ReplacePatterns(text, {{"<stanza[^>]*>", ""}});
    core::ReplaceAll(text, "</stanza>", "");
    ReplacePatterns(text, {{"<poem[^>]*>", "<stanza>"}});
    ReplacePairs(text, {{"</poem>", "</stanza>"},
                        {"<strong>", "<B>"},
                        {"</strong>", "</B>"},
                        {"<emphasis>", "<I>"},
                        {"</emphasis>", "</I>"},
                        {"<sup>", "<SUP>"},
                        {"</sup>", "</SUP>"},
                        {"<sub>", "<SUB>"},
                        {"</sub>", "</SUB>"},
                        {"<strikethrough>", "<U>"},
                        {"</strikethrough>", "</U>"}});
    ReplacePatterns(text, {{"<style[^>]*>", ""}});
    core::ReplaceAll(text, "</style>", "");
}

std::string RewriteLinkTag(const std::string& tag) {
    std::string href = textlib::GetAttributeValue(tag, "href", true);
    core::ReplaceAll(href, "#", "");
    std::string name = textlib::GetAttributeValue(tag, "name", true);
    core::ReplaceAll(name, "\"", "");
    if (!href.empty() && !name.empty()) return "<A href=\"#" + href + "\" name=" + name + ">";
    if (!href.empty()) return "<A href=\"#" + href + "\">";
    if (!name.empty()) return "<A name=" + name + ">";
    return tag;
}

// Every tag that begins as `open` and ends at the next `close` is rewritten
// once; the same tag text met again takes the remembered result, so the
// pass is linear in the text and gives what replacing each tag everywhere
// would give.
template <typename Rewrite>
void RewriteElements(std::string& text, const std::string& open, const std::string& close,
                     Rewrite rewrite) {
    std::map<std::string, std::string> done;
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (true) {
        size_t start = text.find(open, pos);
        if (start == std::string::npos) break;
        size_t end = text.find(close, start + open.size());
        if (end == std::string::npos) break;
        end += close.size();
        std::string element = text.substr(start, end - start);
        auto it = done.find(element);
        if (it == done.end()) it = done.emplace(element, rewrite(element)).first;
        out.append(text, pos, start - pos);
        out += it->second;
        pos = end;
    }
    out.append(text, pos, std::string::npos);
    text = std::move(out);
}

std::string TitleLineOpen(const BodyMarkup& m) {
    if (m.PlainTitles) return "<BR><DIV align=center><B>";
    return "<BR><SPAN id=title><DIV align=center><FONT color=" + core::Settings().TitleColor +
           "><B>";
}

std::string TitleLineEnd(const BodyMarkup& m) {
    return m.PlainTitles ? "</B></DIV><BR>" : "</B></FONT></DIV></SPAN><BR>";
}

std::string RewriteTitle(const std::string& element, const BodyMarkup& m) {
    std::string inner = element;
    ReplacePairs(inner, {{"<title>", ""}, {"</title>", ""}, {"<strong>", ""}, {"</strong>", ""}});
    inner = core::TrimBlanks(inner);
    size_t firstP = inner.find("<p>");
    if (firstP != std::string::npos && firstP > 0)
        inner = "<p>" + inner.substr(0, firstP) + inner.substr(firstP + 3);
    ReplacePairs(inner, {{"<p>", TitleLineOpen(m)}, {"</p>", TitleLineEnd(m)}});
    return inner;
}

void ReplaceNamedEntities(std::string& text) {
    static const std::pair<const char*, unsigned char> Entities[] = {
        {"&quot;", 34},  {"&iexcl;", 161},  {"&cent;", 162}, {"&pound;", 163}, {"&curren;", 164},
        {"&yen;", 165},  {"&brvbar;", 166}, {"&sect;", 167}, {"&uml;", 168},   {"&copy;", 169},
        {"&ordf;", 170}, {"&laquo;", 171},  {"&not;", 172},  {"&reg;", 174},   {"&macr;", 175},
        {"&deg;", 176},  {"&plusmn;", 177}, {"&sup2;", 178}, {"&sup3;", 179},  {"&raquo;", 187}};
    if (text.find('&') == std::string::npos) return;
    for (const auto& [entity, code] : Entities)
        core::ReplaceAll(text, entity, std::string(1, static_cast<char>(code)));
}

void RemoveLeftoverTags(std::string& text) {
    ReplacePatterns(text, {{"<title[^>]*>", ""}, {"<section[^>]*>", ""}});
    for (const char* tag :
         {"</title>", "</section>", "</body>", "</VuviderBook>", "<VuviderBook>", "<annotation>",
          "</annotation>", "<empty-line/>", "<history>", "</history>"})
        core::ReplaceAll(text, tag, "");
}

void TidyBreaksAndDialogs(std::string& text) {
    textlib::CollapseRepeatedSymbol(text, "<BR><BR>", "", true);
    const std::string bullet(1, static_cast<char>(149));
    ReplacePairs(text, {{"<epigraph><BR><BR>", "<epigraph>"},
                        {"<epigraph><BR>", "<epigraph>"},
                        {"<BR><BR></epigraph>", "</epigraph>"},
                        {"<BR></epigraph>", "</epigraph>"},
                        {"<stanza><BR><BR>", "<stanza>"},
                        {"<stanza><BR>", "<stanza>"},
                        {"<p> -", "<p>-"},
                        {"<p>- ", "<p>-&nbsp;"},
                        {"<p>" + bullet + " ", "<p>" + bullet + "&nbsp;"}});
}

void WriteBlocks(std::string& text) {
    const core::SettingsState& s = core::Settings();
    textlib::ShowStatusBusy("...looking for paragraphs...");
    ReplacePairs(text, {{"<p>", ParagraphOpen}, {"</p>", "</DIV>"}, {"<empty-line/>", "<BR>"}});
    textlib::ShowStatusBusy("...looking for epigraphs...");
    ReplacePairs(text, {{"<v>", ParagraphOpen}, {"</v>", "</DIV>"}});
    textlib::ShowStatusBusy("...looking for styles...");
    ReplacePairs(text, {{"<subtitle>", "<BR><SPAN id=subtitle><DIV align=center><FONT color=" +
                                           s.SubtitleColor + "><B>"},
                        {"</subtitle>", "</B></FONT></DIV></SPAN><BR>"},
                        {"<stanza>", "<BR><SPAN id=verse><I><FONT color=" + s.VerseColor + ">"},
                        {"</stanza>", "</FONT></I></SPAN><BR>"},
                        {"<epigraph>", "<SPAN id=epigraph><I><FONT color=" + s.EpigraphColor + ">"},
                        {"</epigraph>", "</FONT></I></SPAN><BR>"},
                        {"<cite>", "<SPAN id=cite><FONT color=" + s.CiteColor + ">"},
                        {"</cite>", "</FONT></SPAN><BR>"},
                        {"<text-author>", std::string("<SPAN id=txtaut>") + ParagraphOpen +
                                              "<FONT color=" + s.TextAuthorColor + ">"},
                        {"</text-author>", "</FONT></DIV></SPAN>"}});
}

void FinishMarks(std::string& text, const BodyMarkup& m) {
    if (!m.Fragment) textlib::ShowStatusBusy("...cleaning...");
    if (core::CountOccurrencesByInStr(text, "<B><B>", true) ==
        core::CountOccurrencesByInStr(text, "</B></B>", true))
        ReplacePairs(text, {{"<B><B>", "<B>"}, {"</B></B>", "</B>"}});
    if (m.Sections) core::ReplaceAll(text, m.SectionMark + "<BR>", "<BR>" + m.SectionMark);
}

}  // namespace

std::string ConvertFb2BodyToHtml0(std::string& text, bool fragment, bool plainTitles) {
    const BodyMarkup m = MakeMarkup(fragment, plainTitles);
    FlattenLines(text);
    MarkBlockBreaks(text);
    MakeAnchorsFromIds(text, m);
    JoinPoemsAndInline(text);
    if (!fragment) {
        textlib::ShowStatusBusy("...restoring existed bookmarks...");
        RewriteElements(text, "<A ", ">", RewriteLinkTag);
    }
    textlib::ShowStatusBusy("...looking for titles...");
    RewriteElements(text, "<title", "</title>",
                    [&m](const std::string& element) { return RewriteTitle(element, m); });
    textlib::ShowStatusBusy("...replacing html entities...");
    ReplaceNamedEntities(text);
    textlib::ShowStatusBusy("...replacing bad symbols...");
    RemoveLeftoverTags(text);
    textlib::ShowStatusBusy("...looking for dialogs...");
    TidyBreaksAndDialogs(text);
    WriteBlocks(text);
    FinishMarks(text, m);
    return text;
}

}  // namespace importers
