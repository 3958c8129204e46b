#pragma once
// A row of the clean-up rule table as the tests write it.
#include <string>

#include "cleaner/RuleApplication.h"

namespace cleaner {

inline CleanUpRow Row(const std::string& find, const std::string& replace,
                      bool caseSensitive = false, bool regExp = false, bool enabled = true) {
    return {find, replace, caseSensitive, regExp, enabled};
}

}  // namespace cleaner
