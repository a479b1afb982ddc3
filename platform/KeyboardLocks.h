#pragma once

#include <optional>

// The keyboard's lock keys as the keyboard itself has them, whichever window they were pressed in.
struct KeyboardLocks {
    bool caps = false;
    bool num = false;
    bool scroll = false;

    bool operator==(const KeyboardLocks&) const = default;
};

// Asks the platform for the lock state: XKB on X11, the key state on Windows. None where the
// platform does not tell (Wayland, macOS, the offscreen platform).
std::optional<KeyboardLocks> ReadKeyboardLocks();
