#include "pictures/PictureMarkup.h"

#include <array>
#include <cmath>

#include "core/BookSession.h"
#include "core/FileExtension.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "pictures/PicturePieces.h"
#include "pictures/PictureSizeFields.h"
#include "pictures/PictureUtilities.h"
#include "platform/html/Dom.h"
#include "textlib/HtmlTags.h"
#include "textlib/HtmlTextState.h"

namespace pictures {

namespace {

// The words of the dialog's alignment list, as the markup writes them.
constexpr std::array<const char*, 9> AlignWords = {
    "absbottom", "absmiddle", "baseline", "bottom", "left", "middle", "right", "texttop", "top"};

std::string AlignWord(const std::string& text) {
    const std::string lower = core::LowerAnsi(core::TrimBlanks(text));
    for (const char* word : AlignWords)
        if (lower == word) return word;
    return "baseline";
}

std::string PictureNumberText(const std::string& text) {
    int value = 0;
    return ReadPictureNumber(text, value) ? std::to_string(value) : "0";
}

}  // namespace

bool ReadPictureNumber(const std::string& text, int& value) {
    double number = 0;
    if (!ReadLocaleNumber(text, number)) return false;
    const double whole = std::nearbyint(number);
    if (std::abs(whole) > 32767) return false;
    value = static_cast<int>(whole);
    return true;
}

std::string BuildPictureMarkup(const PictureMarkupFields& fields, const std::string& id) {
    std::string markup = "<IMG";
    if (!id.empty()) markup += " id=" + id;
    markup += " align=" + AlignWord(fields.Align);
    markup += " border=" + PictureNumberText(fields.Border);
    markup += " hspace=" + PictureNumberText(fields.HorSpace);
    markup += " src=\"" + core::EscapeMarkupValue(FileNamePart(fields.Source)) + "\"";
    markup += " style=\"HEIGHT: " + PictureNumberText(fields.Height) +
              "px; WIDTH: " + PictureNumberText(fields.Width) + "px;\"";
    markup += " vspace=" + PictureNumberText(fields.VertSpace);
    return markup + ">";
}

std::string CentredPictureBlock(const std::string& markup) {
    return "<DIV align=center>" + markup + "</DIV>";
}

SelectionPicture SplitSelectionPicture(const std::string& selectionHtml) {
    SelectionPicture parts;
    const std::string html = core::ReplaceAllCopy(selectionHtml, " \r\n", " ");
    const size_t start = core::LowerAnsi(html).find("<img");
    if (start == std::string::npos) return parts;
    const size_t end = html.find('>', start + 1);
    if (end == std::string::npos) return parts;
    parts.Found = true;
    parts.Before = html.substr(0, start);
    parts.Tag = core::ReplaceAllCopy(html.substr(start, end + 1 - start), "%20", " ");
    parts.After = html.substr(end + 1);
    return parts;
}

std::string JoinEditedPicture(const SelectionPicture& parts, const std::string& markup) {
    const std::string joined = parts.Before + markup + parts.After;
    const std::string lower = core::LowerAnsi(joined);
    if (lower.find("<div") != std::string::npos || lower.find("<p") != std::string::npos)
        return joined;
    return CentredPictureBlock(joined);
}

PictureReadBack ReadPictureTag(const std::string& tag) {
    PictureReadBack read;
    auto value = [&tag](const char* name) { return textlib::GetAttributeValue(tag, name, false); };
    std::string text;
    read.Source = value("src");
    read.Align = value("align");
    text = value("width");
    read.Width = core::ParseLooseSingle(text);
    text = value("height");
    read.Height = core::ParseLooseSingle(text);
    text = value("hspace");
    read.HorSpace = core::ParseLooseInteger(text);
    text = value("vspace");
    read.VertSpace = core::ParseLooseInteger(text);
    text = value("border");
    read.Border = core::ParseLooseInteger(text);
    return read;
}

bool PreparePictureFile(std::string& path, const std::string& folder,
                        const PictureNameMaker& makeName) {
    const std::string extension = core::TrimBlanks(core::LowerExtension(path));
    if (extension.empty()) return false;
    std::string target;
    if (extension != "png" && extension != "jpg") {
        target = core::JoinPath(folder, makeName("jpg"));
        if (!ConvertPictureByExtension("jpg", path, target, false)) target.clear();
    }
    if (target.empty()) {
        // Kept formats, and a picture that would not convert, are copied.
        target = core::JoinPath(folder, makeName(extension));
        core::FileOperation(core::FaCopyFiles, path, target);
    }
    if (!core::FileExists(target)) return false;
    path = target;
    return true;
}

std::string PictureStagingFolder() {
    const std::string& book = core::Session().BookFolder;
    return book.empty() ? "" : core::JoinPath(book, "TmpImg");
}

bool PreparePictureForInsert(std::string& path, bool toBook, const PictureNameMaker& makeName) {
    const std::string folder = toBook ? core::Session().BookFolder : PictureStagingFolder();
    if (folder.empty()) return false;
    if (!toBook) core::MakeDir(folder);
    if (!core::FolderExists(folder)) return false;
    return PreparePictureFile(path, folder, makeName);
}

std::string EditedPictureTarget(const std::string& picture, const std::string& workFolder,
                                const PictureNameMaker& makeName) {
    const std::string base = core::FileOperation(core::FaFileNameNoExtension, picture);
    const std::string target = core::JoinPath(workFolder, base + ".jpg");
    return core::FileExists(target) ? core::JoinPath(workFolder, makeName("jpg")) : target;
}

int CountPicturesNaming(const html::Document& doc, const std::string& fileName) {
    const std::string wanted = core::LowerAnsi(FileNamePart(fileName));
    int count = 0;
    for (const html::Element* img : doc.GetElementsByTagName("IMG")) {
        const std::string src = core::ReplaceAllCopy(img->GetAttribute("src"), "%20", " ");
        if (core::LowerAnsi(FileNamePart(src)) == wanted) ++count;
    }
    return count;
}

bool DeleteUnusedPicture(const html::Document& doc, const std::string& path) {
    if (path.empty() || CountPicturesNaming(doc, path) > 0 || !core::FileExists(path)) return false;
    return core::DeleteFiles(path);
}

}  // namespace pictures
