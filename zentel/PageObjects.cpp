// Pages, page trees and the commands of every container's stream.
#include "lrsconv/lrfcommon/LrfFormat.h"
#include "zentel/Containers.h"
#include "zentel/Log.h"
#include "zentel/Text.h"

namespace zentel {

using namespace lrfcommon;

// Turns page trees and pages into tagged values in two buffers: info_ describes the object and
// stream_ holds its content. PageTree writes a page count and the ids of its pages. PageObject
// writes a page's style and attributes, then passes content elements to ContentCommand, which
// picks the container method by element name and can raise buttonFlag_ or nestedFlag_; while
// either is up, PageObject skips start commands. Errors give -1, while a cancelled command only
// warns and gives 0.
int ContainerObject::BlockLink(const Element& e, std::string& out, bool* written) {
    if (written) *written = false;
    if (e.Count() == 0) return 0;
    const std::string* objid = FindAttribute(e, "objid");
    if (!objid) {
        LogError(Line(), "Can not find <" + std::string(e.name) + " objid>");
        return -1;
    }
    PutU16(out, TagLink);
    PutU32(out, FindStyleId(*objid + "_ZTBLOCK"));
    if (written) *written = true;
    return 0;
}

// Links the object named by objid itself, where BlockLink looks for the block: C1 here, C1_ZTBLOCK
// there. A bare element and a written link both return 0, so written tells them apart.
int ContainerObject::ContainerLink(const Element& e, std::string& out, bool* written) {
    if (written) *written = false;
    if (e.Count() == 0) return 0;
    const std::string* objid = FindAttribute(e, "objid");
    if (!objid) {
        LogError(Line(), "Can not find <" + std::string(e.name) + " objid>");
        return -1;
    }
    PutU16(out, TagLink);
    PutU32(out, FindStyleId(*objid));
    if (written) *written = true;
    return 0;
}

// An empty result means the name is not a content command; 0 means it was handled, perhaps without
// output.
std::optional<int> ContainerObject::ContentCommand(const Element& e) {
    const std::string_view n = e.name;
    if (n == "TextBlock" || n == "SimpleTextBlock" || n == "ImageBlock")
        return BlockLink(e, stream_);
    if (n == "ButtonBlock") {
        int rc = BlockLink(e, stream_);
        // Raised even when a bare ButtonBlock wrote no link, unlike nestedFlag_ below, which needs
        // a written one.
        buttonFlag_ = true;
        return rc;
    }
    if (n == "Canvas" || n == "MiniPage") {
        bool written = false;
        int rc = ContainerLink(e, stream_, &written);
        if (written) nestedFlag_ = true;
        return rc;
    }
    if (n == "BlockSpace") return BlockSpace(e, stream_);
    if (n == "SoundStop") {
        SoundStop(stream_);
        return 0;
    }
    if (n == "PageDiv") return PageDiv(e, stream_);
    if (n == "RuledLine") return RuledLine(e, stream_);
    return std::nullopt;
}

// Writes one command per attribute present, in source order. Negative offsets keep their 16 bits:
// xspace -5 goes out as 65531.
int ContainerObject::BlockSpace(const Element& e, std::string& out) {
    for (const auto& a : *e.attributes) {
        if (a.localName == "xspace") {
            PutU16(out, TagBlockSpaceX);
            PutU16(out, static_cast<uint16_t>(ParseSigned16(a.value)));
        } else if (a.localName == "yspace") {
            PutU16(out, TagBlockSpaceY);
            PutU16(out, static_cast<uint16_t>(ParseSigned16(a.value)));
        }
    }
    return 0;
}

// The caller supplies the message for a missing time and, through ignoreBare, decides whether an
// element without attributes passes silently. One with other attributes but no time is an error
// either way.
int ContainerObject::Wait(const Element& e, std::string& out, const char* missing,
                          bool ignoreBare) {
    const std::string* time = FindAttribute(e, "time");
    if (!time) {
        if (ignoreBare && e.Count() == 0) return 0;
        LogError(Line(), missing);
        return -1;
    }
    PutU16(out, TagWait);
    PutU16(out, static_cast<uint16_t>(ParseSigned16(*time)));
    return 0;
}

// Values are gathered first and written after the loop, because the output order is fixed while
// attributes come in any order. A linecolor not given goes out as 0.
int ContainerObject::PageDiv(const Element& e, std::string& out) {
    unsigned mask = 0;
    uint16_t pain = 0, spaceSize = 0, lineType = 0, lineWidth = 0;
    uint32_t lineColor = 0;
    for (const auto& a : *e.attributes) {
        if (a.localName == "pain") {
            mask |= 1;
            pain = ParseUnsigned16(a.value);
            // Only 1 to 9 survive: 12 becomes 0, and 0 cancels the command below.
            if (pain > 9) pain = 0;
        } else if (a.localName == "spacesize") {
            mask |= 2;
            spaceSize = ParseUnsigned16(a.value);
        } else if (a.localName == "linetype") {
            mask |= 4;
            lineType = ParseLineType(a.value);
        } else if (a.localName == "linewidth") {
            mask |= 8;
            lineWidth = ParseUnsigned16(a.value);
        } else if (a.localName == "linecolor") {
            mask |= 0x10;
            lineColor = ParseColour(a.value);
        }
    }
    if (mask < 15 || pain == 0) {
        LogWarning(Line(), "PageDiv command is not completed. Command cancel.");
        return 0;
    }
    PutU16(out, TagPageDiv);
    PutU16(out, pain);
    PutU16(out, spaceSize);
    PutU16(out, lineType);
    PutU16(out, lineWidth);
    PutU32(out, lineColor);
    return 0;
}

// Collects first and writes afterwards, as PageDiv does, with colour 0 when none is given. An
// element without attributes leaves the mask at 0 and is dropped with a warning.
int ContainerObject::RuledLine(const Element& e, std::string& out) {
    unsigned mask = 0;
    uint16_t length = 0, lineType = 0, lineWidth = 0;
    uint32_t lineColor = 0;
    for (const auto& a : *e.attributes) {
        if (a.localName == "linelength") {
            mask |= 1;
            length = ParseUnsigned16(a.value);
        } else if (a.localName == "linetype") {
            mask |= 2;
            lineType = ParseLineTypeNoNone(a.value);
        } else if (a.localName == "linewidth") {
            mask |= 4;
            lineWidth = ParseUnsigned16(a.value);
        } else if (a.localName == "linecolor") {
            mask |= 8;
            lineColor = ParseColour(a.value);
        }
    }
    if (mask < 7) {
        LogWarning(Line(), "RuledLine command is not completed. Command cancel.");
        return 0;
    }
    PutU16(out, TagRuledLine);
    PutU16(out, length);
    PutU16(out, lineType);
    PutU16(out, lineWidth);
    PutU32(out, lineColor);
    return 0;
}

// Writes position, yspace and xspace in that order, whatever the order of the attributes, and
// leaves out offsets of 0. For example, xspace 10 with pos base gives TagLocateFifth, then
// TagBlockSpaceX with 10. Offsets are unsigned here, unlike in BlockSpace.
int ContainerObject::Locate(const Element& e, std::string& out) {
    uint16_t xspace = 0, yspace = 0, pos = 0;
    bool posGiven = false;
    for (const auto& a : *e.attributes) {
        if (a.localName == "xspace")
            xspace = ParseUnsigned16(a.value);
        else if (a.localName == "yspace")
            yspace = ParseUnsigned16(a.value);
        else if (a.localName == "pos") {
            posGiven = true;
            const std::string& v = a.value;
            if (v == "bottomleft")
                pos = 1;
            else if (v == "bottomright")
                pos = 2;
            else if (v == "topright")
                pos = 3;
            else if (v == "base")
                pos = 5;
            else if (v == "topeft") {
                LogWarning(Line(), "Invalid value pos. 暫定対応");
                pos = 1;
            } else {
                LogWarning(Line(), "Invalid value pos. Set Default value");
                pos = 1;
            }
        }
    }
    if (posGiven && pos >= 1 && pos <= 4) {
        PutU16(out, TagLocate);
        PutU16(out, pos);
    } else if (posGiven && pos == 5) {
        PutU16(out, TagLocateFifth);
    }
    if (yspace != 0) {
        PutU16(out, TagBlockSpaceY);
        PutU16(out, yspace);
    }
    if (xspace != 0) {
        PutU16(out, TagBlockSpaceX);
        PutU16(out, xspace);
    }
    return 0;
}

// Joins prefix and key, so page P1 is looked up as __ZTANCPAGE_P1. The result 0 means no anchor,
// also when the context or its anchors are null, and callers then write no anchor tag.
uint32_t ContainerObject::FindAnchorId(std::string_view prefix, std::string_view key) const {
    if (!context_ || !context_->anchors) return 0;
    auto it = context_->anchorIds.find(std::string(prefix) + std::string(key));
    return it == context_->anchorIds.end() ? 0 : it->second;
}

namespace {

// The page ids have no tag of their own and simply follow the count. So Main or Pages must come
// before its Page elements, and nothing else may enter info_ between them.
class PageTree : public ContainerObject {
  public:
    PageTree() : ContainerObject(false) {}
    int StartCommand(const Element& e) override {
        if (e.name == "Main" || e.name == "Pages") {
            std::string key = e.name == "Main" ? std::string("MAINPAGETREE") : entry_->name;
            if (uint32_t id = FindAnchorId("__ZTANCTREE_", key)) {
                PutU16(info_, TagObjectAnchor);
                PutU32(info_, id);
            }
            // The count comes from the registry entry, before any Page is seen, and goes out in 16
            // bits: 65536 would turn into 0.
            if (entry_->value < 0 || entry_->value > 0xFFFF) {
                LogError(Line(), "Too many pages in one page tree (" +
                                     std::to_string(entry_->value) + ", at most 65535)");
                return -1;
            }
            PutU16(info_, TagPageList);
            PutU16(info_, static_cast<uint16_t>(entry_->value));
            return 0;
        }
        if (e.name == "Page") {
            const std::string* objid = FindAttribute(e, "objid");
            if (!objid || objid->empty()) {
                LogError(Line(), "Invalid Page Object ID");
                return -1;
            }
            PutU32(info_, FindStyleId(*objid));
        }
        return 0;
    }
};

// Page must be the first command, since StartPage writes the head of info_; its end closes
// stream_. Show entries go to info_, content commands to stream_.
class PageObject : public ContainerObject {
  public:
    PageObject() : ContainerObject(true) {}

    int StartCommand(const Element& e) override {
        // What stands inside a button or a linked container is not the page's own content.
        // EndCommand has no such test, so the ends of those elements still reach ContentEnd.
        if (buttonFlag_ || nestedFlag_) return 0;
        const std::string_view n = e.name;
        if (n == "Page") return StartPage(e);
        if (n == "ShowOrder") {
            outsideShowOrder_ = false;
            PutU16(info_, TagShowOrderStart);
            return 0;
        }
        if (n == "Show") return Show(e);
        // Within ShowOrder a wait is one step among the Show entries in info_; elsewhere it is a
        // stream command. A bare Wait is ignored.
        if (n == "Wait")
            return Wait(e, outsideShowOrder_ ? stream_ : info_, "Can not find <Wait time>", true);
        return ContentCommand(e).value_or(0);
    }

    int EndCommand(std::string_view n) override {
        if (n == "Page") {
            EndStream(streamFlags_);
        } else if (n == "ShowOrder") {
            outsideShowOrder_ = true;
            PutU16(info_, TagShowOrderEnd);
        } else {
            ContentEnd(n);
        }
        return 0;
    }

  private:
    // Writes object list, anchor, style link, attributes, background image and parent tree in this
    // order. A missing objid, or a pagestyle that is missing, unknown or of another type, stops
    // the page with -1; a bad optional attribute only warns and is left out.
    int StartPage(const Element& e) {
        const std::string* objid = FindAttribute(e, "objid");
        if (!objid) {
            LogError(Line(), "Can not find <Page objid>");
            return -1;
        }
        pageName_ = *objid;
        // The list is taken from the reference tree, so the links must be complete before a page
        // is written.
        if (context_->tree->WriteObjectList(pageName_, info_) != 0) return -1;
        if (uint32_t id = FindAnchorId("__ZTANCPAGE_", pageName_)) {
            PutU16(info_, TagObjectAnchor);
            PutU32(info_, id);
        }
        const std::string* style = FindAttribute(e, "pagestyle");
        if (!style) {
            LogError(Line(), "PageStyleの指定がありません。");
            return -1;
        }
        RegistryEntry* s = ResolveNamedObject(*style);
        if (!s) {
            LogError(Line(), "Can not find PageStyle object.");
            return -1;
        }
        if (s->type != ObjPageStyle) {
            LogError(Line(), "pagestyleがPageStyleを指定していません。");
            return -1;
        }
        PutU16(info_, TagLink);
        PutU32(info_, s->id);

        // Mode and image may come in either order, so both are kept until the loop is done.
        std::string bgMode;
        bool haveMode = false;
        uint32_t imageId = 0;
        for (const auto& a : *e.attributes) {
            const std::string& n = a.localName;
            const std::string& v = a.value;
            // The type column is what the registry entry must have: evenfooterid asks for 4, so an
            // entry of type 3 draws a warning and writes nothing.
            static const struct {
                const char* name;
                uint16_t tag;
                uint16_t type;
            } refs[] = {{"evenfooterid", TagEvenFooter, 4},
                        {"evenheaderid", TagEvenHeader, 3},
                        {"oddfooterid", TagOddFooter, 4},
                        {"oddheaderid", TagOddHeader, 3}};
            bool done = false;
            for (const auto& r : refs) {
                if (n != r.name) continue;
                done = true;
                RegistryEntry* obj = FindObjectByName(v);
                if (!obj)
                    LogWarning(Line(), "Can not find Object");
                else if (obj->type != r.type)
                    LogWarning(Line(), "Invalid attributes [" + n + "]");
                else {
                    PutU16(info_, r.tag);
                    PutU32(info_, obj->id);
                }
            }
            if (done) continue;
            static const struct {
                const char* name;
                uint16_t tag;
            } numbers[] = {{"evensidemargin", TagEvenSideMargin},
                           {"oddsidemargin", TagOddSideMargin},
                           {"topmargin", TagTopMargin},
                           {"headheight", TagHeadHeight},
                           {"headsep", TagHeadSep},
                           {"footspace", TagFootSpace},
                           {"footheight", TagFootHeight},
                           {"textheight", TagTextHeight},
                           {"textwidth", TagTextWidth}};
            for (const auto& t : numbers) {
                if (n != t.name) continue;
                done = true;
                PutU16(info_, t.tag);
                // Keeps the low 16 bits: -1 goes out as 65535 and 70000 as 4464.
                PutU16(info_, static_cast<uint16_t>(ParseNumber(v) & 0xFFFF));
            }
            if (done) continue;
            if (n == "layout") {
                // An unknown keyword costs only this attribute, and the page goes on; the keyword
                // attributes below behave alike.
                if (v == "TbRl" || v == "LrTb") {
                    PutU16(info_, TagLayout);
                    PutU16(info_, v == "TbRl" ? 0x41 : 0x34);
                } else {
                    LogWarning(Line(), "Invalid Layout Type");
                }
            } else if (n == "pageposition") {
                if (v == "upper" || v == "lower" || v == "any") {
                    PutU16(info_, TagPagePosition);
                    PutU16(info_, v == "upper" ? 1 : v == "lower" ? 2 : 0);
                } else {
                    LogWarning(Line(), "Invalid attributes [pageposition]");
                }
            } else if (n == "setemptyview") {
                if (v == "empty" || v == "show") {
                    PutU16(info_, TagSetEmptyView);
                    PutU16(info_, v == "show" ? 1 : 0);
                } else {
                    LogWarning(Line(), "Invalid attributes [setemptyview]");
                }
            } else if (n == "setwaitprop") {
                if (v == "replay" || v == "noreplay") {
                    PutU16(info_, TagSetWaitProp);
                    PutU16(info_, v == "replay" ? 1 : 2);
                } else {
                    LogWarning(Line(), "Invalid value setwaitprop. Command cancel.");
                }
            } else if (n == "bgimagemode") {
                bgMode = v;
                haveMode = true;
            } else if (n == "refbgimage") {
                RegistryEntry* img = FindObjectByName(v);
                if (img && img->type == ObjImage)
                    imageId = img->id;
                else
                    LogWarning(Line(), "Invalid Object Type");
            }
        }
        // A mode without an image is ignored silently. An image needs a known mode: tile gives 2
        // and is written, but a missing or unknown keyword leaves 0 and drops the image with a
        // warning.
        if (imageId != 0) {
            uint16_t mode = 0;
            if (haveMode)
                mode = bgMode == "fix" ? 1 : bgMode == "tile" ? 2 : bgMode == "centering" ? 3 : 0;
            if (mode == 0) {
                LogWarning(Line(), "Invalid attributes [bgimagemode]");
            } else {
                PutU16(info_, TagBgImage);
                PutU16(info_, mode);
                PutU32(info_, imageId);
            }
        }
        PutU16(info_, TagParentPageTree);
        PutU32(info_, context_->currentPageTreeId);
        return 0;
    }

    // A missing refobj is passed over, an unknown name is an error, and an object of an unsuitable
    // type only warns.
    int Show(const Element& e) {
        const std::string* ref = FindAttribute(e, "refobj");
        if (!ref) return 0;
        RegistryEntry* obj = FindObjectByName(*ref);
        if (!obj) {
            LogError(Line(), "Can not find object. [" + *ref + "]");
            return -1;
        }
        // These objects are shown through their block: image I1 is replaced by I1_ZTBLOCK, and
        // without that entry the command is dropped. The block's own type is then checked below.
        if (obj->type == ObjText || obj->type == ObjButton || obj->type == ObjSimpleText ||
            obj->type == ObjImage) {
            RegistryEntry* block = FindObjectByName(*ref + "_ZTBLOCK");
            if (!block) {
                LogWarning(Line(), "Invalid object type. [" + *ref + "] Command Cancel.");
                return 0;
            }
            obj = block;
        }
        if (obj->type != ObjBlock && obj->type != ObjCanvas && obj->type != ObjMiniPage) {
            LogWarning(Line(), "Invalid object type. [" + obj->name + "] Command Cancel.");
            return 0;
        }
        PutU16(info_, TagShowObject);
        PutU32(info_, obj->id);
        return 0;
    }

    std::string pageName_;
    // True at first, so that a Wait before the first ShowOrder goes to stream_.
    bool outsideShowOrder_ = true;
};

}  // namespace

// Every type but ObjPageTree yields a PageObject, so the caller must keep other types out.
std::unique_ptr<Object> MakePageObject(uint16_t type) {
    if (type == ObjPageTree) return std::make_unique<PageTree>();
    return std::make_unique<PageObject>();
}

}  // namespace zentel
