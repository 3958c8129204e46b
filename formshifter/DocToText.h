#pragma once
// Word documents, rtf documents and HTML in the pane turned into Windows-1251
// text for the pane. Old binary documents are read directly; the others go
// through the office suite. The user's file is only read.
#include <string>

namespace formshifter {

// The text of an old binary document (byte 0xDC at 512, the length at 564,
// the text from 1280), cleaned of control bytes; false when the file is not
// one, or its stored length is negative or runs past the end of the file.
bool QuickDocToText(const std::string& path, std::string& text);
// The file named .doc or .rtf that CurrentFile names, into the pane.
void DocToText();
void RtfToText();
// The pane's HTML as text.
void PaneHtmlToText();

// "Win1251", or "converted from <found> to Win1251".
std::string CharsetNote(const std::string& found);
// ConvertedText into the pane with "Done" and the code-page note.
void ShowConvertedText();

// The three-line message shown when the office suite cannot make the text.
extern const char* const DocFailedMessage;

}  // namespace formshifter
