/*
 * Holds the console texts in one table and fills values into them. A Msg value is the index of its
 * pair, so the order of the table and the order of the enum have to agree. Text and RussianText
 * return one side of a pair unchanged, with its placeholders still in it. Format works on the
 * English side only and takes its values as strings, so callers turn numbers into text first.
 */
#include "lrsconv/sourcepress/Messages.h"

#include <array>
#include <utility>

namespace sourcepress {

namespace {

using Pair = std::pair<std::string, std::string>;

// The table is built on the first call and lives until the program ends, so the references that
// Text and RussianText return stay valid.
const std::array<Pair, static_cast<size_t>(Msg::Count)>& Table() {
    // The array length comes from Msg::Count. A new message needs its enum value and its pair at
    // the same position: a missing pair would shift the texts after it and leave the last one
    // empty, while one pair too many does not compile. Long texts are split into adjacent literals
    // that the language joins into one, so a lost comma between two texts would merge them without
    // an error. The 16-bit source message and the stream message with a line number begin with the
    // whole wording of a shorter message, so a comparison by prefix matches both forms.
    static const std::array<Pair, static_cast<size_t>(Msg::Count)> table = {{
        {"Fatal Error: MFC initialization failed\n",
         "Критическая ошибка: среда выполнения не запустилась\n"},
        {"\nLRS to LRF Converter v.0.1\n==========================\n\n",
         "\nПреобразователь LRS в LRF v.0.1\n==========================\n\n"},
        {"Usage: Sourcepress.exe input_file.lrs output_file.lrf\n\n",
         "Вызов: Sourcepress.exe входной_файл.lrs выходной_файл.lrf\n\n"},
        {"Step 1. Reading, analyze source file\n", "Шаг 1. Чтение и разбор исходного файла\n"},
        {"... calculating objects\n", "... подсчёт объектов\n"},
        {"Toc Object ID: %d\n", "Номер объекта оглавления: %d\n"},
        {"PageTree Object ID: %d\n", "Номер дерева страниц: %d\n"},
        {"Step 2. Parsing and creating Objects\n", "Шаг 2. Разбор и создание объектов\n"},
        {"Step 3. Parsing and creating Styles\n", "Шаг 3. Разбор и создание стилей\n"},
        {"Step 4. Creating TOC object\n", "Шаг 4. Создание оглавления\n"},
        {"Step 5. Preparing LRF Header\n", "Шаг 5. Подготовка заголовка LRF\n"},
        {"Step 6. Parsing and creating LRF Pages\n", "Шаг 6. Разбор и создание страниц LRF\n"},
        {"Step 7. Creating PageTree object\n", "Шаг 7. Создание дерева страниц\n"},
        {"Final step. Pack output file...\n", "Последний шаг. Запись выходного файла...\n"},
        {"Completed!\n", "Готово!\n"},
        {"\rParsing page %d of %d", "\rРазбор страницы %d из %d"},
        {"Total time: %d sec\n", "Всего времени: %d с\n"},
        {"TocObjectID: %d\n", "Номер оглавления: %d\n"},
        {"TocObjectOffset: %d\n", "Смещение оглавления: %d\n"},
        {"Struct header size: %d\n", "Размер заголовка: %d\n"},
        {"Struct uLRFThumbFileInfo size: %d\n", "Размер сведений о миниатюре: %d\n"},
        {"ERROR: Internal conversion UNICODE->UTF8 error",
         "ОШИБКА: исходный файл не прочитан или не преобразован в UTF-8"},
        {"ERROR: <Style> section does not found!\n", "ОШИБКА: раздел <Style> не найден!\n"},
        {"ERROR: <Info> section does not found!\n", "ОШИБКА: раздел <Info> не найден!\n"},
        {"ERROR: <Objects> section does not found!\n", "ОШИБКА: раздел <Objects> не найден!\n"},
        {"ERROR: <TOC> section does not found!\n", "ОШИБКА: раздел <TOC> не найден!\n"},
        {"ERROR: <Main> section does not found!\n", "ОШИБКА: раздел <Main> не найден!\n"},
        {"ERROR: Objects not found in LRS", "ОШИБКА: в LRS нет объектов"},
        {"ERROR: Objects STYLES not found in LRS", "ОШИБКА: в LRS нет стилей объектов"},
        {"ERROR: Object references [%s] not found in object map",
         "ОШИБКА: ссылка [%s] не найдена среди объектов"},
        {"ERROR: conversion from UTF8 to Unicode failed",
         "ОШИБКА: не удалось преобразовать UTF-8 в Юникод"},
        {"FATAL ERROR: ZLIB!", "КРИТИЧЕСКАЯ ОШИБКА: ZLIB!"},
        {"Can't open refered stream file: %s", "Не открывается файл потока: %s"},
        {"ERROR: Book header not found <SETDEFAULT>",
         "ОШИБКА: заголовок книги <SETDEFAULT> не найден"},
        {"ERROR: Styles not found in LRS", "ОШИБКА: в LRS нет стилей"},
        {"ERROR: Unknown tag in <STYLES>", "ОШИБКА: неизвестный тег в <STYLES>"},
        {"ERROR: Unknown error while parsing style", "ОШИБКА: стиль не разобран"},
        {"ERROR!!! Error in LRS structure", "ОШИБКА!!! Нарушена структура LRS"},
        {"ERROR: Found link with non existing object", "ОШИБКА: ссылка на несуществующий объект"},
        {"ERROR: Found non existing textstyle id", "ОШИБКА: несуществующий текстовый стиль"},
        {"ERROR: Found non existing blockstyle id", "ОШИБКА: несуществующий стиль блока"},
        {"ERROR: Pages not found in LRS", "ОШИБКА: в LRS нет страниц"},
        {"ERROR: This button type (SendMessage) does not supported!",
         "ОШИБКА: этот вид кнопки (SendMessage) не поддерживается!"},
        {"ERROR: Unknown style found", "ОШИБКА: неизвестный стиль"},
        {"ERROR: Thumbnail image not found in header", "ОШИБКА: в заголовке нет миниатюры"},
        {"ERROR: Can't read data from thumbnail image", "ОШИБКА: миниатюра не прочитана"},
        {"ERROR: Document settings not found", "ОШИБКА: настройки документа не найдены"},
        {"ERROR: Can't write output file: %s", "ОШИБКА: не удалось записать выходной файл: %s"},
        {"ERROR: Source file too large: %s", "ОШИБКА: исходный файл слишком велик: %s"},
        {"ERROR: Object id [%s] is defined twice", "ОШИБКА: номер объекта [%s] задан дважды"},
        {"ERROR: Object references [%s] point to no object",
         "ОШИБКА: ссылка [%s] не указывает ни на один объект"},
        {"ERROR: <Info> section holds more than one root element",
         "ОШИБКА: в разделе <Info> больше одного корневого элемента"},
        {"ERROR: <%s objid=\"%s\"> of line %s has no end tag",
         "ОШИБКА: у <%s objid=\"%s\"> в строке %s нет закрывающего тега"},
        {"ERROR: A \"<\" that starts no tag in the text of line %s (it is written \"&lt;\" in "
         "a text)",
         "ОШИБКА: знак \"<\" в тексте строки %s не открывает тега (в тексте он пишется "
         "\"&lt;\")"},
        {"ERROR: Internal conversion UNICODE->UTF8 error: the source is not UTF-16 text, as LRS "
         "files are (it is saved as UTF-8 or another 8-bit text)",
         "ОШИБКА: исходный файл записан не в UTF-16, как файлы LRS (он в UTF-8 или другой "
         "8-битной кодировке)"},
        {"Can't open refered stream file: %s (line %s)",
         "Не открывается файл потока: %s (строка %s)"},
    }};
    return table;
}

}  // namespace

// The id must be a real message: Msg::Count is the table's size, and the index is not checked. A
// text with placeholders should go through Format, since they come back from here as plain "%d" or
// "%s".
const std::string& Text(Msg id) {
    return Table()[static_cast<size_t>(id)].first;
}

// The same index and the same precondition as for Text apply. No counterpart of Format fills this
// side, so its placeholders are returned as they stand.
const std::string& RussianText(Msg id) {
    return Table()[static_cast<size_t>(id)].second;
}

std::string Format(Msg id, std::initializer_list<std::string> values) {
    const std::string& text = Text(id);
    std::string out;
    auto next = values.begin();
    // One pass runs over the template and never over the inserted values, so a file name such as
    // 50%s.png comes out unchanged.
    for (size_t i = 0; i < text.size(); ++i) {
        // The length test comes before the look at the next character, so a percent sign at the
        // very end is copied as text. Once the values run out, the remaining placeholders are
        // copied too, which keeps the iterator from being read past its end.
        if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == 'd' || text[i + 1] == 's') &&
            next != values.end()) {
            out += *next++;
            // Steps over the letter after the percent sign; the loop's own increment passes the
            // sign itself.
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace sourcepress
