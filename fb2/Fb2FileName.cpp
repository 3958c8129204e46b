/*
 * Composes the proposed file name from fields of the description markup. MakeFb2FileName reads the
 * title, lets ComposedName join author, series tag and title, then makes the result valid, applies
 * the library and Latin forms and adds the extension last. Without a title nothing is proposed,
 * and the shown name comes from the book file.
 */
#include "fb2/Fb2FileName.h"

#include "convert/QuoteMarks.h"
#include "core/FileOperations.h"
#include "core/StringHelpers.h"
#include "fb2/Fb2PageFields.h"
#include "platform/winapi/CodePages.h"
#include "textlib/TextPrimitives.h"
#include "textlib/Transliteration.h"

namespace fb2 {

namespace {

// Handed over as the limit before ".fb2" is added, so the extension is not part of it.
constexpr int32_t MaxNameLength = 100;

// Line ends as blanks, trimmed.
std::string Flattened(std::string text) {
    // The pair goes first, so that a Windows line end becomes one blank and not two.
    core::ReplaceAll(text, "\r\n", " ");
    core::ReplaceAll(text, "\r", " ");
    core::ReplaceAll(text, "\n", " ");
    return core::TrimBlanks(text);
}

// A value that counts as empty comes back as "", so callers need only test empty().
std::string Field(const std::string& markup, const char* id) {
    const std::string value = DecodePageValue(ReadPageField(markup, id));
    return textlib::IsEmptyText(value, false, true) ? std::string() : Flattened(value);
}

std::string LowerFirst(const std::string& word) {
    return word.empty() ? std::string()
                        : core::LowerInCodePage(word.substr(0, 1), winapi::AnsiCodePage);
}

std::string NameWithoutTitle(const FileNameRequest& request) {
    return core::FileOperation(core::FaFileNameNoExtension, request.CurrentBookFile) + ".fb2";
}

// Last name "Doe", first name "Ann", tag "(tw3)" and title "Dawn" give "Doe Ann_(tw3) Dawn".
// Without a last name the title stands alone, and first name and series are not even read.
std::string ComposedName(const std::string& markup, const std::string& title) {
    const std::string last = Field(markup, "b_last");
    if (last.empty()) return title;
    const std::string first = Field(markup, "b_first");
    const std::string seriesName = Field(markup, "b_seqname");
    const std::string tag = seriesName.empty()
                                ? std::string()
                                : MakeFb2SequenceTag(seriesName, Field(markup, "b_seqnum"));
    std::string name = first.empty() ? last : last + " " + first;
    return name + "_" + (tag.empty() ? title : tag + " " + title);
}

}  // namespace

std::string MakeFb2SequenceTag(const std::string& seriesName, const std::string& seriesNumber) {
    std::string name = core::TrimBlanks(seriesName);
    convert::RemoveQuoteMarks(name);
    const std::string number = core::TrimBlanks(seriesNumber);
    if (name.empty() || number.empty()) return "";
    // "The Long War" with number "3" gives "(tw3)"; a name of one word has no blank and gives one
    // letter.
    std::string initials = LowerFirst(name);
    if (const size_t lastBlank = name.rfind(' '); lastBlank != std::string::npos)
        initials += LowerFirst(name.substr(lastBlank + 1));
    return "(" + initials + number + ")";
}

FileNameResult MakeFb2FileName(const FileNameRequest& request) {
    FileNameResult result;
    const std::string title = Field(request.TitleInfoBlock, "b_title");
    if (title.empty()) {
        result.Shown = NameWithoutTitle(request);
        return result;
    }
    std::string name = ComposedName(request.TitleInfoBlock, title);
    int32_t maxLength = MaxNameLength;
    core::MakeValidFileName(name, false, maxLength);
    // The blanks can only be replaced after ComposedName has joined the parts with them.
    if (request.BookForLibrary) {
        core::ReplaceAll(name, " ", "_");
        name = core::LowerInCodePage(name, winapi::AnsiCodePage);
    }
    if (request.LatinFileName) name = textlib::TransliterateCyrillic(name);
    result.Proposed = name + ".fb2";
    result.Shown = result.Proposed;
    return result;
}

}  // namespace fb2
