#include "bookdoc/BookPictures.h"

#include <map>

#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "platform/imaging/Imaging.h"
#include "textlib/HtmlTags.h"
#include "textlib/MarkupTokens.h"

namespace bookdoc {

core::LeftOutBecause WhyPictureRefused(const imaging::Picture& picture) {
    if (!picture.DamageText().empty()) return core::LeftOutBecause::Damaged;
    if (picture.WasTooLarge()) return core::LeftOutBecause::TooLarge;
    return core::LeftOutBecause::NotAPictureRead;
}

std::optional<core::LeftOutBecause> RefusedBookPicture(const std::string& path) {
    imaging::Picture picture;
    const bool read = picture.LoadBitmap(core::ToFsPath(path));
    if (read && picture.DamageText().empty()) return std::nullopt;
    return WhyPictureRefused(picture);
}

namespace {

// A picture address of the book's own folder as a file of it, or "".
std::string OwnPictureFile(const std::string& src, const std::string& folder) {
    if (src.empty() || !textlib::IsOwnAddress(src) || src.find(':') != std::string::npos) return "";
    std::string name = src.substr(0, src.find_first_of("?#"));
    for (char& c : name)
        if (c == '/') c = '\\';
    return core::JoinPath(folder, name);
}

// What the checks said of each picture file met (true: it stays).
class PictureChecks {
  public:
    PictureChecks(core::BookSession& book, const std::string& folder)
        : book_(book), folder_(folder) {}

    // True when the element showing `src` stays.
    bool Keeps(const std::string& src) {
        const std::string path = OwnPictureFile(src, folder_);
        return path.empty() || Check(path, src);
    }
    // True when the picture file stays (`name` is what the book calls it).
    bool Check(const std::string& path, const std::string& name) {
        const auto known = seen_.find(core::LowerAscii(path));
        if (known != seen_.end()) return known->second;
        // A picture that is not there is no picture the program leaves out:
        // its element stays, and the book's picture tools name it missing.
        if (!core::FileExists(path)) return seen_[core::LowerAscii(path)] = true;
        const std::optional<core::LeftOutBecause> why = RefusedBookPicture(path);
        if (why) {
            core::FileOperation(core::FaDeleteFiles, path);
            core::TellPictureLeftOut(book_, name, *why);
        }
        return seen_[core::LowerAscii(path)] = !why.has_value();
    }

  private:
    core::BookSession& book_;
    std::string folder_;
    std::map<std::string, bool> seen_;
};

}  // namespace

bool LeaveOutRefusedPictures(core::BookSession& book, std::string& html, const std::string& folder,
                             const std::vector<std::string>& broughtFiles) {
    PictureChecks checks(book, folder);
    std::string out;
    size_t copied = 0;
    for (size_t at = core::FindNoCaseAscii(html, "<img"); at != std::string::npos;
         at = core::FindNoCaseAscii(html, "<img", at + 4)) {
        textlib::MarkupTag tag;
        if (!textlib::ReadMarkupAt(html, at, tag) || !tag.Closed || tag.Name != "img") continue;
        const textlib::MarkupAttribute* src = textlib::FindMarkupAttribute(tag, "src");
        if (!src || checks.Keeps(std::string(src->Value))) continue;
        if (out.empty()) out.reserve(html.size());
        out.append(html, copied, tag.Start - copied);
        copied = tag.End;
        at = tag.End - 4;
    }
    for (const std::string& file : broughtFiles)
        if (core::FileExists(file)) checks.Check(file, core::FileOperation(core::FaFileName, file));
    if (copied == 0) return false;
    out.append(html, copied, std::string::npos);
    html.swap(out);
    return true;
}

}  // namespace bookdoc
