#pragma once
// The editing operations' side of the interfaces that lower folders hand
// their work through: each override runs the routine of this folder. The
// start-up passes one object of each in.
#include <cstdint>
#include <string>
#include <vector>

#include "convert/WordPipelineHooks.h"
#include "importers/ImportersHooks.h"
#include "importers/TxtImport.h"
#include "textlib/TextLibState.h"

namespace editops {

class TypographicReferences final : public textlib::ITypographicReferences {
  public:
    void ReplaceNonStandardHtmlCodes(std::string& text, bool quiet, bool dashes) override;
};

class ImportTextEditing final : public importers::IImportTextEditing {
  public:
    void ReplaceFarHtmlCodesByAscii(std::string& text, bool quiet) override;
    void ReplaceFarUtf8Codes(std::string& text, bool quiet, bool dashesAsReferences,
                             bool leaveDashes) override;
    std::string InsertTocIntoHtml(std::string& html, int32_t minGap, int32_t& counter,
                                  const std::string& placeholder, bool utf8Bytes, bool quiet,
                                  bool announce) override;
    std::string ExtractFb2NotesBlock(std::string& fb2) override;
    std::string Fb2GenreToGenreName(const std::string& genre) override;
    void ConvertLinkedIdsToAnchors(std::string& html, const std::string& anchorTag, bool quiet,
                                   bool binaryCompare) override;
};

class ImportPictureTags final : public importers::IImportPictureTags {
  public:
    std::string MakeImgTagForPictureFile(const std::string& picture, std::string& target,
                                         bool nameOnly, float maxWidth, float maxHeight) override;
};

class WordPipelineEditing final : public convert::IWordPipelineEditing {
  public:
    void ConvertLinkedIdsToAnchors(std::string& html, const std::string& anchorTag, bool quiet,
                                   bool exact) override;
    void TableRowsToEscapedParagraphs(std::string& table) override;
    // A tag without source goes, a missing picture keeps its tag unless it
    // is a web picture with "?id=".
    std::string RelocateWordPicture(const std::string& tag, int32_t& counter,
                                    bool shortForm) override;
    void FindCssClassesWithProperty(const std::string& css, const std::string& property,
                                    std::vector<std::string>& names, bool spanOnly, bool skipKnown,
                                    const std::vector<std::string>& known) override;
};

}  // namespace editops
