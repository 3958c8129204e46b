#pragma once
// The element browser's search: the elements of one kind of the book, one
// list row each, and the rule that leads from a row back to its element.
// It reads the document and never changes it. Texts are byte strings of the
// book's code page.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace html {
class Document;
class Element;
}  // namespace html

namespace navhelp {

// The 29 kinds in the order of the kind list.
const std::vector<std::string>& ElementKinds();
// The 11 re-formatting actions in the order of the action list.
const std::vector<std::string>& ReformatActions();

// What a search reads beside the document.
struct FinderContext {
    // How no-break spaces appear in the book now: "&nbsp;", or the marker
    // character while they are shown.
    std::string NbspRepresentation = "&nbsp;";
    // The open book's folder, where its pictures lie (program path, no
    // trailing "\").
    std::string PictureFolder;
    // The characters a paragraph may validly end with, decoded.
    std::string ValidEnds;
    int16_t ShortLength = 50;
    // Reads a picture file's size in pixels (0 x 0 when unreadable); empty:
    // the image layer's reader.
    std::function<void(const std::string& path, float& width, float& height)> ReadPictureSize;
};

// What a search found: the collection it walked, the positions of the listed
// elements for the kinds that list a subset (entry 0 belongs to no row), and
// one row per listed element.
struct FoundElementList {
    std::vector<html::Element*> FoundElements;
    std::vector<int32_t> FoundIndex{0};
    std::vector<std::string> Rows;
};

// Lists the elements of `kind`; a kind that is none of the 29 lists nothing.
FoundElementList GetElementsWithBrowser(html::Document& doc, const std::string& kind,
                                        const FinderContext& context);

// The number a short-length text begins with, rounded half to even, when it
// is a positive 16-bit number; otherwise `shortLength` keeps its value.
void ReadShortLength(const std::string& text, int16_t& shortLength);

// The kinds whose rows are reached through FoundIndex.
bool IsIndexedKind(const std::string& kind);
// The element a row stands for; a picture alone in a DIV gives the DIV. Null
// when the row is out of range.
html::Element* ElementOfRow(const FoundElementList& found, const std::string& kind, int row);

// The row forms.
std::string FortyCharacterRow(std::string text);
std::string HeadAndTailRow(const std::string& text);
std::string TagRow(std::string text);

// Where a pressed row's element is brought in the view.
enum class ViewPlace { Middle, TenBelowTop };
ViewPlace PlaceForKind(const std::string& kind);

// Selects the element in the book (one character more when it has no width),
// makes that the remembered click selection and scrolls it into view as its
// kind asks.
void SelectElementInBook(html::Document& doc, html::Element* element, const std::string& kind);

}  // namespace navhelp
