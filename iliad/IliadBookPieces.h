#pragma once
// The pieces of the iLiad book page taken from the book: the heading that
// goes to the front, the pictures in the reader's grey form, and the kept
// VuviderBook description as a last page.
#include <string>

namespace iliad {

// Takes author, title, book subtitle, description link line and annotation
// out of the book; the heading made of them ("" without author and title).
// The link line joins the heading only with `withDescriptionLink`.
std::string ExtractIliadBookHeading(std::string& html, bool withDescriptionLink);

// Every IMG tag becomes a grey picture "pic_N.bmp" made in `folder`; a
// picture that cannot be found or made leaves the book.
void MakeIliadPictures(std::string& html, const std::string& folder);

// The kept description as a page with its own title; "" when there is none.
// The book is not changed.
std::string MakeIliadDescriptionPage(const std::string& html);

}  // namespace iliad
