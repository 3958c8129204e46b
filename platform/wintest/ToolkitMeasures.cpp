/*
 * Asks GTK how much room a control needs, through functions found by name at run time and called
 * on the control's native handle. Each function pointer is kept after the first lookup, except
 * those that name a widget type. Where GTK cannot be asked, the sizes fall back to what wxWidgets
 * reports and the text room to no value.
 */
#include "platform/wintest/ToolkitMeasures.h"

#include <dlfcn.h>

namespace wintest {

namespace {

// The toolkit is reached by name: the check links to wxWidgets alone.
template <class Fn>
Fn Toolkit(const char* name) {
    // A name that no loaded library exports gives null, so callers test the pointer before they
    // call it. The cast checks nothing: Fn has to match the C function's real signature.
    return reinterpret_cast<Fn>(dlsym(RTLD_DEFAULT, name));
}

using PreferredFn = void (*)(void*, int*, int*);
using ForSizeFn = void (*)(void*, int, int*, int*);
using TypeFn = unsigned long (*)();
using IsAFn = int (*)(void*, unsigned long);
using ChildFn = void* (*)(void*);
using AllocatedFn = int (*)(void*);
// Laid out as GDK's rectangle, four ints in this order, because GTK writes through the pointer.
struct Area {
    int X, Y, Width, Height;
};
using TextAreaFn = void (*)(void*, Area*);

bool IsA(void* widget, const char* typeFunction) {
    static auto isA = Toolkit<IsAFn>("g_type_check_instance_is_a");
    auto type = Toolkit<TypeFn>(typeFunction);
    // A null widget counts as no match, so EntryOf can pass on a box's child without testing it
    // first.
    return widget && isA && type && isA(widget, type());
}

// The one-line entry a control shows its text in: the control itself or the
// entry of a box with a list.
void* EntryOf(void* widget) {
    if (IsA(widget, "gtk_entry_get_type")) return widget;
    static auto child = Toolkit<ChildFn>("gtk_bin_get_child");
    if (!child || !IsA(widget, "gtk_bin_get_type")) return nullptr;
    void* inner = child(widget);
    return IsA(inner, "gtk_entry_get_type") ? inner : nullptr;
}

}  // namespace

wxSize ToolkitMinimum(wxWindow* w) {
    static auto width = Toolkit<PreferredFn>("gtk_widget_get_preferred_width");
    static auto height = Toolkit<PreferredFn>("gtk_widget_get_preferred_height");
    void* widget = w->GetHandle();
    if (!width || !height || !widget) return w->GetBestSize();
    int minWidth = 0, minHeight = 0, natural = 0;
    width(widget, &minWidth, &natural);
    height(widget, &minHeight, &natural);
    return wxSize(minWidth, minHeight);
}

wxSize ToolkitNatural(wxWindow* w) {
    static auto width = Toolkit<PreferredFn>("gtk_widget_get_preferred_width");
    static auto height = Toolkit<PreferredFn>("gtk_widget_get_preferred_height");
    void* widget = w->GetHandle();
    if (!width || !height || !widget) return w->GetBestSize();
    int least = 0, naturalWidth = 0, naturalHeight = 0;
    width(widget, &least, &naturalWidth);
    height(widget, &least, &naturalHeight);
    return wxSize(naturalWidth, naturalHeight);
}

int ToolkitHeightForWidth(wxWindow* w, int width) {
    static auto forWidth = Toolkit<ForSizeFn>("gtk_widget_get_preferred_height_for_width");
    void* widget = w->GetHandle();
    // The fallback is the minimum height and takes no account of the width asked about.
    if (!forWidth || !widget) return ToolkitMinimum(w).y;
    int least = 0, natural = 0;
    forWidth(widget, width, &least, &natural);
    return least;
}

std::optional<int> TextRoomWidth(wxWindow* w) {
    static auto textArea = Toolkit<TextAreaFn>("gtk_entry_get_text_area");
    static auto child = Toolkit<ChildFn>("gtk_bin_get_child");
    static auto allocated = Toolkit<AllocatedFn>("gtk_widget_get_allocated_width");
    void* widget = w->GetHandle();
    // An entry comes first: a box with an entry is a combo box too, and its child's full width
    // would count the entry's borders as room for text.
    if (void* entry = EntryOf(widget); entry && textArea) {
        Area area{};
        textArea(entry, &area);
        return area.Width;
    }
    // A choice without an entry shows its item in the box's one child.
    if (IsA(widget, "gtk_combo_box_get_type") && child && allocated)
        if (void* shown = child(widget)) return allocated(shown);
    return std::nullopt;
}

}  // namespace wintest
