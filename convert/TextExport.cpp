/*
 * Turns the book's HTML into plain text by rewriting one string in stages whose order matters. The
 * body is cut out and arranged, opening paragraph and heading tags become a control-character
 * mark, closing tags become line breaks, and the markup left over is removed. The marks turn into
 * indent blanks after that, because the stages before squeeze runs of blanks. The credit block and
 * the choice of encoding come last. The stripping of word marks stands apart from this chain and
 * works on a text of its own.
 */
#include "convert/TextExport.h"

#include <algorithm>

#include "bookdoc/BookPages.h"
#include "bookdoc/ExportArrangement.h"
#include "convert/ConvertMessages.h"
#include "convert/ConvertServices.h"
#include "convert/TextHelpers.h"
#include "core/Clock.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/MainWindowHost.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "platform/winapi/CodePages.h"
#include "textlib/HtmlEntities.h"
#include "textlib/Language.h"
#include "textlib/NumericEntities.h"
#include "textlib/TextPrimitives.h"

namespace convert {
namespace {

// Stands for one indent; two together give the double indent of centred text and headings, so a
// width of 3 puts 6 blanks there.
const std::string Mark = "\x04";
constexpr int32_t MaxIndent = 6;

void SqueezeBlanks(std::string& text) {
    textlib::CollapseRepeatedSymbol(text, " ", "", true);
}

// Every tag that begins with `name` replaced, in one pass.
std::string Tags(const std::string& text, std::string_view name, const std::string& with,
                 bool caseSensitive) {
    return core::ReplaceTagsNamed(text, name, with, caseSensitive);
}

// The indent width, stored back within 0..6.
std::string ParagraphIndent() {
    // A reference, so the clamped value lands in the settings: a stored 9 becomes 6 and -2 becomes
    // 0, which also keeps the cast to size_t below from giving a huge length.
    auto& width = core::Settings().ParIndent;
    width = static_cast<core::SettingsInt>(std::clamp<int32_t>(width, 0, MaxIndent));
    return std::string(static_cast<size_t>(width), ' ');
}

std::string CreditBlock() {
    return "This file was created with\r\n" + std::string(core::ProgramTitle) + " program\r\n" +
           core::ContactAddress + CrLf + core::ShortDateText() + CrLf;
}

// The book's body arranged for export, with its kept description.
std::string PreparedBody(std::string text) {
    bookdoc::RemoveSignatureBlock(text);
    const size_t headEnd = core::FindNoCaseAscii(text, "</HEAD>");
    if (headEnd != std::string::npos) text.erase(0, headEnd + 7);
    bookdoc::ArrangeHtmlForExport(text, bookdoc::ExportRows::PlainText);
    ConversionSteps()->InsertFb2Description(text, false);
    return text;
}

void MarkParagraphs(std::string& text) {
    core::ShowStatusBusy(Msg(MsgId::TextParagraphs));
    // Must go before the headings are matched: the later match on H takes each tag that begins so,
    // HR included.
    text = Tags(text, "HR", "", false);
    core::ReplaceAll(text, CrLf, " ");
    core::ReplaceAll(text, "&nbsp;", " ");
    core::ReplaceAll(text, "\xA0", " ");
    SqueezeBlanks(text);
    // Marks already in the book would otherwise turn into indents.
    core::ReplaceAll(text, Mark, "");
    for (const char* div : {"<DIV align=right>", "<DIV align=left>", "<DIV align=justify>"})
        core::ReplaceAll(text, div, Mark);
    // Comes before the general DIV match, which would give centred paragraphs a single mark.
    text = Tags(text, "DIV align=center", Mark + Mark, false);
    text = Tags(text, "DIV ", Mark, true);
    text = Tags(text, "H", Mark + Mark, false);
    core::ReplaceAll(text, Mark + " ", Mark);
    SqueezeBlanks(text);
    core::ReplaceAll(text, Mark + " ", Mark);
}

void EndLines(std::string& text) {
    core::ShowStatusBusy(Msg(MsgId::TextTitles));
    text = Tags(text, "SPAN", CrLf, true);
    core::ReplaceAll(text, "</SPAN>", CrLf);
    core::ReplaceAll(text, "</DIV>", CrLf);
    text = Tags(text, "/H", CrLf + CrLf, false);
    SqueezeBlanks(text);
    core::ReplaceAll(text, " " + CrLf, CrLf);
    core::ReplaceAll(text, Mark + " ", Mark);
    core::ReplaceAll(text, " " + Mark, Mark);
}

void RemoveTags(std::string& text, const std::string& indent) {
    core::ShowStatusBusy(Msg(MsgId::TextRemovingTags));
    // Line breaks are written ahead of the tag removal, which would drop the tag without a trace.
    core::ReplaceAll(text, "<BR>", CrLf + CrLf);
    text = textlib::ReplaceTags(text, "");
    core::ReplaceAll(text, Mark, indent);
    core::ReplaceAll(text, " " + CrLf, CrLf);
    // Five line breaks in a row become three here and two in the next step, so at most one empty
    // line stays.
    textlib::CollapseRepeatedSymbol(text, CrLf + CrLf, "", true);
    core::ReplaceAll(text, CrLf + CrLf + CrLf, CrLf + CrLf);
    text.erase(text.find_last_not_of(' ') + 1);
    text.erase(0, std::min(text.find_first_not_of("\r\n"), text.size()));
}

// The markup's references read as their characters. A letter the book's
// code page lacks can only be written in Unicode: a text that holds one is
// written whole in UTF-8, behind its mark.
std::string AsCharacters(std::string text) {
    textlib::ReplaceHtmlEntities(text);
    const int32_t codePage = textlib::GetLanguageCodePage();
    std::string utf8 = textlib::CodePageTextToUtf8(text, codePage);
    // The way back from UTF-8 is the test: a letter the code page lacks returns as a reference.
    std::string inPage =
        winapi::UnicodeToSingleByteWithReferences(utf8, winapi::Utf8CodePage, codePage);
    if (!textlib::HoldsKeptReference(inPage)) return inPage;
    return "\xEF\xBB\xBF" + utf8;
}

}  // namespace

std::string Html0ToText(std::string text) {
    const std::string indent = ParagraphIndent();
    text = PreparedBody(std::move(text));
    MarkParagraphs(text);
    EndLines(text);
    RemoveTags(text, indent);
    // The credit block joins before the encoding is chosen, so the whole file has one encoding.
    return AsCharacters(text + CreditBlock());
}

void ExportHtml0ToText(const TextExportRequest& request) {
    const std::string book =
        request.UseGivenText ? request.BookText : core::ReadWholeFile(core::CurrentBookFile());
    // The old file is replaced only by a text written whole: a failed write
    // keeps it, and an old file that cannot be replaced is no success.
    if (!core::WriteWholeFile(request.OutputPath, Html0ToText(book)))
        core::MsgInfo(
            core::Msg("cannot transform to txt-file", "невозможно преобразовать в текстовый файл"));
    core::ShowStatusDone();
}

void StripTagsAndWordMarks(std::string& text, bool keepCode25) {
    core::ReplaceAll(text, "&nbsp;", " ");
    core::ReplaceAll(text, "\xA0", " ");
    // The codes are decimal: 20 to 24 go in both modes, 25 depends on the flag.
    text.erase(std::remove_if(text.begin(), text.end(),
                              [keepCode25](char c) {
                                  return (c >= 20 && c <= 24) || (c == 25 && !keepCode25);
                              }),
               text.end());
    core::ReplaceAll(text, "&lt;", "<");
    core::ReplaceAll(text, "&gt;", ">");
    // A blank in place of each tag keeps the words on both sides apart; the squeeze and trim then
    // take the surplus.
    text = textlib::ReplaceTags(text, " ");
    SqueezeBlanks(text);
    text = core::TrimBlanks(text);
}

}  // namespace convert
