#include "core/BookSession.h"

#include <algorithm>

#include "core/InterfaceLanguage.h"
#include "core/Paths.h"

namespace core {
namespace {

BookSession& Standing() {
    static BookSession session;
    return session;
}

BookSession*& Bound() {
    static BookSession* owner = nullptr;
    return owner;
}

}  // namespace

BookSession& Session() {
    BookSession* owner = Bound();
    return owner ? *owner : Standing();
}

void BindSession(BookSession* owner) {
    Bound() = owner;
}

void ResetSession() {
    Session() = BookSession{};
}

namespace {

std::string WhyText(LeftOutBecause why) {
    switch (why) {
        case LeftOutBecause::NotInTheDocumentsFolder:
            return Msg("not in the document's folder", "не в папке документа");
        case LeftOutBecause::NotAPictureRead:
            return Msg("not a picture this program reads", "не рисунок, который читает программа");
        case LeftOutBecause::Damaged:
            return Msg("damaged", "повреждён");
        case LeftOutBecause::NotFound:
            return Msg("not found", "не найден");
        case LeftOutBecause::TooLarge:
            return Msg("too large", "слишком большой");
    }
    return "";
}

}  // namespace

std::string LeftOutPictureLine(const std::string& name, LeftOutBecause why) {
    // An address may be a whole picture in itself: its start names it.
    constexpr size_t LongestName = 120;
    const std::string shown =
        name.size() > LongestName ? name.substr(0, LongestName) + "..." : name;
    return Utf8Text(shown) + " (" + WhyText(why) + ")";
}

void TellPictureLeftOut(BookSession& book, const std::string& name, LeftOutBecause why) {
    const auto& known = book.SuitePictureNames;
    const auto it = std::find_if(known.begin(), known.end(),
                                 [&](const auto& file) { return file.first == name; });
    const std::string line = LeftOutPictureLine(it == known.end() ? name : it->second, why);
    std::vector<std::string>& told = book.LeftOutPictures;
    if (std::find(told.begin(), told.end(), line) == told.end()) told.push_back(line);
}

}  // namespace core
