// Style objects: book, page, block and text styles and paragraph sounds.
#include "lrsconv/lrfcommon/LrfFormat.h"
#include "zentel/ElementObject.h"
#include "zentel/Log.h"
#include "zentel/Text.h"

namespace zentel {

using namespace lrfcommon;
namespace {

struct KV {
    const char* text;
    uint16_t value;
};
// Compares exactly, case included, and takes the first match; value is left as it was when nothing
// matches.
bool Lookup(std::string_view text, std::initializer_list<KV> table, uint16_t& value) {
    for (const KV& k : table)
        if (text == k.text) {
            value = k.value;
            return true;
        }
    return false;
}
// Only text that is present but unknown gives the warning and the fallback. An absent attribute
// never comes here and keeps the caller's start value, which may differ: a BlockStyle without
// layout writes 0, one with an unknown layout writes 0x34. v is read only after a match, so it
// needs no start value.
uint16_t KeywordOr(std::string_view text, std::initializer_list<KV> table, uint16_t fallback,
                   const char* warning) {
    uint16_t v;
    if (Lookup(text, table, v)) return v;
    LogWarning(CurrentLine(), warning);
    return fallback;
}

// The arrays behind these lists live as long as the lists, here to the end of the program, so
// passing a list by value copies no keywords.
const std::initializer_list<KV> BgImageModes = {{"fix", 1}, {"tile", 2}, {"centering", 3}};
const std::initializer_list<KV> Layouts = {{"TbRl", 0x41}, {"LrTb", 0x34}};

// Turns a BlockStyle element into the tags of a block style. The attributes are gathered into
// locals, then checked together, and written last, so their order in the source does not matter
// and a refused element leaves info_ as it was. Attributes not listed here are passed over without
// a warning, unlike in PageAtr.
class BlockAtr : public Object {
  public:
    int StartCommand(const Element& e) override {
        if (e.name != "BlockStyle") return 0;
        // These start values are what gets written for an absent attribute, except that a width or
        // height of 0 leaves its tag out.
        uint16_t width = 0, height = 0, rule = 0, layout = 0, frameWidth = 0, frameMode = 0;
        uint16_t topSkip = 0, sideMargin = 0, footSkip = 0, bgMode = 1;
        uint32_t bgColor = 0xFF, frameColor = 0;
        std::string bgImage;
        for (const auto& a : *e.attributes) {
            const std::string& n = a.localName;
            const std::string& v = a.value;
            if (n == "blockwidth")
                width = ParseUnsigned16(v);
            else if (n == "blockheight")
                height = ParseUnsigned16(v);
            else if (n == "blockrule")
                rule = KeywordOr(v,
                                 {{"horz-fixed", 0x14},
                                  {"horz-adjustable", 0x12},
                                  {"vert-fixed", 0x41},
                                  {"vert-adjustable", 0x21},
                                  {"block-fixed", 0x44},
                                  {"block-adjustable", 0x22}},
                                 0x12, "Invalid value blockrule. Set Default value");
            else if (n == "bgcolor")
                bgColor = ParseColour(v);
            else if (n == "layout")
                layout = KeywordOr(v, Layouts, 0x34, "Invalid value layout. Set Default value");
            else if (n == "framewidth")
                frameWidth = ParseUnsigned16(v);
            else if (n == "framecolor")
                frameColor = ParseColour(v);
            else if (n == "framemode")
                frameMode = KeywordOr(v, {{"square", 1}, {"curve", 2}}, 1,
                                      "Invalid value framemode. Set Default value");
            else if (n == "topskip")
                topSkip = ParseUnsigned16(v);
            else if (n == "sidemargin")
                sideMargin = ParseUnsigned16(v);
            else if (n == "footskip")
                footSkip = ParseUnsigned16(v);
            else if (n == "bgimagemode")
                bgMode =
                    KeywordOr(v, BgImageModes, 1, "Invalid value bgimagemode. Set Default value");
            else if (n == "refbgimage")
                bgImage = v;
        }
        uint32_t imageId = 0;
        // The reference is read as a number only to see whether there is one: 0 means no image and
        // skips the lookup, while the lookup itself takes the text as a name.
        if (ParseUnsigned(bgImage) != 0) {
            RegistryEntry* img = FindObjectByName(bgImage);
            if (!img) {
                LogError(Line(), "Can not find Image object.");
                return -1;
            }
            if (img->type != ObjImage) {
                LogError(Line(), "Invalid Object Type");
                return -1;
            }
            imageId = img->id;
        }
        // Bits 0x06 of the rule ask for a width, bits 0x60 for a height. For horz-fixed, 0x14 &
        // 0x06 = 0x04 demands blockwidth, while 0x14 & 0x60 = 0 leaves blockheight free;
        // block-adjustable, 0x22, demands both. The fallback 0x12 for an unknown rule needs a
        // width too. Without blockrule the rule is 0 and neither is asked for.
        if ((rule & 0x06) && width == 0) {
            LogError(Line(), "blockwidthの指定とblockruleの値が対応しません。");
            return -1;
        }
        if ((rule & 0x60) && height == 0) {
            LogError(Line(), "blockheightの指定とblockruleの値が対応しません。");
            return -1;
        }
        auto tag16 = [&](uint16_t tag, uint16_t v) {
            PutU16(info_, tag);
            PutU16(info_, v);
        };
        // By here a size of 0 can only be one the rule does not need, so its tag is left out.
        if (width) tag16(TagBlockWidth, width);
        if (height) tag16(TagBlockHeight, height);
        tag16(TagBlockRule, rule);
        PutU16(info_, TagBlockBgColor);
        PutU32(info_, bgColor);
        tag16(TagLayout, layout);
        tag16(TagFrameWidth, frameWidth);
        PutU16(info_, TagFrameColor);
        PutU32(info_, frameColor);
        tag16(TagFrameMode, frameMode);
        tag16(TagTopSkip, topSkip);
        tag16(TagSideMargin, sideMargin);
        tag16(TagFootSkip, footSkip);
        // One tag carries both mode and image id. The mode goes out even when there is no image:
        // mode 1 and id 0 if neither attribute is given.
        PutU16(info_, TagBgImage);
        PutU16(info_, bgMode);
        PutU32(info_, imageId);
        return 0;
    }
};

// Turns a PageStyle element into the tags of a page style. Unlike BlockAtr it does not stop at a
// bad image reference: the error is logged, the result becomes -1, and the remaining attributes
// are still read and the tags still written. The failure therefore shows in the answer and not in
// info_.
class PageAtr : public Object {
  public:
    int StartCommand(const Element& e) override {
        if (e.name != "PageStyle") return 0;
        int result = 0;
        uint16_t top = 0, headHeight = 0, headSep = 0, oddSide = 0, evenSide = 0, textHeight = 0;
        uint16_t textWidth = 0, footSpace = 0, footHeight = 0, layout = 0, position = 0;
        // A waitProp of 0 stands for no setting: an unknown setwaitprop falls back to it, as if
        // the attribute were absent.
        uint16_t emptyView = 1, waitProp = 0, bgMode = 1;
        uint32_t imageId = 0;
        for (const auto& a : *e.attributes) {
            const std::string& n = a.localName;
            const std::string& v = a.value;
            if (n == "topmargin")
                top = ParseUnsigned16(v);
            else if (n == "headheight")
                headHeight = ParseUnsigned16(v);
            else if (n == "headsep")
                headSep = ParseUnsigned16(v);
            else if (n == "oddsidemargin")
                oddSide = ParseUnsigned16(v);
            else if (n == "evensidemargin")
                evenSide = ParseUnsigned16(v);
            else if (n == "textheight")
                textHeight = ParseUnsigned16(v);
            else if (n == "textwidth")
                textWidth = ParseUnsigned16(v);
            else if (n == "footspace")
                footSpace = ParseUnsigned16(v);
            else if (n == "footheight")
                footHeight = ParseUnsigned16(v);
            else if (n == "layout")
                layout = KeywordOr(v, {{"LrTb", 0x34}, {"TbRl", 0x41}}, 0x34,
                                   "Invalid value layout. Set Default value");
            else if (n == "pageposition")
                position = KeywordOr(v, {{"any", 0}, {"upper", 1}, {"lower", 2}}, 0,
                                     "Invalid value pageposition. Set Default value");
            else if (n == "setemptyview")
                emptyView = KeywordOr(v, {{"show", 1}, {"empty", 0}}, 1,
                                      "Invalid value emptyview. Set Default value");
            else if (n == "setwaitprop")
                waitProp = KeywordOr(v, {{"replay", 1}, {"noreplay", 2}}, 0,
                                     "Invalid value setwaitprop. Command cancel.");
            else if (n == "bgimagemode")
                bgMode =
                    KeywordOr(v, BgImageModes, 1, "Invalid value bgimagemode. Set Default value");
            else if (n == "refbgimage") {
                imageId = 0;
                if (ParseUnsigned(v) != 0) {
                    RegistryEntry* img = FindObjectByName(v);
                    if (!img || img->type != ObjImage) {
                        LogError(Line(), "Invalid Object Type.");
                        result = -1;
                    } else {
                        imageId = img->id;
                    }
                }
            } else if (n == "oddheaderid" || n == "evenheaderid" || n == "oddfooterid" ||
                       n == "evenfooterid") {
                // info_ is handed over during the loop, so whatever is added for headers and
                // footers comes ahead of the fixed run of tags below.
                SetCommonAttribute(info_, n, v, false);
            } else if (n == "objid" || n == "stylelabel") {
            } else {
                // objid and stylelabel have an empty branch of their own above so that they do not
                // end up in this warning.
                LogWarning(Line(), "Invalid Attributes <Page> :: " + n);
            }
        }
        auto tag16 = [&](uint16_t tag, uint16_t v) {
            PutU16(info_, tag);
            PutU16(info_, v);
        };
        tag16(TagTopMargin, top);
        tag16(TagHeadHeight, headHeight);
        tag16(TagHeadSep, headSep);
        tag16(TagOddSideMargin, oddSide);
        tag16(TagEvenSideMargin, evenSide);
        tag16(TagTextHeight, textHeight);
        tag16(TagTextWidth, textWidth);
        tag16(TagFootSpace, footSpace);
        tag16(TagFootHeight, footHeight);
        tag16(TagLayout, layout);
        tag16(TagPagePosition, position);
        tag16(TagSetEmptyView, emptyView);
        tag16(TagSetWaitProp, waitProp);
        PutU16(info_, TagBgImage);
        // Mode and id go out together or both as 0: bgimagemode "tile" without an image writes 0
        // and 0, not 2 and 0.
        bool both = bgMode != 0 && imageId != 0;
        PutU16(info_, both ? bgMode : 0);
        PutU32(info_, both ? imageId : 0);
        return result;
    }
};

// Turns a TextStyle element into the tags of a text style. Nothing here refuses the element:
// numbers out of range, unknown keywords and bad font references give a warning and a fallback,
// and StartCommand answers 0 in every case. Most tags are written whether or not their attribute
// was given; ruby alignment and emphasis dots go out only when asked for.
class TextAtr : public Object {
  public:
    int StartCommand(const Element& e) override {
        if (e.name != "TextStyle") return 0;
        int16_t fontSize = 0, fontWidth = -10, escapement = 0, orientation = 0, wordSpace = 0;
        int16_t letterSpace = 0, charSpace = 0, baselineSkip = 0, lineSpace = 0, parIndent = 0;
        int16_t parSkip = 0, column = 1, columnSep = 0;
        uint16_t fontWeight = 400, lineWidth = 0, align = 1, rubyAlign = 0, rubyAdjust = 0;
        uint16_t empDotsCode = 0;
        uint32_t textColor = 0, textBgColor = 0xFF, lineColor = 0, empFont = 0;
        std::string faceName, empFontName;
        for (const auto& a : *e.attributes) {
            const std::string& n = a.localName;
            const std::string& v = a.value;
            if (n == "fontsize")
                fontSize = ParseSigned16(v);
            else if (n == "fontwidth")
                fontWidth = ParseSigned16(v);
            else if (n == "fontescapement")
                escapement = ParseSigned16(v);
            else if (n == "fontorientation")
                orientation = ParseSigned16(v);
            else if (n == "fontweight") {
                fontWeight = ParseUnsigned16(v);
                // Both ends belong to the range: 1 and 1000 are kept, 0 and 1001 become 400.
                if (fontWeight < 1 || fontWeight > 1000) {
                    LogWarning(Line(), "Invalid value fontweight.[1-1000] Set default value.");
                    fontWeight = 400;
                }
            } else if (n == "fontfacename")
                faceName = v;
            else if (n == "textcolor")
                textColor = ParseColour(v);
            else if (n == "textbgcolor")
                textBgColor = ParseColour(v);
            else if (n == "wordspace")
                wordSpace = ParseSigned16(v);
            else if (n == "letterspace")
                letterSpace = ParseSigned16(v);
            else if (n == "charspace")
                charSpace = ParseSigned16(v);
            else if (n == "baselineskip")
                baselineSkip = ParseSigned16(v);
            else if (n == "linespace")
                lineSpace = ParseSigned16(v);
            else if (n == "parindent")
                parIndent = ParseSigned16(v);
            else if (n == "parskip")
                parSkip = ParseSigned16(v);
            else if (n == "textlinewidth")
                lineWidth = LineWidthToDots(ParseUnsigned16(v));
            else if (n == "linewidth") {
                // Fills the same variable as textlinewidth, so if an element has both, the later
                // one in the attribute list counts.
                LogWarning(0, "古いバージョンのコマンドが使われています");
                lineWidth = LineWidthToDots(ParseUnsigned16(v));
            } else if (n == "linecolor")
                lineColor = ParseColour(v);
            else if (n == "align")
                align = KeywordOr(v, {{"head", 1}, {"center", 4}, {"foot", 8}}, 1,
                                  "Invalid value align. Set Defaultvalue");
            else if (n == "column") {
                column = ParseSigned16(v);
                if (column < 1 || column > 9) {
                    LogWarning(Line(), "Invalid value column. Set default value.");
                    column = 1;
                }
            } else if (n == "columnsep")
                columnSep = ParseSigned16(v);
            else if (n == "rubyalign")
                rubyAlign = KeywordOr(v, {{"start", 1}, {"center", 2}}, 0,
                                      "Invalid value rubyalign. Command Cancel.");
            else if (n == "rubyadjust")
                rubyAdjust = KeywordOr(v, {{"none", 0}, {"line-edge", 0x10}}, 0,
                                       "Invalid value rubyadjust. Set Default value.");
            else if (n == "empdotscode")
                empDotsCode = ParseUnsigned16(v);
            else if (n == "empdotsfontname")
                empFontName = v;
            else if (n == "refempdotsfont") {
                empFont = 0;
                // A value read as 0 means no reference. A font that is missing or of another type
                // costs only the reference: empFont stays 0, and the name from empdotsfontname is
                // still passed on if a code is given.
                if (ParseUnsigned(v) != 0) {
                    RegistryEntry* f = FindObjectByName(v);
                    if (!f)
                        LogWarning(Line(), "Can not find Object");
                    else if (f->type != ObjFont)
                        LogWarning(Line(), "Invalid Object Type. Command cancel");
                    else
                        empFont = f->id;
                }
            } else if (n == "empdotsposition" || n == "emplinetype" || n == "emplineposition" ||
                       n == "rubyoverhang") {
                SetCommonAttribute(info_, n, v, false);
            }
        }
        // Signed values pass through the unsigned parameter with their bits unchanged, so the
        // start value -10 of fontWidth is written as 0xFFF6.
        auto tag16 = [&](uint16_t tag, uint16_t v) {
            PutU16(info_, tag);
            PutU16(info_, v);
        };
        auto tag32 = [&](uint16_t tag, uint32_t v) {
            PutU16(info_, tag);
            PutU32(info_, v);
        };
        tag16(TagFontSize, fontSize);
        tag16(TagFontWidth, fontWidth);
        tag16(TagFontEscapement, escapement);
        tag16(TagFontOrientation, orientation);
        tag16(TagFontWeight, fontWeight);
        PutU16(info_, TagFontFaceName);
        WriteTagString(info_, faceName);
        tag32(TagTextColor, textColor);
        tag32(TagTextBgColor, textBgColor);
        tag16(TagWordSpace, wordSpace);
        tag16(TagLetterSpace, letterSpace);
        tag16(TagCharSpace, charSpace);
        tag16(TagBaselineSkip, baselineSkip);
        tag16(TagLineSpace, lineSpace);
        tag16(TagParIndent, parIndent);
        tag16(TagParSkip, parSkip);
        tag16(TagLineWidth, lineWidth);
        tag32(TagLineColor, lineColor);
        tag16(TagAlign, align);
        tag16(TagColumn, column);
        tag16(TagColumnSep, columnSep);
        // Alignment and adjustment share one value: center with line-edge gives 2 | 0x10 = 0x12.
        // Without a valid rubyalign the tag is left out, and rubyadjust with it.
        if (rubyAlign != 0) tag16(TagRubyAlign, rubyAlign | rubyAdjust);
        // A code of 0 means that the style sets no emphasis dots; the font and font name then go
        // unwritten even if given.
        if (empDotsCode != 0) {
            PutEmpDots(info_, empFont, std::string_view(Utf16LeBytes(empFontName)), empDotsCode);
        }
        return 0;
    }
};

// Gathers the book's attributes from three elements: BookStyle gives the root page tree,
// SetDefault the defaults and RegistFont a font reference. info_ grows across these calls in the
// order the elements come, so one object has to see them all. If no SetDefault has come by the end
// of BookStyle, EndCommand writes the built-in defaults, so a set is there in either case.
class BookAtr : public Object {
  public:
    int StartCommand(const Element& e) override {
        if (e.name == "BookStyle") {
            // The page tree must be registered under this fixed name and numbered before this
            // runs: its id is copied into info_ here, and a later renumbering would not reach it.
            RegistryEntry* tree = FindObjectByName("ZTMAINPAGETREE");
            if (!tree) {
                LogError(Line(), "Can not find Main.");
                return -1;
            }
            if (tree->type != ObjPageTree) {
                LogError(Line(), "Invalid Object Type.");
                return -1;
            }
            PutU16(info_, TagRootPageTree);
            PutU32(info_, tree->id);
            return 0;
        }
        if (e.name == "SetDefault") {
            WriteDefaults(e.attributes);
            return 0;
        }
        if (e.name == "RegistFont") {
            const std::string* f1 = FindAttribute(e, "fontfilename");
            const std::string* f2 = FindAttribute(e, "fontname");
            const std::string* f3 = FindAttribute(e, "file");
            // The pointers are tested before the strings, and || stops at the first true test, so
            // an absent attribute is not dereferenced. All three are needed because each is part
            // of the name looked up next.
            if (!f1 || !f2 || !f3 || f1->empty() || f2->empty() || f3->empty()) {
                LogError(Line(),
                         " fontfilename, fontname, filename のすべてが設定されていません。");
                return -1;
            }
            // The font is known by a name joined without separators: fontfilename "a.ttf",
            // fontname "A" and file "x/a.ttf" give "__RFONTa.ttfAx/a.ttf". The code that registers
            // the font must build the same string in the same order.
            RegistryEntry* font = FindObjectByName("__RFONT" + *f1 + *f2 + *f3);
            if (!font || font->type != ObjFont) {
                LogError(Line(), font ? "Invalid Object Type." : "Can not find RegistFont.");
                LogError(Line(), "登録するフォント情報が異常です。");
                return -1;
            }
            PutU16(info_, TagFontRef);
            PutU32(info_, font->id);
        }
        return 0;
    }

    int EndCommand(std::string_view name) override {
        // The null pointer asks for the built-in values alone; the flag keeps them from following
        // a set that SetDefault has already written.
        if (name == "BookStyle" && !defaultsWritten_) WriteDefaults(nullptr);
        return 0;
    }

  private:
    // Writes one full set of defaults, with built-in values for whatever the element does not
    // name. A font reference that fails is logged as an error, but the set is still written, with
    // font id 0.
    void WriteDefaults(const xml::SaxAttributes* attrs) {
        // Each keyword's fallback below equals its start value here, so unknown text and an absent
        // attribute come out alike. rubyAlign starts at 1, not at 0 as in TextAtr, so there is
        // always an alignment to write.
        uint16_t rubyAlign = 1, rubyAdjust = 0, rubyOverhang = 0, empPos = 1, empCode = 0x3001;
        uint16_t linePos = 1, lineType = 0, waitProp = 2;
        uint32_t fontId = 0;
        std::string faceName;
        if (attrs) {
            for (const auto& a : *attrs) {
                const std::string& n = a.localName;
                const std::string& v = a.value;
                if (n == "rubyalign")
                    rubyAlign = KeywordOr(v, {{"start", 1}, {"center", 2}}, 1,
                                          "Invalid value rubyalign. Set Default value.");
                else if (n == "rubyadjust")
                    rubyAdjust = KeywordOr(v, {{"none", 0}, {"line-edge", 0x10}}, 0,
                                           "Invalid value rubyadjust. Set Default value.");
                else if (n == "rubyoverhang")
                    rubyOverhang = KeywordOr(v, {{"auto", 1}, {"none", 0}}, 0,
                                             "Invalid value rubyoverhang. Set Default value.");
                else if (n == "empdotsposition")
                    empPos = KeywordOr(v, {{"before", 1}, {"after", 2}}, 1,
                                       "Invalid value empdotsposition. Set Default value.");
                else if (n == "refempdotsfont") {
                    fontId = 0;
                    if (ParseUnsigned(v) != 0) {
                        RegistryEntry* f = FindObjectByName(v);
                        if (!f)
                            LogError(Line(), "Can not find Font object.");
                        else if (f->type != ObjFont)
                            LogError(Line(), "Invalid Object Type.");
                        else
                            fontId = f->id;
                    }
                } else if (n == "empdotsfontname")
                    faceName = v;
                else if (n == "empdotscode")
                    empCode = ParseUnsigned16(v);
                else if (n == "emplineposition")
                    linePos = KeywordOr(v, {{"before", 1}, {"after", 2}}, 1,
                                        "Invalid value emplineposition. Set Default value.");
                else if (n == "emplinetype")
                    lineType = KeywordOr(v,
                                         {{"none", 0},
                                          {"solid", 0x10},
                                          {"dashed", 0x20},
                                          {"double", 0x30},
                                          {"dotted", 0x40}},
                                         0, "Invalid value linetype. Set Default value.");
                else if (n == "setwaitprop")
                    waitProp = KeywordOr(v, {{"replay", 1}, {"noreplay", 2}}, 2,
                                         "Invalid value setwaitprop. Set Default value.");
            }
        }
        auto tag16 = [&](uint16_t tag, uint16_t v) {
            PutU16(info_, tag);
            PutU16(info_, v);
        };
        tag16(TagRubyAlign, rubyAlign | rubyAdjust);
        tag16(TagRubyOverhang, rubyOverhang);
        tag16(TagEmpDotsPosition, empPos);
        // Not tied to a non-zero code as in TextAtr: without empdotscode the start value 0x3001 is
        // passed, and an explicit 0 is passed on as well.
        PutEmpDots(info_, fontId, std::string_view(Utf16LeBytes(faceName)), empCode);
        tag16(TagEmpLinePosition, linePos);
        tag16(TagEmpLineType, lineType);
        tag16(TagSetWaitProp, waitProp);
        defaultsWritten_ = true;
    }
    bool defaultsWritten_ = false;
};

// Turns an eSound element into a reference to a sound stream. Without a usable stream the element
// is refused and nothing is written, since the tag consists of that reference alone.
class ParagraphAtr : public Object {
  public:
    int StartCommand(const Element& e) override {
        if (e.name != "eSound") return 0;
        // 0 can stand for "not found" because the registry numbers objects from 50 upward.
        uint32_t id = 0;
        if (const std::string* ref = FindAttribute(e, "refstream")) {
            RegistryEntry* s = FindObjectByName(*ref);
            if (!s)
                LogWarning(Line(), "Can not find object. Command cancel");
            else if (s->type != ObjSoundStream)
                LogWarning(Line(), "Invalid Object Type. Command cancel");
            else
                id = s->id;
        }
        // Every failure meets here: no refstream, an unknown name, an object of another type, or a
        // stream not yet numbered, whose id is still 0. For an unknown name or a wrong type, the
        // warning above has already given the closer reason.
        if (id == 0) {
            LogError(Line(), "Invalid reference <eSound refstream>");
            return -1;
        }
        PutU16(info_, TagSoundStreamRef);
        PutU32(info_, id);
        return 0;
    }
};

}  // namespace

// Makes a new object on each call, so BookAtr's flag starts as false every time. Types other than
// the five listed give nullptr, which the caller must test for before using the result.
std::unique_ptr<Object> MakeStyleObject(uint16_t type) {
    switch (type) {
        case ObjPageStyle:
            return std::make_unique<PageAtr>();
        case ObjBlockStyle:
            return std::make_unique<BlockAtr>();
        case ObjTextStyle:
            return std::make_unique<TextAtr>();
        case ObjParagraphStyle:
            return std::make_unique<ParagraphAtr>();
        case ObjBookAttributes:
            return std::make_unique<BookAtr>();
    }
    return nullptr;
}

}  // namespace zentel
