#pragma once
// The status texts of the page-image books, in the interface language.
#include <string>

namespace bookimage {

// "%1" and "%2" stand for the values a text names.
enum class ImageStatus {
    PreparingPictures,
    SavingPages,
    Reformatting,
};

std::string StatusText(ImageStatus id, const std::string& first = "",
                       const std::string& second = "");

}  // namespace bookimage
