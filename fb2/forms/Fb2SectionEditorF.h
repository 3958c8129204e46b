#pragma once
// The section editor " VuviderBook Section Editor": the book's titles, one
// line each, indented by their section level, and the commands that set the
// levels, check the tree and write the section marks into the book.
#include <wx/wx.h>

#include <vector>

#include "fb2/Fb2SectionEditor.h"

namespace fb2 {

class Fb2SectionEditorF : public wxFrame, public SectionListView {
  public:
    // The window of the program, made on first use; closing drops it.
    static Fb2SectionEditorF* Show(wxWindow* owner);
    static Fb2SectionEditorF* Current();

    wxListBox* TitlesL = nullptr;
    wxButton* RightB = nullptr;
    wxButton* LeftB = nullptr;
    wxButton* SkipLevelsB = nullptr;
    wxButton* RemoveB = nullptr;
    wxButton* TestB = nullptr;
    wxButton* ApplyB = nullptr;
    wxButton* HelpB = nullptr;
    wxButton* ShowB = nullptr;

    void LinesChanged() override;
    std::vector<int> SelectedLines() const;

    // The commands of the buttons.
    void ShiftRight();
    void ShiftLeft();
    void NoLevels();
    void RemoveSelected();
    void Test();
    void Apply();
    void ShowMarks();
    void JumpToTitle(int line);

  private:
    explicit Fb2SectionEditorF(wxWindow* owner);
    ~Fb2SectionEditorF() override;
    void BuildControls();
    void OnClose(wxCloseEvent& event);
};

}  // namespace fb2
