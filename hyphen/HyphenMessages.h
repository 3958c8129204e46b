#pragma once
// Texts the line fitters write into the books they fit.
#include <string>

namespace hyphen {

enum class HyphenMsg { CreditCreated, CreditProgram, CreditContact };

const char* MessageText(HyphenMsg id);

// The captions and labels of the folder's windows, as the system shows them.
enum class WinText {
    TtfTableMaker,
    SavePath,
    FontFamily,
    Save,
    Table,
    Bold,
    Italic,
    Plot,
    SymbolPreview,
    Preview,
    TtfTableMaker2,
    Done,
    TTFFontViewer,
    TypeFontNameAndPress,
    TypeFontSizeAndPress,
    TypeTheNumberAndPress,
    PreviewOptions,
    ShowBorder,
    DefaultANSI,
    Refresh,
    ScanOptions,
    AutoScan,
    DelayMs,
    SymbolWidthTableOutput,
    SaveWidthTable,
    StartScan,
    StopScan,
    Saved,
    Charset,
    Size,
    AnsiN,
    Width,
    Height,
    A,
    B,
    C,
    ABC,
    Family,
    Page,
    UnicodeN,
    CEWidth,
    TextExtent,
};

const char* WinCaption(WinText id);

// The status texts of the fitters, in the interface language; "%1" stands for
// the share done.
enum class HyphenStatus {
    InsertingHyphenations,
    InsertingHyphenationsPercent,
};

std::string StatusText(HyphenStatus id, const std::string& first = "",
                       const std::string& second = "");

}  // namespace hyphen
