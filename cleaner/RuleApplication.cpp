/*
 * Runs find-and-replace rules over a text in memory, row after row, so a later row works on what
 * the earlier ones left. ApplyCleanUpFile loads a stage file into the shared rule set, replacing
 * the rows held there, settles the code page and hands the rows to ApplyCleanUpRow, which takes
 * the pattern route or the plain one. Rule texts stay UTF-8 while escapes are decoded and are
 * encoded last, just before they meet the text.
 */
#include "cleaner/RuleApplication.h"

#include "cleaner/CleanerMessages.h"
#include "cleaner/EscapeCodes.h"
#include "cleaner/RuleFile.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MainWindowHost.h"
#include "core/Paths.h"
#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "platform/winapi/CodePages.h"
#include "textlib/CodePageConversions.h"
#include "textlib/Language.h"
#include "textlib/TextPrimitives.h"

namespace cleaner {

namespace {

constexpr const char* RepeatedSymbols = "RemoveRepeatedSymbols";

void DecodeBoth(std::string& text) {
    DecodeUniCodes(text);
    DecodeChrCodes(text);
}

void ApplyRegExpRow(std::string& text, const CleanUpRow& row, const RuleTextEncoding& encoding,
                    bool announce) {
    // Comes before decoding, so the status bar shows the replacement as typed; the plain route
    // shows decoded texts.
    if (announce) core::ShowStatusBusy(Msg(MsgId::UserCleanUpRegExp, row.Find, row.Replace));
    std::string replacement = row.Replace;
    DecodeBoth(replacement);
    // A rejected pattern leaves the text as it was. The matches are not
    // counted: nothing shows the count, and counting is a second search.
    text = core::RegExpReplace(text, encoding.Encode(row.Find), encoding.Encode(replacement),
                               row.CaseSensitive, false, nullptr, false);
}

void ApplyPlainRow(std::string& text, const CleanUpRow& row, const RuleTextEncoding& encoding,
                   bool announce) {
    // Looks at the find text before escapes are decoded. With "RemoveRepeatedSymbols(-)" the
    // symbol is "-" and the row's replacement plays no part.
    const std::string symbol = ParseCleanUpFunction(row.Find, RepeatedSymbols);
    if (!symbol.empty()) {
        textlib::CollapseRepeatedSymbol(text, encoding.Encode(symbol), "", row.CaseSensitive);
        return;
    }
    std::string find = row.Find, replacement = row.Replace;
    DecodeUniCodes(find);
    DecodeUniCodes(replacement);
    DecodeChrCodes(find);
    DecodeChrCodes(replacement);
    if (announce) core::ShowStatusBusy(Msg(MsgId::UserCleanUpReplacing, find, replacement));
    find = encoding.Encode(find);
    // ApplyCleanUpRow tested the text as typed; this tests what is left of it after decoding and
    // encoding.
    if (find.empty()) return;
    text = core::ReplaceText(text, find, encoding.Encode(replacement), row.CaseSensitive ? 0 : 1);
}

// Needs i below the length of all five lists, which RedimCleanUpRuleSet keeps equal.
CleanUpRow RuleSetRow(const CleanUpRuleSet& set, size_t i) {
    return {set.FindTexts[i], set.ReplaceTexts[i], set.CaseFlags[i] == Checked,
            set.RegExpFlags[i] == Checked, set.EnabledFlags[i] == Checked};
}

}  // namespace

std::string CodePageEncoding::Encode(const std::string& utf8) const {
    std::string bytes = utf8;
    if (codePage_ >= 0) textlib::UnicodeToCodePageChars(bytes, codePage_, false, false);
    return bytes;
}

void ApplyCleanUpRow(std::string& text, const CleanUpRow& row, const RuleTextEncoding& encoding,
                     bool announce) {
    if (!row.Enabled || row.Find.empty()) return;
    if (row.RegExp)
        ApplyRegExpRow(text, row, encoding, announce);
    else
        ApplyPlainRow(text, row, encoding, announce);
}

// The opener may stand anywhere: for the name "F", "xF(ab)y" gives p = 1, q = 5, the cut "F(ab)"
// and then "ab". Decoding follows the cut, so a ")" that comes out of an escape cannot end the
// argument.
std::string ParseCleanUpFunction(const std::string& text, const std::string& name) {
    const std::string opener = name + "(";
    const size_t p = text.find(opener);
    if (p == std::string::npos) return "";
    const size_t q = text.find(')', p);
    if (q == std::string::npos) return "";
    std::string argument = text.substr(p, q - p + 1);
    core::ReplaceAll(argument, opener, "");
    core::ReplaceAll(argument, ")", "");
    if (argument.empty()) return "";
    DecodeBoth(argument);
    return argument;
}

void ApplyCleanUpFile(const std::string& fileName, std::string& text, int32_t& codePage,
                      bool testInstalled) {
    if (fileName == "none") return;
    const std::string path = core::JoinPath(core::Globals().CleanerFolder, fileName);
    // Without the existence test a missing stage file would make LoadCleanUpFile fall back to the
    // window's current rule file, and those rules would run over the book.
    if (!core::FileExists(path) || !LoadCleanUpFile(true, path)) return;
    // The caller's variable is changed, so it learns which code page was settled on.
    if (codePage < 0) codePage = textlib::GetLanguageCodePage();
    if (testInstalled && !textlib::IsCodePageInstalled(codePage)) codePage = -1;
    const CodePageEncoding encoding(codePage);
    const CleanUpRuleSet& set = RuleSet();
    for (size_t i = 0; i < set.FindTexts.size(); ++i) {
        // Disabled rows are counted too, so the number agrees with the row's place in the file.
        core::ShowStatusBusy(Msg(MsgId::BookCleanerRule, fileName, std::to_string(i + 1)));
        ApplyCleanUpRow(text, RuleSetRow(set, i), encoding, false);
    }
}

}  // namespace cleaner
