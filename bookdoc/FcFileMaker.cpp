/*
 * Turns the open book into an own book file and fills the boxes that feed its header. Open and
 * RefreshFromBook fill the boxes from the book's headings, the opened file's header and language
 * detection; Close puts options and lists back. SaveFcFile reads the saved book, has
 * PrepareFcBookText reshape it, settles the output path and lets WriteFcFile join header, text and
 * picture blocks. These steps share the boxes, the settings and the session, and later ones read
 * what earlier ones left there, so their order matters.
 */
#include "bookdoc/FcFileMaker.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "bookdoc/BookMakerHost.h"
#include "bookdoc/BookMetadata.h"
#include "bookdoc/BookdocMessages.h"
#include "bookdoc/MakerMessages.h"
#include "bookdoc/MakerText.h"
#include "bookdoc/OwnBookFile.h"
#include "bookdoc/OwnBookHost.h"
#include "core/BookReplace.h"
#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/FileExtension.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MainWindowHost.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "platform/html/Dom.h"
#include "platform/winapi/InputLimits.h"
#include "textlib/HtmlTags.h"
#include "textlib/HtmlTextState.h"
#include "textlib/LanguageDetect.h"
#include "textlib/Transliteration.h"

namespace bookdoc {

namespace {

int Clamp06(int v) {
    return std::clamp(v, 0, 6);
}

std::string TmpOutFolder() {
    const std::string& g = core::Globals().TmpOutFolder;
    return g.empty() ? core::JoinPath(core::Core().ProgramFolder, "TmpOut") : g;
}

// A work folder of this save alone: other exporters and other running
// instances share TmpOut.
std::string MakeWorkFolder() {
    const std::string tmpOut = TmpOutFolder();
    if (!core::FolderExists(tmpOut)) core::MakeDir(tmpOut);
    // A name already taken, or a folder that cannot be made, costs one attempt and brings new
    // random digits. After 20 failures the result is empty, which SaveFcFile treats as a failed
    // save.
    for (int attempt = 0; attempt < 20; ++attempt) {
        const std::string folder = core::JoinPath(
            tmpOut, "FcMake_" + std::to_string(getpid()) + "_" + core::RandomDigitString(8));
        if (!core::FileExists(folder) && core::MakeDir(folder)) return folder;
    }
    return "";
}

// Deletes each block from the start mark through the first end mark after it, contents included;
// nothing is put in its place. With H2 marks, "a[H2]b[/H2]c" becomes "ac". A start mark without an
// end stops the search, and the rest of the text is kept.
void ReplaceBlocks(std::string& text, std::string_view start, std::string_view end) {
    std::string out;
    out.reserve(text.size());
    size_t p = 0;
    for (;;) {
        size_t s = text.find(start, p);
        if (s == std::string::npos) break;
        size_t e = text.find(end, s);
        if (e == std::string::npos) break;
        out.append(text, p, s - p);
        p = e + end.size();
    }
    out.append(text, p, std::string::npos);
    text.swap(out);
}

// Puts the text first in the list and drops its first equal entry, so a genre used again moves up
// instead of appearing twice. The comparison minds letter case; a blank text changes nothing.
void MoveTextToTopOfList(const std::string& textIn, MakerList& list) {
    const std::string text = TrimBlanks(textIn);
    if (text.empty()) return;
    for (size_t i = 0; i < list.Items.size(); ++i) {
        if (TrimBlanks(list.Items[i]) != text) continue;
        list.Items.erase(list.Items.begin() + static_cast<std::ptrdiff_t>(i));
        // Selected runs parallel to Items but may be empty or shorter, so it is touched only where
        // it has an entry for this index.
        if (i < list.Selected.size())
            list.Selected.erase(list.Selected.begin() + static_cast<std::ptrdiff_t>(i));
        break;
    }
    list.Items.insert(list.Items.begin(), text);
    if (!list.Selected.empty()) list.Selected.insert(list.Selected.begin(), false);
}

std::string DetectedLanguage() {
    std::string path = core::CurrentBookFile();
    return textlib::DetectBookLanguage(path, true, false, true, false);
}

}  // namespace

std::string DefaultFcFileFolder() {
    const std::string& g = core::Globals().OutFolderFc;
    return g.empty() ? core::JoinPath(core::Core().ProgramFolder, "fc") : g;
}

std::string FcFileFolder() {
    const std::string& s = core::Settings().FcFileOutputFolder;
    // A setting of blanks alone counts as empty.
    return TrimBlanks(s).empty() ? DefaultFcFileFolder() : s;
}

int ParagraphIndentFromBox(const std::string& box, int fallback) {
    std::string t = TrimBlanks(box);
    if (t.empty()) return fallback;
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    // The whole box must be one finite number: "3x", "nan" and "inf" give the fallback.
    if (end != t.c_str() + t.size() || !std::isfinite(v)) return fallback;
    // The first clamp, to -1..7, comes before the cast because a double too large for an int has
    // no defined conversion. "1e300" becomes 7 and then 6; "2.5" rounds to 2 and "3.5" to 4.
    return Clamp06(static_cast<int>(std::clamp(std::nearbyint(v), -1.0, 7.0)));
}

// The replacements depend on one another: each expects the markup as the step before left it.
// Pictures go to blocks, apart from the text, so the later text steps do not touch their data.
void PrepareFcBookText(std::string& text, std::string& blocks, int indent, bool hyphenate,
                       bool keepPictureSizes, const std::string& workFolder) {
    IMakerServices& services = *MakerServices();
    services.PrepareBookHtmlForSave(text, false, false);
    services.AppendFb2DescriptionSpan(text);
    core::ShowStatusBusy(StatusText(BookdocStatus::RemovingUnusedTags));
    // These marks are matched before line breaks turn into blanks below; afterwards the forms with
    // a line break inside would no longer be found.
    core::ReplaceAll(text, "id=former_title", "id=title");
    for (const char* mark : {"<SPAN id=FbSection></SPAN>", "<SPAN id=FbSection>\r\n</SPAN>",
                             "<SPAN id=FbSectionEnd></SPAN>", "<SPAN id=FbSectionEnd>\r\n</SPAN>"})
        core::ReplaceAll(text, mark, "");
    RemoveFcHeader(text);
    services.MakePictureDataBlocks(text, blocks, keepPictureSizes, workFolder);

    // Groups of four hard blanks go first, as entities, and only the remaining ones become single
    // characters: a paragraph with five of them keeps one. Both steps must precede the new indent,
    // or the squeeze would shrink it to one character.
    core::ReplaceAll(text, "&nbsp;&nbsp;&nbsp;&nbsp;", "");
    core::ReplaceAll(text, "&nbsp;", "\xA0");
    SqueezeRuns(text, "\xA0");
    core::ReplaceAll(text, "\r\n", " ");
    SqueezeRuns(text, " ");
    // Empty paragraphs become plain breaks before the indent is added. Later they would hold
    // indent characters, no longer match, and stay as paragraphs.
    for (const char* empty : {"<DIV align=justify>\xA0</DIV>", "<DIV align=justify></DIV>",
                              "<DIV align=center>\xA0</DIV>", "<DIV align=center></DIV>"})
        core::ReplaceAll(text, empty, "<BR>");
    // An indent of 3 puts three hard blanks at the start of every justified paragraph; 0 leaves
    // the paragraphs as they are.
    core::ReplaceAll(
        text, "<DIV align=justify>",
        "<DIV align=justify>" + std::string(static_cast<size_t>(Clamp06(indent)), '\xA0'));
    textlib::RemoveBlanksBetweenTags(text, true, true);
    core::ReplaceAll(text, " </DIV>", "</DIV>");
    if (hyphenate) {
        // Soft hyphens the book already holds go first, so that old and new ones do not mix.
        // Without the option they stay in the text.
        RemoveChars(text, "\xAD");
        services.InsertSoftHyphens(text);
    }
}

void FcFileMaker::Open() {
    // The lists come first because the genre box may take its text from the first genre.
    OpenMakerLists(B.GenresL, B.LangL);
    BookMaker().FcMakerOpen = true;
    core::SettingsState& s = core::Settings();
    s.FcFileParIndent = static_cast<int16_t>(Clamp06(s.FcFileParIndent));
    B.ParIndB = std::to_string(s.FcFileParIndent);
    B.HyphenateB = s.FcFileHyphenate == 1;
    B.KeepPictureSizeB = s.FcFileKeepPictureSize == 1;
    B.CompressB = s.FcFileCompress == 1;
    B.LatFileB = s.FcFileLatFile == 1;
    B.OrigFileNameB = BookMaker().FcOriginalFileName == 1;
    if (B.KeepGenreB && !B.GenresL.Items.empty()) B.GenreBox = B.GenresL.Items.front();
    // The file name is built from the author, title and subtitle boxes, so these are filled before
    // it.
    FillAuthorTitle();
    GetFcBookSubtitle();
    MakeFcFileName(B.LatFileB ? 1 : 0);
    B.FileSavedL = SaveFileAsLabel;
    bool found = false;
    // A genre in the header replaces the one taken from the list above.
    CheckForFcFileHeader(core::Session().InputPath, false, found);
    // Detection that knows nothing leaves what the header said.
    const std::string language = DetectedLanguage();
    if (!language.empty()) B.LangBox = language;
}

void FcFileMaker::Close() {
    CloseMakerLists(B.GenresL, B.LangL);
    BookMaker().FcMakerOpen = false;
    core::SettingsState& s = core::Settings();
    // A box that holds no number keeps the former setting.
    s.FcFileParIndent =
        static_cast<int16_t>(ParagraphIndentFromBox(B.ParIndB, Clamp06(s.FcFileParIndent)));
    s.FcFileHyphenate = B.HyphenateB ? 1 : 0;
    s.FcFileKeepPictureSize = B.KeepPictureSizeB ? 1 : 0;
    s.FcFileCompress = B.CompressB ? 1 : 0;
    s.FcFileLatFile = B.LatFileB ? 1 : 0;
    BookMaker().FcOriginalFileName = B.OrigFileNameB ? 1 : 0;
}

namespace {

// The author and title the header of the opened own book file gives (none
// for another file): a book from elsewhere may name them there alone.
FcHeaderFields OpenedFileHeader() {
    FcHeaderFields fields;
    const std::string& path = core::Session().InputPath;
    std::string text = path.empty() ? "" : core::ReadWholeFile(path);
    // The marker alone is not enough: the header is read only when a closing bracket exists
    // somewhere in the file.
    if (HasFcHeaderMarker(text) && text.find('>') != std::string::npos)
        ReadFcFileHeader(path, true, text, fields);
    return fields;
}

}  // namespace

void FcFileMaker::FillAuthorTitle() {
    // The book's own headings first; the boxes keep nothing of a book before.
    B.TitBox.clear();
    B.AuthBox.clear();
    // The opened file is read again only when the book lacks one of the two headings. Its values
    // then stand in the boxes while the calls below settle the final text.
    if (GetBookTitleText().empty() || GetBookAuthorText().empty()) {
        const FcHeaderFields header = OpenedFileHeader();
        B.TitBox = TrimBlanks(header.Title);
        B.AuthBox = TrimBlanks(header.Author);
    }
    B.TitBox = GetBookTitle(B.TitBox);
    B.AuthBox = GetBookAuthor(B.AuthBox);
}

void FcFileMaker::RefreshFromBook() {
    MakeFcFileName(B.LatFileB ? 1 : 0);
    // The calls below write genre, subtitle and rating only when they find one, so without this
    // clearing the values of the former book would stay.
    B.GenreBox.clear();
    B.LangBox.clear();
    B.SubTitBox.clear();
    B.RatingB.clear();
    FillAuthorTitle();
    GetFcBookSubtitle();
    bool found = false;
    CheckForFcFileHeader(core::Session().InputPath, false, found);
    B.FileSavedL = SaveFileAsLabel;
}

void FcFileMaker::GetFcBookSubtitle() {
    // While the multi-book window is open the boxes belong to no single book; MakeFcFileName
    // empties them in that state.
    if (BookMaker().MultiBookWindowOpen) return;
    const std::string subtitle = GetBookSubtitle();
    if (!subtitle.empty()) B.SubTitBox = subtitle;
}

std::string FcFileMaker::GetSeriesTag() {
    if (TrimBlanks(B.SubTitBox).empty()) return "";
    return MakeSeriesShortTag();
}

// Builds the proposed name as last name, first name, underscore, series tag, title. Last "Berg",
// first "Anna", title "Winter" and tag "S1" give "Berg Anna_S1 Winter", or "Berg Anna_Winter"
// without a tag. The result goes to both the name box and OutputName.
void FcFileMaker::MakeFcFileName(int latin) {
    if (BookMaker().MultiBookWindowOpen) {
        B.AuthBox.clear();
        B.TitBox.clear();
        B.SubTitBox.clear();
        B.AbstractT.clear();
        B.MakeEnabled = false;
        return;
    }
    std::string name;
    // The book's own file name is taken as it is, without the clean-up and transliteration of the
    // other branch.
    if (B.OrigFileNameB) {
        name =
            TrimBlanks(core::FileOperation(core::FaFileNameNoExtension, core::CurrentBookFile()));
        if (name.empty()) name = "untitled";
    } else {
        const std::string title = TrimBlanks(B.TitBox);
        if (title.empty()) {
            // The title box is changed too, so the header written later carries this title. The
            // author is left out of such a name.
            B.TitBox = "untitled";
            name = "untitled";
        } else {
            name = title;
            if (!TrimBlanks(B.AuthBox).empty()) {
                const std::vector<AuthorName> names = SplitAuthorList(B.AuthBox);
                if (!names.empty()) {
                    std::string last = names[0].Last;
                    size_t blank = last.find(' ');
                    // Only what follows the first blank of the last name is kept: "van Berg" gives
                    // "Berg".
                    if (blank != std::string::npos) last = TrimBlanks(last.substr(blank + 1));
                    if (!names[0].First.empty()) last += " " + names[0].First;
                    const std::string series = GetSeriesTag();
                    name = series.empty() ? last + "_" + title : last + "_" + series + " " + title;
                }
            }
        }
        {
            int32_t most = 100;
            name = core::MakeValidFileName(name, false, most);
        }
        if (latin == 1) name = textlib::TransliterateCyrillic(name);
    }
    B.FileSavedB = name;
    OutputName = name;
}

// Fills genre, language, rating and abstract from the file's header, falling back to detection and
// the open document. found reports a genre in the header, not the header itself.
void FcFileMaker::CheckForFcFileHeader(const std::string& path, bool useAnnotation, bool& found) {
    found = false;
    std::string text = path.empty() ? "" : core::ReadWholeFile(path);
    if (HasFcHeaderMarker(text) && text.find('>') != std::string::npos) {
        FcHeaderFields f;
        ReadFcFileHeader(path, true, text, f);
        if (!TrimBlanks(f.Genre).empty()) {
            B.GenreBox = f.Genre;
            found = true;
        }
        B.LangBox = !TrimBlanks(f.Language).empty() ? f.Language : DetectedLanguage();
        if (!TrimBlanks(f.Rating).empty()) B.RatingB = f.Rating;
        if (useAnnotation && !TrimBlanks(f.Annotation).empty())
            B.AbstractT = "    " + TrimBlanks(f.Annotation);
        else
            CreateFcAbstract();
    } else {
        B.LangBox = DetectedLanguage();
        CreateFcAbstract();
    }
    // The genre remembered from loading is used only when the header gave none; when both are
    // missing the box keeps its text.
    if (!found && !OwnBook().LoadedBookGenre.empty()) B.GenreBox = OwnBook().LoadedBookGenre;
}

// Makes plain text of the annotation in the open document, one line per paragraph with four blanks
// before each. Without a document or an annotation element the box stays as it is.
void FcFileMaker::CreateFcAbstract() {
    html::Document* doc = MakerDocument();
    if (!doc) return;
    html::Element* e = doc->GetElementsByName("annotation").Item(0);
    if (!e) return;
    std::string s = e->OuterHtml();
    if (s.empty()) return;
    RemoveChars(s, "\x03\x04");
    core::ReplaceAll(s, "\r\n", " ");
    core::ReplaceAll(s, "\xA0", " ");
    core::ReplaceAll(s, "&nbsp;", " ");
    SqueezeRuns(s, " ");
    ReplaceEntities(s, 10, "");
    core::ReplaceAll(s, "<DIV align=justify> </DIV>", "");
    core::ReplaceAll(s, "<DIV align=justify></DIV>", "");
    // Only the content of the annotation span.
    const std::string open = "<SPAN id=annotation>";
    size_t a = s.find(open);
    size_t z = s.rfind("</SPAN>");
    // The outer span must be unwrapped before the span blocks are deleted below, or the annotation
    // would go with it up to the first closing tag. The condition ensures that the last closing
    // tag lies behind the opening one; 7 is the length of that closing tag.
    if (a != std::string::npos && z != std::string::npos && z >= a + open.size())
        s = s.substr(0, a) + s.substr(a + open.size(), z - a - open.size()) + s.substr(z + 7);
    ReplaceBlocks(s, "<DIV align=center>", "</DIV>");
    ReplaceBlocks(s, "<SPAN", "</SPAN>");
    ReplaceBlocks(s, "<H2", "</H2>");
    // Paragraph ends become line breaks before the remaining tags are stripped, since afterwards
    // nothing would show where a paragraph ended.
    core::ReplaceAll(s, "</DIV>", "\r\n");
    ReplaceTags(s, "");
    SqueezeRuns(s, "\r\n");
    SqueezeRuns(s, " ");
    core::ReplaceAll(s, "\r\n ", "\r\n");
    // Squeezed once more because removing the blank at a line start can bring two line breaks
    // together.
    SqueezeRuns(s, "\r\n");
    core::ReplaceAll(s, "\r\n", "\r\n    ");
    B.AbstractT = "    " + TrimBlanks(s);
}

// Takes the annotation from the description file beside the book, named after the book plus
// "Description.html0". It runs from the first justified paragraph after the word "Annotation" to
// the next one that opens with a font tag, or to a centred one if that comes sooner. If a needed
// mark is missing the result is empty.
std::string FcFileMaker::GetFcAbstractFromFb2() {
    const std::string path =
        core::JoinPath(core::Session().BookFolder,
                       core::FileOperation(core::FaFileNameNoExtension, core::CurrentBookFile()) +
                           "Description.html0");
    if (core::Session().BookFolder.empty() || !core::FileExists(path)) return "";
    const std::string text = core::ReadWholeFile(path);
    size_t ann = text.find("Annotation");
    if (ann == std::string::npos) return "";
    size_t start = text.find("<DIV align=justify>", ann);
    if (start == std::string::npos) return "";
    // Searching one character further keeps the first paragraph from being taken as its own end.
    size_t end = text.find("<DIV align=justify><FONT", start + 1);
    if (end == std::string::npos) return "";
    size_t centre = text.find("<DIV align=center>", start);
    if (centre != std::string::npos && centre < end) end = centre;
    std::string s = text.substr(start, end - start);
    // The zero character serves as paragraph separator, so those already in the text go first. It
    // is passed with its length because a plain literal would end before it.
    RemoveChars(s, std::string_view("\0", 1));
    core::ReplaceAll(s, "\r\n", "");
    core::ReplaceAll(s, "</DIV>", std::string_view("\0", 1));
    core::ReplaceAll(s, "&nbsp;", " ");
    SqueezeRuns(s, " ");
    ReplaceEntities(s, 10, "");
    ReplaceTags(s, " ");
    SqueezeRuns(s, " ");
    std::string result;
    size_t p = 0;
    // The bound includes the size, so the piece after the last separator is looked at too, even
    // when empty. Paragraphs "One" and "Two" give two indented lines, each with a line break;
    // blank pieces are skipped.
    while (p <= s.size()) {
        size_t e = s.find('\0', p);
        if (e == std::string::npos) e = s.size();
        const std::string piece = s.substr(p, e - p);
        if (!IsBlankText(piece)) result += "    " + TrimBlanks(piece) + "\r\n";
        p = e + 1;
    }
    return result;
}

bool FcFileMaker::WriteFcFile(const std::string& text, const std::string& blocks,
                              const std::string& output, const std::string& work) {
    // The values are matched to the header fields by position, so this order must follow the
    // declaration of FcHeaderFields.
    FcHeaderFields fields{B.AuthBox, B.TitBox,    B.GenreBox, B.LangBox,
                          B.RatingB, B.AbstractT, B.SubTitBox};
    core::Session().BookGenre = HeaderGenre(fields);
    if (!B.CompressB)
        return core::WriteWholeFile(output, MakeFcFileHeader(fields, false) + text + blocks);
    const std::string unc =
        core::JoinPath(work, core::FileOperation(core::FaFileNameNoExtension, output) + ".unc");
    // For the compressed form the text first goes to a work file, and packing starts only if that
    // was written. The header fields and picture blocks are handed over separately.
    return core::WriteWholeFile(unc, text) && WriteCompressedFcFile(unc, output, blocks, fields);
}

bool FcFileMaker::SaveFcFile() {
    // Stored in small letters, so the list holds one spelling of a genre typed in different ways;
    // Close writes the list to its file.
    MoveTextToTopOfList(core::LowerAnsi(TrimBlanks(B.GenreBox)), B.GenresL);
    core::ShowStatusBusy("", true, true);
    const std::string work = MakeWorkFolder();

    core::SettingsState& settings = core::Settings();
    settings.FcFileParIndent = static_cast<int16_t>(ParagraphIndentFromBox(B.ParIndB, 4));
    const int indent = settings.FcFileParIndent;

    bool written = false, kept = false;
    std::string output;
    const std::string& bookPath = core::CurrentBookFile();
    // A book that cannot be read is not saved as an empty one.
    std::string text;
    if (!work.empty() && core::ReadWholeFileWithin(bookPath, winapi::MaxBookFileBytes, text) ==
                             core::ReadOutcome::Read) {
        std::string blocks;
        PrepareFcBookText(text, blocks, indent, B.HyphenateB, B.KeepPictureSizeB, work);

        const std::string folder = OutputFolder.empty() ? FcFileFolder() : OutputFolder;
        if (!core::FolderExists(folder)) core::MakeDir(folder);
        std::string typed = TrimBlanks(B.FileSavedB);
        // After a save the box holds the full path, so only the part behind the last slash counts
        // as the name. A second save thus goes to the output folder again.
        size_t cut = typed.find_last_of("\\/");
        std::string name = TrimBlanks(cut == std::string::npos ? typed : typed.substr(cut + 1));
        if (name.empty() || name == "." || name == "..")
            name = "untitled_" + core::RandomDigitString(16);
        // "book" becomes "book.html0" and "book.txt" becomes "book.txt.html0". The search for a
        // dot covers a file called just "html0", which still needs the extension.
        if (core::LowerExtension(name) != "html0" || name.find('.') == std::string::npos)
            name += ".html0";
        // A book there already stays unless the person says otherwise.
        output = core::PathToWriteBook(core::JoinPath(folder, name));
        // An empty path means the existing book is to stay: nothing is written and no error is
        // shown, yet the result is false.
        kept = output.empty();
        if (!kept) written = WriteFcFile(text, blocks, output, work);
    }
    if (written && core::FileExists(output)) {
        core::Session().BookGenre = TrimBlanks(B.GenreBox);
        B.FileSavedL = FileSavedLabel;
        B.FileSavedB = output;
        OutputName = output;
        core::PlaySoundFile(core::JoinPath(core::Core().ProgramFolder, "sounds\\gunshot.wav"),
                            false);
        MakerServices()->RefreshBookMakerWindows(false);
    } else {
        written = false;
        if (!kept) core::MsgInfo(MakerText(MakerMsg::CannotCreateFcFile));
    }
    // Runs after success and failure alike, and only once the output is written, since the
    // compressed form is made from a file in this folder.
    if (!work.empty()) core::FileOperation(core::FaDeleteFolderTree, work);
    core::ShowStatusDone("", true, true);
    return written;
}

// Deletes the default folder with everything in it, whatever folder the setting names. The
// proposed name is then rebuilt, as the box may still show the path of a deleted file; the next
// save makes a missing folder again.
void FcFileMaker::CleanFcPath() {
    core::FileOperation(core::FaDeleteFolderTree, DefaultFcFileFolder());
    MakeFcFileName(B.LatFileB ? 1 : 0);
    B.FileSavedL = SaveFileAsLabel;
}

}  // namespace bookdoc
