#pragma once
// Texts between the program's byte strings and the controls, through the
// core's one bridge.
#include "core/forms/WxText.h"

namespace bookdoc {

using core::AnsiToWx;
using core::Utf8ToWx;
using core::WxToAnsi;

}  // namespace bookdoc
