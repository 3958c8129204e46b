#pragma once
// The book organizer window: modeless; files the own book files of a folder
// tree into the genre folders of a library.
#include <wx/wx.h>

#include "bookdoc/BookOrganizer.h"

namespace bookdoc {

class BookOrganizerF : public wxFrame, public IOrganizerView {
  public:
    explicit BookOrganizerF(wxWindow* owner);

    wxTextCtrl* SearchPathT = nullptr;
    wxTextCtrl* LibraryPathT = nullptr;
    wxButton* SearchPathB = nullptr;
    wxButton* LibraryPathB = nullptr;
    wxCheckBox* MoveBooksB = nullptr;
    wxButton* FindB = nullptr;
    wxButton* StopB = nullptr;
    wxButton* ShowLogB = nullptr;
    wxStaticText* InfoL = nullptr;

    // The commands, for the buttons and for tests.
    void FindBooks();

    // IOrganizerView
    void ShowSearchPath(const std::string& folder) override;
    void SetInfoLine(const std::string& text) override;
    void EnableStop(bool enabled) override;
    void EnableShowLog(bool enabled) override;
    void Beep() override;
    void ShowMessage(const std::string& message) override;

  private:
    void ChooseFolder(bool library);
    void OnClose(wxCloseEvent& event);
    BookOrganizer organizer_{*this};
};

}  // namespace bookdoc
