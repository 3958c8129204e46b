// Blocks, block lists and mini pages.
#include "lrsconv/lrfcommon/LrfFormat.h"
#include "zentel/Containers.h"
#include "zentel/Log.h"
#include "zentel/Text.h"

namespace zentel {

using namespace lrfcommon;
namespace {

// The style link and the attributes shared by blocks and block lists.
class BlockBase : public ContainerObject {
  public:
    explicit BlockBase(bool streamAlways) : ContainerObject(streamAlways) {}

  protected:
    int StyleLink(const Element& e) {
        const std::string* style = FindAttribute(e, "blockstyle");
        if (!style) return 0;
        RegistryEntry* s = ResolveNamedObject(*style);
        if (!s) {
            LogError(Line(), "Can not find BlockStyle object.");
            return -1;
        }
        if (s->type != ObjBlockStyle) {
            LogError(Line(), "Invalid Object Type.");
            return -1;
        }
        PutU16(info_, TagLink);
        PutU32(info_, s->id);
        return 0;
    }

    // One attribute of the block table; false when the name is not one.
    // `rule` turns a blockrule value into the tag value, 0 to cancel.
    template <typename RuleFn>
    void Attribute(const std::string& n, const std::string& v, RuleFn rule) {
        auto tag16 = [&](uint16_t tag, uint16_t value) {
            PutU16(info_, tag);
            PutU16(info_, value);
        };
        if (n == "bgcolor") {
            PutU16(info_, TagBlockBgColor);
            PutU32(info_, ParseColour(v));
        } else if (n == "blockheight")
            tag16(TagBlockHeight, ParseUnsigned16(v));
        else if (n == "blockwidth")
            tag16(TagBlockWidth, ParseUnsigned16(v));
        else if (n == "footskip")
            tag16(TagFootSkip, static_cast<uint16_t>(ParseSigned16(v)));
        else if (n == "framecolor") {
            PutU16(info_, TagFrameColor);
            PutU32(info_, ParseColour(v));
        } else if (n == "framemode") {
            if (v == "square" || v == "curve")
                tag16(TagFrameMode, v == "square" ? 1 : 2);
            else
                LogWarning(Line(), "Invalid value framemode. Command Cancel");
        } else if (n == "framewidth")
            tag16(TagFrameWidth, ParseUnsigned16(v));
        else if (n == "sidemargin")
            tag16(TagSideMargin, ParseUnsigned16(v));
        else if (n == "topskip")
            tag16(TagTopSkip, ParseUnsigned16(v));
        else if (n == "layout") {
            if (v == "TbRl" || v == "LrTb")
                tag16(TagLayout, v == "TbRl" ? 0x41 : 0x34);
            else
                LogWarning(Line(), "Invalid value layout. Command cancel");
        } else if (n == "blockrule") {
            uint16_t value = rule(v);
            if (value) tag16(TagBlockRule, value);
        }
    }

    uint16_t ParseBgMode(const std::string& v) {
        if (v == "fix") return 1;
        if (v == "tile") return 2;
        if (v == "centering") return 3;
        LogWarning(Line(), "Invalid value bgimagemode. Command cancel");
        return 0;
    }

    // The id of a background picture, which must be an Image object; false
    // (after a warning) for any other name.
    bool FindBackgroundImage(const std::string& name, uint32_t& id) {
        RegistryEntry* img = FindObjectByName(name);
        if (!img) {
            LogWarning(Line(), "Can not find Image object. Command cancel");
            return false;
        }
        if (img->type != ObjImage) {
            LogWarning(Line(), "Invalid Object Type. Command cancel");
            return false;
        }
        id = img->id;
        return true;
    }

    void BackgroundTag(bool haveMode, uint16_t mode, bool haveImage, uint32_t imageId) {
        if (haveMode && haveImage) {
            PutU16(info_, TagBgImage);
            PutU16(info_, mode);
            PutU32(info_, imageId);
        } else if (haveMode || haveImage) {
            LogWarning(Line(), "bgimage command is not completed");
        }
    }
};

class BlockObject : public BlockBase {
  public:
    BlockObject() : BlockBase(true) {}

    int StartCommand(const Element& e) override {
        uint16_t content = e.name == "TextBlock"         ? ObjText
                           : e.name == "SimpleTextBlock" ? ObjSimpleText
                           : e.name == "ButtonBlock"     ? ObjButton
                           : e.name == "ImageBlock"      ? ObjImage
                                                         : 0;
        if (!content) return 0;
        content_ = content;
        if (e.Count() == 0) return 0;
        if (StyleLink(e) != 0) return -1;
        uint16_t mode = 0;
        bool haveMode = false, haveImage = false;
        uint32_t imageId = 0;
        for (const auto& a : *e.attributes) {
            if (a.localName == "bgimagemode") {
                mode = ParseBgMode(a.value);
                haveMode = mode != 0;
            } else if (a.localName == "refbgimage") {
                if (FindBackgroundImage(a.value, imageId)) haveImage = true;
            } else {
                Attribute(a.localName, a.value, [&](const std::string& v) -> uint16_t {
                    if (content_ == 10 || content_ == 29) {
                        if (v == "horz-fixed") return 0x14;
                        if (v == "horz-adjustable") return 0x12;
                        if (v == "vert-fixed") return 0x41;
                        if (v == "vert-adjustable") return 0x21;
                    } else {
                        if (v == "block-fixed") return 0x44;
                        if (v == "block-adjustable") return 0x22;
                    }
                    LogWarning(Line(), "Invalid value blockrule. Comand cancel");
                    return 0;
                });
            }
        }
        BackgroundTag(haveMode, mode, haveImage, imageId);
        return 0;
    }

    int EndCommand(std::string_view n) override {
        if (n != "TextBlock" && n != "SimpleTextBlock" && n != "ButtonBlock" && n != "ImageBlock")
            return 0;
        PutU16(info_, TagStreamFlags);
        PutU16(info_, 0);
        std::string name = entry_->name;
        for (size_t p; (p = name.find("_ZTBLOCK")) != std::string::npos;) name.erase(p, 8);
        if (uint32_t id = FindStyleId(name)) {
            PutU16(stream_, TagLink);
            PutU32(stream_, id);
        }
        PutU16(stream_, TagStreamEnd);
        return 0;
    }

  private:
    uint16_t content_ = 0;
};

class BlockList : public BlockBase {
  public:
    BlockList() : BlockBase(false) {}

    int StartCommand(const Element& e) override {
        if (e.name == "BlockList") return Start(e);
        if (e.name == "Text" || e.name == "SimpleText") {
            if (mode_ != 1) {
                LogWarning(Line(), "Text cancel.");
                return 0;
            }
            return ContainerLink(e, stream_);
        }
        return 0;
    }

    int EndCommand(std::string_view n) override {
        if (n == "BlockList" && mode_ == 1) EndStream(0);
        return 0;
    }

  private:
    int ListId(const std::string* value, const char* notFound, uint32_t& id) {
        id = 0;
        if (!value || ParseUnsigned(*value) == 0) return 0;
        RegistryEntry* list = FindObjectByName(*value);
        if (!list) {
            LogError(Line(), notFound);
            return -1;
        }
        if (list->type != ObjBlockList) {
            LogError(Line(), "Invalid Object Type.");
            return -1;
        }
        id = list->id;
        return 0;
    }

    int Start(const Element& e) {
        if (e.Count() == 0) {
            // Neither a parent nor a child list.
            LogError(Line(), "parent id and child id can not find.");
            return -1;
        }
        if (StyleLink(e) != 0) return -1;
        uint32_t parent = 0, child = 0;
        if (ListId(FindAttribute(e, "parentblocklist"), "Can not find BlockList object.", parent) !=
            0)
            return -1;
        if (ListId(FindAttribute(e, "childblocklist"), "Can not find blockList object.", child) !=
            0)
            return -1;
        mode_ = parent && child ? 17 : parent ? 16 : child ? 1 : 0;
        if (mode_ == 0) {
            LogError(Line(), "parent id and child id can not find.");
            return -1;
        }
        PutU16(info_, TagParentBlockList);
        PutU32(info_, parent);
        PutU16(info_, TagChildBlockList);
        PutU32(info_, child);
        if (mode_ == 1) {
            const std::string* length = FindAttribute(e, "blocklistlength");
            if (!length) {
                LogError(Line(), "Can not find blocklistlength.");
                return -1;
            }
            PutU16(info_, TagBlockListLength);
            PutU16(info_, ParseUnsigned16(*length));
        }
        uint16_t bgMode = 0;
        bool haveMode = false, haveImage = false;
        uint32_t imageId = 0;
        for (const auto& a : *e.attributes) {
            if (a.localName == "bgimagemode") {
                bgMode = ParseBgMode(a.value);
                haveMode = true;
            } else if (a.localName == "refbgimage") {
                // 0 writes the background tag without a picture.
                if (ParseUnsigned(a.value) == 0) {
                    imageId = 0;
                    haveImage = true;
                } else if (FindBackgroundImage(a.value, imageId)) {
                    haveImage = true;
                }
            } else {
                Attribute(a.localName, a.value, [&](const std::string& v) -> uint16_t {
                    bool flow = v == "horz-fixed" || v == "horz-adjustable" || v == "vert-fixed" ||
                                v == "vert-adjustable";
                    bool block = v == "block-fixed" || v == "block-adjustable";
                    if (!flow && !block) {
                        LogWarning(Line(), "Invalid value blockrule. Command cancel");
                        return 0;
                    }
                    uint16_t value = v == "horz-fixed"        ? 0x14
                                     : v == "horz-adjustable" ? 0x12
                                     : v == "vert-fixed"      ? 0x41
                                     : v == "vert-adjustable" ? 0x21
                                     : v == "block-fixed"     ? 0x44
                                                              : 0x22;
                    if (flow && mode_ != 16) {
                        LogWarning(Line(), "Invalid value blockrule. Set Default value");
                        return 0x12;
                    }
                    if (block && mode_ == 16) {
                        LogWarning(Line(), "Invalid value blockrule. Set Default value");
                        return 0x22;
                    }
                    return value;
                });
            }
        }
        BackgroundTag(haveMode, bgMode, haveImage, imageId);
        return 0;
    }

    uint16_t mode_ = 0;
};

class MiniPage : public BlockBase {
  public:
    MiniPage() : BlockBase(true) {}

    int StartCommand(const Element& e) override {
        if (buttonFlag_ || nestedFlag_) return 0;
        const std::string_view n = e.name;
        if (n == "MiniPage") return Start(e);
        // A nested canvas is skipped even when it was not linked.
        if (n == "Canvas") {
            int rc = ContainerLink(e, stream_);
            nestedFlag_ = true;
            return rc;
        }
        if (n == "BlockList") return ContainerLink(e, stream_);
        if (n == "Wait") return Wait(e, stream_, "Can not  find <Wait time>", false);
        if (n == "Locate") return Locate(e, stream_);
        return ContentCommand(e).value_or(0);
    }

    int EndCommand(std::string_view n) override {
        if (n == "MiniPage")
            EndStream(0);
        else
            ContentEnd(n);
        return 0;
    }

  private:
    int Start(const Element& e) {
        uint16_t width = 0, height = 0, layout = 0, frameWidth = 0, frameMode = 0, bgMode = 0;
        uint32_t bgColor = 0xFF, frameColor = 0, imageId = 0;
        for (const auto& a : *e.attributes) {
            const std::string& n = a.localName;
            const std::string& v = a.value;
            if (n == "minipagewidth")
                width = ParseUnsigned16(v);
            else if (n == "minipageheight")
                height = ParseUnsigned16(v);
            else if (n == "bgcolor")
                bgColor = ParseColour(v);
            else if (n == "layout") {
                layout = KeywordOrDefault(v, {{"TbRl", 0x41}, {"LrTb", 0x34}}, 0x34,
                                          "Invalid value layout. Set Default value");
            } else if (n == "framewidth")
                frameWidth = ParseUnsigned16(v);
            else if (n == "framecolor")
                frameColor = ParseColour(v);
            else if (n == "framemode") {
                frameMode = KeywordOrDefault(v, {{"square", 1}, {"curve", 2}}, 1,
                                             "Invalid value framemode. Set default value");
            } else if (n == "bgimagemode") {
                bgMode = v == "fix" ? 1 : v == "tile" ? 2 : v == "centering" ? 3 : 0;
                if (bgMode == 0) {
                    LogWarning(Line(), "Invalid value bgimagemode. Set Default value");
                    bgMode = 1;
                }
            } else if (n == "refbgimage") {
                imageId = 0;
                if (ParseUnsigned(v) != 0) {
                    RegistryEntry* img = FindObjectByName(v);
                    if (!img)
                        LogWarning(Line(), "Can not find Image object. Command cancel");
                    else if (img->type != ObjImage)
                        LogWarning(Line(), "Invalid Object Type. Command cancel");
                    else
                        imageId = img->id;
                }
            }
        }
        auto tag16 = [&](uint16_t tag, uint16_t v) {
            PutU16(info_, tag);
            PutU16(info_, v);
        };
        tag16(TagMiniPageWidth, width);
        tag16(TagMiniPageHeight, height);
        PutU16(info_, TagBlockBgColor);
        PutU32(info_, bgColor);
        tag16(TagLayout, layout);
        tag16(TagFrameWidth, frameWidth);
        PutU16(info_, TagFrameColor);
        PutU32(info_, frameColor);
        tag16(TagFrameMode, frameMode);
        PutU16(info_, TagBgImage);
        PutU16(info_, bgMode);
        PutU32(info_, imageId);
        return 0;
    }
};

}  // namespace

std::unique_ptr<Object> MakeBlockObject(uint16_t type) {
    if (type == ObjBlock) return std::make_unique<BlockObject>();
    if (type == ObjBlockList) return std::make_unique<BlockList>();
    return std::make_unique<MiniPage>();
}

}  // namespace zentel
