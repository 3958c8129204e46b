#include "kyr/KyrMessages.h"

#include "core/InterfaceLanguage.h"
#include "core/StringHelpers.h"

namespace kyr {
namespace {

struct KyrMessagePair {
    KyrMsg Id;
    const char* English;
    const char* Russian;
};

const KyrMessagePair KyrMessageTable[] = {
    {KyrMsg::NotWellFormedTreeSkipped,
     "The book is not well-formed: %1 (line %2). Tree view is skipped",
     "Книга не является правильным XML: %1 (строка %2). Дерево не построено"},
    {KyrMsg::NamespaceDiffers, " The book's namespace is %1, not the schema's %2.",
     " Пространство имён книги %1, а не %2, как в схеме."},
    {KyrMsg::NoNamespace, "(none)", "(нет)"},
    {KyrMsg::RootDiffers, " The book's root element is %1, not the schema's %2.",
     " Корневой элемент книги %1, а не %2, как в схеме."},
    {KyrMsg::SaveChangesQuestion, "The book has been changed\r\nDo you want to save the changes?",
     "в книгу были внесены изменения\r\nхотите их записать?"},
    {KyrMsg::Yes, "yes", "да"},
    {KyrMsg::No, "no", "нет"},
    {KyrMsg::Cancel, "cancel", "отмена"},
    {KyrMsg::SaveBeforeCloseFailed, "The book could not be saved to %1; Kyr stays open",
     "Книгу не удалось записать в %1; Kyr не закрыт"},
    {KyrMsg::UnknownEncoding,
     "The book declares the encoding \"%1\", which Kyr does not know: its text was read as "
     "windows-1251",
     "Книга объявляет кодировку \"%1\", которой Kyr не знает: текст прочитан как windows-1251"},
    {KyrMsg::DeclaredButUtf8, "The book declares the encoding %1, but its text is UTF-8",
     "Книга объявляет кодировку %1, но её текст в UTF-8"},
    {KyrMsg::UndeclaredButUtf8,
     "The book declares no encoding and was read as windows-1251, but its text is UTF-8",
     "Книга не объявляет кодировку и прочитана как windows-1251, но её текст в UTF-8"},
    {KyrMsg::MissingBinary, "The picture %1 has no binary element in the book",
     "Для картинки %1 в книге нет бинарного элемента"},
    {KyrMsg::ErrorLine, " (line %1)", " (строка %1)"},
};

}  // namespace

std::string Msg(KyrMsg id, const std::string& first, const std::string& second) {
    for (const KyrMessagePair& p : KyrMessageTable)
        if (p.Id == id) {
            std::string text = core::Msg(p.English, p.Russian);
            text = core::ReplaceText(text, "%1", first);
            return core::ReplaceText(text, "%2", second);
        }
    return "";
}

}  // namespace kyr
