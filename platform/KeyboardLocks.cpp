#include "platform/KeyboardLocks.h"

#include <QGuiApplication>

#if defined(Q_OS_WIN)
#include <windows.h>
#elif defined(ZELT_HAS_X11) && QT_CONFIG(xcb)
#define ZELT_READS_XKB
// After Qt's headers: X11's macros (None, Bool, KeyPress) would clash with Qt's names.
#include <X11/XKBlib.h>
#endif

#if defined(ZELT_READS_XKB)
namespace
{

// Whether the named XKB indicator is lit; the indicators' numbers differ between keymaps.
bool IndicatorLit(Display* display, const char* name)
{
    const Atom atom = XInternAtom(display, name, True);
    Bool on = False;
    return atom != None && XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr) && on;
}

} // namespace
#endif

std::optional<KeyboardLocks> ReadKeyboardLocks()
{
#if defined(Q_OS_WIN)
    const auto toggled = [](int key) { return (GetKeyState(key) & 1) != 0; };
    return KeyboardLocks{toggled(VK_CAPITAL), toggled(VK_NUMLOCK), toggled(VK_SCROLL)};
#elif defined(ZELT_READS_XKB)
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return std::nullopt;
    return KeyboardLocks{IndicatorLit(display, "Caps Lock"), IndicatorLit(display, "Num Lock"),
                         IndicatorLit(display, "Scroll Lock")};
#else
    return std::nullopt;
#endif
}
