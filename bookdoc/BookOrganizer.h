#pragma once
// The book organizer: files the own book files found in a folder tree into a
// library, one folder per genre (library \ genre in lower case \ file name),
// and writes every filed book to FcBookOrganizer.log. The window holds the
// controls; a run and the filing of one book live here.
#include <cstdint>
#include <string>

#include "core/FolderSearch.h"

namespace bookdoc {

// What a run shows in the organizer window.
class IOrganizerView {
  public:
    virtual ~IOrganizerView() = default;
    // The search path box (also shows the folder being searched).
    virtual void ShowSearchPath(const std::string& folder) = 0;
    virtual void SetInfoLine(const std::string& text) = 0;
    virtual void EnableStop(bool enabled) = 0;
    virtual void EnableShowLog(bool enabled) = 0;
    virtual void Beep() {}
    // The program's message box (UTF-8 text).
    virtual void ShowMessage(const std::string& message) = 0;
};

// The log file in the program folder.
std::string OrganizerLogFile();
// Appends the text and CR LF to the log, making the file when missing.
void MakeOrganizerLogFile(const std::string& text);

// The genre field of a book header made into one safe folder name: lower
// case, cleaned as a file name is cleaned, dots and blanks trimmed at both
// ends; "" when nothing usable remains.
std::string GenreFolderName(const std::string& genre);

// The target for a book in a folder: folder + "\" + fileName when no file is
// there, otherwise the first free "name (n).ext" (n from 2); "" when none is.
std::string FreeTargetPath(const std::string& folder, const std::string& fileName);

class BookOrganizer : public core::ISearchWindow {
  public:
    explicit BookOrganizer(IOrganizerView& view) : view_(view) {}

    // One run ("find"). The settings OrganizerLibraryPath and
    // OrganizerSearchPath take the boxes' paths as the run goes. False when a
    // message stopped the run before it began.
    bool Run(const std::string& searchPathBox, const std::string& libraryPathBox, bool moveBooks);

    // Files one book; called by the search for every file found.
    void OrganizeFcFile(const std::string& path) override;
    void SearchForFcBook(const std::string& mask, const std::string& folder);
    // Asks a running search to stop.
    static void Stop();

    // ISearchWindow
    void ShowSearchFolder(const std::string& folder) override { view_.ShowSearchPath(folder); }
    void AddFound(const std::string&) override {}
    int32_t FoundCount() const override { return core::FolderSearch().OrganizerBooksFound; }
    void SetInfoLabel(const std::string& text) override { view_.SetInfoLine(text); }

    // Counters of the current run.
    static int32_t FoundBooks() { return core::FolderSearch().OrganizerBooksFound; }
    static int32_t CatalogedBooks() { return core::FolderSearch().OrganizerBooksCataloged; }

  private:
    IOrganizerView& view_;
    std::string libraryPath_;
    std::string searchStart_;
    bool moveBooks_ = true;
};

}  // namespace bookdoc
