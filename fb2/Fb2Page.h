#pragma once
// The description editor page of the VuviderBook window: the values it shows,
// its metrics and its markup, built as text so the window only writes and
// shows it.
#include <array>
#include <string>
#include <vector>

#include "textlib/AuthorNames.h"

namespace fb2 {

using textlib::AuthorName;

struct DocAuthorName {
    std::string First = {};
    std::string Middle = {};
    std::string Last = {};
    std::string Nick = {};
    std::string Email = {};
};

// Indexes of the description fields shown on the page.
enum DescriptionField : int {
    FieldGenre = 0,
    FieldTitle = 1,
    FieldKeywords = 2,
    FieldDate = 3,
    FieldDateValue = 4,
    FieldLanguage = 5,
    FieldSourceLanguage = 6,
    FieldSeriesName = 7,
    FieldSeriesNumber = 8,
    FieldProgram = 9,
    FieldDocDate = 10,
    FieldDocDateValue = 11,
    FieldSourceUrl = 12,
    FieldSourceOcr = 13,
    FieldId = 14,
    FieldVersion = 15,
    FieldBookName = 16,
    FieldPublisher = 17,
    FieldCity = 18,
    FieldYear = 19,
    FieldIsbn = 20,
};
enum DescriptionText : int { TextAnnotation = 0, TextHistory = 1, TextCustomInfo = 2 };

struct DescriptionValues {
    std::array<std::string, 31> Fields = {};
    std::array<std::string, 4> Texts = {};
    std::vector<AuthorName> BookAuthors = {};
    std::vector<AuthorName> Translators = {AuthorName{}};
    std::vector<DocAuthorName> DocAuthors = {DocAuthorName{}};
};

// What the page takes from the book when no description is kept for it.
struct BookFacts {
    std::string DefaultGenre = {};
    std::string Title = {};
    std::vector<AuthorName> Authors = {};
    std::string AnnotationParagraphs = {};
    std::string LanguageCode = {};
    std::string SeriesName = {};
    std::string SeriesNumber = {};
    std::string DateText = {};   // today's short date
    std::string DateValue = {};  // today as year-month-day
    std::string DocumentId = {};
};

inline constexpr const char* ProgramUsedText = "Foliocrafter 5.0";

DescriptionValues DescriptionFromBook(const BookFacts& book);
// "clean description": one empty author row in each group, every value empty.
DescriptionValues CleanDescription();

struct PageMetrics {
    int LabelWidth = 110;
    int GenreButtonWidth = 15;
    int ValueWidth = 0;
    int TextAreaWidth = 0;
};

struct BrowserWidth {
    int WidthTwips = 0;
    int ScrollBarTwips = 0;
    int TwipsPerPixel = 15;
};

PageMetrics ComputePageMetrics(const BrowserWidth& browser);

// The style block of the page.
std::string Fb2MakeDescriptionHtmlHeader(const PageMetrics& metrics);

enum class AuthorGroup { Book, Translator, DocAuthor };

// Rows of a group; with emptyRow a single row without values. The book group
// with emptyRow gives the template inserted when the user adds a book author.
std::string MakeFb2AuthorRowsHtml(AuthorGroup group, bool emptyRow, const DescriptionValues& values,
                                  const PageMetrics& metrics);

// Every piece of the page in its own string, so that blocks can be taken out
// and put back while the page is edited.
struct PagePieces {
    std::string TitleInfoHeading = {};
    std::string TitleInfoBlock = {};
    std::string DocumentInfoHeading = {};
    std::string DocumentInfoBlock = {};
    std::string PublishInfoHeading = {};
    std::string PublishInfoBlock = {};
    std::string CustomInfoHeading = {};
    std::string CustomInfoBlock = {};
    std::string AnnotationHeading = {};
    std::string AnnotationContent = {};
    std::string HistoryHeading = {};
    std::string HistoryContent = {};
    std::string BookAuthorRows = {};
    std::string BookAuthorRowTemplate = {};
    std::string TranslatorRows = {};
    std::string DocAuthorRows = {};
    std::string PageBody = {};
};

struct PageRequest {
    DescriptionValues Values = {};
    PageMetrics Metrics = {};
    std::string ProgramFolder = {};
    std::string CharsetMeta = {};
};

PagePieces BuildFb2PagePieces(const PageRequest& request);
// The whole page text; also leaves it in PageBody as the window keeps it.
std::string AssembleFb2Page(PagePieces& pieces, const PageRequest& request);

}  // namespace fb2
