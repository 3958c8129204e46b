// Pictures, fonts, buttons, sounds, imports and the table of contents.
#include "lrsconv/lrfcommon/LrfFormat.h"
#include "zentel/BookFiles.h"
#include "zentel/ElementObject.h"
#include "zentel/Log.h"
#include "zentel/Text.h"

namespace zentel {

using namespace lrfcommon;
namespace {

// A file named by the book source, read only from inside its folder tree.
// False with `path` set to what was tried.
bool ReadBookFile(const std::string& name, std::string& bytes, std::string& path) {
    path = name;
    std::string resolved;
    if (!ResolveBookFile(name, resolved)) return false;
    path = resolved;
    return ReadFileBytes(resolved, bytes);
}

// Gives the codes that ImageStream derives from its encoding attribute, so the two can be compared
// directly. GetU16 takes the low byte first, so a PNG beginning 89 50 is read as 0x5089 and gives
// 0x12. Fewer than two bytes, or an unknown start, give 0.
uint16_t PictureType(std::string_view bytes) {
    if (bytes.size() < 2) return 0;
    switch (GetU16(bytes, 0)) {
        case 0xD8FF:
            return 0x11;
        case 0x5089:
            return 0x12;
        case 0x4D42:
            return 0x13;
        case 0x4947:
            return 0x14;
        default:
            return 0;
    }
}

// Describes a placed picture in info_: rectangle, size and a reference to the stream or import
// that supplies the data. The alternative text follows when the element closes, because it comes
// from pending, which is read at that point.
class ImageObject : public Object {
  public:
    int StartCommand(const Element& e) override {
        if (e.name != "Image" && e.name != "ImageBlock") return 0;
        uint32_t picture = 0;
        uint16_t x0 = 0, y0 = 0, x1 = 0, y1 = 0, xsize = 0, ysize = 0;
        for (const auto& a : *e.attributes) {
            const std::string& n = a.localName;
            const std::string& v = a.value;
            if (n == "refstream" || n == "refimport") {
                bool stream = n == "refstream";
                // Cleared before each lookup, so the last reference decides: a valid refstream
                // followed by a refimport that fails leaves 0, and the command ends in the error
                // below.
                picture = 0;
                RegistryEntry* o = FindObjectByName(v);
                if (!o)
                    LogWarning(Line(), stream ? "Can not find ImageStream object. Command cancel"
                                              : "Can not find Import object. Command cancel");
                else if (o->type != (stream ? 17 : 18))
                    LogWarning(Line(), "Invalid Object Type. Command cancel");
                else
                    picture = o->id;
            } else if (n == "x0")
                x0 = ParseUnsigned16(v);
            else if (n == "y0")
                y0 = ParseUnsigned16(v);
            else if (n == "x1")
                x1 = ParseUnsigned16(v);
            else if (n == "y1")
                y1 = ParseUnsigned16(v);
            else if (n == "xsize")
                xsize = ParseUnsigned16(v);
            else if (n == "ysize")
                ysize = ParseUnsigned16(v);
        }
        PutU16(info_, TagImageRect);
        for (uint16_t v : {x0, y0, x1, y1}) PutU16(info_, v);
        PutU16(info_, TagImageSize);
        PutU16(info_, xsize);
        PutU16(info_, ysize);
        if (picture == 0) {
            LogError(Line(), "Invalid attribute <Image refstream>");
            return -1;
        }
        PutU16(info_, TagImageStreamRef);
        PutU32(info_, picture);
        return 0;
    }
    int EndCommand(std::string_view n) override {
        if ((n == "Image" || n == "ImageBlock") && !context_->pending.empty()) {
            PutU16(info_, TagAltText);
            WriteTagString(info_, context_->pending);
        }
        return 0;
    }
};

// Embeds a picture file. StartCommand loads it into stream_ and keeps its type in flags_;
// EndCommand adds the alternative text, adjusts the flags and closes the stream, so it relies on
// flags_ from a successful start.
class ImageStream : public StreamObject {
  public:
    int StartCommand(const Element& e) override {
        if (e.name != "ImageStream") return 0;
        std::string file;
        uint16_t declared = 0;
        for (const auto& a : *e.attributes) {
            if (a.localName == "file")
                file = a.value;
            else if (a.localName == "encoding") {
                const std::string& v = a.value;
                declared = v == "JPEG"  ? 0x11
                           : v == "PNG" ? 0x12
                           : v == "BMP" ? 0x13
                           : v == "GIF" ? 0x14
                                        : 0;
                if (declared == 0) LogWarning(Line(), "Invalid value encoding. ");
            }
        }
        std::string bytes, path;
        if (!ReadBookFile(file, bytes, path) || bytes.empty()) {
            LogError(Line(), "File not found ::" + path);
            return -1;
        }
        flags_ = PictureType(bytes);
        // The content must agree with the attribute: a PNG declared as JPEG gives 0x12 against
        // 0x11 and is refused before its bytes reach stream_.
        if (flags_ != declared) {
            LogError(Line(), "Invalid file encoding.");
            return -1;
        }
        stream_ += bytes;
        context_->pending.clear();
        return 0;
    }
    int EndCommand(std::string_view n) override {
        if (n != "ImageStream") return 0;
        if (!context_->pending.empty()) {
            PutU16(info_, TagAltText);
            WriteTagString(info_, context_->pending);
        }
        // The low byte holds the picture type, and 0x13 is BMP. With compression on, 0x13 becomes
        // 0x113; this has to happen before EndStream, which takes the flags.
        if (context_->bmpCompression == 1 && (flags_ & 0xFF) == 0x13) {
            flags_ |= 0x113;
            streamFlags_ |= 0x113;
        }
        EndStream(flags_);
        return 0;
    }

  private:
    uint16_t flags_ = 0;
};

// Embeds a font file: the two names go to info_, the file bytes to stream_, and fontType_ waits
// for EndCommand to hand it to EndStream.
class Font : public StreamObject {
  public:
    int StartCommand(const Element& e) override {
        if (e.name != "Font" && e.name != "RegistFont") return 0;
        std::string file, fileName, fontName, encoding;
        for (const auto& a : *e.attributes) {
            if (a.localName == "file")
                file = a.value;
            else if (a.localName == "fontfilename")
                fileName = a.value;
            else if (a.localName == "fontname")
                fontName = a.value;
            else if (a.localName == "encoding")
                encoding = a.value;
        }
        fontType_ = encoding == "TTF"   ? 0x41
                    : encoding == "OTF" ? 0x44
                    : encoding == "BF"  ? 0x42
                                        : 0;
        if (fontType_ == 0) {
            LogError(Line(), "Invalid value encoding.");
            return -1;
        }
        if (file.empty()) {
            LogError(Line(), "Invalid value filename");
            return -1;
        }
        PutU16(info_, TagFontFileName);
        WriteTagString(info_, fileName);
        PutU16(info_, TagFontName);
        WriteTagString(info_, fontName);
        std::string bytes, path;
        if (!ReadBookFile(file, bytes, path)) {
            LogError(Line(), "ファイルが見つかりません。");
            LogError(Line(), "File not found ::" + path);
            return -1;
        }
        stream_ += bytes;
        return 0;
    }
    int EndCommand(std::string_view n) override {
        if (n != "Font" && n != "RegistFont") return 0;
        EndStream(fontType_);
        return 0;
    }

  private:
    uint16_t fontType_ = 0;
};

// References shared by buttons and the table of contents.
class LinkingObject : public StreamObject {
  protected:
    // Turns a name into an object id and accepts nothing but an image. Both kinds of failure are
    // logged here and give 0, so callers can test the id without reporting again.
    uint32_t ImageRef(const std::string& name) {
        RegistryEntry* o = FindObjectByName(name);
        if (!o) {
            LogError(Line(), "Can not find Image object.");
            return 0;
        }
        if (o->type != ObjImage) {
            LogError(Line(), "Invalid Object Type.");
            return 0;
        }
        return o->id;
    }
    // Finds the object a link should land on. A null name, meaning the attribute was absent, gives
    // 0 without a message; a name that fails is logged.
    uint32_t TargetRef(const std::string* name) {
        if (!name) return 0;
        RegistryEntry* o = FindObjectByName(*name);
        if (!o) {
            LogError(Line(), "Can not find object. ");
            return 0;
        }
        if (o->type == ObjHeader || o->type == ObjFooter || o->type == ObjCanvas ||
            o->type == ObjMiniPage || o->type == ObjBlockList)
            return o->id;
        // For every other type the link goes to a companion block registered under the same name
        // plus a suffix: a refobj of intro is looked up again as intro_ZTBLOCK, and that entry
        // must be an ObjBlock.
        RegistryEntry* block = FindObjectByName(*name + "_ZTBLOCK");
        if (!block) {
            LogError(Line(), "Can not find object.");
            return 0;
        }
        if (block->type != ObjBlock) {
            LogError(Line(), "Invalid Object Type.");
            return 0;
        }
        return block->id;
    }
    uint32_t PageRef(const std::string* name) {
        if (!name) return 0;
        RegistryEntry* o = FindObjectByName(*name);
        if (!o) {
            LogError(Line(), "Can not find object.");
            return 0;
        }
        if (o->type != ObjPage) {
            LogError(Line(), "Invalid Object Type.");
            return 0;
        }
        return o->id;
    }
};

// Writes a button as a sequence of tags in info_. Each state element opens with its own tag, may
// link an image and, except for BaseButton, wraps the actions nested in it between TagActionsStart
// and TagActionsEnd. kind_ remembers the state last opened, which Run consults.
class Button : public LinkingObject {
  public:
    Button() { alwaysStream_ = false; }

    int StartCommand(const Element& e) override {
        const std::string_view n = e.name;
        if (n == "Button" || n == "ButtonBlock") {
            PutU16(info_, TagButtonFlags);
            PutU16(info_, static_cast<uint16_t>(entry_->value));
            return 0;
        }
        static const struct {
            const char* name;
            uint16_t kind;
            uint16_t open;
        } kinds[] = {{"BaseButton", 1, TagBaseButtonStart},
                     {"FocusinButton", 4, TagFocusinButtonStart},
                     {"PushButton", 0x10, TagPushButtonStart},
                     {"UpButton", 0x40, TagUpButtonStart}};
        for (const auto& k : kinds) {
            if (n != k.name) continue;
            kind_ = k.kind;
            PutU16(info_, k.open);
            if (const std::string* ref = FindAttribute(e, "refimage")) {
                if (uint32_t id = ImageRef(*ref)) {
                    PutU16(info_, TagLink);
                    PutU32(info_, id);
                }
            }
            // BaseButton, kind 1, has no action list. EndCommand makes the same distinction, and
            // the two must agree or the start and end tags no longer pair up.
            if (k.kind != 1) PutU16(info_, TagActionsStart);
            return 0;
        }
        if (n == "JumpTo") {
            uint32_t obj = TargetRef(FindAttribute(e, "refobj"));
            uint32_t page = PageRef(FindAttribute(e, "refpage"));
            // Both lookups run before this test, so two bad names are both reported in one pass.
            // Nothing has been written yet, so a refused jump leaves no partial record.
            if (!obj || !page) return -1;
            PutU16(info_, TagJumpTo);
            PutU32(info_, page);
            PutU32(info_, obj);
            return 0;
        }
        if (n == "Run") return Run(e);
        if (n == "SendMessage") return SendMessage(e);
        if (n == "SoundStop") {
            PutU16(info_, TagSoundStop);
            return 0;
        }
        if (n == "CloseWindow") {
            PutU16(info_, TagCloseWindow);
            return 0;
        }
        return 0;
    }

    int EndCommand(std::string_view n) override {
        if (n == "BaseButton")
            PutU16(info_, TagBaseButtonEnd);
        else if (n == "FocusinButton" || n == "PushButton" || n == "UpButton") {
            PutU16(info_, TagActionsEnd);
            PutU16(info_, n == "FocusinButton" ? TagFocusinButtonEnd
                          : n == "PushButton"  ? TagPushButtonEnd
                                               : TagUpButtonEnd);
        } else if (n == "SendMessage") {
            // Completes the record begun in SendMessage: the text in pending comes first, the
            // label second. The label is kept in a member because the attributes are handed to
            // StartCommand and not to this method.
            WriteTagString(info_, context_->pending);
            WriteTagString(info_, messageLabel_);
        }
        return 0;
    }

  private:
    // Writes a run command for another object. Tag, option and id are written together after all
    // checks, so a refused command adds nothing to info_.
    int Run(const Element& e) {
        uint16_t option = 0;
        if (const std::string* v = FindAttribute(e, "runoption")) {
            if (*v == "normal")
                option = 0;
            else if (*v == "opposite")
                option = 1;
            else if (*v == "center")
                option = 0x10;
            else if (*v == "opposite-center")
                option = 0x11;
            else
                LogWarning(Line(), "Invalid value runoption. Set Default value.");
        }
        uint32_t id = 0;
        if (const std::string* ref = FindAttribute(e, "refobj")) {
            RegistryEntry* o = FindObjectByName(*ref);
            if (!o) {
                LogError(Line(), "Can not find object.");
            } else {
                // A window or a sound can be run from each state. A pop-up window is refused when
                // kind_ is 0x40, so the same refobj that works under PushButton fails under
                // UpButton.
                bool ok = o->type == ObjWindow || o->type == ObjSound ||
                          (kind_ != 0x40 && o->type == ObjPopUpWindow);
                if (ok)
                    id = o->id;
                else
                    LogError(Line(), "Invalid Object Type.");
            }
        }
        if (!id) return -1;
        PutU16(info_, TagRun);
        PutU16(info_, option);
        PutU32(info_, id);
        return 0;
    }

    // Starts the record with tag and type; EndCommand appends the two strings. messageLabel_ is
    // emptied first so that a message without a label does not repeat the one before it.
    int SendMessage(const Element& e) {
        messageLabel_ = "";
        uint16_t type = 0;
        for (const auto& a : *e.attributes) {
            if (a.localName == "messagelabel") messageLabel_ = a.value;
        }
        if (const std::string* v = FindAttribute(e, "messagetype")) {
            if (*v == "any")
                type = 0;
            else if (*v == "cid")
                type = 0x11;
            else if (*v == "url")
                type = 0x12;
            else if (*v == "path")
                type = 0x13;
            else if (*v == "pass") {
                LogWarning(Line(), "古いバージョンのコマンドが使われています");
                type = 0x13;
            } else if (*v == "exec")
                type = 0x20;
            else if (*v == "close")
                type = 0x30;
            else {
                LogError(Line(), "Invalid value messagetype.");
                return -1;
            }
        }
        PutU16(info_, TagSendMessage);
        PutU16(info_, type);
        context_->pending.clear();
        return 0;
    }

    uint16_t kind_ = 0;
    std::string messageLabel_;
};

// Describes how a sound is played: mode, number of times and the object that supplies the data.
class Sound : public Object {
  public:
    int StartCommand(const Element& e) override {
        if (e.name != "Sound") return 0;
        uint16_t times = 1, playMode = 0;
        uint32_t stream = 0, import = 0;
        for (const auto& a : *e.attributes) {
            const std::string& n = a.localName;
            const std::string& v = a.value;
            if (n == "times")
                times = ParseUnsigned16(v);
            else if (n == "playmode") {
                playMode = KeywordOrDefault(v, {{"sync", 0}, {"async", 1}}, 0,
                                            "Invalid value playmode. Set Default value.");
            } else if (n == "refstream" || n == "refimport") {
                bool isStream = n == "refstream";
                RegistryEntry* o = FindObjectByName(v);
                // Starts at 0 and is stored even after a failed lookup, but in the variable of its
                // own kind, so a bad refimport does not disturb a good refstream.
                uint32_t id = 0;
                if (!o)
                    LogWarning(Line(), isStream ? "Can not find SoundStream object. Command cancel"
                                                : "Can not find Import object. Command cancel.");
                else if (o->type != (isStream ? 23 : 18))
                    LogWarning(Line(), "Invalid Object Type. Command cancel");
                else
                    id = o->id;
                (isStream ? stream : import) = id;
            }
        }
        PutU16(info_, TagSoundPlayMode);
        PutU16(info_, playMode);
        PutU16(info_, TagSoundTimes);
        PutU16(info_, times);
        // A stream wins over an import, whatever the order of the attributes.
        uint32_t id = stream ? stream : import;
        if (!id) {
            LogError(Line(), "Invalid attribute <Image refstream>");
            return -1;
        }
        PutU16(info_, TagImageStreamRef);
        PutU32(info_, id);
        return 0;
    }
};

// Embeds sound data. PCM must come in a WAVE file and is stored behind a short header; MP3 is
// stored bare, taken out of its RIFF wrapper if it has one. kind_ carries the encoding from
// StartCommand to CopySound and EndCommand.
class SoundStream : public StreamObject {
  public:
    int StartCommand(const Element& e) override {
        if (e.name != "SoundStream") return 0;
        std::string file;
        bool haveEncoding = false;
        for (const auto& a : *e.attributes) {
            if (a.localName == "file")
                file = a.value;
            else if (a.localName == "encoding") {
                haveEncoding = true;
                const std::string& v = a.value;
                kind_ = v == "PCM" ? 0x23 : v == "MP3" ? 0x21 : v == "ATRAC" ? 0x24 : 0;
                if (kind_ == 0) LogError(Line(), "Invalid value encoding");
            }
        }
        if (file.empty()) {
            LogError(Line(), "Invalid value filename");
            return -1;
        }
        if (!haveEncoding || kind_ == 0) return -1;
        if (kind_ == 0x24) return 0;
        std::string bytes, path;
        if (!ReadBookFile(file, bytes, path)) {
            LogError(Line(), "ファイルが見つかりません。");
            LogError(Line(), "File no found ::" + path);
            return -1;
        }
        if (!CopySound(bytes)) {
            LogError(Line(), "Invalid file format data ::" + path);
            return -1;
        }
        return 0;
    }

    int EndCommand(std::string_view n) override {
        if (n != "SoundStream") return 0;
        if (context_->pcmCompression && kind_ == 0x23) {
            kind_ += 0x100;
            streamFlags_ |= 0x100;
        }
        EndStream(kind_);
        return 0;
    }

  private:
    // The RIFF chunks up to "data": its offset and length; the format
    // values from "fmt " when present. False past the end of the file.
    static bool WalkChunks(const std::string& b, size_t& dataAt, uint32_t& dataLength,
                           std::string* format) {
        // Skips the RIFF header: a four-byte id, a four-byte size and a four-byte form type. With
        // a 16-byte fmt chunk at 12, the next chunk starts at 12 + 8 + 16 = 36, and if that is
        // data its bytes begin at 44.
        size_t p = 12;
        while (p + 8 <= b.size()) {
            std::string id = b.substr(p, 4);
            uint32_t length = GetU32(b, p + 4);
            if (id == "data") {
                if (p + 8 + uint64_t(length) > b.size()) return false;
                dataAt = p + 8;
                dataLength = length;
                return true;
            }
            // The walk stops at data, so a fmt chunk is seen only when it comes earlier. Sixteen
            // bytes must be present after its chunk header; otherwise format is left as it was.
            if (id == "fmt " && format && p + 8 + 16 <= b.size()) *format = b.substr(p + 8, 16);
            p += 8 + uint64_t(length);
        }
        return false;
    }

    // Fills stream_ from one of three layouts: PCM in WAVE, MP3 inside RIFF, or bare MP3. Each
    // layout is checked before its first append, so false means stream_ is unchanged.
    bool CopySound(const std::string& b) {
        bool riff = b.size() >= 12 && b.compare(0, 4, "RIFF") == 0;
        if (kind_ == 0x23) {
            if (!riff || b.compare(8, 4, "WAVE") != 0) return false;
            size_t at = 0;
            uint32_t length = 0;
            std::string format;
            if (!WalkChunks(b, at, length, &format)) return false;
            // Without a "fmt " chunk the five values are 0.
            if (format.size() < 16) format.assign(16, '\0');
            // The first two format bytes are left out. The 14 bytes copied here and the 4-byte
            // length make 18 bytes in front of the samples.
            stream_ += format.substr(2, 2);   // channels
            stream_ += format.substr(4, 4);   // samples per second
            stream_ += format.substr(8, 4);   // average bytes per second
            stream_ += format.substr(12, 2);  // block alignment
            stream_ += format.substr(14, 2);  // bits per sample
            PutU32(stream_, length);
            stream_.append(b, at, length);
            return true;
        }
        // Just 0x21 gets this far, since StartCommand returns earlier for 0 and 0x24. The RIFF
        // wrapper and its other chunks are dropped and the data chunk alone is kept.
        if (riff) {
            if (b.compare(8, 4, "WAVE") != 0 && b.compare(8, 4, "RMP3") != 0) return false;
            size_t at = 0;
            uint32_t length = 0;
            if (!WalkChunks(b, at, length, nullptr)) return false;
            stream_.append(b, at, length);
            return true;
        }
        bool id3 = b.size() >= 3 && b.compare(0, 3, "ID3") == 0;
        // An MPEG frame begins with eleven set bits, so 0xFF must be followed by a byte whose top
        // three bits are set: 0xFB & 0xE0 is 0xE0 and passes, 0x7F gives 0x60 and fails.
        bool sync = b.size() >= 2 && static_cast<uint8_t>(b[0]) == 0xFF &&
                    (static_cast<uint8_t>(b[1]) & 0xE0) == 0xE0;
        if (!id3 && !sync) return false;
        stream_ += b;
        return true;
    }

    uint16_t kind_ = 0;
};

// Stores links in place of data. Import writes the type to info_, an ObjLink or FileLink inside it
// appends to stream_, and the end of Import closes the stream.
class Import : public StreamObject {
  public:
    int StartCommand(const Element& e) override {
        const std::string_view n = e.name;
        if (n == "Import") {
            const std::string* t = FindAttribute(e, "importtype");
            uint16_t type = 0;
            if (t && *t == "ImageStream")
                type = 0x11;
            else if (t && *t == "SoundStream")
                type = 0x17;
            else
                LogWarning(Line(), "Invalid import type.");
            if (type == 0) {
                LogError(Line(), "Invalid value importtype.");
                return -1;
            }
            PutU16(info_, TagImportType);
            PutU16(info_, type);
            return 0;
        }
        if (n == "ObjLink" || n == "FileLink") {
            bool obj = n == "ObjLink";
            uint16_t access = 0;
            if (const std::string* v = FindAttribute(e, "accesstype")) {
                if (*v == "url")
                    access = 1;
                else if (*v == "cid" && obj)
                    access = 2;
                else if (*v == "path")
                    access = 3;
                else if (*v == "pass") {
                    LogWarning(Line(), "古いバージョンのコマンドが使われています");
                    access = 3;
                }
            }
            // Covers a missing or unknown word, and cid on a FileLink. The method still returns 0;
            // clearing link_ makes EndCommand skip this link's text instead.
            if (access == 0) {
                LogError(Line(), "Invalid value accesstype. Command cancel.");
                link_ = 0;
            } else {
                PutU16(stream_, obj ? TagObjLinkAccess : TagFileLinkAccess);
                PutU16(stream_, access);
                // A link without refobj carries nothing to point at.
                const std::string* ref = obj ? FindAttribute(e, "refobj") : nullptr;
                // link_ has two uses: for ObjLink it is the number to be written, parsed from
                // refobj and not looked up by name; for FileLink 1 just marks the link as open.
                link_ = obj ? (ref ? ParseUnsigned(*ref) : 0) : 1;
            }
            context_->pending.clear();
            return 0;
        }
        return 0;
    }

    int EndCommand(std::string_view n) override {
        if (n == "ObjLink" && link_) {
            WriteTagString(stream_, context_->pending);
            PutU32(stream_, link_);
        } else if (n == "FileLink" && link_) {
            WriteTagString(stream_, context_->pending);
        } else if (n == "Import") {
            EndStream(0);
        }
        return 0;
    }

  private:
    uint32_t link_ = 0;
};

// Builds the contents as a count, a table of that many 32-bit offsets, and the label records, each
// made of page id, object id and text. The table is reserved as zeros first and filled in as
// labels arrive, so TOC has to start before its first TocLabel.
class TOCObject : public LinkingObject {
  public:
    int StartCommand(const Element& e) override {
        if (e.name == "TOC") {
            PutU16(info_, TagStreamFlags);
            PutU16(info_, 0x51);
            count_ = static_cast<uint32_t>(entry_->value < 0 ? 0 : entry_->value);
            PutU32(stream_, count_);
            tableAt_ = stream_.size();
            stream_.append(4 * static_cast<size_t>(count_), '\0');
            next_ = 0;
            return 0;
        }
        if (e.name == "TocLabel") {
            context_->pending.clear();
            // One label too many would write its offset over the first label record, which follows
            // the table directly.
            if (next_ >= count_) {
                LogError(Line(), "More TocLabel elements than the TOC counted");
                return -1;
            }
            // Offsets count from the first byte after the table.
            size_t offset = stream_.size() - 6 - 4 * static_cast<size_t>(count_);
            // The 6 stands for the two bytes in front of the count and the count itself, so it
            // holds only while tableAt_ is 6. With three labels the table ends at 6 + 12 = 18: the
            // first label gets offset 0, and if its record takes 20 bytes the second gets 20.
            SetU32(stream_, tableAt_ + 4 * next_, static_cast<uint32_t>(offset));
            uint32_t obj = TargetRef(FindAttribute(e, "refobj"));
            uint32_t page = PageRef(FindAttribute(e, "refpage"));
            if (!obj || !page) {
                LogError(Line(), "ＴＯＣの指定が異常です。");
                // Keeps EndCommand from appending this label's text. next_ has not moved and no
                // record was added, so the following label reuses the slot with the same offset.
                labelOpen_ = false;
                return -1;
            }
            PutU32(stream_, page);
            PutU32(stream_, obj);
            labelOpen_ = true;
            ++next_;
            return 0;
        }
        return 0;
    }

    int EndCommand(std::string_view n) override {
        if (n == "TocLabel" && labelOpen_) {
            WriteTagString(stream_, context_->pending);
            labelOpen_ = false;
        } else if (n == "TOC") {
            // Writes the end tag itself instead of calling EndStream; the flags already went to
            // info_ when TOC started.
            PutU16(stream_, TagStreamEnd);
        }
        return 0;
    }

  private:
    uint32_t count_ = 0;
    uint32_t next_ = 0;
    size_t tableAt_ = 0;
    bool labelOpen_ = false;
};

}  // namespace

// Picks the class that handles an object type. The result is never null: a type not listed gets a
// plain StreamObject, so a new type with its own elements needs a case here.
std::unique_ptr<Object> MakeMediaObject(uint16_t type) {
    switch (type) {
        case ObjImage:
            return std::make_unique<ImageObject>();
        case ObjImageStream:
            return std::make_unique<ImageStream>();
        case ObjFont:
            return std::make_unique<Font>();
        case ObjButton:
            return std::make_unique<Button>();
        case ObjSound:
            return std::make_unique<Sound>();
        case ObjSoundStream:
            return std::make_unique<SoundStream>();
        case ObjImport:
            return std::make_unique<Import>();
        case ObjContents:
            return std::make_unique<TOCObject>();
        default:
            return std::make_unique<StreamObject>();  // object information
    }
}

}  // namespace zentel
