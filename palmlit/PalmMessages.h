#pragma once
// The Palm export's messages and captions in the interface language.
#include <string>

namespace palmlit {

std::string MsgCannotCreatePalmReader();
std::string MsgPrcTransformationFailed();
std::string MsgCannotCreateFile();
std::string MsgFileSavedAs();
std::string MsgSaveFileAs();

}  // namespace palmlit
