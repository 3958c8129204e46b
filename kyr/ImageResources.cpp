/*
 * Moves pictures between the book's binary part, one long text of base64 elements in the shared
 * Kyr() state, and files on disk. Showing and removing begin with FindBinaryElementId on the link
 * target at the caret; extraction walks the whole text instead, and adding appends an element at
 * its end. Decoded bytes get their file extension from PictureType on the way out.
 * RemovePictureReferences works on the view's markup and leaves the binary part alone, so taking a
 * picture fully out of a book needs RemoveImageResource as well.
 */
#include "kyr/ImageResources.h"

#include <filesystem>

#include "core/Base64.h"
#include "core/FileOperations.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "kyr/CaretNodes.h"
#include "kyr/EditorKeys.h"
#include "kyr/KyrMessages.h"
#include "kyr/KyrStart.h"
#include "kyr/KyrState.h"
#include "kyr/KyrStrings.h"
#include "platform/html/TextRange.h"
#include "platform/regexp/RegExp.h"

namespace kyr {

namespace {

// Bounds the passes of the extraction loop; elements that are not images use up a pass too.
constexpr int MostBinaryElements = 5000;
// P is no hexadecimal digit, so the escape ends after 89 and the literal has four bytes, the
// number PictureType compares.
const char* const PngSignatureBytes = "\x89PNG";

// "Cover.PNG" gives "png"; "cover" and "cover." both give "".
std::string ExtensionOf(const std::string& name) {
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? "" : core::LowerAnsi(name.substr(dot + 1));
}

// Base64 in a book may be wrapped over lines, so the line breaks go before decoding.
std::string DecodeData(std::string data) {
    std::erase(data, '\r');
    std::erase(data, '\n');
    return core::Base64Decode(data);
}

void CannotFind() {
    core::MsgInfo(Say(KyrText::CannotFindImage));
}

}  // namespace

// The result points at the i of id, inside the start tag, so callers search backwards from it for
// the tag's beginning.
size_t FindBinaryElementId(const std::string& binaryPart, const std::string& id) {
    return binaryPart.find("id=\"" + id + "\"");
}

// A known extension wins over the content: "a.jpg" holding PNG bytes stays ".jpg". Other names,
// "a.jpeg" among them, are settled by the data, and data that is not PNG, even empty, gives
// ".jpg".
std::string PictureType(const std::string& name, const std::string& data) {
    const std::string ext = ExtensionOf(name);
    if (ext == "png" || ext == "jpg") return "." + ext;
    return data.compare(0, 4, PngSignatureBytes) == 0 ? ".png" : ".jpg";
}

std::string ExtractedImageName(const std::string& id) {
    // Only the file-name part counts, and nothing in it may name a folder.
    std::string name = id;
    const size_t slash = name.find_last_of("\\/");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    // Looked for after the folders are cut off; otherwise the dot in "a.b/pic" would leave only
    // "a".
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.resize(dot);
    for (char& c : name)
        if (std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) c = '_';
    name = core::TrimBlanks(name);
    return name.find_first_not_of("._") == std::string::npos ? "" : name;
}

void ExtractAllImages(EditorWindow& window) {
    const KyrState& k = Kyr();
    const std::string& part = k.BinaryPart;
    if (part.empty()) return;
    core::MakeDirWithParents(k.ExtractedImagesFolder);
    int counter = 0;
    size_t from = 0;
    for (int visited = 0; visited < MostBinaryElements; ++visited) {
        window.SetMessage(Say(KyrText::ExtractingImages) + std::to_string(counter + 1));
        const size_t start = part.find("<binary", from);
        // A failed first search passes its npos on, so the one test below covers a missing tag and
        // an unclosed one.
        const size_t close = start == std::string::npos ? start : part.find('>', start);
        if (close == std::string::npos) break;
        const std::string tag = part.substr(start, close + 1 - start);
        if (tag.find("content-type=\"image") == std::string::npos) {
            from = close;
            continue;
        }
        const size_t end = part.find("</binary>", close);
        // An element without its end tag stops the walk; the pictures before it are already
        // written and counted.
        if (end == std::string::npos) break;
        const std::string data = DecodeData(part.substr(close + 1, end - close - 1));
        const std::string id = GetTagAttributeValue(tag, "id", false);
        const std::string type = PictureType(id, data);
        std::string name = ExtractedImageName(id);
        // Counts named pictures too, and before the name is made, so a nameless third picture
        // becomes FbImage_3.
        ++counter;
        if (name.empty()) name = "FbImage_" + std::to_string(counter);
        core::WriteWholeFile(core::JoinPath(k.ExtractedImagesFolder, name + type), data);
        from = end;
    }
    if (counter > 0) {
        window.SetMessage(Say(KyrText::ImagesExtracted, std::to_string(counter),
                              core::Utf8Text(core::ShownPath(k.ExtractedImagesFolder))));
        PlaySoundFile("FileSaved.wav", false);
    } else {
        PlaySoundFile("ParseError.wav", true);
        window.SetMessage(Say(KyrText::NoImagesExtracted));
    }
}

void DeleteExtractedImages(EditorWindow& window) {
    core::FileOperation(core::FaDeleteFolderTree, Kyr().ExtractedImagesFolder);
    window.SetMessage(Say(KyrText::ExtractedImagesDeleted));
    PlaySoundFile("FileSaved.wav", false);
}

// idAt must lie inside a start tag. Both failures return before out is touched.
bool TakeElementAt(const std::string& part, size_t idAt, BinaryElement& out) {
    const size_t close = part.find('>', idAt);
    if (close == std::string::npos) return false;
    const size_t end = part.find("</binary>", close);
    if (end == std::string::npos) return false;
    const size_t open = part.rfind('<', idAt);
    out.StartTag = part.substr(open == std::string::npos ? 0 : open, close + 1 - open);
    out.Data = DecodeData(part.substr(close + 1, end - close - 1));
    // 9 is the length of "</binary>".
    out.End = end + 9;
    return true;
}

void ShowImageResource(
    const std::function<void(const std::string& file, const std::string& startTag)>& showInViewer) {
    KyrState& k = Kyr();
    const std::string& target = k.Editor.CaretLinkTarget;
    const size_t idAt =
        k.BinaryPart.empty() ? std::string::npos : FindBinaryElementId(k.BinaryPart, target);
    BinaryElement element;
    // The order matters: TakeElementAt runs only once idAt is known to be a real position.
    if (idAt == std::string::npos || !TakeElementAt(k.BinaryPart, idAt, element)) {
        CannotFind();
        return;
    }
    core::FileOperation(core::FaDeleteFolderTree, k.TempImagesFolder);
    core::MakeDirWithParents(k.TempImagesFolder);
    // The id gives the path nothing but a ".png" or ".jpg" ending; the rest is a random number.
    const std::string file =
        core::JoinPath(k.TempImagesFolder, "image_" + std::to_string(GetRandomNumber(10000))) +
        PictureType(target, element.Data);
    core::WriteWholeFile(file, element.Data);
    if (showInViewer) showInViewer(file, element.StartTag);
}

namespace {

// Description and pattern alternate between the bars. The extension must come in lower case, as
// ExtensionOf gives it.
std::string FilterFor(const std::string& extension) {
    if (extension == "png") return "(*.png)|*.png|PNG - Portable Network Graphics|*.png|";
    if (extension == "jpg") return "(*.jpg)|*.jpg|JPG - JPEG|*.jpg|";
    return "(*.jpg;*.png)|*.jpg;*.png|JPG - JPEG|*.jpg|PNG - Portable Network Graphics|*.png|";
}

}  // namespace

// The binary part changes only in the last statement, after every check has passed.
void AddImageResource(const std::function<std::string(const ImageDialogRequest&)>& chooseFile) {
    KyrState& k = Kyr();
    const std::string target = core::TrimBlanks(k.Editor.CaretLinkTarget);
    if (target.empty()) {
        core::MsgInfo(Say(KyrText::CannotAddImageNoHref));
        return;
    }
    const ImageDialogRequest request{k.Settings.LastImageFolder, "Add New Image Resource",
                                     FilterFor(ExtensionOf(target))};
    const std::string path = chooseFile ? chooseFile(request) : "";
    if (path.empty() || !core::FileExists(path)) return;
    // Remembered before the extension is checked, so even a refused file moves the dialog's next
    // starting folder.
    k.Settings.LastImageFolder = core::FileOperation(core::FaFolderPart, path);
    const std::string ext = ExtensionOf(path);
    if (ext != "png" && ext != "jpg") {
        core::MsgInfo(Say(KyrText::CannotAddImage));
        return;
    }
    if (k.Editor.CaretLinkTarget.find(ext) == std::string::npos) {
        core::MsgInfo(Say(KyrText::ImageExtensionDiffers));
        return;
    }
    // The registered type for jpg files is image/jpeg, so the extension cannot simply be appended
    // to "image/".
    const std::string type = ext == "png" ? "image/png" : "image/jpeg";
    k.BinaryPart += std::string(CrLf) + "<binary content-type=\"" + type + "\" id=\"" +
                    k.Editor.CaretLinkTarget + "\">" +
                    core::Base64Encode(core::ReadWholeFile(path)) + "</binary>";
}

bool RemoveImageResource() {
    std::string& part = Kyr().BinaryPart;
    const size_t idAt =
        part.empty() ? std::string::npos : FindBinaryElementId(part, Kyr().Editor.CaretLinkTarget);
    // npos is handed down from step to step, so one test below covers a missing id, start tag or
    // end tag.
    const size_t start = idAt == std::string::npos ? idAt : part.rfind("<binary", idAt);
    const size_t end = start == std::string::npos ? start : part.find("</binary>", idAt);
    if (end == std::string::npos) {
        CannotFind();
        return false;
    }
    // With start 100 and end 150 this erases 59 characters, the end tag included.
    part.erase(start, end + 9 - start);
    CollapseRepeatedString(part, CrLf, "", false);
    std::string rest = part;
    std::erase(rest, '\r');
    std::erase(rest, '\n');
    // A remainder of little more than line breaks is emptied, because other functions here take an
    // empty string to mean that there are no pictures.
    if (part.size() < 500 && rest.size() < 5) part.clear();
    return true;
}

namespace {

// The line's markup (its painting taken off) without the image tags that
// show the target, empty tags and tag pairs alike.
std::string WithoutPictures(const std::string& m, const std::string& target) {
    // The view holds tags as escaped text, hence &lt; and &gt;. The lookahead keeps a match from
    // running past the end of its own tag, and escaping the target makes the dot in "a.jpg"
    // literal.
    const std::string open = "&lt;([-.\\w]+:)?image\\b(?:(?!&gt;).)*href=\"#" +
                             regexp::Escape(target) + "\"(?:(?!&gt;).)*";
    return core::RegExpReplace(m, open + "(/&gt;|&gt;\\s*&lt;/([-.\\w]+:)?image&gt;)", "", true);
}

}  // namespace

int RemovePictureReferences(html::Document& view, const std::string& target) {
    if (target.empty()) return 0;
    const size_t depth = view.UndoDepth();
    const std::string sought = "href=\"#" + target + "\"";
    int removed = 0, from = 0;
    while (true) {
        // Read again on each pass, since replacing a line changes the length of the text.
        const int end = html::CreateTextRange(&view).End();
        html::TextRange r(&view, std::min(from, end), end);
        if (!r.FindText(sought)) break;
        // Set before the continue statements below, so a match that is skipped is not found again.
        from = r.End();
        const int32_t index = NodeHoldingRange(r, false);
        html::Element* line = index >= 1 ? view.All(index) : nullptr;
        if (!line) continue;
        std::string m = line->OuterHtml();
        StripViewPainting(m);
        std::string rest = WithoutPictures(m, target);
        // The target was found outside an image tag, in an ordinary link for example; the line
        // stays as it is.
        if (rest == m) continue;
        // A line that held nothing but the pictures goes with them.
        if (IsBlankText(core::RegExpReplace(rest, "<[^>]*>", "", false), true)) rest.clear();
        PaintViewMarkup(rest);
        html::TextRange lineText = r;
        lineText.MoveToElementText(line);
        // Searching resumes where the replaced line began, because following text may have moved
        // up into its place.
        from = lineText.Start();
        ReplaceSelectedNodes(view, index, index, rest);
        ++removed;
    }
    // The difference in depth is the number of undo steps these edits added.
    if (removed) Kyr().Editor.UndoCount = static_cast<int16_t>(view.UndoDepth() - depth);
    return removed;
}

}  // namespace kyr
