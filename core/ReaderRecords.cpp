/*
 * Holds the one set of reader options and styles, fills its defaults and turns the records into
 * stored bytes and back. Options are written and read through the same field list, styles slot by
 * slot, so both directions keep the same order. The stored form has no field names: a field added,
 * moved or given another type shifts the meaning of all bytes after it.
 */
#include "core/ReaderRecords.h"

#include "core/GlobalDefinitions.h"
#include "core/SettingsRecord.h"

namespace core {

ReaderRecordState& ReaderRecords() {
    static ReaderRecordState state;
    return state;
}

// Assigns into the same static object, so references handed out earlier stay valid. The defaults
// become empty too, until the two functions below fill them again.
void ResetReaderRecords() {
    ReaderRecords() = ReaderRecordState{};
}

void SetDefaultReaderOptions() {
    ReaderOptionRecord& o = ReaderRecords().ReaderOptionsDefault;
    o.CoverPictureStyle = "full screen";
    o.BookStyle = "advanced";
    o.PageOrientation = "portrait";
    o.PagesPerScreen = "1";
    o.ExtFontsSupport = 1;
    o.MarLeft = "10";
    o.MarRight = "10";
    o.MarTop = "0";
    o.MarBot = "10";
    o.LineSpace = "100";
    o.WordSpace = "20";
    o.Dashes = "middle";
    o.ImageColor = "grey";
    o.Toc = 1;
    o.TocOpt = "short";
    o.PageBreaks = 1;
    o.PageHeaders = 1;
    o.PageFooters = 1;
    o.HyphenateBook = 0;
    o.SeparatePars = 0;
    o.AutoLoadBook = 1;
    // A copy of the folder as it is at this moment: the global definitions must be filled first,
    // and a later change there does not reach this record.
    o.OutputPath = Globals().OutFolderKavoReader;
    o.HeaderFooterAlign = "right";
    o.HeaderFooterStyle = "italic";
    o.SkipCoverPage = 0;
    o.SkipFrontPage = 0;
    o.ImageSize = "as it is";
    o.UserPageBreaks = 0;
    o.LatinToc = 0;
    o.SplitLongTitles = 1;
    o.StartBookAuthorFromLastName = 1;
    o.BookSeriePos = 0;
    o.FooterTxt = "auto (add)";
    o.HeaderTxt = "title+author";
    o.IncludeSubtitlesToFooter = 1;
}

void SetDefaultReaderStyles() {
    struct Row {
        int element;
        const char *font, *size, *ind, *align, *style, *shift, *width;
    };
    // The columns after the element follow the order of ReaderAttribute; the last one, width,
    // lands in RaSize, while the font size is RaFontSize.
    static const Row rows[] = {
        {ReFront, "Swis721 BT Roman", "14", "0", "center", "bold", "0", "100"},
        {RePar, "Dutch801 Rm BT Roman", "10", "4", "justify", "bold", "0", "100"},
        {ReTit, "Dutch801 Rm BT Roman", "12", "0", "center", "bold", "0", "100"},
        {ReSubTit, "Swis721 BT Roman", "11", "0", "center", "bold", "0", "100"},
        {ReEpig, "Swis721 BT Roman", "9", "0", "justify", "italic", "5", "95"},
        {ReVerse, "Dutch801 Rm BT Roman", "9", "0", "justify", "italic", "5", "95"},
        {ReTxtAut, "Courier 10 Pitch Win95BT", "9", "0", "justify", "normal", "10", "90"},
        {ReAnnot, "Courier 10 Pitch Win95BT", "9", "2", "justify", "normal", "3", "97"},
        {ReCite, "Swis721 BT Roman", "9", "2", "justify", "italic", "5", "95"},
        {ReTable, "Times New Roman", "10", "0", "center", "normal", "0", "100"},
        {ReBAut, "Dutch801 Rm BT Roman", "16", "0", "center", "bold", "0", "100"},
    };
    ReaderStyleRecord& s = ReaderRecords().ReaderStylesDefault;
    for (const Row& r : rows) {
        const char* values[] = {r.font, r.size, r.ind, r.align, r.style, r.shift, r.width};
        // RePar (1) with RaFontSize (1) goes to slot 10 * 1 + 1 = 11 and gets "10"; ReBAut with
        // RaFontSize goes to slot 70 + 1 = 71 and gets "16". Slots 77 to 89 are not touched.
        for (int a = RaFont; a <= RaSize; ++a) s.At(r.element, a) = values[a];
    }
}

namespace {
// The overload is chosen by the member's C++ type, as the macros below ignore the kind argument.
void PutOption(RecordWriter& w, const ReaderText& v) {
    w.Text(v);
}
void PutOption(RecordWriter& w, ReaderInt v) {
    w.Int16(v);
}
void PutOption(RecordWriter& w, const ReaderReserved& v) {
    w.Bytes(std::string(v.begin(), v.end()));
}

bool GetOption(RecordReader& r, ReaderText& v) {
    return r.Text(v);
}
bool GetOption(RecordReader& r, ReaderInt& v) {
    return r.Int16(v);
}
// Reserved bytes carry no length of their own, so the array's size says how many to ask for.
bool GetOption(RecordReader& r, ReaderReserved& v) {
    std::string b;
    if (!r.Bytes(b, v.size())) return false;
    std::copy(b.begin(), b.end(), v.begin());
    return true;
}
}  // namespace

void WriteReaderOptions(RecordWriter& w, const ReaderOptionRecord& r) {
#define FC_PUT_OPTION(kind, name) PutOption(w, r.name);
    FC_READER_OPTION_FIELDS(FC_PUT_OPTION)
#undef FC_PUT_OPTION
}

// Writes all 90 slots, the reserved ones included, because the reader expects exactly that many
// texts.
void WriteReaderStyles(RecordWriter& w, const ReaderStyleRecord& r) {
    for (const auto& s : r.Slots) w.Text(s);
}

bool ReadReaderOptions(RecordReader& rd, ReaderOptionRecord& r) {
    // Fields are read into a temporary, so a failure halfway cannot leave a mix of old and new
    // values in the caller's record.
    ReaderOptionRecord tmp;
// Expands to one check per field, and the first field that fails ends the whole function.
#define FC_GET_OPTION(kind, name) \
    if (!GetOption(rd, tmp.name)) return false;
    FC_READER_OPTION_FIELDS(FC_GET_OPTION)
#undef FC_GET_OPTION
    r = std::move(tmp);
    return true;
}

bool ReadReaderStyles(RecordReader& rd, ReaderStyleRecord& r) {
    ReaderStyleRecord tmp;
    for (auto& s : tmp.Slots)
        if (!rd.Text(s)) return false;
    r = std::move(tmp);
    return true;
}

}  // namespace core
