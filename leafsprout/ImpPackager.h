#pragma once
// The IMP book: the HTML page list goes through the IMP publisher into the
// work folder's tmp.imp, which replaces the output book only when the
// publisher reports success; Quireview may show the book.
#include <cstdint>
#include <string>

namespace leafsprout {

// 1 for REB1200, GEB2150 and SoftBook, 2 for GEB1150, 3 for any other.
int32_t ImpDeviceCode(const std::string& deviceName);
// The progress text for a parser position over the page list's length.
std::string ImpProgressText(int32_t position, double htmlLength);

// Builds the book from ImagesHtml.htm; true when it reached its place.
bool BookImg_MakeImpFile();

// Starts Quireview ("Quireview", "-r", path) after closing the one started
// before; ends the one this program started.
void StartQuireviewOn(const std::string& bookPath);
void CloseQuireview();
// Ends the viewer whose id is stored in `processId` (when it still runs) and
// sets the id to 0; for programs that keep the id in their own state.
void CloseQuireview(int32_t& processId);

}  // namespace leafsprout
