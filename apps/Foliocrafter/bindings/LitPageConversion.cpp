/*
 * Forwards each step of the lit import to the convert routine of the same name. The class keeps no
 * state of its own, so one shared object can serve import after import.
 */
#include "apps/Foliocrafter/bindings/LitPageConversion.h"

#include "convert/LitPages.h"
#include "convert/WordPipeline.h"

namespace mainwin {

void LitPageConversion::JoinLitHtmlFiles(core::BookSession& book,
                                         const std::vector<std::string>& pages,
                                         const std::string& output) {
    // The convert:: prefix is needed: without it the name would find this member first and the
    // call would recurse.
    convert::JoinLitHtmlFiles(book, pages, output);
}

bool LitPageConversion::ConvertWithWordToHtml0(core::BookSession& book, const std::string& input,
                                               std::string& output) {
    return convert::ConvertWithWordToHtml0(book, input, output, true);
}

std::string LitPageConversion::FormatLitHtmlAsHtml0(core::BookSession& book, std::string& html) {
    return convert::FormatLitHtmlAsHtml0(book, html);
}

void LitPageConversion::RebuildLitTitles(std::string& html) {
    convert::RebuildLitTitles(html);
}

}  // namespace mainwin
