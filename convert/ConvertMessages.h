#pragma once
// The texts of the convert windows: one table, so that a caption is written once
// and a misspelt name does not compile.
#include <string>

namespace convert {

// The captions and labels of the folder's windows, as the system shows them.
enum class WinText {
    FoundWord,
    ReplaceBy,
    Start,
    Replace,
    Ignore,
    Cancel,
    Add,
    Edit,
    SelIni,
    Help,
    Remove,
    ClearAll,
    Done,
    FoliocrafterHTMLSpellCheck,
    Label1,
};

const char* WinCaption(WinText id);

// The messages, status and report texts, in the interface language; "%1" and "%2"
// stand for the values they name.
enum class MsgId {
    ConvertingDocToText,
    ReplacingBadSymbols,
    RestoringLineEnds,
    ReplacingHtmlSymbols,
    NotAvailableYet,
    LoadingDictionary,
    CollectingWords,
    GettingSuggestions,
    SpellCheckFinished,
    AreaFromCursor,
    AreaSelection,
    AreaWholeText,
    WordsFound,
    WordsReplaced,
    CannotFindDictionary,
    NoDictionaryForLanguage,
    TextParagraphs,
    TextTitles,
    TextRemovingTags,
    OpeningFilePatient,
    LookingForStylesPatient,
    BasicTransformations,
    ExtractingTextWithWord,
    InsertingImages,
    ConvertingToFormat,
    FormatCleaningFile,
    FormatRestoringStyles,
    FormatLineEnds,
    FormatUnusedTags,
    FormatBadSymbols,
    FormatSavingStyles,
    FormatEntities,
    FormatNonStandard,
    ConvertingTables,
    TablesReplacements,
    FormatGettingStyles,
    OriginalFormats,
};

std::string Msg(MsgId id, const std::string& first = "", const std::string& second = "");

}  // namespace convert
