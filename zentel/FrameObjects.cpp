// Headers, footers, windows, pop-up windows and canvases.
#include "lrsconv/lrfcommon/LrfFormat.h"
#include "zentel/Containers.h"
#include "zentel/Log.h"
#include "zentel/Text.h"

namespace zentel {

using namespace lrfcommon;
namespace {

// A drawing command's own line type, width and colours hold for that command
// only: afterwards the settings in force are written again, for each of the
// bits in `restore` (3 line and arrow type, 4 width, 8 fill, 0x10 line colour).
void PutRestoredDrawing(std::string& stream, uint16_t restore, uint16_t lineAndArrow,
                        uint16_t lineWidth, uint32_t fill, uint32_t lineColor) {
    // Line type and arrow type are two bits but one pen value, so either bit rewrites both parts
    // at once. A mask of 6, for instance, writes the pen and then the width, and leaves fill and
    // line colour untouched.
    if (restore & 3) {
        PutU16(stream, TagPen);
        PutU16(stream, lineAndArrow);
    }
    if (restore & 4) {
        PutU16(stream, TagLineWidth);
        PutU16(stream, lineWidth);
    }
    if (restore & 8) {
        PutU16(stream, TagFillColor);
        PutU32(stream, fill);
    }
    if (restore & 0x10) {
        PutU16(stream, TagLineColor);
        PutU32(stream, lineColor);
    }
}

// Headers, footers and canvases draw: CanvasSetting puts a fill, a line
// colour, a width and a pen in force, and a drawing command's own values
// hold for that command only.
class DrawingObject : public ContainerObject {
  public:
    // The pen's line type until a CanvasSetting names a linetype or arrowtype: headers and footers
    // start with 0, canvases with 0x10. A restore that comes before such a setting writes this
    // value.
    explicit DrawingObject(uint16_t lineType) : ContainerObject(true), lineType_(lineType) {}

  protected:
    // A fill, line colour or line width of CanvasSetting, written and kept
    // in force; false for any other attribute.
    bool PutSetting(const std::string& n, const std::string& v) {
        // Each value goes two ways: into the stream, where it takes effect, and into a field, from
        // which RestoreDrawing can write it again after a command has used a value of its own. The
        // pen is left to the callers, because line type and arrow type must first be combined.
        if (n == "fillcolor") {
            fill_ = ParseColour(v);
            PutU16(stream_, TagFillColor);
            PutU32(stream_, fill_);
        } else if (n == "linecolor") {
            lineColor_ = ParseColour(v);
            PutU16(stream_, TagLineColor);
            PutU32(stream_, lineColor_);
        } else if (n == "linewidth") {
            lineWidth_ = ParseUnsigned16(v);
            PutU16(stream_, TagLineWidth);
            PutU16(stream_, lineWidth_);
        } else {
            return false;
        }
        return true;
    }

    // A drawing command's own line colour, width or (not on a line) fill,
    // written; its bit of the restore mask, 0 for any other attribute.
    uint16_t PutOwnDrawing(const std::string& n, const std::string& v, bool line) {
        // Unlike PutSetting, nothing is stored in the fields here, so the settings in force
        // survive the command. The returned bits must match those that PutRestoredDrawing tests: 4
        // width, 8 fill, 0x10 line colour.
        if (n == "linewidth") {
            PutU16(stream_, TagLineWidth);
            PutU16(stream_, ParseUnsigned16(v));
            return 4;
        }
        // For a line the test fails and the result is 0, so a fillcolor on Lineto writes no tag
        // and sets no mask bit.
        if (n == "fillcolor" && !line) {
            PutU16(stream_, TagFillColor);
            PutU32(stream_, ParseColour(v));
            return 8;
        }
        if (n == "linecolor") {
            PutU16(stream_, TagLineColor);
            PutU32(stream_, ParseColour(v));
            return 0x10;
        }
        return 0;
    }

    // A coordinate attribute, 0 when it is missing.
    uint16_t Number(const Element& e, const char* name) {
        const std::string* v = FindAttribute(e, name);
        return v ? ParseUnsigned16(*v) : 0;
    }

    // The settings in force again, for the bits in `restore`.
    void RestoreDrawing(uint16_t restore) {
        // The pen value is the line type and arrow type joined by OR, the same form in which
        // CanvasSetting wrote it.
        PutRestoredDrawing(stream_, restore, lineType_ | arrowType_, lineWidth_, fill_, lineColor_);
    }

    // The settings in force. They change through CanvasSetting, not through a drawing command.
    // Width and colours are 0 until set, so a restore before any CanvasSetting writes zeros for
    // them.
    uint16_t arrowType_ = 0, lineType_, lineWidth_ = 0;
    uint32_t fill_ = 0, lineColor_ = 0;
};

// One class serves both elements; header_ picks the tag name, the label attribute and the error
// text. The element's own attributes go to info_ as tags, while the drawing and placing commands
// inside it are appended to stream_ in document order.
class HeaderFooter : public DrawingObject {
  public:
    explicit HeaderFooter(bool header) : DrawingObject(0), header_(header) {}

    // Start handles the object's own tag, and the other branches add to the stream. An unknown
    // name writes nothing and still returns 0, so it does not count as a failure; PutObj is the
    // branch that can return -1.
    int StartCommand(const Element& e) override {
        const std::string_view n = e.name;
        const char* own = header_ ? "Header" : "Footer";
        if (n == own) return Start(e);
        if (n == "PutObj") return PutObj(e);
        if (n == "CanvasSetting") return CanvasSetting(e);
        if (n == "Moveto") {
            PutU16(stream_, TagMoveTo);
            PutU16(stream_, Number(e, "x1"));
            PutU16(stream_, Number(e, "y1"));
            return 0;
        }
        if (n == "Lineto" || n == "DrawBox" || n == "DrawEllipse") return Draw(e);
        return 0;
    }

    // The stream is closed at the header's or footer's own end tag. End tags of the commands
    // inside it are ignored, as those commands were written completely at their start tags.
    int EndCommand(std::string_view n) override {
        if (n == (header_ ? "Header" : "Footer")) EndStream(streamFlags_);
        return 0;
    }

  private:
    // Attributes are collected first and written afterwards, so the tags come out in a fixed order
    // whatever the order in the source, and a missing attribute still yields a tag with its
    // default.
    int Start(const Element& e) {
        std::string own = header_ ? "Header" : "Footer";
        std::string label = header_ ? "headerlabel" : "footerlabel";
        std::string layout = "LrTb", bgColor, frameWidth, frameColor, frameMode = "square";
        for (const auto& a : *e.attributes) {
            const std::string& n = a.localName;
            if (n == "layout")
                layout = a.value;
            else if (n == "bgcolor")
                bgColor = a.value;
            else if (n == "framewidth")
                frameWidth = a.value;
            else if (n == "framecolor")
                frameColor = a.value;
            else if (n == "framemode")
                frameMode = a.value;
            else if (n != "objid" && n != label)
                LogWarning(Line(), "Invalid attributes <" + own + " " + n + ">");
        }
        // TbRl is written as 0x41 and LrTb as 0x34. Any other value, an empty one included, logs a
        // warning and becomes 0x34; a missing layout gets the same number without a warning,
        // through the initial "LrTb".
        PutU16(info_, TagLayout);
        if (layout == "LrTb" || layout == "TbRl")
            PutU16(info_, layout == "LrTb" ? 0x34 : 0x41);
        else {
            LogWarning(Line(), "Invalid attributes <" + own + " layout> Set Default value.");
            PutU16(info_, 0x34);
        }
        // Colours take 32 bits and the other values 16. A bgcolor that is missing or empty becomes
        // 0xFF, while an empty framewidth or framecolor becomes 0.
        PutU16(info_, TagBlockBgColor);
        PutU32(info_, bgColor.empty() ? 0xFFu : ParseColour(bgColor));
        PutU16(info_, TagFrameWidth);
        PutU16(info_, frameWidth.empty() ? 0 : ParseUnsigned16(frameWidth));
        PutU16(info_, TagFrameColor);
        PutU32(info_, frameColor.empty() ? 0u : ParseColour(frameColor));
        PutU16(info_, TagFrameMode);
        if (frameMode == "square" || frameMode == "curve")
            PutU16(info_, frameMode == "square" ? 1 : 2);
        else {
            LogWarning(Line(), "Invalid attribute <" + own + " framemode>");
            PutU16(info_, 1);
        }
        return 0;
    }

    // What gets placed is the block registered under the referenced name plus "_ZTBLOCK", not the
    // content object itself. For refobj="pic" the entry "pic_ZTBLOCK" must exist and be an
    // ObjBlock, and its id is the one written.
    int PutObj(const Element& e) {
        std::string ref;
        bool haveRef = false;
        int16_t x1 = 0, y1 = 0;
        for (const auto& a : *e.attributes) {
            if (a.localName == "refobj") {
                ref = a.value;
                haveRef = true;
            } else if (a.localName == "x1")
                x1 = ParseSigned16(a.value);
            else if (a.localName == "y1")
                y1 = ParseSigned16(a.value);
        }
        uint32_t id = 0;
        if (haveRef) {
            // Both entries are needed: the block supplies the id, and the content's type decides
            // whether it is allowed. A button is refused here even when it has a block, whereas a
            // canvas accepts one.
            RegistryEntry* block = FindObjectByName(ref + "_ZTBLOCK");
            RegistryEntry* content = FindObjectByName(ref);
            if (block && block->type == ObjBlock && !(content && content->type == ObjButton))
                id = block->id;
        }
        // An id of 0 stands for every failed case: no refobj, no block, a wrong type or a button.
        // The return comes before the first Put call, so a refused command leaves no partial tag
        // in the stream.
        if (id == 0) {
            LogError(0, header_ ? "ヘッダーに配置できないタイプのオブジェクトが指定されました。"
                                : "フッターに配置できないタイプのオブジェクトが指定されました。");
            return -1;
        }
        PutU16(stream_, TagPutObject);
        // The coordinates are parsed as signed, and the cast keeps their bit pattern: -5 is stored
        // as 0xFFFB. The canvas version of this command reads them as unsigned instead.
        PutU16(stream_, static_cast<uint16_t>(x1));
        PutU16(stream_, static_cast<uint16_t>(y1));
        PutU32(stream_, id);
        return 0;
    }

    // Fill, line colour and width are written as they are met. The pen has to wait until the loop
    // is over, since it joins linetype and arrowtype, which may come in either order.
    int CanvasSetting(const Element& e) {
        bool typeGiven = false;
        uint16_t lineType = 0, arrowType = 0;
        for (const auto& a : *e.attributes) {
            const std::string& n = a.localName;
            if (PutSetting(n, a.value)) continue;
            if (n == "linetype") {
                lineType = ParseLineTypeNoNone(a.value);
                typeGiven = true;
            } else if (n == "arrowtype") {
                arrowType = ParseArrowType(a.value);
                typeGiven = true;
            }
        }
        // Naming one of the two attributes replaces both: an arrowtype alone sets the line type in
        // force to 0. With neither present, the pen stays as it was and no tag is written.
        if (typeGiven) {
            lineType_ = lineType;
            arrowType_ = arrowType;
            PutU16(stream_, TagPen);
            PutU16(stream_, lineType | arrowType);
        }
        return 0;
    }

    // The command's own values are written during the loop, ahead of the drawing tag they apply
    // to. Values that the previous drawing command left changed are put back just before this one
    // draws, so nothing is restored after the last command of the stream.
    int Draw(const Element& e) {
        bool line = e.name == "Lineto";
        uint16_t mask = 0, lineType = 0, arrowType = 0, x1 = 0, y1 = 0;
        for (const auto& a : *e.attributes) {
            const std::string& n = a.localName;
            if (uint16_t bit = PutOwnDrawing(n, a.value, line)) {
                mask |= bit;
            } else if (n == "arrowtype" && line) {
                arrowType = ParseArrowType(a.value);
                mask |= 1;
            } else if (n == "linetype") {
                lineType = ParseLineTypeNoNone(a.value);
                mask |= 2;
                // Boxes and ellipses have no arrow type, so their pen is complete here. For a line
                // it is held back until both parts are known.
                if (!line) {
                    PutU16(stream_, TagPen);
                    PutU16(stream_, lineType);
                }
            } else if (n == "x1")
                x1 = ParseUnsigned16(a.value);
            else if (n == "y1")
                y1 = ParseUnsigned16(a.value);
        }
        // Takes the bits the previous command changed, minus those this command sets itself. If
        // the last box had its own width and fill (4 | 8 = 0xC) and this one has its own fill (8),
        // 0xC & ~8 leaves 4, and just the width is written again.
        RestoreDrawing(previousMask_ & ~mask);
        previousMask_ = mask;
        // This has to follow the restore, which may also write a pen: the last pen before the
        // drawing tag is the one that must be the line's own.
        if (line && (mask & 3)) {
            PutU16(stream_, TagPen);
            PutU16(stream_, lineType | arrowType);
        }
        PutU16(stream_, line ? TagLineTo : e.name == "DrawBox" ? TagDrawBox : TagDrawEllipse);
        PutU16(stream_, x1);
        PutU16(stream_, y1);
        return 0;
    }

    bool header_;
    // Bits of the last drawing command's own values, carried over to the next Draw call. It starts
    // at 0, so the first command restores nothing.
    uint16_t previousMask_ = 0;
};

// The window's attributes become tags in info_, and its content goes through the handlers
// inherited from ContainerObject.
class Window : public ContainerObject {
  public:
    Window() : ContainerObject(true) {}

    int StartCommand(const Element& e) override {
        // While either flag is set, every start tag is swallowed before its name is looked at.
        // EndCommand does not test the flags, so end tags still reach ContentEnd in that state.
        if (buttonFlag_ || nestedFlag_) return 0;
        const std::string_view n = e.name;
        if (n == "Window") return Start(e);
        if (n == "Wait") return Wait(e, stream_, "Can not find time attribute", false);
        // ContentCommand gives an empty result for a tag it has no answer for; value_or turns that
        // into 0, success, while a real result, such as a failure, is passed on.
        return ContentCommand(e).value_or(0);
    }

    int EndCommand(std::string_view n) override {
        if (n == "Window")
            EndStream(streamFlags_);
        else
            ContentEnd(n);
        return 0;
    }

  private:
    int Start(const Element& e) {
        // These defaults apply to missing attributes. A missing or unknown setwaitprop gives 2
        // (noreplay) here, but 1 (replay) for a canvas.
        uint16_t width = 0, height = 0, layout = 0x34, wait = 2;
        for (const auto& a : *e.attributes) {
            const std::string& n = a.localName;
            const std::string& v = a.value;
            if (n == "windowwidth")
                width = ParseUnsigned16(v);
            else if (n == "windowheight")
                height = ParseUnsigned16(v);
            else if (n == "layout") {
                layout = KeywordOrDefault(v, {{"LrTb", 0x34}, {"TbRl", 0x41}}, 0x34,
                                          "Invalid value layout. Set Default value.");
            } else if (n == "setwaitprop") {
                wait = KeywordOrDefault(v, {{"replay", 1}, {"noreplay", 2}}, 2,
                                        "Invalid value setwaitprop. Set Default value.");
            }
        }
        // The first entry has to keep its spelled-out pair type: the element type of the list is
        // deduced from it, and the bare braces after it offer none.
        for (auto [tag, v] : {std::pair<uint16_t, uint16_t>{TagWindowWidth, width},
                              {TagWindowHeight, height},
                              {TagLayout, layout},
                              {TagSetWaitProp, wait}}) {
            PutU16(info_, tag);
            PutU16(info_, v);
        }
        return 0;
    }
};

// The three block elements are handed to BlockLink with info_ as the target, so their links land
// among the object's attribute tags and not in its stream. Other start tags are ignored.
class PopUpWin : public ContainerObject {
  public:
    PopUpWin() : ContainerObject(false) {}
    int StartCommand(const Element& e) override {
        const std::string_view n = e.name;
        if (n == "TextBlock" || n == "SimpleTextBlock" || n == "ImageBlock")
            return BlockLink(e, info_);
        return 0;
    }
};

// Unlike a header or footer, a canvas checks positions against its own size, and a command outside
// it fails with -1. The limits are set by the Canvas start tag, so that tag has to come before any
// command with coordinates.
class CanvasObject : public DrawingObject {
  public:
    CanvasObject() : DrawingObject(0x10) {}

    int StartCommand(const Element& e) override {
        const std::string_view n = e.name;
        if (n == "Canvas") return Start(e);
        if (n == "ViewPoint") {
            uint16_t x0 = Number(e, "x0"), y0 = Number(e, "y0");
            if (!InBounds(x0, y0)) return -1;
            PutU16(stream_, TagViewPoint);
            PutU16(stream_, x0);
            PutU16(stream_, y0);
            return 0;
        }
        if (n == "PutObj") {
            uint16_t x1 = Number(e, "x1"), y1 = Number(e, "y1");
            if (!InBounds(x1, y1)) return -1;
            // A sound may be placed on a canvas but not moved, hence true here and false for
            // MoveObj. An id of 0 means that no usable object was found.
            uint32_t id = ObjectId(FindAttribute(e, "refobj"), true);
            if (!id) {
                LogError(Line(), "Invalid reference <PutObj refobj>");
                return -1;
            }
            PutU16(stream_, TagPutObject);
            PutU16(stream_, x1);
            PutU16(stream_, y1);
            PutU32(stream_, id);
            return 0;
        }
        if (n == "MoveObj") {
            uint16_t x0 = Number(e, "x0"), y0 = Number(e, "y0"), x1 = Number(e, "x1"),
                     y1 = Number(e, "y1");
            const std::string* t = FindAttribute(e, "time");
            // A missing time counts as 0. The value is parsed as signed and stored by its 16-bit
            // pattern, after the four coordinates and before the 32-bit id.
            int16_t time = t ? ParseSigned16(*t) : 0;
            if (!InBounds(x0, y0) || !InBounds(x1, y1)) return -1;
            uint32_t id = ObjectId(FindAttribute(e, "refobj"), false);
            if (!id) {
                LogError(Line(), "Invalid reference <MoveObj refobj>");
                return -1;
            }
            PutU16(stream_, TagMoveObject);
            for (uint16_t v : {x0, y0, x1, y1, static_cast<uint16_t>(time)}) PutU16(stream_, v);
            PutU32(stream_, id);
            return 0;
        }
        if (n == "Wait") {
            // A Wait without a time attribute writes nothing and is not an error.
            if (const std::string* t = FindAttribute(e, "time"))
                SetCommonAttribute(stream_, "time", *t, false);
            return 0;
        }
        if (n == "SoundStop") {
            SoundStop(stream_);
            return 0;
        }
        if (n == "CanvasSetting") return Setting(e);
        if (n == "Moveto") {
            uint16_t x1 = Number(e, "x1"), y1 = Number(e, "y1");
            if (!InBounds(x1, y1)) return -1;
            PutU16(stream_, TagMoveTo);
            PutU16(stream_, x1);
            PutU16(stream_, y1);
            return 0;
        }
        if (n == "Lineto" || n == "DrawBox" || n == "DrawEllipse") return Draw(e);
        return 0;
    }

    int EndCommand(std::string_view n) override {
        if (n == "Canvas") EndStream(0);
        return 0;
    }

  private:
    bool InBounds(uint16_t x, uint16_t y) {
        // Both limits are inclusive: with a width limit of 600, x = 600 passes and 601 fails.
        // Until Start has run the limits are 0, and just the point 0,0 would pass.
        if (x > widthLimit_ || y > heightLimit_) {
            LogError(Line(), "指定した値がＣａｎｖａｓをはみ出ています");
            return false;
        }
        return true;
    }

    // Turns a refobj name into the id to write, or 0 on failure. Pop-up windows and blocks, and
    // sounds if allowed, are used directly. Text, simple text, images and buttons are replaced by
    // their "_ZTBLOCK" entry, which must be a block. A missing name returns 0 without a warning;
    // the caller's error covers it.
    uint32_t ObjectId(const std::string* name, bool soundAllowed) {
        if (!name) return 0;
        RegistryEntry* o = FindObjectByName(*name);
        if (!o) {
            LogWarning(Line(), "Can not find object. Command cancel");
            return 0;
        }
        if (o->type == ObjPopUpWindow || o->type == ObjBlock ||
            (soundAllowed && o->type == ObjSound))
            return o->id;
        if (o->type == ObjText || o->type == ObjSimpleText || o->type == ObjImage ||
            o->type == ObjButton) {
            RegistryEntry* block = FindObjectByName(*name + "_ZTBLOCK");
            if (!block) {
                LogWarning(Line(), "Can not find object. Command cancel");
                return 0;
            }
            if (block->type == ObjBlock) return block->id;
        }
        LogWarning(Line(), "Invalid Object Type. Command cancel");
        return 0;
    }

    // Parses all attributes into locals that hold the defaults, then writes every tag in a fixed
    // order, so each setting is present in info_ even when the source omits it.
    int Start(const Element& e) {
        uint16_t width = 0, height = 0, rule = 0x44, layout = 0x34, frameWidth = 0, frameMode = 1;
        uint16_t waitProp = 1, waitSync = 0;
        uint32_t bgColor = 0xFF, frameColor = 0;
        for (const auto& a : *e.attributes) {
            const std::string& n = a.localName;
            const std::string& v = a.value;
            if (n == "canvaswidth")
                width = ParseUnsigned16(v);
            else if (n == "canvasheight")
                height = ParseUnsigned16(v);
            else if (n == "blockrule") {
                rule = KeywordOrDefault(v, {{"block-fixed", 0x44}, {"block-adjustable", 0x22}},
                                        0x44, "Invalid value blockrule. Set Dfault value");
            } else if (n == "bgcolor")
                bgColor = ParseColour(v);
            else if (n == "layout") {
                layout = KeywordOrDefault(v, {{"LrTb", 0x34}, {"TbRl", 0x41}}, 0x34,
                                          "Invalid value layout. Set Default value");
            } else if (n == "framewidth")
                frameWidth = ParseUnsigned16(v);
            else if (n == "framecolor")
                frameColor = ParseColour(v);
            else if (n == "framemode") {
                frameMode = KeywordOrDefault(v, {{"square", 1}, {"curve", 2}}, 1,
                                             "Invalid value framemode. Set Default value");
            } else if (n == "setwaitprop") {
                waitProp = KeywordOrDefault(v, {{"replay", 1}, {"noreplay", 2}}, 1,
                                            "Invalid value setwaitprop. Set Default value.");
            } else if (n == "setwaitsync") {
                waitSync = KeywordOrDefault(v, {{"sync", 0}, {"async", 16}}, 0,
                                            "Invalid value setwaitsync. Set Default value.");
            }
        }
        auto tag16 = [&](uint16_t tag, uint16_t v) {
            PutU16(info_, tag);
            PutU16(info_, v);
        };
        tag16(TagCanvasWidth, width);
        tag16(TagCanvasHeight, height);
        tag16(TagBlockRule, rule);
        PutU16(info_, TagBlockBgColor);
        PutU32(info_, bgColor);
        tag16(TagLayout, layout);
        tag16(TagFrameWidth, frameWidth);
        PutU16(info_, TagFrameColor);
        PutU32(info_, frameColor);
        tag16(TagFrameMode, frameMode);
        // One tag carries both wait settings, which use separate bits: noreplay (2) with async
        // (16) gives 18, and sync adds 0.
        tag16(TagSetWaitProp, waitProp | waitSync);
        // In the TbRl layout (0x41) the axes are exchanged for the bounds check, though the width
        // and height tags above stay as given. A 600 by 800 canvas then allows x up to 800 and y
        // up to 600. An unknown layout has already become 0x34 and is checked unswapped.
        widthLimit_ = layout == 0x41 ? height : width;
        heightLimit_ = layout == 0x41 ? width : height;
        return 0;
    }

    int Setting(const Element& e) {
        mask_ = 0;
        bool typeGiven = false, lineGiven = false, arrowGiven = false;
        uint16_t lineType = 0x10, arrowType = 0;
        for (const auto& a : *e.attributes) {
            const std::string& n = a.localName;
            if (PutSetting(n, a.value)) continue;
            if (n == "linetype") {
                lineType = ParseLineTypeNoNone(a.value);
                typeGiven = lineGiven = true;
            } else if (n == "arrowtype") {
                arrowType = ParseArrowType(a.value);
                typeGiven = arrowGiven = true;
            }
        }
        // As in a header, either attribute replaces the whole pen, but the line type falls back to
        // 0x10: an arrowtype alone gives 0x10 | arrow type.
        if (typeGiven) {
            lineType_ = lineGiven ? lineType : 0x10;
            arrowType_ = arrowGiven ? arrowType : 0;
            PutU16(stream_, TagPen);
            PutU16(stream_, lineType_ | arrowType_);
        }
        return 0;
    }

    int Draw(const Element& e) {
        bool line = e.name == "Lineto";
        uint16_t mask = 0, lineType = 0x10, arrowType = 0, x1 = 0, y1 = 0;
        for (const auto& a : *e.attributes) {
            const std::string& n = a.localName;
            if (uint16_t bit = PutOwnDrawing(n, a.value, line)) {
                mask |= bit;
            } else if (n == "linetype") {
                mask |= 2;
                lineType = ParseLineTypeNoNone(a.value);
                if (!line) {
                    PutU16(stream_, TagPen);
                    PutU16(stream_, lineType);
                }
            } else if (n == "arrowtype" && line) {
                mask |= 1;
                arrowType = ParseArrowType(a.value);
            } else if (n == "x1")
                x1 = ParseUnsigned16(a.value);
            else if (n == "y1")
                y1 = ParseUnsigned16(a.value);
        }
        if (!InBounds(x1, y1)) return -1;
        // A line with its own arrowtype but no linetype is drawn with 0x10, not with the line type
        // in force. With neither attribute no pen is written, and the stream's current one
        // applies.
        if (line && (mask & 3)) {
            PutU16(stream_, TagPen);
            PutU16(stream_, ((mask & 2) ? lineType : 0x10) | ((mask & 1) ? arrowType : 0));
        }
        PutU16(stream_, line ? TagLineTo : e.name == "DrawBox" ? TagDrawBox : TagDrawEllipse);
        PutU16(stream_, x1);
        PutU16(stream_, y1);
        RestoreDrawing(mask_ & ~mask);
        mask_ = mask;
        return 0;
    }

    uint16_t widthLimit_ = 0, heightLimit_ = 0;
    uint16_t mask_ = 0;
};

}  // namespace

// The caller must pass one of the five frame types: any type not named here, not just the pop-up
// window's, yields a PopUpWin without a warning.
std::unique_ptr<Object> MakeFrameObject(uint16_t type) {
    switch (type) {
        case ObjHeader:
            return std::make_unique<HeaderFooter>(true);
        case ObjFooter:
            return std::make_unique<HeaderFooter>(false);
        case ObjCanvas:
            return std::make_unique<CanvasObject>();
        case ObjWindow:
            return std::make_unique<Window>();
        default:
            return std::make_unique<PopUpWin>();
    }
}

}  // namespace zentel
