#pragma once
// The MS Reader export's messages and captions, in the interface language.
#include <string>

namespace palmlit {

std::string LitSaveFileAsText();
std::string LitFileSavedText();
std::string LitCannotCreateText();
// The conversion of the content document to ASCII failed.
std::string LitConversionFailedMessage();
// makelit made no book (or no usable one).
std::string LitCompilerFailedMessage();
std::string LitHelpCaption();

}  // namespace palmlit
