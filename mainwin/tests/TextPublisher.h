#pragma once
// A MobiPocket publisher for the tests that make books: it writes the
// package's text as the book, after an empty name field, beside the package.
#include <string>

#include "core/FileOperations.h"
#include "core/Paths.h"
#include "platform/tools/mobipublisher/MobiPublisher.h"

namespace mainwin::testing {

class TextPublisher : public mobipub::IMobiPublisher {
  public:
    std::string Publish(const std::string& package, bool) override {
        const std::string folder = core::FileOperation(core::FaFolderPart, package);
        core::WriteWholeFile(
            core::JoinPath(folder, "mobitmp.prc"),
            std::string(32, '\0') + core::ReadWholeFile(core::JoinPath(folder, "mobitmp.htm")));
        return "";
    }
};

}  // namespace mainwin::testing
