#include <wx/anybutton.h>
#include <wx/checkbox.h>
#include <wx/ctrlsub.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textentry.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <vector>

#include "platform/wintest/ReadableChecks.h"

namespace wintest::checks {

namespace {

// The texts a control shows a person: its label, its value, its entries,
// its cells, its fields.
std::vector<wxString> ShownTexts(wxWindow* w) {
    std::vector<wxString> texts;
    if (dynamic_cast<wxStaticText*>(w) || dynamic_cast<wxAnyButton*>(w) ||
        dynamic_cast<wxCheckBox*>(w) || dynamic_cast<wxRadioButton*>(w) ||
        dynamic_cast<wxStaticBox*>(w) || dynamic_cast<wxTopLevelWindow*>(w))
        texts.push_back(w->GetLabel());
    if (auto* entry = dynamic_cast<wxTextEntry*>(w)) texts.push_back(entry->GetValue());
    if (auto* items = dynamic_cast<wxItemContainerImmutable*>(w))
        for (unsigned i = 0; i < items->GetCount(); ++i) texts.push_back(items->GetString(i));
    if (auto* list = dynamic_cast<wxListCtrl*>(w))
        for (long row = 0; row < list->GetItemCount(); ++row)
            for (int c = 0; c < std::max(list->GetColumnCount(), 1); ++c)
                texts.push_back(list->GetItemText(row, c));
    if (auto* bar = dynamic_cast<wxStatusBar*>(w))
        for (int f = 0; f < bar->GetFieldsCount(); ++f) texts.push_back(bar->GetStatusText(f));
    return texts;
}

// Whether the folders that a text written with "\" between its parts names
// stand on this machine: its first two parts (a bare "\d" of a pattern, or a
// word after one, names none).
bool NamesFoldersHere(const std::string& token) {
    std::string fs = token;
    for (char& c : fs)
        if (c == '\\') c = '/';
    const size_t second = fs.find('/', 1);
    if (second == std::string::npos) return false;
    const size_t third = fs.find('/', second + 1);
    std::error_code ec;
    const std::filesystem::path folders = fs.substr(0, third);
    return third != std::string::npos ? std::filesystem::is_directory(folders, ec)
                                      : std::filesystem::exists(folders, ec);
}

// The first path in `text` written as the program keeps it: from a "\" at
// the start of a word to the end of its run of parts.
std::string ProgramFormPath(const std::string& text) {
    for (size_t at = text.find('\\'); at != std::string::npos; at = text.find('\\', at + 1)) {
        if (at > 0 && text[at - 1] != ' ' && text[at - 1] != '"' && text[at - 1] != '\n' &&
            text[at - 1] != ':' && text[at - 1] != '(')
            continue;
        size_t end = text.find_first_of("\r\n\"", at);
        const std::string token = text.substr(at, end == std::string::npos ? end : end - at);
        if (NamesFoldersHere(token)) return token;
    }
    return "";
}

}  // namespace

void CheckShownPaths(wxWindow* w, Faults& faults) {
    for (const wxString& text : ShownTexts(w)) {
        const std::string path = ProgramFormPath(text.utf8_string());
        if (path.empty()) continue;
        faults.push_back(Describe(w) + " shows the path \"" + path +
                         "\" as the program keeps it, not as the desktop writes it");
        return;
    }
}

}  // namespace wintest::checks
