#pragma once
// The work of the higher folders that the book routines of bookdoc hand on:
// the makers' services and the html0 routines' queries. Their calls reach
// several folders that only the application sees.
#include <string>

#include "bookdoc/BookMakerHost.h"
#include "bookdoc/Html0Dialect.h"

namespace mainwin {

class BookMakerServices final : public bookdoc::IMakerServices {
  public:
    void PrepareBookHtmlForSave(std::string& html, bool quiet, bool dropPageBreaks) override;
    void AppendFb2DescriptionSpan(std::string& html) override;
    void MakePictureDataBlocks(std::string& html, std::string& blocks, bool keepPictureSizes,
                               const std::string& workFolder) override;
    void InsertSoftHyphens(std::string& html) override;
    std::string CheckPictureForPreview(const std::string& path, float left, float top) override;
    void RefreshBookMakerWindows(bool keepFocus) override;
    void ShowHideReaderOverlays(const std::string& showOrHide) override;
};

class Html0Queries final : public bookdoc::IHtml0Queries {
  public:
    void ExtractTextFromHtml(std::string& html, bool removeAllTags, bool convertOnly,
                             bool skipConversion) override;
    std::string KeyboardLayoutName() override;
};

}  // namespace mainwin
