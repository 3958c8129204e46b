/*
 * Builds the information file for makelrf in two steps: MakelrfInfoText fills the gaps in the
 * given texts and joins the lines, and WriteLrfInfoXml converts the result and puts it in the work
 * folder. The defaults come from the open book through BookServices, so these must be available
 * first.
 */
#include "lrf/MakelrfInfo.h"

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "lrf/BookInformation.h"
#include "lrf/LrfState.h"
#include "lrf/LrsText.h"
#include "textlib/CodePageConversions.h"

namespace lrf {

std::string MakelrfInfoText(const MakelrfInfoTexts& texts) {
    // Serves as both Creator and Producer below, so the two agree whether the name was given or
    // not.
    const std::string creator = texts.Creator.empty() ? "Foliocrafter" : texts.Creator;
    const std::string language =
        texts.Language.empty() ? BookServices()->BookLanguageCode() : texts.Language;
    const std::string date = texts.CreationDate.empty() ? LrsCreationDate() : texts.CreationDate;
    const std::string lines[] = {
        "<?xml version=\"1.0\" ?>",
        "<Info version=\"1.0\" >",
        "<BookInfo>",
        "<Title>" + EscapeLrsText(texts.Title) + "</Title>",
        "<Author>" + EscapeLrsText(texts.Author) + "</Author>",
        "<BookID>fc_" + core::RandomAlnumString(13, false) + "</BookID>",
        "<Publisher>fc_book</Publisher>",
        "<Label>VARNEl Books</Label>",
        "<Category>" + EscapeLrsText(texts.Category) + "</Category>",
        "<Classification>" + EscapeLrsText(texts.Classification) + "</Classification>",
        "<FreeText>" + EscapeLrsText(texts.FreeText) + "</FreeText>",
        "</BookInfo>",
        "<DocInfo>",
        "<Language>" + EscapeLrsText(language) + "</Language>",
        "<Creator>" + EscapeLrsText(creator) + "</Creator>",
        "<CreationDate>" + date + "</CreationDate>",
        "<Producer>" + EscapeLrsText(creator) + "</Producer>",
        "<Page>0</Page>",
        "</DocInfo>",
        "</Info>",
    };
    std::string text;
    for (const std::string& line : lines) {
        // The break goes in front of every line but the first, which leaves none after the last.
        if (!text.empty()) text += "\r\n";
        text += line;
    }
    return text;
}

bool WriteLrfInfoXml(const MakelrfInfoTexts& texts) {
    // The text is still in the book's code page here; the last argument asks for the FF FE mark.
    std::string bytes =
        textlib::CodePageToUtf16(MakelrfInfoText(texts), BookServices()->CurrentCodePage(), true);
    return core::WriteWholeFile(core::JoinPath(core::Globals().TmpOutFolder, "info.xml"), bytes);
}

}  // namespace lrf
