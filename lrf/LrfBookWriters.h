#pragma once
// The writers of the three LRF styles, as the export commands reach them.
#include "lrf/ExportCommands.h"

namespace lrf {

class LrfBookWriters final : public ILrfWriters {
  public:
    void MakeVerySimpleLrf(LrfExportRequest& request) override;
    void MakeSimpleLrf(LrfExportRequest& request) override;
    void MakeAdvancedLrf(LrfExportRequest& request) override;
};

}  // namespace lrf
