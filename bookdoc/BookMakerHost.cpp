#include "bookdoc/BookMakerHost.h"

#include <filesystem>
#include <random>
#include <set>

#include "bookdoc/MakerText.h"
#include "bookdoc/OwnBookFile.h"
#include "bookdoc/OwnBookHost.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/MainWindowHost.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "textlib/Language.h"
#include "textlib/TextLibState.h"

namespace bookdoc {

namespace {

BookMakerState& StateInstance() {
    static BookMakerState state;
    return state;
}

BookMakerHooks Defaults() {
    BookMakerHooks h;
    h.SplitAuthorNames = DefaultSplitAuthorNames;
    h.TransliterateCyrillic = DefaultTransliterateCyrillic;
    h.MakeValidFileName = [](const std::string& name, bool dropGuillemets, int maxLength) {
        std::string n = name;
        int32_t most = maxLength;
        return core::MakeValidFileName(n, dropGuillemets, most);
    };
    h.RandomDigitString = [](int length) {
        return core::RandomDigitString(static_cast<int16_t>(length));
    };
    h.DetectBookLanguageName = [](const std::string&) { return std::string(); };
    h.DetectedCharset = [] { return textlib::BookCharset(); };
    h.GetCurrentCodePage = [] { return static_cast<int>(textlib::GetCurrentCodePage(false)); };
    // The document model already gives texts in the document's code page.
    h.EncodeTextForCodePage = [](std::string&, int) {};
    h.HtmlToPlainText = DefaultHtmlToPlainText;
    h.RemoveBlanksBetweenTags = DefaultRemoveBlanksBetweenTags;
    h.ResolvePicturePath = DefaultResolvePicturePath;
    h.PrepareBookHtmlForSave = [](std::string& html, bool, bool) {
        ReplaceAllText(html, "\r\n ", " ");
    };
    h.AppendFb2DescriptionSpan = DefaultAppendFb2DescriptionSpan;
    h.MakePictureDataBlocks = DefaultMakePictureDataBlocks;
    h.InsertSoftHyphens = [](std::string&) {};
    h.GetSelectedPicturePath = [] { return std::string(); };
    h.RefreshBookMakerWindows = [](bool) {};
    h.ShowHideReaderOverlays = [](const std::string&) {};
    h.PlaySoundFile = [](const std::string& wav) { core::PlaySoundFile(wav, false); };
    return h;
}

BookMakerHooks& HooksInstance() {
    static BookMakerHooks hooks = Defaults();
    return hooks;
}

std::vector<std::string> SplitWords(const std::string& text) {
    std::vector<std::string> words;
    size_t p = 0;
    while (p < text.size()) {
        size_t a = text.find_first_not_of(" \t\r\n", p);
        if (a == std::string::npos) break;
        size_t b = text.find_first_of(" \t\r\n", a);
        if (b == std::string::npos) b = text.size();
        words.push_back(text.substr(a, b - a));
        p = b;
    }
    return words;
}

}  // namespace

BookMakerState& BookMaker() {
    return StateInstance();
}
void ResetBookMaker() {
    StateInstance() = BookMakerState{};
}

BookMakerHooks& MakerHooks() {
    return HooksInstance();
}
void ResetMakerHooks() {
    HooksInstance() = Defaults();
}

std::vector<AuthorName> DefaultSplitAuthorNames(const std::string& authors) {
    std::vector<AuthorName> names;
    size_t p = 0;
    while (p <= authors.size()) {
        size_t e = authors.find_first_of(",;", p);
        if (e == std::string::npos) e = authors.size();
        std::vector<std::string> words = SplitWords(authors.substr(p, e - p));
        if (!words.empty()) {
            AuthorName n;
            n.Last = words.back();
            if (words.size() >= 2) n.First = words.front();
            for (size_t i = 1; i + 1 < words.size(); ++i)
                n.Middle += (n.Middle.empty() ? "" : " ") + words[i];
            names.push_back(n);
        }
        p = e + 1;
    }
    return names;
}

std::string DefaultTransliterateCyrillic(const std::string& text) {
    // The letters of code page 1251 from 192 (А) to 223 (Я); small letters
    // are 32 above.
    static const char* const Latin[32] = {
        "a", "b", "v", "g", "d", "e",  "zh", "z",  "i",  "y",    "k", "l", "m", "n", "o",  "p",
        "r", "s", "t", "u", "f", "kh", "ts", "ch", "sh", "shch", "",  "y", "",  "e", "yu", "ya"};
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (char ch : text) {
        unsigned char c = static_cast<unsigned char>(ch);
        std::string piece;
        bool upper = false;
        if (c >= 192) {
            upper = c < 224;
            piece = Latin[(c - 192) % 32];
        } else if (c == 168 || c == 184) {
            upper = c == 168;
            piece = "e";
        } else {
            out += ch;
            continue;
        }
        if (upper && !piece.empty()) piece[0] = static_cast<char>(piece[0] - 32);
        out += piece;
    }
    return out;
}

std::string DefaultHtmlToPlainText(const std::string& htmlIn, bool joinLines) {
    std::string html = htmlIn;
    if (joinLines) {
        ReplaceAllText(html, "\r\n", " ");
        ReplaceAllText(html, "\r", " ");
        ReplaceAllText(html, "\n", " ");
        SqueezeRuns(html, " ");
    }
    ReplaceAllText(html, "&lt;", "<");
    ReplaceAllText(html, "&gt;", ">");
    ReplaceTags(html, "");
    ReplaceAllText(html, "&nbsp;", " ");
    ReplaceAllText(html, "\xA0", " ");
    ReplaceEntities(html, 8, "");
    return html;
}

void DefaultRemoveBlanksBetweenTags(std::string& html) {
    static const char* const Inline[] = {"<B>",   "</B>",   "<I>", "</I>", "<SUP>", "</SUP>",
                                         "<SUB>", "</SUB>", "<U>", "</U>", "</A>",  "</FONT>"};
    for (const char* tag : Inline) {
        std::string t(tag);
        ReplaceAllText(html, " " + t, "\x08" + t);
        ReplaceAllText(html, t + " ", t + "\x08");
    }
    ReplaceAllText(html, " <A", "\x08<A");
    ReplaceAllText(html, " <FONT", "\x08<FONT");
    ReplaceAllText(html, "> <", "><");
    ReplaceAllText(html, "\x08", " ");
}

std::string DefaultResolvePicturePath(const std::string& src) {
    if (src.empty()) return "";
    std::string p = src;
    std::vector<std::string> candidates{p};
    std::string clean = p;
    ReplaceAllText(clean, "%20", " ");
    size_t f = FindNoCase(clean, "file:///");
    if (f != std::string::npos) clean.erase(f, 8);
    ReplaceAllText(clean, "/", "\\");
    candidates.push_back(clean);
    std::string name =
        clean.substr(clean.rfind('\\') == std::string::npos ? 0 : clean.rfind('\\') + 1);
    const std::string& folder = OwnBook().BookFolder;
    if (!folder.empty()) {
        candidates.push_back(core::JoinPath(folder, clean));
        candidates.push_back(core::JoinPath(folder, name));
    }
    const std::string& shown = BookMaker().EditorHtmlFile;
    if (!shown.empty())
        candidates.push_back(core::FileOperation(core::FaFolderPart, shown) + clean);
    for (const std::string& c : candidates) {
        // A relative candidate would resolve against the working folder.
        if (c.empty() || (c[0] != '\\' && c.find(":\\") == std::string::npos)) continue;
        std::error_code ec;
        if (std::filesystem::is_regular_file(core::ToFsPath(c), ec)) return c;
    }
    return "";
}

void DefaultAppendFb2DescriptionSpan(std::string& html) {
    const OwnBookState& book = OwnBook();
    if (book.BookFolder.empty() || book.InputFilePath.empty()) return;
    const std::string path = core::JoinPath(
        book.BookFolder,
        core::FileOperation(core::FaFileNameNoExtension, book.InputFilePath) + "Description.html0");
    if (!core::FileExists(path)) return;
    html += "<SPAN id=Fb2Description>" + core::ReadWholeFile(path) + "</SPAN>";
}

void DefaultMakePictureDataBlocks(std::string& html, std::string& blocks, bool,
                                  const std::string&) {
    blocks.clear();
    std::set<std::string> stored;
    std::string out;
    out.reserve(html.size());
    int counter = 0;
    size_t p = 0;
    for (;;) {
        size_t a = html.find("<IMG ", p);
        if (a == std::string::npos) break;
        size_t g = html.find('>', a);
        if (g == std::string::npos) break;
        ++counter;
        core::ShowStatusBusy(" ...arranging pictures... " + std::to_string(counter));
        out.append(html, p, a - p);
        std::string tag = html.substr(a, g - a + 1);
        p = g + 1;
        size_t vs = 0, vl = 0;
        const std::string src = TagAttribute(tag, "src", &vs, &vl);
        const std::string file = MakerHooks().ResolvePicturePath(src);
        const std::string lower = core::LowerAnsi(src);
        if (!file.empty()) {
            const std::string ext = core::LowerAnsi(core::FileOperation(core::FaExtension, file));
            const std::string name = "FcIm__" + std::to_string(counter) + "." + ext;
            if (stored.insert(name).second)
                blocks += MakePictureDataBlock(name, core::ReadWholeFile(file));
            tag.replace(vs, vl, name);
            out += tag;
        } else if (StartsWith(lower, "http:/") || StartsWith(lower, "https:/") ||
                   StartsWith(lower, "ftp:/")) {
            out += tag;
        }
        // Any other picture that is missing leaves the book.
    }
    out.append(html, p, std::string::npos);
    html.swap(out);
}

}  // namespace bookdoc
