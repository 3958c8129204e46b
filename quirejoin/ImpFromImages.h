#pragma once
// The IMP book from page images: a plain HTML page that shows the listed
// images one after the other goes through the IMP publisher, which writes the
// book into the folder of the first image, named after the book's title.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quirejoin {

// The status bar's one panel.
using StatusSink = std::function<void(const std::string&)>;

// What "make imp" reads from the window.
struct ImpRequest {
    std::vector<std::string> Pages;  // the list shown, in its order
    std::string Author, Title;       // the boxes' texts as typed
    bool ShowPreview = false;
};

// The book data handed to the publisher.
std::string ImpAuthor(const std::string& box);
std::string ImpTitle(const std::string& box);
// "fc-" and 17 digits.
std::string ImpBookId();
// "...making imp-file..." and cur_byte as a whole percent of the page's size.
std::string ImpProgressText(int32_t curByte, float pageSize);

// Writes the page list page of the images that exist; false (with the
// message for an empty list) when there is nothing to build from.
bool WriteJoinedPngPage(const std::vector<std::string>& pages, const StatusSink& status);

// The whole of "make imp"; the status shows the progress and the result.
void MakeImpFile(const ImpRequest& request, const StatusSink& status);

}  // namespace quirejoin
