#pragma once
#include <string>

namespace importers::testing {

// An html0 paragraph's start tag with its indent, as the imports write it.
inline const std::string Para = "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;";

}  // namespace importers::testing
