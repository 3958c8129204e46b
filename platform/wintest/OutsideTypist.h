#pragma once
// Keys typed as a person types them: from outside the program, at moments
// of their own, whatever the program's event loop does meanwhile. A thread
// with a display connection of its own sends each key to the display server
// at its moment and notes when it went.
#include <dlfcn.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace wintest {

class OutsideTypist {
  public:
    using Clock = std::chrono::steady_clock;
    // A key of the keyboard (an X key name, such as 0xff57 for End), held
    // with Ctrl or not, pressed `at` after the start.
    struct Key {
        unsigned Name = 0;
        bool Ctrl = false;
        std::chrono::milliseconds At{0};
        // When it was sent, from the start.
        std::chrono::milliseconds Sent{-1};
    };

    static bool Works() { return Calls().Ok(); }

    // Letters of `text`, one each `every`, from `from` on.
    static std::vector<Key> Letters(const std::string& text, std::chrono::milliseconds from,
                                    std::chrono::milliseconds every) {
        std::vector<Key> keys;
        for (size_t i = 0; i < text.size(); ++i)
            keys.push_back(
                {static_cast<unsigned char>(text[i]), false, from + every * static_cast<int>(i)});
        return keys;
    }

    // Starts typing the keys at once; the start is now.
    explicit OutsideTypist(std::vector<Key> keys) : keys_(std::move(keys)), start_(Clock::now()) {
        thread_ = std::thread([this] { Type(); });
    }
    ~OutsideTypist() { Finish(); }
    OutsideTypist(const OutsideTypist&) = delete;
    OutsideTypist& operator=(const OutsideTypist&) = delete;

    Clock::time_point Start() const { return start_; }
    // Waits until every key went; the keys with their moments sent.
    const std::vector<Key>& Finish() {
        if (thread_.joinable()) thread_.join();
        return keys_;
    }

  private:
    struct XCalls {
        using OpenFn = void* (*)(const char*);
        using CloseFn = int (*)(void*);
        using KeycodeFn = unsigned char (*)(void*, unsigned long);
        using FakeKeyFn = int (*)(void*, unsigned, int, unsigned long);
        using FlushFn = int (*)(void*);
        void* xtest = dlopen("libXtst.so.6", RTLD_NOW);
        OpenFn open = reinterpret_cast<OpenFn>(dlsym(RTLD_DEFAULT, "XOpenDisplay"));
        CloseFn close = reinterpret_cast<CloseFn>(dlsym(RTLD_DEFAULT, "XCloseDisplay"));
        KeycodeFn keycode = reinterpret_cast<KeycodeFn>(dlsym(RTLD_DEFAULT, "XKeysymToKeycode"));
        FakeKeyFn fakeKey =
            reinterpret_cast<FakeKeyFn>(xtest ? dlsym(xtest, "XTestFakeKeyEvent") : nullptr);
        FlushFn flush = reinterpret_cast<FlushFn>(dlsym(RTLD_DEFAULT, "XFlush"));
        bool Ok() const { return open && close && keycode && fakeKey && flush; }
    };
    static const XCalls& Calls() {
        static const XCalls calls;
        return calls;
    }

    void Type() {
        const XCalls& x = Calls();
        void* display = x.Ok() ? x.open(std::getenv("DISPLAY")) : nullptr;
        if (!display) return;
        constexpr unsigned long ControlL = 0xffe3;
        auto press = [&](unsigned long name, bool down) {
            x.fakeKey(display, x.keycode(display, name), down ? 1 : 0, 0);
        };
        for (Key& k : keys_) {
            std::this_thread::sleep_until(start_ + k.At);
            if (k.Ctrl) press(ControlL, true);
            press(k.Name, true);
            press(k.Name, false);
            if (k.Ctrl) press(ControlL, false);
            x.flush(display);
            k.Sent = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_);
        }
        x.close(display);
    }

    std::vector<Key> keys_;
    Clock::time_point start_;
    std::thread thread_;
};

}  // namespace wintest
