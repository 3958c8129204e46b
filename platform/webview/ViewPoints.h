#pragma once
// Points of the model's tree as the view's script names them. The view holds
// the engine's parse of the model's markup, the same tree but for two things:
// adjacent text nodes of the model become one, and the line breaks that the
// markup carries between blocks become text nodes of their own. So below a top
// block a point names items, not nodes: a run of adjacent text nodes is one
// item, and a run that holds nothing but blanks is none.
//
// A view point is [top block, item, ..., offset]. The offset counts UTF-16
// units in the last item named when that is text (or in the top block when it
// is a text node), otherwise the items of the last element before the point.
// [k] alone is the place in the body before top block k.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/html/TextModel.h"

namespace webview {

using ViewPoint = std::vector<int>;

// Where the UTF-16 units of the text nodes asked last stand: the byte and the
// units before every 64th character, written as far as a question has walked,
// so that converting a place in a long text costs a walk of at most 64
// characters once the text is known that far (the first question walks from
// the farthest place known). Forgotten by itself when its document's texts or
// child lists change; one who keeps it across documents forgets it on
// showing another.
class UnitMarks {
  public:
    // The units of the bytes [0, endByte) of a text node.
    int UnitsBefore(const html::Node* text, size_t endByte);
    // The byte where a count of units ends (never inside a character).
    size_t ByteAt(const html::Node* text, int units);
    void Forget();

  private:
    static constexpr int Step = 64;
    // A text this short is walked from its start: marks would cost more.
    static constexpr size_t ShortText = 4 * Step;
    struct Mark {
        uint32_t byte = 0;
        int units = 0;
    };
    struct Marks {
        const html::Node* node = nullptr;
        const char* data = nullptr;
        size_t size = 0;
        std::vector<Mark> at;  // at[j]: before character j * Step
        bool whole = false;    // the marks reach the end of the text
    };
    Marks& For(const html::Node* text);
    // Writes one more mark, or finds the text's end.
    static void MarkOn(Marks& m, std::string_view s);
    const html::Document* doc_ = nullptr;
    uint64_t shape_ = 0;
    Marks held_[4];
    int next_ = 0;
};

// The view point of a tree point of the model; false when the point lies in
// no top block and in no container of them.
bool ToViewPoint(const html::DomPoint& p, const std::vector<html::Node*>& blocks, UnitMarks& marks,
                 ViewPoint& out);

// The model's tree point of a view point; false when the view names an item
// that the model lacks.
bool FromViewPoint(const ViewPoint& v, const std::vector<html::Node*>& blocks, html::Element* body,
                   UnitMarks& marks, html::DomPoint& out);

}  // namespace webview
