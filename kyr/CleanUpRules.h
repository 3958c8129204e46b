#pragma once
// Kyr's book cleaner: find-and-replace rules run over whole node lines of the
// source view as one undoable change, and the rule files that keep them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cleaner/CleanerRun.h"
#include "kyr/EditorState.h"
#include "platform/html/Dom.h"

namespace kyr {

// A rule row (five values) and the rows of the cleaner's table, read when
// the rules run; a list of rows for tests and files.
using CleanUpRule = cleaner::CleanUpRow;
using CleanUpRuleRows = cleaner::ICleanUpRows;
using ListedRuleRows = cleaner::ListedRows;

// "<" and ">" of a rule text as the placeholders of the markup's brackets
// (pattern escapes in a regular expression's find text).
void ConvertRuleBrackets(std::string& findText, std::string& replacement, bool isRegExp);
// Every occurrence of `find` replaced, left to right; without `caseSensitive`
// the letters of the UTF-8 texts are compared folded.
std::string ReplacePlain(const std::string& text, const std::string& find,
                         const std::string& replacement, bool caseSensitive);
// The node markup with its painting taken off, the rules run in order and the
// brackets given back (not painted again).
std::string ApplyRulesToMarkup(std::string m, const CleanUpRuleRows& rows, EditorWindow* window);

// The scopes of the scope box.
extern const char* const CleanWholeBook;
extern const char* const CleanSelectedFragment;
extern const char* const CleanFromCursorDown;
extern const char* const CleanFromCursorUp;

// Runs the rules over the nodes of the scope in the view; false (and the
// view unchanged) when no node lies there.
bool CleanUpBookFragment(html::Document& view, const CleanUpRuleRows& rows,
                         const std::string& scope, EditorWindow& window);

// Rule files: UTF-16LE without mark, every line ended by 0D 00.
struct CleanUpFileContent {
    std::string Scope;
    std::vector<CleanUpRule> Rows;
};
// The signature line: "KyrCleanUpFile" and the characters 233 and 254 of
// code page 1251, in UTF-8.
std::string CleanUpSignature();
std::string EncodeCleanUpFile(const CleanUpFileContent& content);
// Nothing when the first line is not the signature. The announced row count
// is bounded by the lines the file holds; missing lines are empty texts and
// unticked boxes.
std::optional<CleanUpFileContent> DecodeCleanUpFile(const std::string& bytes);

// The table page: its text column width and the page itself.
int32_t CleanUpTextColumnWidth(float listWidthTwips);
struct CleanUpPageStyle {
    int32_t TextColumnWidth = 48;
    std::string FontName = "Ms Sans Serif";
    int16_t FontSize = 9;
    bool FontBold = true;
};
std::string CleanUpEmptyRowMarkup(const CleanUpPageStyle& style);
std::string BuildCleanUpPage(const CleanUpPageStyle& style, const std::vector<CleanUpRule>& rows);
// The markup's special characters of a value written into an attribute.
std::string EscapeAttributeValue(const std::string& value);

}  // namespace kyr
