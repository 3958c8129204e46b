#pragma once
// The open book made into a VuviderBook file with a small description of a
// test author, as the VuviderBook window makes it.
#include <string>

#include "fb2/Fb2DescriptionWriter.h"
#include "fb2/Fb2Make.h"
#include "fb2/Fb2Page.h"
#include "fb2/Fb2Services.h"

namespace mainwin::testing {

struct Fb2TestBook {
    std::string Title, DocumentId, FileName;
    // The cover picture and its tag in the book; none when empty.
    std::string CoverPath, CoverTag;
};

inline fb2::MakeBookResult MakeFb2TestBook(const Fb2TestBook& book) {
    fb2::BookFacts facts;
    facts.Title = book.Title;
    facts.Authors = {{"Test", "", "Reader"}};
    facts.LanguageCode = "en";
    facts.DefaultGenre = "adventure";
    facts.DocumentId = book.DocumentId;
    fb2::PageRequest page;
    page.Values = fb2::DescriptionFromBook(facts);
    fb2::PagePieces pieces = fb2::BuildFb2PagePieces(page);
    fb2::MakeBookRequest request;
    request.FileNameText = book.FileName;
    request.DescriptionText =
        fb2::Fb2MakeDescription(pieces, nullptr, fb2::DescriptionWriteRequestFor(book.CoverPath));
    request.CoverPath = book.CoverPath;
    request.CoverImgTag = book.CoverTag;
    return fb2::MakeFb2Book(request);
}

}  // namespace mainwin::testing
