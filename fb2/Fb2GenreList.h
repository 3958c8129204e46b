#pragma once
// The genre drop list of the description page: the genres of the
// VuviderBook genre schema headed by the user's latest choices (bold, at most
// six, newest first), a choice put in front of the genre field, and the
// user's genres kept in a file of the program folder.
#include <optional>
#include <string>

namespace html {
class Document;
class Element;
}  // namespace html

namespace fb2 {

inline constexpr const char* GenreSchemaFile = "VuviderBookGenres.xsd";
inline constexpr const char* UserGenreFile = "fb2UserGentre.dat";
inline constexpr int MaxUserGenres = 6;

struct GenreListPage {
    // Empty when there is neither a schema genre nor a user genre.
    std::string Page = {};
    int UserGenreCount = 0;
    // The first user genre: what an empty genre field starts with.
    std::string DefaultGenre = {};
};

struct GenreListRequest {
    std::string Schema = {};
    // The user file's text, when the file exists.
    std::optional<std::string> UserGenres = {};
    std::string CharsetMeta = {};
    int OffsetX = 2, OffsetY = 2;
};

GenreListPage BuildGenreListPage(const GenreListRequest& request);
// The page from the program folder's files; no page without the schema.
GenreListPage MakeFb2GenreListPage(const std::string& programFolder,
                                   const std::string& charsetMeta);

// A press on the list page's element: the genre becomes the first bold entry
// and goes in front of the value of the description page's genre field.
// False when the press was beside the entries.
bool ChooseGenre(html::Document& list, int& userGenreCount, const html::Element* pressed,
                 html::Document& description);

// The bold entries joined by "; ", newest first.
std::string UserGenresText(html::Document& list, int userGenreCount);
// Writes them to the user file; nothing is written without a choice.
void SaveFb2UserGenres(html::Document& list, int userGenreCount, const std::string& programFolder);

}  // namespace fb2
