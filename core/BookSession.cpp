/*
 * Gives the program its one current session and words the notes on pictures an import leaves out.
 * Session() answers the bound owner's session, or a static one while none is bound.
 * TellPictureLeftOut writes into the session it is handed, which need not be the bound one, and
 * builds its line through LeftOutPictureLine and ShownPictureName.
 */
#include "core/BookSession.h"

#include <algorithm>
#include <cctype>

#include "core/InterfaceLanguage.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"

namespace core {
namespace {

BookSession& Standing() {
    static BookSession session;
    return session;
}

// Returns the pointer by reference so that BindSession can assign it. The session is not owned
// here: its owner must unbind it before destroying it, since Session() dereferences whatever is
// bound.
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
    // Overwrites the fields in place, so the binding and references to the session stay valid.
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

// A file's address as the path a person reads: a "file:" address as its
// path, the program's backslashes as slashes. A web address stays as it is.
std::string ShownPictureName(const std::string& name) {
    const bool fileAddress = name.size() > 5 && EqualsNoCase(name.substr(0, 5), "file:");
    if (!fileAddress && name.find("://") != std::string::npos) return name;
    std::string path = fileAddress ? name.substr(5) : name;
    for (char& c : path)
        if (c == '\\') c = '/';
    if (fileAddress) {
        // Drops the host part up to the next slash: "//host/a.png" becomes "/a.png", and
        // "///C:/a.png" becomes "/C:/a.png". With no further slash the whole path goes.
        if (path.starts_with("//")) path.erase(0, path.find('/', 2));
        std::string decoded;
        for (size_t i = 0; i < path.size(); ++i) {
            // Both digits must be present and hexadecimal, otherwise the percent sign is kept as
            // it is. This check also keeps std::stoi from throwing. "a%20b" becomes "a b", while
            // "50%" stays.
            const bool escape = path[i] == '%' && i + 2 < path.size() &&
                                std::isxdigit(static_cast<unsigned char>(path[i + 1])) &&
                                std::isxdigit(static_cast<unsigned char>(path[i + 2]));
            decoded +=
                escape ? static_cast<char>(std::stoi(path.substr(i + 1, 2), nullptr, 16)) : path[i];
            if (escape) i += 2;
        }
        path = decoded;
    }
    return path;
}

std::string LeftOutPictureLine(const std::string& name, LeftOutBecause why) {
    // An address may be a whole picture in itself: its start names it.
    constexpr size_t LongestName = 120;
    std::string shown = ShownPictureName(name);
    if (shown.size() > LongestName) {
        shown.resize(LongestName);
        shown += "...";
    }
    return Utf8Text(shown) + " (" + WhyText(why) + ")";
}

void TellPictureLeftOut(BookSession& book, const std::string& name, LeftOutBecause why) {
    const auto& known = book.SuitePictureNames;
    const auto it = std::find_if(known.begin(), known.end(),
                                 [&](const auto& file) { return file.first == name; });
    const std::string line = LeftOutPictureLine(it == known.end() ? name : it->second, why);
    std::vector<std::string>& told = book.LeftOutPictures;
    // Whole lines are compared, so the same picture left out for two different reasons is told
    // twice.
    if (std::find(told.begin(), told.end(), line) == told.end()) told.push_back(line);
}

}  // namespace core
