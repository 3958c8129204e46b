#pragma once
// The one-page sample of the Kavo Reader export: ten pieces of one novel,
// each in the text block of its element, made with the styles the window
// shows, so that a person sees every element on the device.
#include <string>

#include "reader2/ReaderExport.h"

namespace reader2 {

// The head (with its mark) and the main part of the sample as UTF-16LE;
// "russian" gives the Russian texts, anything else the English ones.
std::string MakeSampleBookLrs(const std::string& language);
// Makes "FcLrfSample.lrf" in the output folder and opens it.
void MakeSampleReaderBook(const std::string& language, const ReadWindowSettings& readSettings);

}  // namespace reader2
