#pragma once
// The book cleaner's run of a rule file, as the book routines of bookdoc and
// the importers hand it on.
#include <string>

#include "bookdoc/OwnBookHost.h"

namespace cleaner {

class CleanUpRules final : public bookdoc::ICleanUpRules {
  public:
    void ApplyCleanUpFile(const std::string& ruleFile, std::string& text, int codePage,
                          bool checkInstalled, const std::string& status) override;
};

}  // namespace cleaner
