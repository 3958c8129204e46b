/*
 * Fills the title window's fields, rebuilds the output path from them, and passes them to the book
 * maker. The window works on its own TitleFields; the shared BookData is emptied on load and
 * filled when the book is made. The encoding comes from the settings at load and returns there on
 * closing.
 */
#include "leafsprout/TitleWindow.h"

#include "bookdoc/GenreLists.h"
#include "core/StringHelpers.h"
#include "leafsprout/BookMaker.h"
#include "leafsprout/Definitions.h"
#include "leafsprout/LeafsproutState.h"
#include "leafsprout/PdfOpen.h"
#include "leafsprout/WindowPorts.h"
#include "platform/fonts/Fonts.h"

namespace leafsprout {

void LoadTitleFields(TitleFields& f) {
    f.Encoding = Leaf().Settings.Encoding;
    Leaf().View.TitleWindowShown = true;
    f.StartPage = "1";
    // The page total that CheckPages wrote, so the range starts as the whole document.
    f.EndPage = ToolsText("TotPdfPgNumT");
    f.Extension = ToolsText("ReaderListL") == "Kavo Varnel" ? "lrf" : "imp";
    BookData& book = Leaf().Book;
    // Emptied so that nothing from an earlier book stays behind if no book is made this time.
    book.Author.clear();
    book.Title.clear();
    book.Genre.clear();
    book.OutputPath.clear();
    f.Author.clear();
    f.Title.clear();
    bookdoc::GenreBox genres;
    bookdoc::LoadGenreList(Leaf().Defs.GenreFilePath, genres, false);
    f.Genre = genres.Text;
    f.Genres = genres.List;
    // Needs the encoding set above, and must precede RebuildOutputPath, which builds the name from
    // title and author.
    ReadPdfMetadata(f.Encoding, f.Author, f.Title);
    RebuildOutputPath(f);
}

void RebuildOutputPath(TitleFields& f) {
    OutputNameFields names{f.Output, f.Title, f.Author};
    BuildOutputFileName(names, f.Extension, Leaf().Defs.BookOutputFolder,
                        TransliteratesFor(f.Encoding));
    // All three are copied back, because the name builder receives title and author as well as the
    // output path.
    f.Output = names.Output;
    f.Title = names.Title;
    f.Author = names.Author;
}

// Leaves the output path alone; RebuildOutputPath has to follow if the path should match the new
// texts.
void RereadPdfMetadata(TitleFields& f) {
    ReadPdfMetadata(f.Encoding, f.Author, f.Title);
}

int TitleFontCharset(const std::string& fontName, const std::string& encoding) {
    const int charset = CharsetForEncoding(encoding);
    return fonts::FontSupportsCharset(fontName, charset) ? charset : 0;
}

bool MakeBookFromTitle(const TitleFields& f) {
    bookdoc::GenreBox genres{f.Genre, f.Genres};
    bookdoc::SaveGenreList(Leaf().Defs.GenreFilePath, genres);
    // Stored before MakePageImageBook, which is called without arguments.
    BookData& book = Leaf().Book;
    book.Author = core::TrimBlanks(f.Author);
    book.Title = core::TrimBlanks(f.Title);
    book.Genre = core::TrimBlanks(f.Genre);
    book.OutputPath = f.Output;
    book.Encoding = f.Encoding;
    book.StartPageText = f.StartPage;
    book.EndPageText = f.EndPage;
    book.KeepImages = f.KeepImages;
    return MakePageImageBook();
}

void CloseTitleFields(const TitleFields& f) {
    Leaf().Settings.Encoding = f.Encoding;
    Leaf().View.TitleWindowShown = false;
}

}  // namespace leafsprout
