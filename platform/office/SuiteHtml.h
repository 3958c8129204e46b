#pragma once
// The suite's HTML given the shape that the import pipeline reads from a
// word processor's HTML: the save code page with numeric references for the
// characters outside it, CR LF line ends, no font tags, unquoted attribute
// values, centred paragraphs marked by a class with its head rule, the author
// as a document property, list items closed, the empty paragraph in the
// processor's form and the pictures in "<name>_files" beside the page.
#include <cstdint>
#include <string>

namespace office {

struct SuiteHtmlRequest {
    std::string Html;  // UTF-8, as the suite writes it
    int32_t CodePage = 1251;
    // Where the suite left the page and its pictures (file-system path).
    std::string SourceFolder;
    // The page's final path; its pictures go to "<stem>_files" beside it.
    std::string TargetPath;
    // The folder of the document the suite read: a picture the page names
    // there (or below it) is copied beside the page too; one anywhere else
    // is not touched.
    std::string DocumentFolder;
};

// The class that marks centred paragraphs.
inline constexpr const char* CenteredClass = "FcCentered";

std::string AdaptSuiteHtml(const SuiteHtmlRequest& request);

// The steps, for the tests.
std::string UnquoteAttributeValues(const std::string& html);

}  // namespace office
