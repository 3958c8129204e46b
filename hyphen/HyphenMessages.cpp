#include "hyphen/HyphenMessages.h"

#include "core/MessagePairs.h"
#include "core/TextTable.h"

namespace hyphen {

namespace {

struct Message {
    HyphenMsg Id;
    const char* Text;
};

// The credit lines at the end of a fitted book; the contact line names the
// program's maker.
constexpr Message Messages[] = {
    {HyphenMsg::CreditCreated, "This file was created"},
    {HyphenMsg::CreditProgram, "with Foliocrafter program"},
    {HyphenMsg::CreditContact, "foliocrafter@foliocrafter.example"},
};

}  // namespace

const char* MessageText(HyphenMsg id) {
    for (const Message& m : Messages) {
        if (m.Id == id) return m.Text;
    }
    return "";
}

namespace {

constexpr core::TextEntry<WinText> WindowTexts[] = {
    {WinText::TtfTableMaker, " Ttf Table Maker"},
    {WinText::SavePath, "save path"},
    {WinText::FontFamily, "font family"},
    {WinText::Save, "save"},
    {WinText::Table, "table"},
    {WinText::Bold, "bold"},
    {WinText::Italic, "italic"},
    {WinText::Plot, "plot"},
    {WinText::SymbolPreview, "symbol preview"},
    {WinText::Preview, "preview"},
    {WinText::TtfTableMaker2, "Ttf Table Maker: "},
    {WinText::Done, "done"},
    {WinText::TTFFontViewer, " TTF Font Viewer"},
    {WinText::TypeFontNameAndPress, "type font name  and press Enter or choose it from the list"},
    {WinText::TypeFontSizeAndPress, "type font size and press Enter or choose it from the list"},
    {WinText::TypeTheNumberAndPress, "type the number and press enter"},
    {WinText::PreviewOptions, "preview options"},
    {WinText::ShowBorder, "show border"},
    {WinText::DefaultANSI, "default ANSI"},
    {WinText::Refresh, "refresh"},
    {WinText::ScanOptions, "scan options"},
    {WinText::AutoScan, "auto scan"},
    {WinText::DelayMs, "delay, ms"},
    {WinText::SymbolWidthTableOutput, "symbol width table output"},
    {WinText::SaveWidthTable, "save width table"},
    {WinText::StartScan, "start scan"},
    {WinText::StopScan, "stop scan"},
    {WinText::Saved, "saved"},
    {WinText::Charset, "charset"},
    {WinText::Size, "size"},
    {WinText::AnsiN, "ansi N"},
    {WinText::Width, "width"},
    {WinText::Height, "height"},
    {WinText::A, "A"},
    {WinText::B, "B"},
    {WinText::C, "C"},
    {WinText::ABC, "A+B+C"},
    {WinText::Family, "family"},
    {WinText::Page, "page"},
    {WinText::UnicodeN, "unicode N"},
    {WinText::CEWidth, "CE width"},
    {WinText::TextExtent, "text extent"},
};

}  // namespace

const char* WinCaption(WinText id) {
    return core::TextOf(WindowTexts, id);
}

namespace {

const core::MessagePair<HyphenStatus> HyphenStatusTable[] = {
    {HyphenStatus::InsertingHyphenations, "...inserting hyphenations...",
     "...расстановка переносов..."},
    {HyphenStatus::InsertingHyphenationsPercent, "...inserting hyphenations...%1%",
     "...расстановка переносов...%1%"},
};

}  // namespace

std::string StatusText(HyphenStatus id, const std::string& first, const std::string& second) {
    return core::PairText(HyphenStatusTable, id, first, second);
}

}  // namespace hyphen
