// Books taken the way a person takes them: opened (imported), made into an
// LRF book in each style, a Kavo Reader LRF book and a VuviderBook file, and
// read back (the LRF through our reader, the VuviderBook file through our
// import). What a reader must find again: the words, every chapter title,
// every title in the contents, every picture (the cover once) and every note.
#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "CorpusNovel.h"
#include "ExportReadBack.h"
#include "Fb2TestBook.h"
#include "Fixture.h"
#include "ForeignLetters.h"
#include "apps/Foliocrafter/bindings/ServiceBindings.h"
#include "bookdoc/BookPages.h"
#include "bookdoc/ChunkCodec.h"
#include "bookdoc/CoverFrame.h"
#include "bookdoc/RocketContainer.h"
#include "convert/TextExport.h"
#include "convert/WordExport.h"
#include "core/BookSession.h"
#include "core/MiscFunctions.h"
#include "core/ReaderRecords.h"
#include "core/RegExpHelpers.h"
#include "core/ShellWait.h"
#include "core/StringHelpers.h"
#include "devwriters/PsionRun.h"
#include "fb2/Fb2Services.h"
#include "fb2/Fb2State.h"
#include "iliad/IliadControls.h"
#include "iliad/IliadRoads.h"
#include "lrf/ExportCommands.h"
#include "lrf/LrfState.h"
#include "lrf/LrfVerySimple.h"
#include "lrf/LrsAdvancedWriter.h"
#include "lrf/LrsSimpleWriter.h"
#include "palmlit/PalmMake.h"
#include "palmlit/PalmOptions.h"
#include "platform/office/OfficeSuite.h"
#include "platform/tools/palmdb/BookUnpack.h"
#include "platform/tools/palmdb/EReaderBook.h"
#include "platform/tools/palmdb/MobiBook.h"
#include "platform/winapi/CodePages.h"
#include "platform/xml/XmlDom.h"
#include "reader2/ReaderExport.h"
#include "reader2/ReaderFonts.h"
#include "reader2/WriterState.h"
#include "rocket/RocketBook.h"
#include "textlib/HtmlEntities.h"
#include "textlib/HtmlTextState.h"
#include "textlib/TextPrimitives.h"

namespace mainwin::testing {
namespace {

namespace fs = std::filesystem;

// --- what a book holds, as UTF-8 ---

// The text of HTML markup (a book file's bytes) as UTF-8.
std::string PlainOfHtml(const std::string& html) {
    const size_t body = core::FindNoCaseAscii(html, "<BODY");
    std::string text = body == std::string::npos ? html : html.substr(body);
    core::ReplaceAll(text, "&nbsp;", " ");
    text = core::RegExpReplace(text, "<[^>]*>", " ", false);
    textlib::ReplaceHtmlEntities(text);
    core::ReplaceAll(text, "\xA0", " ");
    std::erase(text, '\xAD');
    return Squeezed(core::Utf8Text(text));
}

// Words as a reader counts them: letters and digits of any script.
std::multiset<std::string> WordSet(const std::string& utf8) {
    std::multiset<std::string> words;
    std::string word;
    for (size_t i = 0; i <= utf8.size(); ++i) {
        const unsigned char c = i < utf8.size() ? static_cast<unsigned char>(utf8[i]) : ' ';
        if (c >= 0x80 || std::isalnum(c)) {
            word += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
            continue;
        }
        if (!word.empty()) words.insert(word);
        word.clear();
    }
    return words;
}

// The share of the source's words that the export keeps.
double SetWordsKept(const std::multiset<std::string>& source,
                    const std::multiset<std::string>& got) {
    if (source.empty()) return 1.0;
    size_t kept = 0;
    for (auto it = source.begin(); it != source.end(); it = source.upper_bound(*it))
        kept += std::min(source.count(*it), got.count(*it));
    return static_cast<double>(kept) / static_cast<double>(source.size());
}

// The chapter titles of a book file, as UTF-8.
std::vector<std::string> ChapterTitles(const std::string& html) {
    std::vector<std::string> titles;
    static const std::regex title("<SPAN id=title>([\\s\\S]*?)</SPAN>", std::regex::icase);
    for (auto it = std::sregex_iterator(html.begin(), html.end(), title);
         it != std::sregex_iterator(); ++it)
        if (const std::string t = PlainOfHtml((*it)[1].str()); !t.empty()) titles.push_back(t);
    return titles;
}

// The words of a book file without what the program adds: the link to the
// kept description and the closing signature.
std::multiset<std::string> BookWords(std::string html) {
    bookdoc::RemoveSignatureBlock(html);
    html = core::RegExpReplace(html, "<A id=Vuvider_Book_Description[^>]*>[^<]*</A>", "", false);
    return WordSet(PlainOfHtml(html));
}

// A few of the words the export lost, for the failure message.
std::string MissingWords(const std::multiset<std::string>& source,
                         const std::multiset<std::string>& got) {
    std::string out;
    int shown = 0;
    for (auto it = source.begin(); it != source.end() && shown < 30; it = source.upper_bound(*it))
        if (source.count(*it) > got.count(*it)) {
            out += *it + "(" + std::to_string(source.count(*it) - got.count(*it)) + ") ";
            ++shown;
        }
    return out;
}

// An entity left as text in a made book's text ("" : none).
std::string EntityText(const std::string& text) {
    static const std::regex entity("&(#[0-9]+|#[xX][0-9a-fA-F]+|[A-Za-z][A-Za-z0-9]*);");
    std::smatch found;
    if (!std::regex_search(text, found, entity)) return "";
    const size_t at = static_cast<size_t>(found.position(0));
    return text.substr(at < 30 ? 0 : at - 30, 60);
}

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

// --- the fixture ---

struct SourceBook {
    std::string Html;  // the opened book file's bytes
    std::vector<std::string> Titles, Notes;
    std::vector<CorpusChapter> Chapters;  // the book's chapters, as its text heads them
    size_t Pictures = 0;                  // the book's pictures, its cover among them
    std::string CoverPath, CoverTag;
};

class ExportRoundTrip : public MainwinTest {
  protected:
    void SetUp() override {
        MainwinTest::SetUp();
        core::InitGlobalDefinitions();
        BindSuiteServices();
        PlaceLrfTools(FC_PROGRAM_BUILD);
        auto& s = core::Settings();
        s.LrfAutoLoadBook = 0;
        s.LrfValidateFailed = 0;
        s.LrfHyphenate = 0;
        s.LrfToc = 1;
        s.LrfTocOpt = "full";
        s.LrfPictures = 1;
        s.LrfLinks = 1;
        s.Fb2ZipFile = 0;
        // The made books stay in this test's own folder (two tests run at once).
        s.Fb2OutputFolder = folder.Path();
    }
    void TearDown() override {
        ResetImporters();
        core::CurrentBookFile().clear();
        MainwinTest::TearDown();
    }
    // Opens the book as the main window does; the book file it became.
    SourceBook Open(const std::string& path) {
        std::string input = path;
        NoBookView view;
        core::BookOpening brought{input, core::OpeningMode::NewFile};
        Show_book(core::Session(), brought, view);
        SourceBook source;
        source.Html = core::ReadWholeFile(core::CurrentBookFile());
        source.Titles = ChapterTitles(source.Html);
        source.Pictures = Count(source.Html, "<IMG");
        source.CoverPath = bookdoc::CoverFromEditorFile(source.CoverTag);
        return source;
    }
    // The book made in an LRF style and read back.
    LrfBook MakeLrf(const SourceBook& source, const std::string& style) {
        lrf::LrfExportRequest boxes;
        boxes.Title = "Round Trip";
        boxes.Author = "Test";
        boxes.OutputFile = folder / ("book " + style + ".lrf");
        core::Settings().LrfBookStyle = style;
        lrf::LrfExport().LrfCoverImageTag = source.CoverTag;
        boxes.CoverPicturePath = source.CoverPath;
        if (style == "very simple")
            lrf::MakeVerySimpleLrf(boxes);
        else if (style == "simple")
            lrf::MakeSimpleLrfBook(boxes);
        else
            lrf::MakeAdvancedLrfBook(boxes);
        return ReadLrf(boxes.OutputFile);
    }
    void CheckLrfStyle(const SourceBook& source, const std::string& style) {
        SCOPED_TRACE(style);
        const LrfBook book = MakeLrf(source, style);
        ASSERT_TRUE(book.Ok) << book.Error;
        const std::multiset<std::string> words = BookWords(source.Html);
        EXPECT_GE(SetWordsKept(words, WordSet(book.Text)), 0.995)
            << MissingWords(words, WordSet(book.Text));
        // The advanced style's running heads may stand inside a title that
        // ends a page; its contents show the titles whole.
        if (style != "advanced") {
            for (const std::string& title : source.Titles)
                EXPECT_NE(book.Text.find(title), std::string::npos) << title;
        }
        for (const std::string& note : source.Notes)
            EXPECT_NE(book.Text.find(note), std::string::npos) << note;
        if (style != "very simple") CheckContents(source, book.Contents);
        EXPECT_EQ(EntityText(book.Text), "");
        // The advanced style shows every picture once, the cover on its own
        // page; the other styles show the cover alone.
        const size_t covers = source.CoverPath.empty() ? 0 : 1;
        EXPECT_EQ(book.Pictures, style == "advanced" ? source.Pictures : covers);
    }
    // No entry is a title cut short, and every chapter heading of the book
    // has its entry.
    static void CheckContents(const SourceBook& source, const std::vector<std::string>& contents) {
        for (const std::string& entry : contents) {
            if (std::find(source.Titles.begin(), source.Titles.end(), entry) != source.Titles.end())
                continue;
            for (const std::string& title : source.Titles)
                EXPECT_FALSE(title.size() > entry.size() && title.rfind(entry + " ", 0) == 0)
                    << "cut entry: " << entry << " of " << title << Listed(contents);
        }
        ASSERT_FALSE(source.Chapters.empty());
        for (const CorpusChapter& chapter : source.Chapters) {
            const auto holds = [](const std::string& entry, const std::string& words) {
                // The entry begins with the heading: "CHAPTER I" is not "CHAPTER II".
                const std::regex whole("^" + RegexQuoted(words) + "[.:]?( |$)");
                return std::regex_search(entry, whole);
            };
            const std::string heading = Squeezed(core::ReplaceAllCopy(chapter.Heading, ".", ""));
            const bool listed =
                std::any_of(contents.begin(), contents.end(),
                            [&](const std::string& e) { return holds(e, heading); });
            EXPECT_TRUE(listed) << "not in the contents: " << chapter.Heading << " "
                                << chapter.Title << Listed(contents);
        }
    }
    static std::string Listed(const std::vector<std::string>& contents) {
        std::string all = " (contents:";
        for (const std::string& entry : contents) all += " [" + entry.substr(0, 40) + "]";
        return all.substr(0, 1500) + ")";
    }
    static std::string RegexQuoted(const std::string& text) {
        static const std::regex special("[.^$|()\\[\\]{}*+?\\\\]");
        return std::regex_replace(text, special, "\\$&");
    }
    // The Kavo Reader window's book with its own defaults: words, every title
    // in the contents, every picture and the cover.
    // The Kavo Reader window's book with its own defaults, read back.
    LrfBook MakeKavoReader(const SourceBook& source) {
        core::SetDefaultReaderOptions();
        core::SetDefaultReaderStyles();
        core::ReaderRecords().ReaderOptions = core::ReaderRecords().ReaderOptionsDefault;
        core::ReaderRecords().ReaderStyles = core::ReaderRecords().ReaderStylesDefault;
        core::ReaderRecords().ReaderOptions.AutoLoadBook = 0;
        reader2::ReaderBookRequest request;
        request.OutputBox = folder / "book reader.lrf";
        request.CoverPicturePath = source.CoverPath;
        request.Boxes = {.BookAuthorB = "Test", .BookTitleB = "Round Trip"};
        reader2::MakeReaderBook(request, [](bool registerFonts) {
            reader2::ReaderWriter().RegistFontTags.clear();
            std::string& field = core::ReaderRecords().ReaderStyles.At(core::RePar, core::RaFont);
            std::string list = field;
            reader2::ReadFontChoice(field, list, registerFonts, "Dutch801 Rm BT Roman");
        });
        return ReadLrf(request.OutputBox);
    }
    void CheckKavoReader(const SourceBook& source) {
        SCOPED_TRACE("Kavo Reader");
        const LrfBook book = MakeKavoReader(source);
        ASSERT_TRUE(book.Ok) << book.Error << (messages.empty() ? "" : messages.back());
        const std::multiset<std::string> words = BookWords(source.Html);
        EXPECT_GE(SetWordsKept(words, WordSet(book.Text)), 0.99)
            << MissingWords(words, WordSet(book.Text));
        CheckContents(source, book.Contents);
        // Every entity of the book reaches it as the character it names.
        EXPECT_EQ(EntityText(book.Text), "");
        EXPECT_GE(book.Pictures, source.Pictures);
    }
    void CheckVuviderBook(const SourceBook& source) {
        const fb2::MakeBookResult made = mainwin::testing::MakeFb2TestBook(
            {"Round Trip", "FC-RT", "round trip", source.CoverPath, source.CoverTag});
        ASSERT_EQ(made.Outcome, fb2::MakeOutcome::Saved) << made.Message;
        const std::string file = core::ReadWholeFile(made.OutputPath);
        EXPECT_EQ(Count(file, "<coverpage>"), source.CoverPath.empty() ? 0u : 1u);

        const SourceBook back = Open(made.OutputPath);
        const std::multiset<std::string> words = BookWords(source.Html);
        EXPECT_GE(SetWordsKept(words, BookWords(back.Html)), 0.995)
            << MissingWords(words, BookWords(back.Html));
        for (const std::string& title : source.Titles)
            EXPECT_NE(std::find(back.Titles.begin(), back.Titles.end(), title), back.Titles.end())
                << title;
        const size_t block = back.Html.find("<SPAN id=NoteBlock>");
        const std::string notes =
            block == std::string::npos ? "" : PlainOfHtml(back.Html.substr(block));
        for (const std::string& note : source.Notes)
            EXPECT_NE(notes.find(note), std::string::npos) << note;
        EXPECT_EQ(back.Pictures, source.Pictures);
    }
    void RoundTrip(const std::string& path, const std::vector<CorpusChapter>& chapters,
                   const std::vector<std::string>& notes = {}) {
        SourceBook source = Open(path);
        source.Chapters = chapters;
        ASSERT_FALSE(source.Html.empty()) << (messages.empty() ? "" : messages[0]);
        ASSERT_FALSE(source.Titles.empty());
        source.Notes = notes;
        for (const char* style : {"very simple", "simple", "advanced"})
            CheckLrfStyle(source, style);
        CheckKavoReader(source);
        CheckVuviderBook(source);
    }
    // A real book of the shared corpus.
    static std::string Corpus(const std::string& name) {
        return core::FromFsPath((fs::path(FC_CORPUS_DIR) / name).string());
    }
};

#define CORPUS_BOOK(name)                            \
    if (!fs::exists(fs::path(FC_CORPUS_DIR) / name)) \
        GTEST_SKIP() << "the corpus of real books is not at " << FC_CORPUS_DIR;

TEST_F(ExportRoundTrip, Colonel) {
    CORPUS_BOOK("colonel.txt");
    RoundTrip(Corpus("colonel.txt"), CorpusChapters(Corpus("colonel.txt")));
}

TEST_F(ExportRoundTrip, Katrine) {
    CORPUS_BOOK("katrine.txt");
    RoundTrip(Corpus("katrine.txt"), CorpusChapters(Corpus("katrine.txt")));
}

// The .fb2 novel: a corpus book with its chapters as sections, a cover, two
// pictures and three notes.
TEST_F(ExportRoundTrip, KatrineVuviderBook) {
    CORPUS_BOOK("katrine.txt");
    const CorpusNovel novel = MakeCorpusNovel(Corpus("katrine.txt"), folder / "Katrine.fb2");
    ASSERT_EQ(novel.Chapters.size(), 28u);
    RoundTrip(novel.Path, novel.Chapters, novel.Notes);
}

// The text of a VuviderBook file as an XML reader reads it (its encoding
// declared in its first line, its references as their characters).
std::string Fb2FileText(const std::string& file) {
    const std::string head = file.substr(0, file.find('>'));
    const bool utf8 = core::FindNoCaseAscii(head, "utf-8") != std::string::npos;
    xml::XmlDomDocument doc;
    if (!doc.LoadXml(utf8 ? file : winapi::SingleByteToUtf8(file, 1251))) return "";
    return doc.TextContent();
}

// A text file as UTF-8: from UTF-8 (its mark dropped) or from the book's
// code page, as a reader's editor opens it.
std::string TextFileAsUtf8(const std::string& bytes) {
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) return bytes.substr(3);
    return winapi::IsValidUtf8(bytes) ? bytes : winapi::SingleByteToUtf8(bytes, 1251);
}

// A made book's text (its page's bytes), with its numeric references read as
// their characters, in UTF-8: as an HTML reader shows it.
std::string WithReferencesRead(const std::string& text, int32_t codePage) {
    static const std::regex reference("&#([0-9]{1,7});");
    std::string out;
    auto from = text.cbegin();
    for (auto it = std::sregex_iterator(text.begin(), text.end(), reference);
         it != std::sregex_iterator(); ++it) {
        out += winapi::SingleByteToUtf8(std::string(from, (*it)[0].first), codePage);
        winapi::AppendUtf8(out, static_cast<char32_t>(std::stoul((*it)[1].str())));
        from = (*it)[0].second;
    }
    return out + winapi::SingleByteToUtf8(std::string(from, text.cend()), codePage);
}

// A TCR file's text, decoded as the format notes describe it: a 9-byte mark,
// 256 strings each behind its length byte, then one code a string.
std::string TcrText(const std::string& file) {
    if (file.rfind("!!8-Bit!!", 0) != 0) return "";
    std::vector<std::string> strings;
    size_t at = 9;
    for (int code = 0; code < 256 && at < file.size(); ++code) {
        const size_t length = static_cast<unsigned char>(file[at]);
        strings.push_back(file.substr(at + 1, length));
        at += 1 + length;
    }
    if (strings.size() != 256) return "";
    std::string text;
    for (; at < file.size(); ++at) text += strings[static_cast<unsigned char>(file[at])];
    return text;
}

// What an export of the book holds: its text as a reader of the format shows
// it (UTF-8), read by a reader the writer does not use; whether the format
// holds only the book's own code page, where a letter the page lacks can
// come only as its nearest letters; and the format's own text, where no
// reference may be left.
struct ExportText {
    std::string Text;
    bool PageOnly = false;
    std::string Unread = {};
};

// The text of UTF-8 markup, its references read.
std::string Utf8PlainOfHtml(const std::string& html) {
    static const std::regex tag("<[^>]*>"), reference("&#([0-9]{1,7});");
    std::string text = std::regex_replace(html, tag, " ");
    std::string out;
    auto from = text.cbegin();
    for (auto it = std::sregex_iterator(text.begin(), text.end(), reference);
         it != std::sregex_iterator(); ++it) {
        out.append(from, (*it)[0].first);
        winapi::AppendUtf8(out, static_cast<char32_t>(std::stoul((*it)[1].str())));
        from = (*it)[0].second;
    }
    out.append(from, text.cend());
    for (const auto& [named, plain] :
         {std::pair{"&nbsp;", " "}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}})
        core::ReplaceAll(out, named, plain);
    return Squeezed(out);
}

class ExportedLetters : public ExportRoundTrip {
  protected:
    void PlaceTool(const char* built, const char* name) {
        PlaceBuiltTool(folder.Path(), built, name);
    }
    // The code page a reader of the one-page formats reads them in, and the
    // name part of the books made (one for each book of a test).
    int32_t page = 1251;
    std::string name = "letters";
    // The Rocket book's page, read out of the container.
    ExportText Rocket() {
        rocket::RocketBookRequest request;
        request.TitleBox = "Letters";
        request.AuthorBox = "Test";
        request.SaveFile = true;
        request.ShowPreview = false;
        request.Page.HypSoft = true;
        request.OutputPath = folder / (name + ".rb");
        EXPECT_TRUE(rocket::MakeRbBook(request).Saved);
        const std::string container = core::ReadWholeFile(request.OutputPath);
        std::vector<bookdoc::RbEntry> table;
        EXPECT_TRUE(bookdoc::ReadRbTable(container, table));
        std::string page;
        for (const bookdoc::RbEntry& e : table) {
            std::string_view bytes;
            if (e.Name == "FcRbBook.html" && bookdoc::RbEntryBytes(container, e, bytes)) {
                EXPECT_TRUE(bookdoc::UncompressChunked(bytes, page));
            }
        }
        core::ReplaceAll(page, "&shy;", "");
        return {WithReferencesRead(page, this->page), true, page};
    }
    // A Palm book of the file type made through the suite's own compilers,
    // read by the Palm import's reader.
    ExportText Palm(const char* fileType, const char* extension, bool hyphenate = false) {
        PlaceTool(FC_MAKEDOC8_EXE, "makedoc8");
        PlaceTool(FC_DROPBOOK_EXE, "dropbook");
        palmlit::PalmMakeOptions options;
        options.FileType = fileType;
        options.Hyphenate = hyphenate;
        options.DbName = "Letters";
        options.OutputPath = folder / (name + " " + fileType + extension);
        EXPECT_TRUE(palmlit::RunPalmMakeCommand(options, true).Result.Made) << fileType;
        const std::string file = core::ReadWholeFile(options.OutputPath);
        const palmdb::UnpackedBook book = palmdb::UnpackPalmBook(file);
        EXPECT_TRUE(book.Ok) << book.Error;
        // The unpacked MobiPocket book is in the system's page with references.
        if (book.Kind == palmdb::PalmBookKind::Mobi)
            return {Utf8PlainOfHtml(WithReferencesRead(book.Output, 1251))};
        // The eReader book's PML as it is stored.
        palmdb::DatabaseView db;
        palmdb::EReaderBook ereader;
        std::string error;
        std::string stored = book.Output;
        if (palmdb::ReadDatabase(file, db, error) && palmdb::ReadEReaderBook(db, ereader, error))
            stored = ereader.Text;
        // The eReader book holds one code page too: no escape of another.
        EXPECT_EQ(stored.find("\\a"), std::string::npos) << fileType;
        // The unpacked text without the head the unpacker lists the book's
        // title, author and marked chapters in.
        std::string text = book.Output;
        const std::string headEnd = "</metadata>";
        const size_t head = text.find(headEnd);
        if (text.starts_with("<metadata>") && head != std::string::npos)
            text.erase(0, head + headEnd.size());
        return {WithReferencesRead(text, page), true, stored};
    }
    ExportText Psion() {
        PlaceTool(FC_TCR_EXE, "TCR");
        devwriters::PsionRequest request;
        request.ParIndBox = "2";
        request.OutputPath = folder / (name + ".tcr");
        EXPECT_EQ(devwriters::MakePsionTcrFile(request), devwriters::PsionOutcome::Made);
        const std::string text = TcrText(core::ReadWholeFile(request.OutputPath));
        return {WithReferencesRead(text, page), true, text};
    }
    // The iLiad text book as a reader's editor opens it.
    ExportText IliadText() {
        core::Settings().ILiadOutputFolder = folder / "iLiad";
        core::MakeDir(core::Settings().ILiadOutputFolder);
        iliad::IliadControls controls = iliad::MakeIliadControls();
        iliad::FillIliadWindowFromSettings(controls, false, {});
        controls["ShowPreviewB"].Value = 0;
        controls["FileSavedB"].Text = name;
        bool test = false;
        iliad::MakeILiadTxt(controls, test);
        const std::string file =
            core::ReadWholeFile(core::JoinPath(core::Settings().ILiadOutputFolder, name + ".txt"));
        EXPECT_FALSE(file.empty());
        return {TextFileAsUtf8(file), false, file};
    }
    // The VuviderBook file saved as UTF-8, as an XML reader reads it.
    ExportText Utf8VuviderBook() {
        core::Settings().Fb2Utf8Output = 1;
        const fb2::MakeBookResult made = MakeFb2TestBook({"Letters", "FC-LT", name, "", ""});
        core::Settings().Fb2Utf8Output = 0;
        EXPECT_EQ(made.Outcome, fb2::MakeOutcome::Saved) << made.Message;
        const std::string file = core::ReadWholeFile(made.OutputPath);
        return {Fb2FileText(file), false, file};
    }
};

// A word of a book as a format of one code page holds it: itself where the
// page has each of its letters, else the letters nearest them.
std::string AsThePageHoldsIt(const ForeignWord& word, int32_t codePage) {
    const std::string utf8 = word.Utf8;
    for (size_t at = 0; at < utf8.size();) {
        const char32_t cp = winapi::DecodeUtf8(utf8, at);
        if (winapi::CodePointToByte(codePage, cp) < 0) return word.Nearest;
    }
    return utf8;
}

// A corpus novel whose text holds letters that the book's code page (1251)
// lacks: the import keeps them as references, and every export carries each
// as its letter, or, in a format of the book's code page alone, as the
// letters nearest it; never as a blank or a reference's text.
TEST_F(ExportedLetters, LettersOutsideTheCodePageReachEveryExport) {
    CORPUS_BOOK("colonel.txt");
    const std::string text = folder / "colonel.txt";
    core::WriteWholeFile(text,
                         NovelTextWithForeignSentences(core::ReadWholeFile(Corpus("colonel.txt"))));
    const SourceBook source = Open(text);
    ASSERT_NE(source.Html.find("medi&#230;val"), std::string::npos);
    // The novel has no Cyrillic letter: the formats of one code page take
    // the Western one, which holds every letter of the sentences.
    page = 1252;
    const auto expectEveryWord = [this](const ExportText& made, const std::string& where) {
        for (const ForeignWord& word : ForeignWordForms)
            EXPECT_EQ(TimesIn(made.Text, made.PageOnly ? AsThePageHoldsIt(word, page) : word.Utf8),
                      ForeignPlaces)
                << where << ": " << word.Utf8;
        const size_t left = made.Unread.find("&#");
        EXPECT_EQ(left, std::string::npos)
            << where << ": " << made.Unread.substr(left < 40 ? 0 : left - 40, 80);
    };
    for (const char* style : {"very simple", "simple", "advanced"}) {
        const LrfBook book = MakeLrf(source, style);
        ASSERT_TRUE(book.Ok) << style << ": " << book.Error;
        expectEveryWord({book.Text}, style);
    }
    const LrfBook reader = MakeKavoReader(source);
    ASSERT_TRUE(reader.Ok) << reader.Error;
    expectEveryWord({reader.Text}, "Kavo Reader");

    const std::string txt = folder / "colonel export.txt";
    convert::ExportHtml0ToText({txt, false, ""});
    expectEveryWord({TextFileAsUtf8(core::ReadWholeFile(txt))}, "plain text");

    const fb2::MakeBookResult made =
        MakeFb2TestBook({"Letters", "FC-LT", "letters", source.CoverPath, source.CoverTag});
    ASSERT_EQ(made.Outcome, fb2::MakeOutcome::Saved) << made.Message;
    expectEveryWord({Fb2FileText(core::ReadWholeFile(made.OutputPath))}, "VuviderBook");

    expectEveryWord(Rocket(), "Rocket");
    expectEveryWord(Palm(palmlit::FileTypePalmReader, ".pdb"), "Palm Reader");
    expectEveryWord(Palm(palmlit::FileTypePalmReaderPro, ".pdb", true), "Palm Reader Pro");
    expectEveryWord(Palm(palmlit::FileTypeSimplePrc, ".prc"), "PalmDOC");
    expectEveryWord(Palm(palmlit::FileTypeMobiPocket, ".prc"), "MobiPocket");
    expectEveryWord(Psion(), "Psion");

    // Opened again, the VuviderBook file is the same book to the view.
    html::Document back;
    back.Load(Open(made.OutputPath).Html);
    for (const ForeignWord& word : ForeignWordForms)
        EXPECT_EQ(TimesFound(back, word.Utf8), ForeignPlaces)
            << "VuviderBook opened: " << word.Utf8;
}

// A German and a French book in their Western code page and a Russian one
// with French passages, opened as a person opens them: every device book of
// one code page is written in the page its book's letters need, the Western
// one for the Western books, and keeps each letter that page holds; a
// letter it lacks (French in the Russian book) comes as its nearest letters,
// never as a reference's text or an escape of another page. The UTF-8
// formats hold every letter, and the language tags name the book's language.
struct LettersBook {
    const char* Name;
    std::string Text;  // the file as it is opened
    int32_t Page;      // the code page its letters need
    std::vector<ForeignWord> Words;
    const char* Language;  // the two-letter code of its tags
    uint32_t Locale;       // the MobiPocket book's
};

std::string Utf8File(const char* fixture) {
    return core::ReadWholeFile(core::FromFsPath(std::string(FC_TEST_DATA) + "/" + fixture));
}

std::string WesternFile(const char* fixture) {
    return winapi::Utf8ToSingleByte(
        core::ReadWholeFile(core::FromFsPath(std::string(FC_TEST_DATA) + "/" + fixture)), 1252);
}

// The first part of the Russian play, with French sentences in it.
std::string RussianWithFrench(const std::string& play) {
    const std::string part = play.substr(0, play.find('\n', 60000) + 1);
    return WithSentences(part, FrenchSentences, 3, "\n", 3000, 12);
}

TEST_F(ExportedLetters, EveryDeviceBookKeepsTheLettersOfItsBooksCodePage) {
    CORPUS_BOOK("sestry.txt");
    const std::vector<LettersBook> books = {
        {"german",
         WesternFile("DieMuehle.txt"),
         1252,
         {{"K\xC3\xA4the", ""},
          {"M\xC3\xBCller", ""},
          {"gr\xC3\xB6\xC3\x9F"
           "er",
           ""},
          {"Stra\xC3\x9F"
           "e",
           ""},
          {"\xC3\x96llampe", ""},
          {"Fu\xC3\x9Fspuren", ""}},
         "de",
         1031},
        {"french",
         WesternFile("LeVoyageurDeGenes.txt"),
         1252,
         {{"\xC3\x89tienne", ""},
          {"pr\xC3\xA9viens", ""},
          {"c\xC5\x93ur", ""},
          {"fa\xC3\xA7on", ""},
          {"H\xC3\xA9l\xC3\xA8ne", ""},
          {"d\xC3\xA9"
           "chir\xC3\xA9s",
           ""}},
         "fr",
         1036},
        {"russian",
         RussianWithFrench(core::ReadWholeFile(Corpus("sestry.txt"))),
         1251,
         {{"\xD0\x9E\xD0\xBB\xD1\x8C\xD0\xB3\xD0\xB0", ""},
          {"\xD0\x92\xD0\xB5\xD1\x80\xD1\x88\xD0\xB8\xD0\xBD\xD0\xB8\xD0\xBD", ""},
          {"\xD0\x97\xD0\xB0\xD0\xBD\xD0\xB0\xD0\xB2\xD0\xB5\xD1\x81", ""}},
         "ru",
         1049},
        {"polish",
         Utf8File("PolskaOpowiesc.txt"),
         1250,
         {{"\xC5\x82\xC4\x85k\xC4\x85", "laka"},
          {"\xC5\xB9r\xC3\xB3"
           "d\xC5\x82o",
           "Zrodlo"},
          {"\xC5\xBC\xC3\xB3\xC5\x82w", "zolw"},
          {"G\xC4\x99si", "Gesi"},
          {"Ci\xC4\x99\xC5\xBCki", "Ciezki"},
          {"\xC5\x9Bwieca", "swieca"}},
         "pl",
         1045},
        {"czech",
         Utf8File("CeskaPovidka.txt"),
         1250,
         {{"\xC5\x99"
           "ekou",
           "rekou"},
          {"\xC5\xBDlu\xC5\xA5ou\xC4\x8Dk\xC3\xBD", "Zlutoucky"},
          {"k\xC5\xAF\xC5\x88", "kun"},
          {"\xC4\x8F\xC3\xA1"
           "belsk\xC3\xA9",
           "dabelske"},
          {"\xC4\x8C"
           "e\xC5\x99"
           "en\xC3\xA1",
           "Cerena"},
          {"p\xC5\x99\xC3\xAD"
           "b\xC4\x9Bhy",
           "pribehy"}},
         "cs",
         1029},
    };
    for (const LettersBook& book : books) {
        SCOPED_TRACE(book.Name);
        ASSERT_FALSE(book.Text.empty());
        std::vector<ForeignWord> words = book.Words;
        if (book.Page == 1251)
            words.insert(words.end(), std::begin(FrenchWordForms), std::end(FrenchWordForms));
        const std::string path = folder / (std::string(book.Name) + ".txt");
        core::WriteWholeFile(path, book.Text);
        const SourceBook source = Open(path);
        const std::string text = WithReferencesRead(core::AnsiText(PlainOfHtml(source.Html)), 1251);
        page = book.Page;
        name = book.Name;
        const auto expectEveryWord = [&](const ExportText& made, const std::string& where) {
            for (const ForeignWord& word : words) {
                const size_t times = TimesIn(text, word.Utf8);
                ASSERT_GT(times, 0u) << word.Utf8;
                const std::string form = made.PageOnly ? AsThePageHoldsIt(word, page) : word.Utf8;
                EXPECT_EQ(TimesIn(made.Text, form), times) << where << ": " << word.Utf8;
            }
            const size_t left = made.Unread.find("&#");
            EXPECT_EQ(left, std::string::npos)
                << where << ": " << made.Unread.substr(left < 40 ? 0 : left - 40, 80);
        };
        expectEveryWord(Rocket(), "Rocket");
        expectEveryWord(Palm(palmlit::FileTypePalmReader, ".pdb"), "Palm Reader");
        expectEveryWord(Palm(palmlit::FileTypePalmReaderPro, ".pdb", true), "Palm Reader Pro");
        expectEveryWord(Palm(palmlit::FileTypeSimplePrc, ".prc"), "PalmDOC");
        expectEveryWord(Palm(palmlit::FileTypeMobiPocket, ".prc"), "MobiPocket");
        expectEveryWord(Psion(), "Psion");
        expectEveryWord(IliadText(), "iLiad text");
        expectEveryWord(Utf8VuviderBook(), "VuviderBook in UTF-8");

        // The tags of the LRF and MobiPocket books name the book's language.
        const std::string lrf = folder / (name + ".lrf");
        lrf::LrfExportRequest boxes;
        boxes.Title = "Letters";
        boxes.Author = "Test";
        boxes.OutputFile = lrf;
        core::Settings().LrfBookStyle = "simple";
        lrf::MakeSimpleLrfBook(boxes);
        lrfread::Book read;
        std::string error;
        ASSERT_TRUE(lrfread::ReadBookFile(core::ToFsPath(lrf), read, error)) << error;
        EXPECT_NE(lrfread::Utf16ToUtf8(read.DocumentInfo)
                      .find("<Language>" + std::string(book.Language) + "</Language>"),
                  std::string::npos);
        const std::string prc =
            core::ReadWholeFile(folder / (name + " " + palmlit::FileTypeMobiPocket + ".prc"));
        palmdb::DatabaseView db;
        palmdb::MobiBook mobi;
        ASSERT_TRUE(palmdb::ReadDatabase(prc, db, error)) << error;
        ASSERT_TRUE(palmdb::ReadMobiBook(db, mobi, error)) << error;
        EXPECT_EQ(mobi.Locale, book.Locale);
        if (book.Page != 1250) continue;
        // Opened again, the Central European book's Rocket book (which names
        // its code page) and eReader book (Windows-1252 with escapes, as its
        // format says) hold every letter.
        for (const std::string& made :
             {std::string(folder / (name + ".rb")),
              std::string(folder / (name + " " + palmlit::FileTypePalmReader + ".pdb"))}) {
            SCOPED_TRACE(made);
            const SourceBook back = Open(made);
            const std::string backText =
                WithReferencesRead(core::AnsiText(PlainOfHtml(back.Html)), 1251);
            for (const ForeignWord& word : words)
                EXPECT_EQ(TimesIn(backText, word.Utf8), TimesIn(text, word.Utf8)) << word.Utf8;
        }
    }
}

// The text of the word processor's documents as the office suite reads
// them, UTF-8, by the document's name ("" for one it could not read).
std::map<std::string, std::string> SuiteTexts(const std::vector<std::string>& documents,
                                              const fs::path& folder) {
    std::vector<std::string> args = {
        office::SuiteProgram(),
        "-env:UserInstallation=file://" + (folder / "profile").string(),
        "--headless",
        "--norestore",
        "--convert-to",
        "txt:Text (encoded):UTF8",
        "--outdir",
        (folder / "read").string()};
    for (const std::string& d : documents) args.push_back(core::ToFsPath(d));
    std::map<std::string, std::string> texts;
    // The first start on a fresh profile may ask to be started again.
    for (int round = 0; round < 2 && texts.size() < documents.size(); ++round) {
        core::RunArgumentsAndWait(args, folder.string());
        for (const std::string& d : documents) {
            const fs::path text =
                folder / "read" / (fs::path(core::ToFsPath(d)).stem().string() + ".txt");
            if (fs::exists(text)) texts[d] = core::ReadWholeFile(core::FromFsPath(text.string()));
        }
    }
    return texts;
}

// The same novel saved as a Word document and as RTF through the office
// suite: the document holds each letter itself, as the suite reads it back.
TEST_F(ExportedLetters, LettersOutsideTheCodePageReachTheWordProcessorsDocuments) {
    CORPUS_BOOK("colonel.txt");
    if (office::SuiteProgram().empty()) GTEST_SKIP() << "the office suite is not installed";
    const std::string text = folder / "colonel.txt";
    core::WriteWholeFile(text,
                         NovelTextWithForeignSentences(core::ReadWholeFile(Corpus("colonel.txt"))));
    Open(text);
    const std::vector<std::string> documents = {folder / "letters rtf.rtf",
                                                folder / "letters doc.doc"};
    for (const std::string& d : documents)
        ASSERT_TRUE(convert::ExportBookWithWord(core::CurrentBookFile(), d)) << d;
    const std::map<std::string, std::string> texts = SuiteTexts(documents, folder.Fs());
    for (const std::string& d : documents) {
        const auto read = texts.find(d);
        ASSERT_NE(read, texts.end()) << "the suite did not read " << d;
        for (const ForeignWord& word : ForeignWordForms)
            EXPECT_EQ(TimesIn(read->second, word.Utf8), ForeignPlaces) << d << ": " << word.Utf8;
    }
}

// A small novel with a cover, an illustration, a long title and notes.
TEST_F(ExportRoundTrip, RiverRoad) {
    const std::string path = folder / "RoundTripNovel.fb2";
    fs::copy_file(std::string(FC_TEST_DATA) + "/RoundTripNovel.fb2", core::ToFsPath(path));
    RoundTrip(path,
              {{"CHAPTER I",
                "THE FERRY AT DAWN AND THE MAN WHO WAITED THERE FOR THE LONG BOAT FROM THE NORTH"},
               {"CHAPTER II", "THE MILL"}},
              {"A ferryman of the old school.", "Built by the first settlers of the valley."});
}

}  // namespace
}  // namespace mainwin::testing
