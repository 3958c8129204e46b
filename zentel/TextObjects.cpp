// Text objects (with inline elements and attribute changes inside the text)
// and simple text objects.
#include "lrsconv/lrfcommon/LrfFormat.h"
#include "platform/winapi/UnicodeUnits.h"
#include "zentel/ElementObject.h"
#include "zentel/Log.h"
#include "zentel/Text.h"

namespace zentel {

using namespace lrfcommon;
namespace {

// Logged where the old attribute name linewidth is met; the value is still applied, as
// textlinewidth.
const char* const OldLineWidth = "古いバージョンのコマンドが使われています";

// Shared by text and simple text: style link, ruby parsers, fonts, Gaiji.
class TextBase : public StreamObject {
  protected:
    // TagLink and the text style's id into the info; the style entry's label
    // through `label`. -1 after the error.
    int StyleLink(const Element& e, std::string* label) {
        // Nothing goes into info_ before the three checks have passed, so a failed link leaves it
        // unchanged. The label handed back is the attribute's own text, which ResolveTextStyle
        // then looks up in the style registry; a caller that has no use for it passes null.
        const std::string* style = FindAttribute(e, "textstyle");
        if (!style) {
            LogError(Line(), "Can not find TextStyle object.");
            return -1;
        }
        RegistryEntry* s = ResolveNamedObject(*style);
        if (!s) {
            LogError(Line(), "Can not find TextStyle object.");
            return -1;
        }
        if (s->type != ObjTextStyle) {
            LogError(Line(), "Invalid Object Type.");
            return -1;
        }
        if (label) *label = *style;
        PutU16(info_, TagLink);
        PutU32(info_, s->id);
        return 0;
    }

    // The result shares one 16-bit word with that of ParseRubyAdjust: 1 and 2 lie below its 16, so
    // the two can be joined with OR. 0 means no valid alignment, and the block and paragraph code
    // then leaves out the whole ruby tag.
    uint16_t ParseRubyAlign(std::string_view t, const char* warning) {
        if (t == "start") return 1;
        if (t == "center") return 2;
        LogWarning(Line(), warning);
        return 0;
    }
    uint16_t ParseRubyAdjust(std::string_view t) {
        if (t == "none") return 0;
        if (t == "line-edge") return 16;
        LogWarning(Line(), "Invalid value rubyadjust. Set Default value.");
        return 0;
    }

    uint32_t FindFontId(std::string_view text) {
        // Text that parses to 0 means "no font" and gives no warning: empty text, "0", or a name
        // that starts with a letter. A reference has to begin with a number other than 0 to be
        // looked up at all.
        if (ParseUnsigned(text) == 0) return 0;
        RegistryEntry* f = FindObjectByName(text);
        if (!f) {
            LogWarning(Line(), "Can not find Object");
            return 0;
        }
        if (f->type != ObjFont) {
            LogWarning(Line(), "Invalid Object Type. Command cancel");
            return 0;
        }
        return f->id;
    }

    int GaijiStart(const Element& e, const char* notFound) {
        // The attributes may come in any order, so all are read before a byte is written. The
        // character code and the font face are required. The font reference is optional: a bad one
        // is logged, and the command goes on with font id 0.
        uint16_t code = 0;
        uint32_t fontId = 0;
        std::string face;
        bool haveFace = false;
        for (const auto& a : *e.attributes) {
            if (a.localName == "code")
                code = ParseUnsigned16(a.value);
            else if (a.localName == "fontfacename") {
                face = a.value;
                haveFace = true;
            } else if (a.localName == "refobj") {
                fontId = 0;
                if (ParseUnsigned(a.value) != 0) {
                    RegistryEntry* f = FindObjectByName(a.value);
                    if (!f)
                        LogError(Line(), notFound);
                    else if (f->type != ObjFont)
                        LogError(Line(), "Invalid Object Type.");
                    else
                        fontId = f->id;
                }
            }
        }
        // The code is also 0 for text without a number and for 65536, whose low 16 bits are 0.
        if (code == 0 || !haveFace || face.empty()) {
            LogError(Line(), "Irregular Gaiji Command.");
            return -1;
        }
        PutU16(stream_, TagGaijiStart);
        PutU32(stream_, fontId);
        PutU16(stream_, TagFontFaceName);
        WriteTagString(stream_, face);
        // The code follows the face name directly, without a tag of its own.
        PutU16(stream_, code);
        return 0;
    }

    void Counted() {
        // For text that belongs to the tag just written, as with Gaiji, Plot, Org and Alt. It is
        // cleared afterwards so that the next flush does not write it a second time.
        WriteTagString(stream_, context_->pending);
        context_->pending.clear();
    }
    // Drops the text gathered so far, for places where it has no meaning, such as the white space
    // between two paragraphs.
    void Discard() { context_->pending.clear(); }

    // No flush is done here: the text of a paragraph has already gone out at the end of P.
    void EndText() { EndStream(streamFlags_); }
};

// Turns the commands of a text block into tagged bytes. The block's own attributes go to info_,
// everything inside it to stream_. Characters gather in context_->pending until a command flushes,
// hands over or drops them, so the order of those steps decides where text lands among the tags.
// stacks_ follows the nesting: P, div, Span, Bold, EmpLine and EmpDots push a layer at their start
// and pop one at their end, when the outer values are written again.
class TextObject : public TextBase {
  public:
    int StartCommand(const Element& e) override {
        // Names are compared with case, so "div" is lower case while the others start with a
        // capital. An unlisted element returns 0 and leaves the pending text alone, so its content
        // joins the text around it. A handler returns -1 when its command could not be written.
        const std::string_view n = e.name;
        if (n == "TextBlock" || n == "Text") return StartTextBlock(e);
        if (n == "P") return ParagraphStart(e);
        if (n == "CR") return SimpleTag(e, TagLineBreak);
        if (n == "Rubi") return SimpleTag(e, TagRubiStart);
        if (n == "Oyamoji") return SimpleTag(e, TagOyamojiStart);
        if (n == "Rubimoji") return SimpleTag(e, TagRubimojiStart);
        if (n == "Yoko") return SimpleTag(e, TagYokoStart);
        if (n == "Tate") return SimpleTag(e, TagTateStart);
        if (n == "Nekase") return SimpleTag(e, TagNekaseStart);
        if (n == "Sup") return SimpleTag(e, TagSupStart);
        if (n == "Sub") return SimpleTag(e, TagSubStart);
        if (n == "NoBR") return SimpleTag(e, TagNoBrStart);
        if (n == "Italic") return SimpleTag(e, TagItalicStart);
        if (n == "CharButton") return CharButton(e);
        if (n == "Plot") return Plot(e);
        if (n == "PlotText") return PlotText(e);
        if (n == "Fill") return ValueTag(e, "code", TagFill, "Invalid value code.");
        if (n == "Space") return ValueTag(e, "xsize", TagCharSpaceWidth, "Invalid value xsize.");
        if (n == "DrawChar") return ValueTag(e, "line", TagDrawCharStart, "Invalid value line. ");
        if (n == "AutoSpacing")
            return ValueTag(e, "space", TagAutoSpacingStart, "Invalid value space. ");
        if (n == "Box") {
            Flush();
            const std::string* t = FindAttribute(e, "linetype");
            PutU16(stream_, TagBoxStart);
            // A box without linetype gets 0 here, and the word is written either way.
            PutU16(stream_, t ? ParseLineTypeNoNone(*t) : 0);
            return 0;
        }
        if (n == "Gaiji") {
            Flush();
            return GaijiStart(e, "Can not find Object.");
        }
        if (n == "AltString") {
            // AltString has no tag of its own. The flush puts the text before it ahead of the Org
            // and Alt parts, which would otherwise discard it.
            Flush();
            return 0;
        }
        if (n == "Org" || n == "Alt") {
            // What is pending here stood between AltString and this element and belongs to neither
            // part. The element's own text is written after the tag by EndCommand.
            Discard();
            PutU16(stream_, n == "Org" ? TagOrgText : TagAltText);
            return 0;
        }
        if (n == "SetText") return SetTextStart(e);
        if (n == "div") return DivStart(e);
        if (n == "Span") return SpanStart(e);
        if (n == "Bold") {
            Flush();
            // Bold acts like a span that sets one attribute. Its layer holds just the weight, so
            // the weight is the one value written again at the end.
            WriteTextAttribute(AttrFontWeight, "800");
            TextAttributeValues record;
            record[AttrFontWeight] = "800";
            stacks_.PushLayer(record);
            return 0;
        }
        if (n == "EmpLine") return EmpLineStart(e);
        if (n == "EmpDots") return EmpDotsStart(e);
        return 0;
    }

    int EndCommand(std::string_view n) override {
        if (n == "TextBlock" || n == "Text") {
            EndText();
        } else if (n == "P") {
            // This call flushes before it writes the restored values, so the paragraph's text
            // stays under the paragraph's settings. The restored values come before the paragraph
            // end tag.
            RestoreTextAttributes();
            Flush();
            PutU16(stream_, TagParagraphEnd);
        } else if (n == "Rubi") {
            // No flush here, since Oyamoji and Rubimoji write their own text at their ends.
            PutU16(stream_, TagRubiEnd);
        } else if (uint16_t tag = FlushEndTag(n)) {
            Flush();
            PutU16(stream_, tag);
        } else if (n == "Gaiji") {
            Counted();
            PutU16(stream_, TagGaijiEnd);
        } else if (n == "Plot") {
            // The text inside Plot is written only if the start command put out its tag. After a
            // failed start there is nothing for it to belong to, and the discard below removes it.
            if (plotPending_) {
                Counted();
                plotPending_ = false;
            }
            Discard();
        } else if (n == "Org" || n == "Alt") {
            Counted();
        } else if (n == "EmpLine" || n == "EmpDots") {
            // Here the end tag goes before the restored values, the reverse of P: the emphasis is
            // closed first, then the outer position and type are set again.
            Flush();
            PutU16(stream_, n == "EmpLine" ? TagEmpLineEnd : TagEmpDotsEnd);
            RestoreTextAttributes();
        } else if (n == "Span" || n == "div" || n == "Bold") {
            RestoreTextAttributes();
        }
        return 0;
    }

  private:
    // Elements whose end is nothing more than a flush and one tag. Rubi and Gaiji are absent
    // because their ends do not flush.
    static uint16_t FlushEndTag(std::string_view n) {
        static const struct {
            std::string_view name;
            uint16_t tag;
        } table[] = {{"Oyamoji", TagOyamojiEnd},
                     {"Rubimoji", TagRubimojiEnd},
                     {"Yoko", TagYokoEnd},
                     {"Tate", TagTateEnd},
                     {"Nekase", TagNekaseEnd},
                     {"Sup", TagSupEnd},
                     {"Sub", TagSubEnd},
                     {"NoBR", TagNoBrEnd},
                     {"Italic", TagItalicEnd},
                     {"CharButton", TagCharButtonEnd},
                     {"DrawChar", TagDrawCharEnd},
                     {"Box", TagBoxEnd},
                     {"AutoSpacing", TagAutoSpacingEnd}};
        for (const auto& t : table)
            if (n == t.name) return t.tag;
        // 0 stands for "not in the table" and lets EndCommand go on to its next test, so no entry
        // may have a tag of value 0.
        return 0;
    }

    // Has to run before a tag is put into stream_; otherwise the text that came before the tag in
    // the source would follow it in the stream.
    void Flush() { WriteText(stream_); }

    int SimpleTag(const Element& e, uint16_t tag) {
        // Attributes on such an element are ignored with a warning; the tag is written all the
        // same.
        if (e.Count() > 0) LogWarning(Line(), "Invalid " + std::string(e.name) + "Format");
        Flush();
        PutU16(stream_, tag);
        return 0;
    }

    int StartTextBlock(const Element& e) {
        // A block without any attributes passes without a style. As soon as it has one, textstyle
        // is required and its absence is an error.
        if (e.Count() > 0) {
            std::string label;
            if (StyleLink(e, &label) != 0) return -1;
            // The style becomes the layer beneath the block's own. With fontsize 100 in the style,
            // none in the block and 120 in a P, the stack is "100", "", "120". The end of P pops
            // "120", looks past the empty value and writes 100 again.
            context_->textStyles->ResolveTextStyle(stacks_, label);
        }
        TextAttributeValues record;
        uint16_t rubyAlign = 0, rubyAdjust = 0, empCode = 0;
        uint32_t empFont = 0;
        std::string empFace;
        for (const auto& a : *e.attributes) {
            const std::string& n = a.localName;
            const std::string& v = a.value;
            if (n == "align" || n == "column" || n == "columnsep" || n == "fontescapement" ||
                n == "fontorientation") {
                // These five are not in the text attribute table, so they must be caught before
                // the lookup below, which would skip them. They go into info_ but into no layer,
                // so no inner element restores them.
                SetCommonAttribute(info_, n, v, true);
                continue;
            }
            if (n == "linewidth") {
                LogWarning(0, OldLineWidth);
                SetCommonAttribute(info_, "textlinewidth", v, true);
                record[AttrTextLineWidth] = v;
                continue;
            }
            int i = TextAttributeIndexOf(n);
            // Other names, textstyle among them, have nothing to add here.
            if (i < 0) continue;
            record[i] = v;
            // The ruby and emphasis-dot values are set aside, because each group is written as one
            // unit from several attributes that may come in any order. The others go into info_ at
            // once.
            switch (i) {
                case AttrRubyAlign:
                    rubyAlign = ParseRubyAlign(v, "Invalid value rubyalign. Command Cancel.");
                    break;
                case AttrRubyAdjust:
                    rubyAdjust = ParseRubyAdjust(v);
                    break;
                case AttrEmpDotsCode:
                    empCode = ParseUnsigned16(v);
                    break;
                case AttrEmpDotsFontName:
                    empFace = v;
                    break;
                case AttrRefEmpDotsFont:
                    empFont = FindFontId(v);
                    break;
                default:
                    SetCommonAttribute(info_, n, v, true);
                    break;
            }
        }
        // rubyadjust without a valid rubyalign writes nothing. "center" with "line-edge" gives 2 |
        // 16 = 18.
        if (rubyAlign != 0) {
            PutU16(info_, TagRubyAlign);
            PutU16(info_, rubyAlign | rubyAdjust);
        }
        // Without a code neither the font nor the face is written, though both stay in the layer.
        if (empCode != 0) {
            PutEmpDots(info_, empFont, std::string_view(Utf16LeBytes(empFace)), empCode);
        }
        stacks_.PushLayer(record);
        return 0;
    }

    // What P, SetText and Div set: the layer's record, and the ruby and
    // emphasis-dot groups, written once every attribute is read.
    struct AttributeGroups {
        TextAttributeValues record;
        uint16_t rubyAlign = 0, rubyAdjust = 0, empCode = 0;
        // The font reference is kept as text, because GroupsAndPush looks it up only when there is
        // a code to write.
        std::string empFace, empRef;
    };

    // The text attributes of `e` (linewidth as the old name of
    // textlinewidth) into `groups`; each one outside the groups goes to
    // `write` with its index, name and value.
    template <typename WriteFn>
    void ReadAttributeGroups(const Element& e, AttributeGroups& groups, WriteFn write) {
        for (const auto& a : *e.attributes) {
            // A copy, since the old name is replaced before the lookup and before it is passed to
            // write.
            std::string n = a.localName;
            const std::string& v = a.value;
            if (n == "linewidth") {
                LogWarning(0, OldLineWidth);
                n = "textlinewidth";
            }
            int i = TextAttributeIndexOf(n);
            if (i < 0) continue;
            // The source text is kept, not the parsed number: RestoreTextAttributes parses it anew
            // when the value comes into force again.
            groups.record[i] = v;
            switch (i) {
                case AttrEmpDotsCode:
                    groups.empCode = ParseUnsigned16(v);
                    break;
                case AttrEmpDotsFontName:
                    groups.empFace = v;
                    break;
                case AttrRefEmpDotsFont:
                    groups.empRef = v;
                    break;
                case AttrRubyAlign:
                    groups.rubyAlign =
                        ParseRubyAlign(v, "Invalid value rubyalign. Command Cancel.");
                    break;
                case AttrRubyAdjust:
                    groups.rubyAdjust = ParseRubyAdjust(v);
                    break;
                default:
                    write(i, n, v);
                    break;
            }
        }
    }

    // The attributes of P and SetText: written into the stream, kept as a
    // layer.
    void ParagraphAttributes(const Element& e) {
        AttributeGroups groups;
        // Ruby alignment and the emphasis group do not reach this function; GroupsAndPush writes
        // them after the loop.
        ReadAttributeGroups(e, groups, [&](int i, const std::string& n, const std::string& v) {
            if (i == AttrEmpDotsPosition)
                WriteTextAttribute(i, v);
            else
                SetCommonAttribute(stream_, n, v, true);
        });
        GroupsAndPush(groups);
    }

    void GroupsAndPush(const AttributeGroups& groups) {
        if (groups.rubyAlign != 0) {
            PutU16(stream_, TagRubyAlign);
            PutU16(stream_, groups.rubyAlign | groups.rubyAdjust);
        }
        if (groups.empCode != 0) {
            PutEmpDots(stream_, FindFontId(groups.empRef),
                       std::string_view(Utf16LeBytes(groups.empFace)), groups.empCode);
        }
        // Pushed even when no attribute was given. The end command pops a layer in any case, and
        // without this empty one it would take the layer of an outer element.
        stacks_.PushLayer(groups.record);
    }

    int ParagraphStart(const Element& e) {
        // The attribute tags go out ahead of the paragraph start tag, so they are already set when
        // the paragraph opens.
        ParagraphAttributes(e);
        uint32_t sound = 0;
        if (const std::string* ref = FindAttribute(e, "refesound")) {
            RegistryEntry* s = FindObjectByName(*ref);
            if (!s)
                LogWarning(Line(), "Can not find eSound object. Command cancel");
            else if (s->type != ObjParagraphStyle)
                LogWarning(Line(), "Invalid Object Type. Command cancel");
            else
                sound = s->id;
        }
        // The id is written for every paragraph and is 0 without a usable refesound. A bad
        // reference costs a warning, not the paragraph.
        PutU16(stream_, TagParagraphStart);
        PutU32(stream_, sound);
        // Text pending before the paragraph is dropped, not flushed, so line breaks and
        // indentation between paragraphs of the source do not reach the stream.
        Discard();
        return 0;
    }

    int SetTextStart(const Element& e) {
        // Writes the same attribute tags as P, but no tag for the element itself.
        ParagraphAttributes(e);
        Discard();
        return 0;
    }

    int DivStart(const Element& e) {
        // The text before the element has to go out under the old values, before any new one is
        // written.
        Flush();
        AttributeGroups groups;
        ReadAttributeGroups(e, groups, [&](int i, const std::string&, const std::string& v) {
            WriteTextAttribute(i, v);
        });
        // The ruby and emphasis groups therefore follow the single attributes in the stream,
        // whatever their order in the source.
        GroupsAndPush(groups);
        return 0;
    }

    int SpanStart(const Element& e) {
        Flush();
        // The record starts from the span style, if one is found, and the element's own attributes
        // then overwrite it, so they win over the style. An unknown label gives no warning and
        // leaves the record empty.
        TextAttributeValues record;
        if (const std::string* label = FindAttribute(e, "spanstyle")) {
            if (const TextAttributeStacks* s = context_->textStyles->FindSpanStyle(*label))
                s->TopLayer(record);
        }
        // The table of text attributes without baselineskip, linespace, parindent and parskip. The
        // list filters the element's own attributes, not the values that come from the span style.
        static const char* const accepted[] = {
            "fontsize",     "fontwidth",       "fontweight",   "textcolor",       "textbgcolor",
            "wordspace",    "charspace",       "letterspace",  "rubyalign",       "rubyadjust",
            "rubyoverhang", "empdotsposition", "empdotscode",  "emplineposition", "emplinetype",
            "linecolor",    "textlinewidth",   "fontfacename", "empdotsfontname", "refempdotsfont"};
        for (const auto& a : *e.attributes) {
            std::string n = a.localName;
            if (n == "linewidth") {
                LogWarning(0, OldLineWidth);
                n = "textlinewidth";
            }
            bool ok = false;
            for (const char* name : accepted) ok = ok || n == name;
            if (!ok) continue;
            // The results of these three calls are not used. They are made for the warnings they
            // log; the value itself is parsed when it is written.
            if (n == "rubyalign")
                ParseRubyAlign(a.value, "Invalid value rubyalign. Command Cancel.");
            else if (n == "rubyadjust")
                ParseRubyAdjust(a.value);
            else if (n == "refempdotsfont")
                FindFontId(a.value);
            // The index cannot be -1, because every name in the accepted list is also in the
            // attribute table.
            record[TextAttributeIndexOf(n)] = a.value;
        }
        stacks_.PushLayer(record);
        // Written from the merged record, so an attribute set by both the style and the element
        // appears once, in table order.
        WriteTextAttributeValues(record);
        return 0;
    }

    int EmpLineStart(const Element& e) {
        Flush();
        TextAttributeValues record;
        for (const auto& a : *e.attributes) {
            // Other attributes are ignored without a message. The accepted ones are written before
            // the start tag and kept in the layer, so the end can bring back the outer values.
            if (a.localName == "emplinetype" || a.localName == "emplineposition") {
                int i = TextAttributeIndexOf(a.localName);
                WriteTextAttribute(i, a.value);
                record[i] = a.value;
            }
        }
        stacks_.PushLayer(record);
        PutU16(stream_, TagEmpLineStart);
        return 0;
    }

    int EmpDotsStart(const Element& e) {
        Flush();
        TextAttributeValues record;
        uint16_t empCode = 0;
        std::string empFace, empRef;
        for (const auto& a : *e.attributes) {
            const std::string& n = a.localName;
            // The position is a tag of its own and can go out at once. Code, face and font form
            // one group and wait until the loop has seen them all.
            if (n == "empdotsposition") {
                WriteTextAttribute(AttrEmpDotsPosition, a.value);
                record[AttrEmpDotsPosition] = a.value;
            } else if (n == "empdotscode") {
                empCode = ParseUnsigned16(a.value);
                record[AttrEmpDotsCode] = a.value;
            } else if (n == "empdotsfontname") {
                empFace = a.value;
                record[AttrEmpDotsFontName] = a.value;
            } else if (n == "refempdotsfont") {
                empRef = a.value;
                record[AttrRefEmpDotsFont] = a.value;
            }
        }
        // Without a code the group is left out, but the layer and the start tag below still
        // follow, so the element's end finds both.
        if (empCode != 0) {
            PutEmpDots(stream_, FindFontId(empRef), std::string_view(Utf16LeBytes(empFace)),
                       empCode);
        }
        stacks_.PushLayer(record);
        PutU16(stream_, TagEmpDotsStart);
        return 0;
    }

    void WriteEmphasisDots(const std::string& code, const std::string& face,
                           const std::string& ref) {
        // Looked up before the code is tested, so a bad font reference is reported even when the
        // code is 0. A restore passes empty text where no outer level has a code; it parses to 0
        // and nothing is written.
        uint32_t font = FindFontId(ref);
        uint16_t c = ParseUnsigned16(code);
        if (c == 0) return;
        PutEmpDots(stream_, font, std::string_view(Utf16LeBytes(face)), c);
    }

    void WriteRuby(const std::string& align, const std::string& adjust) {
        // Unlike GroupsAndPush, this writes the tag even when the alignment is 0.
        PutU16(stream_, TagRubyAlign);
        PutU16(stream_, ParseRubyAlign(align, "Invalid value rubyalign. Command Cancel.") |
                            ParseRubyAdjust(adjust));
    }

    void WriteTextAttribute(int i, const std::string& v) {
        // Text without a number gives 0. A negative value is stored in two's complement, so "-5"
        // is written as 0xFFFB.
        auto s16 = [&](uint16_t tag) {
            PutU16(stream_, tag);
            PutU16(stream_, static_cast<uint16_t>(ParseSigned16(v)));
        };
        auto colour = [&](uint16_t tag) {
            PutU16(stream_, tag);
            PutU32(stream_, ParseColour(v));
        };
        // Attributes that make a tag by themselves are handled here. The ones that must be joined
        // with others, ruby alignment and adjustment and the emphasis code, face and font, fall to
        // the default and write nothing.
        switch (i) {
            case AttrBaselineSkip:
                s16(TagBaselineSkip);
                break;
            case AttrCharSpace:
                s16(TagCharSpace);
                break;
            case AttrEmpDotsPosition:
                // The tag is put out inside the branch, so an unknown value leaves no tag without
                // its word in the stream.
                if (v == "before" || v == "after") {
                    PutU16(stream_, TagEmpDotsPosition);
                    PutU16(stream_, v == "before" ? 1 : 2);
                } else {
                    LogWarning(Line(), "Invalidate value empdotsposition. Command cancel.");
                }
                break;
            case AttrEmpLinePosition:
                // The tag goes first here, so both branches must add a word. An unknown value is
                // logged and takes the same 2 as "after".
                PutU16(stream_, TagEmpLinePosition);
                if (v == "before")
                    PutU16(stream_, 1);
                else {
                    if (v != "after")
                        LogWarning(Line(), "Invalid value emplineposition. Set Default value.");
                    PutU16(stream_, 2);
                }
                break;
            case AttrEmpLineType: {
                static const struct {
                    const char* n;
                    uint16_t v;
                } types[] = {{"none", 0},
                             {"solid", 0x10},
                             {"dashed", 0x20},
                             {"double", 0x30},
                             {"dotted", 0x40}};
                bool found = false;
                // The loop has no break; the names differ, so at most one pair is written.
                for (const auto& t : types)
                    if (v == t.n) {
                        PutU16(stream_, TagEmpLineType);
                        PutU16(stream_, t.v);
                        found = true;
                    }
                if (!found) LogWarning(Line(), "Invalidate value emplinetype. Command Cancel.");
                break;
            }
            case AttrFontFaceName:
                PutU16(stream_, TagFontFaceName);
                WriteTagString(stream_, v);
                break;
            case AttrFontSize:
                s16(TagFontSize);
                break;
            case AttrFontWeight:
                PutU16(stream_, TagFontWeight);
                PutU16(stream_, ParseUnsigned16(v));
                break;
            case AttrFontWidth:
                s16(TagFontWidth);
                break;
            case AttrLetterSpace:
                s16(TagLetterSpace);
                break;
            case AttrLineColor:
                colour(TagLineColor);
                break;
            case AttrLineSpace:
                s16(TagLineSpace);
                break;
            case AttrTextLineWidth:
                PutU16(stream_, TagLineWidth);
                // The layer keeps the source text, so a restored width passes through
                // LineWidthToDots again just as the first one did.
                PutU16(stream_, LineWidthToDots(ParseUnsigned16(v)));
                break;
            case AttrParIndent:
                s16(TagParIndent);
                break;
            case AttrParSkip:
                s16(TagParSkip);
                break;
            case AttrRubyOverhang:
                if (v == "auto" || v == "none") {
                    PutU16(stream_, TagRubyOverhang);
                    PutU16(stream_, v == "auto" ? 1 : 0);
                } else {
                    LogWarning(Line(), "Invalid value rubyoverhang. Command cancel.");
                }
                break;
            case AttrTextBgColor:
                colour(TagTextBgColor);
                break;
            case AttrTextColor:
                colour(TagTextColor);
                break;
            case AttrWordSpace:
                s16(TagWordSpace);
                break;
            default:
                break;  // the emphasis and ruby groups
        }
    }

    void WriteTextAttributeValues(const TextAttributeValues& r) {
        // The layout rule for groups is the same as in RestoreTextAttributes: a group is written
        // once, at the index of one chosen member, and its other members are skipped when their
        // turn comes. Changing one of the two methods means changing the other.
        for (int i = 0; i < TextAttributeCount; ++i) {
            if (r[i].empty()) continue;
            if (i == AttrEmpDotsCode) {
                // The dots are written only when code, face and font reference are all set.
                if (!r[AttrEmpDotsFontName].empty() && !r[AttrRefEmpDotsFont].empty())
                    WriteEmphasisDots(r[AttrEmpDotsCode], r[AttrEmpDotsFontName],
                                      r[AttrRefEmpDotsFont]);
            } else if (i == AttrRubyAdjust) {
                // The pair goes out at the index of rubyadjust, so a record with rubyalign alone
                // writes no ruby tag.
                if (!r[AttrRubyAlign].empty()) WriteRuby(r[AttrRubyAlign], r[AttrRubyAdjust]);
            } else if (i != AttrEmpDotsFontName && i != AttrRefEmpDotsFont && i != AttrRubyAlign) {
                WriteTextAttribute(i, r[i]);
            }
        }
    }

    void RestoreTextAttributes() {
        // The pop has to come before any call of inForce, which would otherwise find the value of
        // the level that is ending.
        const uint32_t ended = stacks_.PopLayer();
        // If a span set only fontsize, index 8, ended is 0x100. The loop then writes one tag, with
        // the nearest outer size that is not empty.
        auto endedSet = [ended](int i) { return (ended >> i) & 1; };
        // Only the attributes that the ended level set are written again.
        auto inForce = [this](int i) -> const std::string& { return stacks_.EffectiveValue(i); };
        // The pending text still belongs to the level that ends, so it goes out before the first
        // restored value.
        Flush();
        for (int i = 0; i < TextAttributeCount; ++i) {
            if (!endedSet(i)) continue;
            if (i == AttrEmpDotsCode) {
                // The whole group is written again when the ended level set all three members.
                // Each value is searched by itself, so the three may come from different outer
                // levels.
                if (endedSet(AttrEmpDotsFontName) && endedSet(AttrRefEmpDotsFont))
                    WriteEmphasisDots(inForce(AttrEmpDotsCode), inForce(AttrEmpDotsFontName),
                                      inForce(AttrRefEmpDotsFont));
            } else if (i == AttrRubyAdjust) {
                if (endedSet(AttrRubyAlign))
                    WriteRuby(inForce(AttrRubyAlign), inForce(AttrRubyAdjust));
            } else if (i != AttrEmpDotsFontName && i != AttrRefEmpDotsFont && i != AttrRubyAlign) {
                std::string v = inForce(i);
                // When no outer level has a background colour, this text is parsed in place of the
                // empty one.
                if (i == AttrTextBgColor && v.empty()) v = "0xff000000";
                WriteTextAttribute(i, v);
            }
        }
    }

    int CharButton(const Element& e) {
        Flush();
        const std::string* ref = FindAttribute(e, "refobj");
        // 0 means no button was found. The lookup failures are logged one by one, while a missing
        // refobj ends in the -1 below without a message.
        uint32_t id = 0;
        if (ref) {
            RegistryEntry* b = FindObjectByName(*ref);
            if (!b)
                LogError(Line(), "Can not find Object.");
            else if (b->type != ObjButton)
                LogError(Line(), "Invalid Object Type.");
            else
                id = b->id;
        }
        if (id == 0) return -1;
        PutU16(stream_, TagCharButtonStart);
        PutU32(stream_, id);
        return 0;
    }

    uint16_t ParseAdjustment(const Element& e) {
        const std::string* a = FindAttribute(e, "adjustment");
        // Absent and unknown values both give 4, the same as "bottom"; the unknown one is logged.
        if (!a) return 4;
        if (*a == "top") return 1;
        if (*a == "center") return 2;
        if (*a == "baseline") return 3;
        if (*a == "bottom") return 4;
        LogWarning(Line(), "Invalid value adjustment. Set Default value");
        return 4;
    }

    // Returns the id of the object named by refobj if it has one of the two types, and 0 in all
    // other cases. A missing refobj gives 0 without a message, so callers must treat 0 as failure.
    uint32_t RefOf(const Element& e, uint16_t typeA, uint16_t typeB) {
        const std::string* ref = FindAttribute(e, "refobj");
        if (!ref) return 0;
        RegistryEntry* o = FindObjectByName(*ref);
        if (!o) {
            LogError(Line(), "Can not find Object.");
            return 0;
        }
        if (o->type != typeA && o->type != typeB) {
            LogError(Line(), "Invalid Object Type.");
            return 0;
        }
        return o->id;
    }

    int Plot(const Element& e) {
        Flush();
        uint16_t adjustment = ParseAdjustment(e);
        const std::string* xs = FindAttribute(e, "xsize");
        const std::string* ys = FindAttribute(e, "ysize");
        uint32_t id = RefOf(e, ObjImage, ObjButton);
        // Nothing of the tag has been written yet, so a bad reference leaves no partial command in
        // the stream.
        if (id == 0) return -1;
        PutU16(stream_, TagPlot);
        // A missing size is written as 0, which is accepted here; PlotText refuses an xsize of 0.
        PutU16(stream_, xs ? ParseUnsigned16(*xs) : 0);
        PutU16(stream_, ys ? ParseUnsigned16(*ys) : 0);
        PutU32(stream_, id);
        PutU16(stream_, adjustment);
        // Tells EndCommand that the text inside the element has a tag to follow.
        plotPending_ = true;
        return 0;
    }

    int PlotText(const Element& e) {
        Flush();
        uint16_t adjustment = ParseAdjustment(e);
        const std::string* xs = FindAttribute(e, "xsize");
        uint16_t xsize = xs ? ParseUnsigned16(*xs) : 0;
        uint32_t id = RefOf(e, ObjText, ObjSimpleText);
        // Both the reference and a width other than 0 are required. A missing width is not logged
        // here.
        if (id == 0 || xsize == 0) return -1;
        PutU16(stream_, TagPlotText);
        PutU16(stream_, xsize);
        PutU32(stream_, id);
        PutU16(stream_, adjustment);
        return 0;
    }

    int ValueTag(const Element& e, const char* attr, uint16_t tag, const char* error) {
        Flush();
        const std::string* v = FindAttribute(e, attr);
        uint16_t value = v ? ParseUnsigned16(*v) : 0;
        // 0 counts as missing, so "0", text without a number and "65536", which is cut to 16 bits,
        // all end in the error. The text before the element has been flushed by then.
        if (value == 0) {
            LogError(Line(), error);
            return -1;
        }
        PutU16(stream_, tag);
        PutU16(stream_, value);
        return 0;
    }

    // From the bottom: the text style, the block's own attributes, then one layer for each open
    // element that sets attributes.
    TextAttributeStacks stacks_;
    // True from a successful Plot start until its end has written the text.
    bool plotPending_ = false;
};

// The reduced form of a text object. Attributes are read from the block alone and go to info_;
// inside the text none changes, so there are no layers to push or restore. It writes its character
// runs itself, through FlushSimpleText.
class SimpleTextObject : public TextBase {
  public:
    int StartCommand(const Element& e) override {
        const std::string_view n = e.name;
        if (n == "SimpleTextBlock" || n == "SimpleText") return Start(e);
        if (n == "P") {
            Discard();
            PutU16(stream_, TagParagraphStart);
            // The attributes of P are not read here, so the id after the tag is fixed at 0.
            PutU32(stream_, 0);
            return 0;
        }
        if (n == "CR") return SimpleTag(e, TagLineBreak);
        if (n == "Rubi") return SimpleTag(e, TagRubiStart);
        if (n == "Oyamoji") return SimpleTag(e, TagOyamojiStart);
        if (n == "Rubimoji") return SimpleTag(e, TagRubimojiStart);
        if (n == "Gaiji") {
            FlushSimpleText();
            return GaijiStart(e, "Can not find object.");
        }
        return 0;
    }

    int EndCommand(std::string_view n) override {
        if (n == "SimpleTextBlock" || n == "SimpleText") {
            EndText();
        } else if (n == "P") {
            FlushSimpleText();
            PutU16(stream_, TagParagraphEnd);
        } else if (n == "Rubi") {
            PutU16(stream_, TagRubiEnd);
        } else if (n == "Oyamoji" || n == "Rubimoji") {
            FlushSimpleText();
            PutU16(stream_, n == "Oyamoji" ? TagOyamojiEnd : TagRubimojiEnd);
        } else if (n == "Gaiji") {
            Counted();
            PutU16(stream_, TagGaijiEnd);
        }
        return 0;
    }

  private:
    // The pending text as tagged runs; a run's length field holds at most
    // 32767 characters, so longer text becomes several runs.
    void FlushSimpleText() {
        // Converted as a whole before it is cut, so the runs are measured in UTF-16 units and not
        // in UTF-8 bytes.
        std::u16string text = ToUtf16(context_->pending);
        context_->pending.clear();
        size_t pos = 0;
        while (pos < text.size()) {
            // The length field counts bytes in 16 bits, and 32767 units make 65534 bytes, the
            // largest even number that fits. A text of 40000 units becomes runs of 32767 and 7233,
            // or 32766 and 7234 if the cut would fall inside a pair.
            size_t n = std::min<size_t>(32767, text.size() - pos);
            // Never split a surrogate pair across two runs.
            if (n < text.size() - pos && winapi::IsHighSurrogate(text[pos + n - 1])) --n;
            PutU16(stream_, TagParagraphLength);
            PutU16(stream_, static_cast<uint16_t>(n * 2));
            for (size_t i = 0; i < n; ++i) PutU16(stream_, text[pos + i]);
            pos += n;
        }
    }

    int SimpleTag(const Element& e, uint16_t tag) {
        if (e.Count() > 0) LogWarning(Line(), "Invalid " + std::string(e.name) + "Format");
        FlushSimpleText();
        PutU16(stream_, tag);
        return 0;
    }

    int Start(const Element& e) {
        // The label is not asked for, because there are no layers to fill from the style; the link
        // in info_ is all that is needed.
        if (e.Count() > 0 && StyleLink(e, nullptr) != 0) return -1;
        uint16_t rubyAlign = 0, rubyAdjust = 0;
        // The attributes passed on to info_. Names that are neither here nor handled below, such
        // as the emphasis attributes, are ignored without a message.
        static const char* const written[] = {
            "fontsize",      "fontwidth",   "fontescapement", "fontorientation", "fontfacename",
            "textcolor",     "textbgcolor", "wordspace",      "letterspace",     "charspace",
            "baselineskip",  "linespace",   "parindent",      "parskip",         "rubyoverhang",
            "textlinewidth", "linecolor",   "fontweight"};
        for (const auto& a : *e.attributes) {
            const std::string& n = a.localName;
            if (n == "linewidth") {
                LogWarning(0, OldLineWidth);
                SetCommonAttribute(info_, "textlinewidth", a.value, true);
            } else if (n == "rubyalign") {
                rubyAlign = ParseRubyAlign(a.value, "Invalid value rubyalign. Command cancel.");
            } else if (n == "rubyadjust") {
                rubyAdjust = ParseRubyAdjust(a.value);
            } else {
                for (const char* w : written)
                    if (n == w) SetCommonAttribute(info_, n, a.value, true);
            }
        }
        // Written after the loop, since rubyadjust may come before or after rubyalign. Without a
        // valid alignment the adjustment is dropped.
        if (rubyAlign != 0) {
            PutU16(info_, TagRubyAlign);
            PutU16(info_, rubyAlign | rubyAdjust);
        }
        return 0;
    }
};

}  // namespace

std::unique_ptr<Object> MakeTextObject(uint16_t type) {
    if (type == ObjSimpleText) return std::make_unique<SimpleTextObject>();
    // Any type other than ObjSimpleText gets the full text object; the type is not checked
    // further.
    return std::make_unique<TextObject>();
}

}  // namespace zentel
