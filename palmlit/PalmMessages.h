#pragma once
// The Palm export's messages and captions in the interface language.
#include <string>

namespace palmlit {

std::string MsgCannotCreatePalmReader();
std::string MsgPrcTransformationFailed();
std::string MsgCannotCreateFile();
std::string MsgCannotCreateMobiPocket();
// The font question of "make book", its lines joined by CR LF.
std::string MsgPalmFontsNotFound();
std::string MsgNo();
std::string MsgYes();
std::string MsgFileSavedAs();
std::string MsgSaveFileAs();

}  // namespace palmlit
