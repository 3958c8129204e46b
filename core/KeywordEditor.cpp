#include "core/KeywordEditor.h"

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/SpecialWords.h"
#include "core/StringHelpers.h"

namespace core {
namespace {}  // namespace

KeywordFont KeywordListFont(int16_t multiLangSup, const std::string& bookLanguage) {
    if (multiLangSup == 1 &&
        (bookLanguage == "auto" || bookLanguage == "English" || bookLanguage == "Russian"))
        return {"Times New Roman", 9, 204};
    return {"MS Sans Serif", 8, 0};
}

void KeywordEditor::FillKeywordList() {
    const std::vector<std::string>& words = KeyWords().SpecialWords;
    for (size_t i = 1; i < words.size(); ++i) List1.push_back({words[i], false});
}

void KeywordEditor::SaveKeywordList() const {
    std::string text;
    for (const Entry& e : List1) text += TrimBlanks(e.Text) + "\r\n";
    WriteWholeFile(Globals().SpecialWordsFile, text);
}

void KeywordEditor::Add() {
    const std::string word = TrimBlanks(Text1);
    if (word.empty()) {
        MsgInfo(Msg("no word - nothing added", "нет слова - ничего не добавлено"));
        return;
    }
    for (const Entry& e : List1) {
        if (e.Text.find(word) != std::string::npos) {
            MsgInfo(Msg("the word ", "слово ") + Utf8Text(word) +
                    Msg(" is already in the list", " уже есть в списке"));
            return;
        }
    }
    List1.push_back({word, false});
}

void KeywordEditor::Remove() {
    bool any = false;
    for (const Entry& e : List1) any = any || e.Selected;
    if (!any) {
        MsgInfo(Msg("nothing selected - nothing removed", "ничего не выбрано - нечего убирать"));
        return;
    }
    std::erase_if(List1, [](const Entry& e) { return e.Selected; });
}

void KeywordEditor::Clear() {
    List1.clear();
}

void KeywordEditor::DefaultKeyWords() {
    List1.clear();
    LoadSpecialWords(Globals().SpecialWordsDefaultFile);
    FillKeywordList();
}

std::vector<std::string> KeywordEditor::Texts() const {
    std::vector<std::string> out;
    for (const Entry& e : List1) out.push_back(e.Text);
    return out;
}

}  // namespace core
