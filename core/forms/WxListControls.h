#pragma once
// The toolkit's drop-down boxes and list boxes as list controls, so that the
// shared list routines (core/ComboLists.h) fill, save and order them.
#include <wx/combobox.h>
#include <wx/listbox.h>

#include "core/ComboLists.h"

namespace core {

// A drop-down box: its entries and the text of its edit field (or choice).
class WxComboList : public ListControl {
  public:
    explicit WxComboList(wxComboBox* box) : box_(box) {}
    void Clear() override;
    void AddItem(const std::string& item, int32_t position = -1) override;
    void RemoveItem(int32_t position) override;
    std::string List(int32_t position) const override;
    int32_t ListCount() const override;
    std::string Text() const override;
    void SetText(const std::string& text) override;
    void Refresh() override;

  private:
    wxComboBox* box_;
};

// A list box: its entries, its selected entry as the text, and its selection.
class WxListBoxList : public ListControl {
  public:
    explicit WxListBoxList(wxListBox* box) : box_(box) {}
    void Clear() override;
    void AddItem(const std::string& item, int32_t position = -1) override;
    void RemoveItem(int32_t position) override;
    std::string List(int32_t position) const override;
    int32_t ListCount() const override;
    std::string Text() const override;
    void SetText(const std::string& text) override;
    void Refresh() override;
    int32_t SelCount() const override;
    bool Selected(int32_t position) const override;

  private:
    wxListBox* box_;
};

}  // namespace core
