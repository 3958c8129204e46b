#include "apps/Foliocrafter/start/MultiBookWork.h"

#include "bookimage/MultiBookImages.h"
#include "core/BookSession.h"
#include "core/Form1Functions.h"
#include "mainwin/OpenBook.h"
#include "mainwin/forms/Form1.h"
#include "platform/webview/WebViewSurface.h"

namespace mainwin {
namespace {

// The Multi BookImage window as the page-image batch sees it.
class BookImageBatchAdapter : public bookimage::BookImageBatchWindow {
  public:
    explicit BookImageBatchAdapter(multibook::IBookImageBatchWindow& w) : w_(w) {}
    std::vector<std::string> BookPaths() const override { return w_.BookPaths(); }
    void EnableCommands(bool on) override { w_.EnableCommands(on); }
    void ShowCurrentBook(int i) override { w_.ShowCurrentBook(i); }
    void SetOverallProgress(int done, int total) override { w_.SetOverallProgress(done, total); }
    void SetBookProgress(int percent) override { w_.SetBookProgress(percent); }
    void SetCounts(int made, int failed) override { w_.SetCounts(made, failed); }
    void ShowRunDevice(const std::string& device) override { w_.ShowRunDevice(device); }
    bool StopRequested() const override { return w_.StopRequested(); }

  private:
    multibook::IBookImageBatchWindow& w_;
};

}  // namespace

void JoinAndPageImageWork::MakeMultiBookImages(multibook::IBookImageBatchWindow& w) {
    BookImageBatchAdapter batch(w);
    bookimage::MakeMultiBookImages(batch);
}

// A job's books go through the editor's own opening, one after the other.
// The view takes each book before the next one comes: an opening while
// it still loads would wait until the job has ended.
void JoinAndPageImageWork::OpenBookForJob(const std::string& path) {
    constexpr int ViewLoadMs = 120000;
    Form1* f = Frame;
    webview::WebViewSurface::PumpUntil([f] { return !f->BookView().Waiting(); }, ViewLoadMs);
    core::BookOpening opening{path, core::OpeningMode::NewFile};
    f->Show_book(opening);
    webview::WebViewSurface::PumpUntil([f] { return !f->BookView().Waiting(); }, ViewLoadMs);
}

// The joined book comes in as a file the user brings: the current book's
// state is kept in the recent list first.
void JoinAndPageImageWork::OpenJoinedBook(const std::string& path) {
    New_File_Open(core::Session());
    core::BookOpening opening{path, core::OpeningMode::NewFile};
    Frame->OpenBook(opening);
}

}  // namespace mainwin
