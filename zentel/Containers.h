#pragma once
// Pages, mini pages, windows and pop-up windows list what they show: links
// to blocks and nested containers, and layout commands.
#include <optional>

#include "lrsconv/lrfcommon/LrfFormat.h"
#include "zentel/ElementObject.h"
#include "zentel/Text.h"

namespace zentel {

class ContainerObject : public Object {
  public:
    explicit ContainerObject(bool streamAlways) { alwaysStream_ = streamAlways; }

  protected:
    // TagLink and the id of objid + "_ZTBLOCK"; nothing for an element
    // without attributes; -1 without objid. `written` tells whether a link
    // was written.
    int BlockLink(const Element& e, std::string& out, bool* written = nullptr);
    // The same with the objid itself (canvas, mini page, block list).
    int ContainerLink(const Element& e, std::string& out, bool* written = nullptr);
    int BlockSpace(const Element& e, std::string& out);
    int PageDiv(const Element& e, std::string& out);
    int RuledLine(const Element& e, std::string& out);
    int Locate(const Element& e, std::string& out);
    static void SoundStop(std::string& out) { PutU16(out, lrfcommon::TagSoundStop); }
    // TagWait and the time; `missing` is the error without `time` (an
    // element without any attribute is ignored when `ignoreBare`).
    int Wait(const Element& e, std::string& out, const char* missing, bool ignoreBare);

    // The commands that pages, windows and mini pages share, into the
    // stream: block links (what a button block holds is skipped up to its
    // end), a nested canvas or mini page (skipped likewise once linked),
    // block spaces, sound stops, page divisions and ruled lines. Nothing
    // for another name.
    std::optional<int> ContentCommand(const Element& e);
    // The end of what ContentCommand skips: a button block, a nested canvas
    // or mini page.
    void ContentEnd(std::string_view n) {
        if (n == "MiniPage" || n == "Canvas")
            nestedFlag_ = false;
        else if (n == "ButtonBlock")
            buttonFlag_ = false;
    }

    uint32_t FindAnchorId(std::string_view prefix, std::string_view key) const;

    bool buttonFlag_ = false;
    bool nestedFlag_ = false;
};

}  // namespace zentel
