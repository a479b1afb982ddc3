#pragma once

// Whether the window has a display to open on. Where Qt draws through X11 or Wayland, a platform
// of xcb or wayland, or none named (which picks one of them), needs DISPLAY or WAYLAND_DISPLAY;
// the platforms that draw elsewhere (offscreen, eglfs...) and the other systems always have one.
bool HasDesktopDisplay();

// Prints the one line that says the window cannot open and how to run without it.
void ReportNoDisplay();

// While it lives, a platform plugin that cannot start ends the program with `exitStatus` and the
// line of ReportNoDisplay, rather than with Qt's abort and its advice. Qt's messages while the
// platform starts are held back and printed once it has started.
class PlatformStartGuard
{
  public:
    explicit PlatformStartGuard(int exitStatus);
    ~PlatformStartGuard();
    PlatformStartGuard(const PlatformStartGuard&) = delete;
    PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;
};
