/*
 * Holds the iLiad output's texts in pairs, English and Russian, and returns one by its id with up
 * to two values for its placeholders. The choice and the filling in are left to core::PairText, so
 * a text is changed in the table alone.
 */
#include "iliad/IliadMessages.h"

#include "core/MessagePairs.h"

namespace iliad {
namespace {

// A row is the id, then the English text, then the Russian one; swapping the two strings would
// still compile. The id has to stand in the row because the order differs from the enum's:
// PicturesLeftOut is the second row here but the last enumerator, so an id cannot serve as a row
// number. A placeholder has to appear in both languages, as "%1" does in FileNotFound, or the
// value is lost in one of them.
const core::MessagePair<MsgId> MsgIdTable[] = {
    {MsgId::MakingPictures, "...making pictures...", "...создание рисунков..."},
    {MsgId::PicturesLeftOut,
     "These pictures of the book could not be made for the iLiad and are left out of it:",
     "Эти рисунки книги не удалось подготовить для iLiad, в неё они не вошли:"},
    {MsgId::LoadingFile, "...loading file..., wait, please...",
     "...загрузка файла..., подождите, пожалуйста..."},
    {MsgId::FormattingPages, "...formatting pages...", "...оформление страниц..."},
    {MsgId::MakingPdf, "...making pdf..., wait, please...",
     "...создание pdf..., подождите, пожалуйста..."},
    {MsgId::PreparingFile, "...preparing file...", "...подготовка файла..."},
    {MsgId::FormattingFootnotes, "...formatting footnotes: block N %1 note N %2...",
     "...оформление сносок: блок N %1 сноска N %2..."},
    {MsgId::NotesToFootnotes, "...converting notes to footnotes...",
     "...преобразование примечаний в сноски..."},
    {MsgId::OpeningFile, "...opening file..., wait, please...",
     "...открытие файла..., подождите, пожалуйста..."},
    {MsgId::SavingFile, "...saving file..., wait, please...",
     "...запись файла..., подождите, пожалуйста..."},
    {MsgId::CannotCreateHtml, "cannot create html file", "невозможно создать html-файл"},
    {MsgId::Yes, "Yes", "Да"},
    {MsgId::No, "No", "Нет"},
    {MsgId::ToText, "...html0 to text...", "...html0 в текст..."},
    {MsgId::CreatingPdf, "...creating pdf..., may take long time, be patient...",
     "...создание pdf..., это может занять много времени, наберитесь терпения..."},
    {MsgId::CannotCreatePdf, "cannot create pdf", "невозможно создать pdf"},
    {MsgId::NothingPrinted, "the office suite printed no file of the book",
     "офисный пакет не напечатал книгу в файл"},
    {MsgId::PrintFileNotMadePdf, "the PDF printer made no PDF of the print file",
     "PDF-принтер не сделал pdf из файла печати"},
    {MsgId::CheckingPdfCreator, "...checking for PDFCreator...",
     "...проверка наличия PDFCreator..."},
    {MsgId::CannotSetPrinter, "Can't set PDFCreator printer.",
     "Не удаётся выбрать принтер PDFCreator."},
    {MsgId::PrintingPostScript, "...printing PostScript..., wait, please...",
     "...печать PostScript..., подождите, пожалуйста..."},
    {MsgId::FileNotFound, "file not found\r\n%1", "файл не найден\r\n%1"},
};

}  // namespace

// Both values default to empty strings, so a text without placeholders is asked for by id alone,
// while FormattingFootnotes needs both the block and the note number.
std::string Msg(MsgId id, const std::string& first, const std::string& second) {
    return core::PairText(MsgIdTable, id, first, second);
}

}  // namespace iliad
