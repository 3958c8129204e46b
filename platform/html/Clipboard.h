#pragma once
// One clipboard interface for the editing commands: a real clipboard in the
// GUI, the in-memory one below in tests and batch work. Formats by name:
// "Text", "HTML Format" and the program's private formats.
#include <map>
#include <string>

namespace html {

class Clipboard {
  public:
    virtual ~Clipboard() = default;
    virtual std::string GetData(const std::string& format) = 0;
    virtual bool SetData(const std::string& format, const std::string& data) = 0;
    virtual bool HasFormat(const std::string& format) = 0;
    virtual void Clear() = 0;
};

class MemoryClipboard : public Clipboard {
  public:
    std::string GetData(const std::string& format) override {
        auto it = data_.find(format);
        return it == data_.end() ? std::string() : it->second;
    }
    bool SetData(const std::string& format, const std::string& data) override {
        data_[format] = data;
        return true;
    }
    bool HasFormat(const std::string& format) override { return data_.count(format) > 0; }
    void Clear() override { data_.clear(); }

  private:
    std::map<std::string, std::string> data_;
};

// The clipboard the editing commands use (an in-memory one until the
// program installs the real one).
Clipboard& ActiveClipboard();
void SetActiveClipboard(Clipboard* clipboard);

}  // namespace html
