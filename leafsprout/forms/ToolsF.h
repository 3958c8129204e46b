#pragma once
// Leafsprout's main window: the reader and image settings, the page and
// zoom controls of the page window, the box and exclusion commands and the
// book commands. Closing it ends the program.
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/toolbar.h>

#include <map>
#include <string>
#include <vector>

#include "leafsprout/WindowPorts.h"

namespace leafsprout {

class ToolsF : public wxFrame, public IToolsWindow {
  public:
    static ToolsF* Load();
    static ToolsF* Current();
    ~ToolsF() override;

    wxToolBar* Toolbar1 = nullptr;

    // The control of that name (nullptr when there is none).
    wxWindow* Control(const std::string& name) const;
    // A toolbar button's command by its key, and the button's id.
    void RunTool(const std::string& key);
    int ToolId(const std::string& key) const;
    // The same as a file dropped on the window.
    void OpenDropped(const std::string& fsPath);
    bool OpenDroppedFiles(const wxArrayString& files);
    // A reader chosen in the list.
    void ChooseReader(const std::string& model);
    void ApplySettingsToControls();
    void ReadControlsToSettings();

    std::string ControlText(const std::string& name) override;
    void SetControlText(const std::string& name, const std::string& text) override;
    void SetControlColour(const std::string& name, uint32_t colour) override;
    void EnableControl(const std::string& name, bool enabled) override;
    void SetControlRange(const std::string& name, int minimum, int maximum) override;
    void SetStatusText(const std::string& text) override;
    void OpenPdfWithDialog() override;
    void PreviewPage(int16_t pageNumber) override;
    void OpenAdvancedSettings() override;
    void SaveSelectionAsImage(const std::string& name) override;
    void StartBook(bool test) override;
    void ShowOutputSummary() override;

  private:
    ToolsF();
    void BuildControls();
    void BuildMenus();
    void BuildToolbar();
    void BindCommands();
    wxWindow* Add(const std::string& name, wxWindow* control);
    void OnClose(wxCloseEvent& event);
    void OnIconize(wxIconizeEvent& event);
    void SaveSelectionWithDialog();

    std::map<std::string, wxWindow*> controls_;
    bool windowsHidden_ = false;
};

// Starts Leafsprout: the tools window and everything it sets up, and the
// PDF the command line names (its arguments as UTF-8 file-system paths).
ToolsF* StartLeafsprout(const std::vector<std::string>& arguments = {});

}  // namespace leafsprout
