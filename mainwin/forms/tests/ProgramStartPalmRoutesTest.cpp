// The Palm and eBookMan books made on this system: a corpus novel opened as a
// person opens it, made in each route of the Palm window (Palm Reader, Palm
// Reader Pro, simple prc, MobiPocket) and of the eBookMan window with the
// window's defaults, by the program folder's own makedoc8 and dropbook and the
// suite's own MobiPocket publisher, and the made file opened again through
// the program's Palm import. What must come back: the words, every chapter
// heading (a chapter of the book where the format has a chapter list), the
// book's own title and author, and the cover and pictures where the route
// carries them (a MobiPocket header pointing at the cover's record).
#include <algorithm>
#include <filesystem>
#include <set>

#include "bookdoc/BookMetadata.h"
#include "bookdoc/CoverFrame.h"
#include "core/RegExpHelpers.h"
#include "core/forms/WxText.h"
#include "devwriters/forms/FranklinF.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "mainwin/tests/CorpusNovel.h"
#include "palmlit/forms/PalmF.h"
#include "platform/imaging/Imaging.h"
#include "platform/tools/palmdb/EReaderBook.h"
#include "platform/tools/palmdb/MobiBook.h"
#include "platform/tools/palmdb/PalmDocBook.h"

namespace {

using namespace programstart;
namespace fs = std::filesystem;

// --- what a book holds ---

std::multiset<std::string> Words(const std::string& text) {
    std::multiset<std::string> words;
    std::string word;
    for (size_t i = 0; i <= text.size(); ++i) {
        const unsigned char c = i < text.size() ? static_cast<unsigned char>(text[i]) : ' ';
        if (c >= 0x80 || std::isalnum(c)) {
            word += static_cast<char>(std::tolower(c));
        } else if (!word.empty()) {
            words.insert(word);
            word.clear();
        }
    }
    return words;
}

double Kept(const std::multiset<std::string>& source, const std::multiset<std::string>& got) {
    size_t kept = 0;
    for (auto it = source.begin(); it != source.end(); it = source.upper_bound(*it))
        kept += std::min(source.count(*it), got.count(*it));
    return source.empty() ? 1.0 : static_cast<double>(kept) / static_cast<double>(source.size());
}

// A book file's text: its body without tags, entities and line breaks.
std::string BookText(const std::string& html) {
    const size_t body = core::FindNoCaseAscii(html, "<BODY");
    std::string text = core::RegExpReplace(html.substr(body == std::string::npos ? 0 : body),
                                           "<[^>]*>", " ", false);
    for (const char* entity : {"&nbsp;", "&amp;", "&quot;", "&lt;", "&gt;"})
        core::ReplaceAll(text, entity, " ");
    return text;
}

// Upper case, words joined by one blank.
std::string Normal(const std::string& text) {
    std::string out;
    std::string word;
    for (size_t i = 0; i <= text.size(); ++i) {
        const unsigned char c = i < text.size() ? static_cast<unsigned char>(text[i]) : ' ';
        if (c >= 0x80 || std::isalnum(c)) {
            word += static_cast<char>(std::toupper(c));
        } else if (!word.empty()) {
            out += (out.empty() ? "" : " ") + word;
            word.clear();
        }
    }
    return out;
}

std::vector<std::string> Titles(const std::string& html) {
    std::vector<std::string> titles;
    const std::string open = "<SPAN id=title>";
    for (size_t at = html.find(open); at != std::string::npos; at = html.find(open, at + 1)) {
        const std::string t = Normal(BookText(html.substr(at, html.find("</SPAN>", at) - at)));
        if (!t.empty()) titles.push_back(t);
    }
    return titles;
}

class PalmRoutes : public ProgramStart {
  protected:
    void TearDown() override {
        if (palmlit::PalmF* w = palmlit::PalmF::Current()) CloseAndWait(w);
        if (devwriters::FranklinF* w = devwriters::FranklinF::Current()) CloseAndWait(w);
        ProgramStart::TearDown();
    }
    // The program folder's own tools, as the build assembles them.
    void PlaceBuiltTools() {
        for (const char* tool : {"makedoc8", "dropbook"})
            fs::copy_file(fs::path(FC_BUILD_DIR) / "Foliocrafter" / tool,
                          fs::path(folder.Fs()) / tool, fs::copy_options::overwrite_existing);
    }
    // The novel's web page with its pictures beside it (the corpus keeps
    // the page alone), started as the program's command line.
    bool StartOnNovel(const std::string& name) {
        const fs::path source = fs::path(FC_CORPUS_DIR) / name;
        if (!fs::exists(source)) return false;
        const fs::path copy = fs::path(folder.Fs()) / "novel" / name;
        fs::create_directories(copy.parent_path() / "images");
        fs::copy_file(source, copy);
        const std::string page = core::ReadWholeFile(core::FromFsPath(copy.string()));
        for (size_t at = page.find("src=\"./images/"); at != std::string::npos;
             at = page.find("src=\"./images/", at + 1)) {
            const std::string file = page.substr(at + 14, page.find('"', at + 14) - at - 14);
            imaging::Picture p;
            p.Create(60, 40, {200, 120, 40});
            p.Save((copy.parent_path() / "images" / file).string(), "JPEG");
        }
        PlaceBuiltTools();
        Start({copy.string()});
        return Ready();
    }
    // The corpus novel made a VuviderBook file, with its cover page and a
    // series where one is given, started as the program's command line.
    bool StartOnFb2Novel(const mainwin::testing::NovelSeries& series) {
        const fs::path source = fs::path(FC_CORPUS_DIR) / "katrine.txt";
        if (!fs::exists(source)) return false;
        fs::create_directories(fs::path(folder.Fs()) / "novel");
        const mainwin::testing::CorpusNovel novel = mainwin::testing::MakeCorpusNovel(
            core::FromFsPath(source.string()), folder / "novel\\Katrine.fb2", series);
        core::WriteWholeFile(folder / "novel cover.png", novel.CoverPng);
        PlaceBuiltTools();
        Start({core::ToFsPath(novel.Path)});
        return Ready();
    }
    std::string MakeCover() {
        imaging::Picture p;
        p.Create(120, 160, {20, 90, 160});
        const std::string path = folder / "cover.png";
        p.Save(core::ToFsPath(path), imaging::FormatForExtension("png"));
        return path;
    }
    // The book in the editor, as it was made from the novel.
    void NoteTheBook() {
        bookTitle = bookdoc::GetBookTitle(bookTitle);
        bookAuthor = bookdoc::GetBookAuthor(bookAuthor);
        const std::string html = core::ReadWholeFile(core::CurrentBookFile());
        words = Words(BookText(html));
        for (size_t at = html.find("<IMG"); at != std::string::npos; at = html.find("<IMG", at + 1))
            bookPictures.insert(html.substr(at, html.find('>', at) - at));
        titles = Titles(html);
    }
    void ChooseFileType(palmlit::PalmF* w, const char* type) {
        w->FileTypeB->SetValue(type);
        wxCommandEvent pick(wxEVT_COMBOBOX, w->FileTypeB->GetId());
        pick.SetEventObject(w->FileTypeB);
        w->FileTypeB->GetEventHandler()->ProcessEvent(pick);
    }
    // The made file opened again as a person opens it.
    std::string Reopen(std::string path) {
        const std::string stem = core::FileOperation(core::FaFileNameNoExtension, path);
        const int loads = form->ReadyCount();
        form->Show_book(path);
        EXPECT_TRUE(Ready(loads + 1));
        EXPECT_EQ(mainwin::MainWin().Book.BookName, stem);
        EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
        return core::ReadWholeFile(core::CurrentBookFile());
    }
    // "make book" of the Palm window with the file type chosen and, where
    // the type carries one, a cover; the made file's path ("" when none
    // came).
    std::string MakeInPalmWindow(const char* type, bool cover) {
        if (!RunMakeEbooksItem(form, "Palm/PocketPC (prc, pdb) (Ctrl+F3)")) return "";
        palmlit::PalmF* w = palmlit::PalmF::Current();
        if (!w) return "";
        ChooseFileType(w, type);
        if (cover) bookdoc::OpenCoverTakers().Palm(MakeCover());
        name = w->PalmDbName;
        return MakeAndWait(w->MakeBookB, w->PalmOutputPath);
    }
    std::string MakeAndWait(wxButton* make, const std::string& output) {
        Click(make);
        if (!Pump([&] { return core::FileExists(output); }, 60000)) return "";
        EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
        return output;
    }
    // The made file as a database of the kind.
    palmdb::DatabaseView Database(const std::string& file, const char* typeCreator) {
        palmdb::DatabaseView db;
        std::string error;
        EXPECT_TRUE(palmdb::ReadDatabase(file, db, error)) << error;
        EXPECT_EQ(db.Type + db.Creator, typeCreator);
        // The real name, not the placeholder the tool was given.
        EXPECT_EQ(std::string(db.Name), name.substr(0, palmdb::NameFieldBytes - 1));
        return db;
    }
    palmdb::MobiBook MobiBookOf(const std::string& file) {
        const palmdb::DatabaseView db = Database(file, "BOOKMOBI");
        palmdb::MobiBook book;
        std::string error;
        EXPECT_TRUE(palmdb::ReadMobiBook(db, book, error)) << error;
        return book;
    }
    // The shape of a record's picture (width by height), as a reader
    // decodes it; a picture is made smaller to fit a device, not reshaped.
    double RecordShape(const std::string& record) {
        const std::string file = folder / "record.picture";
        core::WriteWholeFile(file, record);
        imaging::Picture p;
        if (!p.Load(core::ToFsPath(file), "") || p.PictureHeight() == 0) return 0;
        return static_cast<double>(p.PictureWidth()) / p.PictureHeight();
    }
    // The record number of the first picture the book's text shows.
    static int FirstShownPicture(const std::string& text) {
        const size_t at = core::FindNoCaseAscii(text, "recindex=");
        if (at == std::string::npos) return 0;
        const size_t digits = text.find_first_of("0123456789", at);
        return digits == std::string::npos ? 0 : std::atoi(text.c_str() + digits);
    }
    // The header's cover entry names the record of the picture the book
    // opens with, and that record is the cover picture (told by its shape).
    void ExpectCoverRecord(const palmdb::MobiBook& book, const imaging::Picture& cover) {
        const palmdb::ExthEntry* entry = palmdb::FindExth(book, palmdb::ExthCoverOffset);
        ASSERT_NE(entry, nullptr) << "no cover entry in the header";
        ASSERT_EQ(entry->Data.size(), 4u);
        const uint32_t at = palmdb::GetU32(entry->Data, 0);
        ASSERT_LT(at, book.Pictures.size());
        EXPECT_EQ(static_cast<int>(at) + 1, FirstShownPicture(book.Text));
        EXPECT_NEAR(RecordShape(book.Pictures[at]),
                    static_cast<double>(cover.PictureWidth()) / cover.PictureHeight(), 0.008);
    }
    void ExpectMobiBook(const std::string& file) {
        const palmdb::MobiBook book = MobiBookOf(file);
        EXPECT_EQ(book.Pictures.size(), bookPictures.size() + 1);
        imaging::Picture chosen;
        ASSERT_TRUE(chosen.Load(core::ToFsPath(folder / "cover.png"), "PNG"));
        ExpectCoverRecord(book, chosen);
        EXPECT_EQ(book.Text.find("src="), std::string::npos);
        for (const std::string& t : titles)
            EXPECT_NE(Normal(BookText(book.Text)).find(t), std::string::npos) << t;
    }
    // The made MobiPocket book, and the book opened again through the import
    // (its HTML route keeps every chapter heading a title).
    void ExpectMobiRoute(const std::string& output) {
        ASSERT_NE(output, "");
        const std::string file = core::ReadWholeFile(output);
        ExpectMobiBook(file);
        const std::string back = Reopen(output);
        ExpectTheNovelBack(back);
        ExpectTitlesBack(back, "");
    }
    void ExpectEReaderRoute(const char* type) {
        if (!StartOnNovel("colonel.htm")) GTEST_SKIP() << "no corpus at " << FC_CORPUS_DIR;
        NoteTheBook();
        ASSERT_GE(titles.size(), 16u);
        ASSERT_FALSE(bookPictures.empty());
        const std::string output = MakeInPalmWindow(type, true);
        ASSERT_NE(output, "");
        EXPECT_EQ(core::FileOperation(core::FaExtension, output), "pdb");
        const std::string file = core::ReadWholeFile(output);
        const palmdb::DatabaseView db = Database(file, "PNRdPPrs");
        palmdb::EReaderBook book;
        std::string error;
        ASSERT_TRUE(palmdb::ReadEReaderBook(db, book, error)) << error;
        ExpectOwnTitleAndAuthor(book);
        // Every chapter heading is a chapter of the book.
        std::set<std::string> chapters;
        for (const palmdb::EReaderEntry& c : book.Chapters) chapters.insert(Normal(c.Name));
        for (const std::string& t : titles) EXPECT_TRUE(chapters.count(t)) << t;
        ASSERT_EQ(book.Pictures.size(), bookPictures.size() + 1);
        EXPECT_EQ(book.Pictures[0].Name, "cover.png");
        const std::string back = Reopen(output);
        ExpectTheNovelBack(back);
        ExpectTitlesBack(back, "CHAPTER");
    }
    // The eReader book's metadata, as a reader shows the book: its own title
    // and author, not the window's book name.
    void ExpectOwnTitleAndAuthor(const palmdb::EReaderBook& book) {
        ASSERT_FALSE(bookTitle.empty());
        EXPECT_TRUE(book.HasMetadata);
        EXPECT_EQ(book.Metadata.Title, bookTitle);
        EXPECT_EQ(book.Metadata.Author, bookAuthor);
    }
    // The chapter headings that the reopened book has as titles: all, or
    // (through the plain-text import) those of the numbered chapters.
    void ExpectTitlesBack(const std::string& html, const std::string& onlyStarting) {
        const std::vector<std::string> back = Titles(html);
        size_t checked = 0;
        for (const std::string& t : titles) {
            if (t.rfind(onlyStarting, 0) != 0) continue;
            ++checked;
            EXPECT_NE(std::find(back.begin(), back.end(), t), back.end()) << t;
        }
        EXPECT_GE(checked, 16u);
    }
    void ExpectTheNovelBack(const std::string& html) {
        const double kept = Kept(words, Words(BookText(html)));
        std::printf("%.2f %% of the book's words back\n", kept * 100);
        EXPECT_GE(kept, 0.99);
        const std::string text = Normal(BookText(html));
        for (const std::string& t : titles) EXPECT_NE(text.find(t), std::string::npos) << t;
    }

    // The pictures of the book in the editor (their tags).
    std::set<std::string> bookPictures;
    // The book's title and author as the editor shows them.
    std::string bookTitle, bookAuthor;
    // The name the window gives the book inside the file.
    std::string name;
    std::multiset<std::string> words;
    std::vector<std::string> titles;
};

TEST_F(PalmRoutes, PalmReaderMakesAnEReaderBookWithChaptersCoverAndPictures) {
    ExpectEReaderRoute(palmlit::FileTypePalmReader);
}

TEST_F(PalmRoutes, PalmReaderProMakesAnEReaderBookWithChaptersCoverAndPictures) {
    ExpectEReaderRoute(palmlit::FileTypePalmReaderPro);
}

TEST_F(PalmRoutes, SimplePrcMakesAPalmDocBook) {
    if (!StartOnNovel("colonel.htm")) GTEST_SKIP() << "no corpus at " << FC_CORPUS_DIR;
    NoteTheBook();
    ASSERT_GE(titles.size(), 16u);
    const std::string output = MakeInPalmWindow(palmlit::FileTypeSimplePrc, false);
    ASSERT_NE(output, "");
    const std::string file = core::ReadWholeFile(output);
    const palmdb::DatabaseView db = Database(file, "TEXtREAd");
    std::string text, error;
    ASSERT_TRUE(palmdb::ReadPalmDocBook(db, text, error)) << error;
    EXPECT_GE(Kept(words, Words(text)), 0.99);
    const std::string back = Reopen(output);
    ExpectTheNovelBack(back);
    ExpectTitlesBack(back, "CHAPTER");
}

TEST_F(PalmRoutes, MobiPocketMakesABookWithItsPicturesCoverAndMetadata) {
    if (!StartOnNovel("colonel.htm")) GTEST_SKIP() << "no corpus at " << FC_CORPUS_DIR;
    NoteTheBook();
    ASSERT_GE(titles.size(), 16u);
    ExpectMobiRoute(MakeInPalmWindow(palmlit::FileTypeMobiPocket, true));
}

TEST_F(PalmRoutes, TheEBookManWindowMakesAMobiPocketBook) {
    if (!StartOnNovel("colonel.htm")) GTEST_SKIP() << "no corpus at " << FC_CORPUS_DIR;
    NoteTheBook();
    ASSERT_TRUE(RunMakeEbooksItem(form, "eBookMan (prc) (Ctrl+F9)"));
    devwriters::FranklinF* w = devwriters::FranklinF::Current();
    ASSERT_NE(w, nullptr);
    bookdoc::OpenCoverTakers().Franklin(MakeCover());
    name = core::WxToAnsi(w->BookNameB->GetValue());
    const std::string output = MakeAndWait(w->MakeBookB, core::WxToPath(w->FileSavedB->GetValue()));
    ExpectMobiRoute(output);
}

// A novel of a series: the windows name the book with the series' short tag
// ("Lane (as1)_Katrine", the book name that the handheld lists and the file
// name), but the eReader book a reader opens carries the book's own title
// and author.
TEST_F(PalmRoutes, AnEReaderBookOfASeriesCarriesItsOwnTitleAndAuthor) {
    if (!StartOnFb2Novel({"Adventures of the South", "1"}))
        GTEST_SKIP() << "no corpus at " << FC_CORPUS_DIR;
    NoteTheBook();
    EXPECT_EQ(bookTitle, "Katrine");
    EXPECT_EQ(bookAuthor, "Elinor Lane");
    const std::string output = MakeInPalmWindow(palmlit::FileTypePalmReader, false);
    ASSERT_NE(output, "");
    EXPECT_EQ(name, "Lane (as1)_Katrine");
    EXPECT_EQ(core::FileOperation(core::FaFileName, output), "Lane (as1)_Katrine.pdb");
    const std::string file = core::ReadWholeFile(output);
    palmdb::EReaderBook book;
    std::string error;
    ASSERT_TRUE(palmdb::ReadEReaderBook(Database(file, "PNRdPPrs"), book, error)) << error;
    ExpectOwnTitleAndAuthor(book);
    EXPECT_EQ(book.Metadata.Title.find("(as1)"), std::string::npos);
    // Opened again, the book has its own headings.
    Reopen(output);
    std::string title, author;
    EXPECT_EQ(bookdoc::GetBookTitle(title), "Katrine");
    EXPECT_EQ(bookdoc::GetBookAuthor(author), "Elinor Lane");
}

// The novel's file holds a cover page, and no cover is chosen in the window:
// the MobiPocket book shows that picture first, and its header points at it.
TEST_F(PalmRoutes, AMobiPocketBookPointsAtTheCoverPictureItHolds) {
    if (!StartOnFb2Novel({})) GTEST_SKIP() << "no corpus at " << FC_CORPUS_DIR;
    NoteTheBook();
    imaging::Picture cover;
    ASSERT_TRUE(cover.Load(core::ToFsPath(folder / "novel cover.png"), "PNG"));
    const std::string palm = MakeInPalmWindow(palmlit::FileTypeMobiPocket, false);
    ASSERT_NE(palm, "");
    ExpectCoverRecord(MobiBookOf(core::ReadWholeFile(palm)), cover);
    CloseAndWait(palmlit::PalmF::Current());
    ASSERT_TRUE(RunMakeEbooksItem(form, "eBookMan (prc) (Ctrl+F9)"));
    devwriters::FranklinF* w = devwriters::FranklinF::Current();
    ASSERT_NE(w, nullptr);
    name = core::WxToAnsi(w->BookNameB->GetValue());
    const std::string output = MakeAndWait(w->MakeBookB, core::WxToAnsi(w->FileSavedB->GetValue()));
    ASSERT_NE(output, "");
    ExpectCoverRecord(MobiBookOf(core::ReadWholeFile(output)), cover);
}

}  // namespace
