#pragma once
// What the join and page-image windows hand the main window: their books
// go through its own opening and the page-image maker.
#include <string>

#include "multibook/MultiBookHooks.h"

namespace mainwin {

class Form1;

class JoinAndPageImageWork final : public multibook::IMultiBookWork {
  public:
    Form1* Frame = nullptr;

    void MakeMultiBookImages(multibook::IBookImageBatchWindow& w) override;
    // A job's books go through the editor's own opening, one after the other.
    void OpenBookForJob(const std::string& path) override;
    // The joined book comes in as a file the user brings.
    void OpenJoinedBook(const std::string& path) override;
};

}  // namespace mainwin
