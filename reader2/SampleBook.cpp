/*
 * Builds a one-page sample document from fixed texts in two languages and has it compiled. Entry i
 * of Pieces gives the element and style names for text i. MakeSampleBookLrs turns them into the
 * head and the main part, and MakeSampleReaderBook adds the style section and the closing tag.
 * Blocks and styles both read the live reader records, so the window's settings are read before
 * either is made.
 */
#include "reader2/SampleBook.h"

#include <array>
#include <utility>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/ReaderRecords.h"
#include "core/StringHelpers.h"
#include "platform/winapi/CodePages.h"
#include "reader2/FrontPage.h"
#include "reader2/ReaderShared.h"
#include "reader2/StyleSection.h"
#include "reader2/WriterRoutines.h"
#include "reader2/WriterState.h"
#include "textlib/CodePageConversions.h"

namespace reader2 {
namespace {

// The style is a suffix: Block puts "ts_" and "bs_" before it, and MakeLrsStyleSection has to hold
// a row of the same name, as it does for "baut" or "p".
struct Piece {
    int element;
    const char* style;
    const char* id;
};

// The blocks in their order; the first two share one object id.
constexpr std::array<Piece, 10> Pieces = {{
    {core::ReBAut, "baut", "tb_1"},
    {core::ReFront, "front", "tb_1"},
    {core::ReAnnot, "annot", "tb_2"},
    {core::ReCite, "cite", "tb_3"},
    {core::ReTit, "tit", "tb_4"},
    {core::ReSubTit, "subtit", "tb_5"},
    {core::ReEpig, "epig", "tb_6"},
    {core::ReTxtAut, "txtaut", "tb_7"},
    {core::ReVerse, "verse", "tb_8"},
    {core::RePar, "p", "tb_9"},
}};

// Our own short texts about one novel, in UTF-8; lines of a piece are
// separated by "|".
constexpr std::array<const char*, 10> English = {
    "Leo Tolstoy",
    "War and Peace",
    "The novel was written over six years and rewritten many times by hand.",
    "A translator once said that every page of it asks for a new English word.",
    "Chapter 2",
    "An evening in Moscow",
    "- Will you come to the ball tonight?|- Only if the snow stops.",
    "From a letter of the author",
    "The candles burn along the hall,|The music rises, soft and slow,|And every face "
    "forgets the war|Beneath the windows, in the snow.",
    "The guests arrived late, shaking the snow from their coats.|The host met each of them "
    "at the door and spoke of nothing but the weather.",
};

// Each text stands at the place of its piece, and the head takes its author and title from places
// 0 and 1. A list with fewer texts would still compile and end in null pointers.
constexpr std::array<const char*, 10> Russian = {
    "Лев Толстой",
    "Война и мир",
    "Роман писался шесть лет и много раз переписывался от руки.",
    "Один переводчик сказал, что каждая его страница требует нового слова.",
    "Глава 2",
    "Вечер в Москве",
    "- Вы придёте сегодня на бал?|- Только если кончится снег.",
    "Из письма автора",
    "Горят огни по всей зале,|Звучит негромкая игра,|И все забыли о войне|"
    "За окнами, где снег с утра.",
    "Гости приехали поздно и отряхивали снег с шуб.|Хозяин встречал каждого у дверей и "
    "говорил только о погоде.",
};

// A piece in the paragraph markup of the page writer, in the code page.
std::string PieceText(const char* utf8, int codePage) {
    std::string text;
    // The break goes before each line but the first, so "a|b" gives two paragraphs with one CrLf
    // between them and none at the end.
    for (const std::string& line : core::SplitAt(winapi::Utf8ToSingleByte(utf8, codePage), '|'))
        text += (text.empty() ? "" : CrLf) + std::string("<P>") + line + "</P><CR/>";
    return text;
}

std::string Block(const Piece& piece, const std::string& text) {
    const core::ReaderStyleRecord& styles = core::ReaderRecords().ReaderStyles;
    std::string out, open, close;
    AppendBlockSpaceForShift(styles.At(piece.element, core::RaShift), out);
    ItalicTagsForStyle(styles.At(piece.element, core::RaStyle), open, close);
    return out + "<TextBlock textstyle=\"ts_" + piece.style + "\" objid=\"" + piece.id +
           "\" blockstyle=\"bs_" + piece.style + "\">" + CrLf + open + text + close + CrLf +
           "</TextBlock>" + CrLf;
}

bool IsRussian(const std::string& language) {
    return language == "russian";
}

}  // namespace

std::string MakeSampleBookLrs(const std::string& language) {
    const bool russian = IsRussian(language);
    const int codePage = russian ? 1251 : 1252;
    const auto& texts = russian ? Russian : English;
    std::string main = std::string("<Page pagestyle=\"ps_gen\" objid=\"pg_1\">") + CrLf;
    for (size_t i = 0; i < Pieces.size(); ++i)
        main += Block(Pieces[i], PieceText(texts[i], codePage));
    main += MakeSignatureBlock() + "</Page>" + CrLf + CrLf + "</Main>" + CrLf + CrLf;
    // The head of the sample never carries what an export left.
    ReaderWriterState& s = ReaderWriter();
    // Both values leave the shared writer state while the head is made and are put back after it,
    // so later code finds them unchanged.
    const std::string toc = std::exchange(s.TocEntriesText, "");
    const int32_t pages = std::exchange(s.LrsPageCount, 0);
    // The head uses code page 1251 for both languages. The English author and title are plain
    // ASCII, which has the same bytes in 1251 and 1252.
    LrsHeadValues values{.Author = winapi::Utf8ToSingleByte(texts[0], 1251),
                         .Title = winapi::Utf8ToSingleByte(texts[1], 1251),
                         .Category = "vuvider",
                         .FreeText = " "};
    const std::string head = MakeLrsDocumentHead(values, {}, false, 1251);
    s.TocEntriesText = toc;
    s.LrsPageCount = pages;
    return head + textlib::CodePageToUtf16(main, codePage, false);
}

void MakeSampleReaderBook(const std::string& language, const ReadWindowSettings& readSettings) {
    std::string folder = core::ReaderRecords().ReaderOptions.OutputPath;
    core::MakeDir(folder);
    // A folder that is not named or could not be made gives way to the global one, which also goes
    // into the live options.
    if (folder.empty() || !core::FolderExists(folder)) {
        folder = core::Globals().OutFolderKavoReader;
        core::ReaderRecords().ReaderOptions.OutputPath = folder;
        core::MakeDir(folder);
    }
    const std::string sample = core::JoinPath(folder, "FcLrfSample.lrf");
    if (ShowFileOpenInReaderMessage(sample)) return;
    PrepareReaderWorkFolder(false);
    // An empty callback leaves the live records as they are. The call comes after the work folder
    // is prepared, because registering fonts writes there, and before the styles, because they use
    // the records and the font tags.
    if (readSettings) readSettings(true);
    ReaderBookBoxes boxes;
    const std::string style = MakeLrsStyleSection("", boxes, ReaderWriter().RegistFontTags);
    // The parts are joined as UTF-16 bytes, so the closing tag is converted too.
    const std::string lrs = MakeSampleBookLrs(language) + style +
                            textlib::CodePageToUtf16("</NyraZentel>", 1252, false);
    CompileAndDeliver(lrs, sample, true);
}

}  // namespace reader2
