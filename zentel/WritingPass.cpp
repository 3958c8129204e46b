// The object-writing pass: the handler that turns the reader's events into
// element objects, and the manager that keeps the stack of open objects.
#include <optional>

#include "lrsconv/lrfcommon/LrfFormat.h"
#include "zentel/ElementObject.h"
#include "zentel/Handlers.h"
#include "zentel/Log.h"
#include "zentel/Passes.h"
#include "zentel/Text.h"

namespace zentel {

using namespace lrfcommon;

// Turns recorded XML events into element objects and writes them to one string. An element listed
// in Kinds opens one or two objects on a stack. Outside a Template, start and end events go to all
// open objects, and an element's own end writes its objects out, innermost first. Object names
// come from attributes or fixed patterns and must already be in the registry, so registration has
// to come before this pass. The handler and the objects share one WritingContext. After a failure
// the stack is emptied and later elements are ignored.
std::unique_ptr<Object> MakeElementObject(uint16_t type) {
    switch (type) {
        case ObjPageStyle:
        case ObjBlockStyle:
        case ObjTextStyle:
        case ObjParagraphStyle:
        case ObjBookAttributes:
            return MakeStyleObject(type);
        case ObjPageTree:
        case ObjPage:
            return MakePageObject(type);
        case ObjBlock:
        case ObjMiniPage:
        case ObjBlockList:
            return MakeBlockObject(type);
        case ObjText:
        case ObjSimpleText:
            return MakeTextObject(type);
        case ObjImage:
        case ObjImageStream:
        case ObjFont:
        case ObjImport:
        case ObjButton:
        case ObjSound:
        case ObjSoundStream:
        case ObjAnchor:
        case ObjContents:
            return MakeMediaObject(type);
        case ObjHeader:
        case ObjFooter:
        case ObjCanvas:
        case ObjWindow:
        case ObjPopUpWindow:
            return MakeFrameObject(type);
        default:
            break;
    }
    LogWarning(CurrentLine(), Hex(type, 2) + "型オブジェクトは、未サポートです。");
    return std::make_unique<Object>();
}

namespace {

// Owns the open objects, outermost at the front of stack_. The context and the output string are
// held by reference and must outlive it.
class Manager {
  public:
    Manager(WritingContext& context, std::string& objects) : context_(context), objects_(objects) {}

    // Returns 0 with the new object on top of the stack, or -1 with the stack unchanged.
    int CreateObject(uint16_t type, std::string name) {
        // Tested before the push: 32 objects can be open and the 33rd is refused. A two-object
        // element takes two places, so 16 nested TextBlocks fill the stack.
        if (stack_.size() >= MaxOpen) {
            LogError(CurrentLine(), "Objects are nested too deeply (more than " +
                                        std::to_string(MaxOpen) + " open)");
            return -1;
        }
        // Keeps the two objects of one element apart: a TextBlock with objid "T1" looks up
        // "T1_ZTBLOCK" for the block and "T1" for the text.
        if (type == ObjBlock) name += "_ZTBLOCK";
        RegistryEntry* entry = context_.registry->Find(name);
        if (!entry) {
            LogError(CurrentLine(), "Object not registered :: " + name);
            return -1;
        }
        std::unique_ptr<Object> object = MakeElementObject(type);
        if (!object) object = std::make_unique<Object>();
        // Set before Open, so the page tree itself already finds its id in the context. It stays
        // until the next page tree replaces it.
        if (type == ObjPageTree) context_.currentPageTreeId = entry->id;
        // The setting goes into the high byte: a textCompression of 1 gives flags of 0x0100.
        if (type == ObjText || type == ObjSimpleText)
            object->SetStreamFlags(static_cast<uint16_t>(context_.textCompression << 8));
        object->Open(context_, *entry, type);
        stack_.push_back(std::move(object));
        return 0;
    }

    // Runs from outermost to innermost and does not stop at a nonzero result, so every open object
    // receives the element.
    int SetCommandAll(const Element& e) {
        int sum = 0;
        for (auto& o : stack_) sum += o->StartCommand(e);
        return sum;
    }

    int EndCommandAll(std::string_view name) {
        for (auto& o : stack_) o->EndCommand(name);
        return 0;
    }

    // The object leaves the stack before it is written, so a failed write is not tried again. Any
    // nonzero result counts as one failure, an empty stack as none.
    int CloseTopObject() {
        if (stack_.empty()) return 0;
        std::unique_ptr<Object> top = std::move(stack_.back());
        stack_.pop_back();
        return top->WriteObject(objects_) == 0 ? 0 : 1;
    }

    int CloseAllObjects() {
        int failures = 0;
        while (!stack_.empty()) failures += CloseTopObject();
        return failures;
    }

  private:
    static constexpr size_t MaxOpen = 32;
    WritingContext& context_;
    std::string& objects_;
    std::vector<std::unique_ptr<Object>> stack_;
};

// The first type is pushed below the second, so the image of an ImageBlock lies on top of its
// block and is written before it.
struct ObjectKind {
    std::string_view element;  // a view: compared lengths first, for every element
    uint16_t first;
    uint16_t second;  // 0: one object
};
const ObjectKind Kinds[] = {
    {"BlockList", ObjBlockList, 0},
    {"BlockStyle", ObjBlockStyle, 0},
    {"ButtonBlock", ObjBlock, ObjButton},
    {"Button", ObjButton, 0},
    {"Canvas", ObjCanvas, 0},
    {"eSound", ObjParagraphStyle, 0},
    {"Font", ObjFont, 0},
    {"Footer", ObjFooter, 0},
    {"Header", ObjHeader, 0},
    {"ImageBlock", ObjBlock, ObjImage},
    {"Image", ObjImage, 0},
    {"MiniPage", ObjMiniPage, 0},
    {"Page", ObjPage, 0},
    {"PageStyle", ObjPageStyle, 0},
    {"PopUpWin", ObjPopUpWindow, 0},
    {"SimpleTextBlock", ObjBlock, ObjSimpleText},
    {"SimpleText", ObjSimpleText, 0},
    {"Sound", ObjSound, 0},
    {"TextBlock", ObjBlock, ObjText},
    {"Text", ObjText, 0},
    {"TextStyle", ObjTextStyle, 0},
    {"Window", ObjWindow, 0},
    {"Main", ObjPageTree, 0},
    {"Pages", ObjPageTree, 0},
    {"TOC", ObjContents, 0},
    {"BookStyle", ObjBookAttributes, 0},
    {"ImageStream", ObjImageStream, 0},
    {"SoundStream", ObjSoundStream, 0},
    {"RegistFont", ObjFont, 0},
    {"Import", ObjImport, 0},
};

// Null means the element opens no object of its own. Start and end events both ask here, which
// keeps pushes and pops in step.
const ObjectKind* KindOf(std::string_view name) {
    for (const ObjectKind& k : Kinds)
        if (name == k.element) return &k;
    return nullptr;
}

class WritingHandler : public DefaultContentHandler {
  public:
    WritingHandler(const WritingSetup& setup, std::string& objects) : objects_(objects) {
        context_.registry = setup.registry;
        context_.styleLabels = setup.styleLabels;
        context_.textStyles = setup.textStyles;
        context_.tree = setup.tree;
        context_.anchors = setup.anchors;
        // The anchors may be null; the registry may not, since CreateObject uses it without a
        // test.
        if (setup.anchors)
            for (const RegistryEntry& e : *setup.anchors) context_.anchorIds.emplace(e.name, e.id);
        context_.textCompression = setup.textCompression;
        context_.pcmCompression = setup.pcmCompression;
        context_.bmpCompression = setup.bmpCompression;
        context_.bookSetting = setup.bookSetting;
    }

    int StartDocument() override {
        errorTotal_ = 0;
        manager_ = std::make_unique<Manager>(context_, objects_);
        active_ = true;
        return 0;
    }

    // Objects still open are written here, and their failures join those counted earlier.
    int EndDocument() override {
        if (manager_) {
            errorTotal_ += manager_->CloseAllObjects();
            manager_.reset();
        }
        return errorTotal_ != 0 ? 1 : 0;
    }

    int StartElement(std::string_view, std::string_view qName,
                     const xml::SaxAttributes& attributes) override {
        Log().currentLine = LocatorLine();
        if (!active_ || !manager_) return 0;
        int sum = 0;
        const ObjectKind* kind = KindOf(qName);
        if (kind) {
            sum += MakeRegistryName(qName, attributes, kind->first);
            if (kind->second && sum == 0) sum += MakeRegistryName(qName, attributes, kind->second);
            // Raised after the name is made: the first Pages gets ZTSOLOPAGETREE0000, the next
            // ZTSOLOPAGETREE0001. Main does not count.
            if (qName == "Pages") ++pageTreeCounter_;
        } else if (qName == "Template") {
            // Later start and end events are skipped until Template ends. This start still reaches
            // the open objects; its end does not.
            active_ = false;
        }
        if (sum != 0) return Fail();
        Element e{qName, &attributes};
        // Sent after the new objects are pushed, so they also receive the start of their own
        // element.
        int rc = manager_->SetCommandAll(e);
        errorTotal_ += rc;
        if (rc != 0) return Fail();
        return 0;
    }

    int EndElement(std::string_view, std::string_view qName) override {
        if (!active_) {
            if (qName == "Template") active_ = true;
            return 0;
        }
        if (!manager_) return 0;
        // Must come before the pops, so that an object receives the end of its own element before
        // it is written.
        manager_->EndCommandAll(qName);
        if (const ObjectKind* kind = KindOf(qName)) {
            int failures = manager_->CloseTopObject();
            if (kind->second) failures += manager_->CloseTopObject();
            if (failures) {
                errorTotal_ += failures;
                return Fail();
            }
        }
        return 0;
    }

    // Appends, so text split over several calls is joined: "ab\r\ncd\te" adds "abcd e".
    int Characters(std::string_view text) override {
        // Line ends are dropped and tabs become blanks; the runs between
        // them go over whole.
        std::string& pending = context_.pending;
        size_t at = 0;
        while (at < text.size()) {
            size_t stop = at;
            while (stop < text.size() && text[stop] != '\n' && text[stop] != '\r' &&
                   text[stop] != '\t')
                ++stop;
            pending.append(text.data() + at, stop - at);
            if (stop < text.size() && text[stop] == '\t') pending += ' ';
            at = stop + 1;
        }
        return 0;
    }

  private:
    // Objects open at the failure are still written, but their failure count is dropped, as the 1
    // returned already reports an error. With manager_ null, later elements do nothing.
    int Fail() {
        if (manager_) {
            manager_->CloseAllObjects();
            manager_.reset();
        }
        return 1;
    }

    // The registry name of the object of that type for the element, or ""
    // after logging why there is none.
    std::optional<std::string> RegistryNameFor(std::string_view element,
                                               const xml::SaxAttributes& a, uint16_t type) {
        int line = CurrentLine();
        if (type == ObjContents) return "__ZTTOCID";
        if (type == ObjPageTree) {
            if (element == "Main") return "ZTMAINPAGETREE";
            if (element == "Pages") {
                char buf[32];
                std::snprintf(buf, sizeof buf, "ZTSOLOPAGETREE%04d", pageTreeCounter_);
                return buf;
            }
            LogError(line, "Not PageTree :: " + std::string(element));
            return std::nullopt;
        }
        if (type == ObjFont && element == "RegistFont") {
            const std::string* f1 = FindAttr(a, "fontfilename");
            const std::string* f2 = FindAttr(a, "fontname");
            const std::string* f3 = FindAttr(a, "file");
            // Only a missing attribute stops here; an empty one still yields a name.
            // MakeRegistryName logs the failure.
            if (!f1 || !f2 || !f3) return std::nullopt;
            return "__RFONT" + *f1 + *f2 + *f3;
        }
        if (type == ObjFont && element != "Font") {
            LogError(line, "Invalid Object type. " + std::string(element));
            return std::nullopt;
        }
        const std::string* objid = FindAttr(a, "objid");
        if (!objid) {
            LogError(line, "Can not find objid :: " + std::string(element));
            return std::nullopt;
        }
        return *objid;
    }

    int MakeRegistryName(std::string_view element, const xml::SaxAttributes& a, uint16_t type) {
        std::optional<std::string> name = RegistryNameFor(element, a, type);
        int rc = name ? manager_->CreateObject(type, *name) : -1;
        // Text gathered before this element is dropped here, before SetCommandAll passes the
        // element on.
        context_.pending.clear();
        if (rc != 0) LogError(CurrentLine(), "Invalid Element :: " + std::string(element));
        return rc;
    }

    WritingContext context_;
    std::string& objects_;
    // Declared after context_ and so destroyed before it, because the manager refers to the
    // context.
    std::unique_ptr<Manager> manager_;
    bool active_ = true;
    int errorTotal_ = 0;
    int pageTreeCounter_ = 0;
};

}  // namespace

// The handler writes straight into the caller's string, so after a failure it may already hold
// some objects.
bool RunWritingPass(const SaxRecording& events, const WritingSetup& setup, std::string& objects) {
    WritingHandler handler(setup, objects);
    return RunPass(events, handler);
}

}  // namespace zentel
