#pragma once

#include <string>

#include "bookdoc/Html0Dialect.h"

namespace importers {

// The dialect's line end as a string, for the importers' concatenations.
inline const std::string CrLf = bookdoc::CrLf;

}  // namespace importers
