/*
 * Runs a private Xvfb server for as long as a PrivateDisplay lives, and reads an X root window
 * back as RGBA pixels. The constructor forks the server, learns its display number through a pipe,
 * and only then points DISPLAY at it, keeping the old value. The destructor stops the server and
 * restores DISPLAY. ReadDisplayScreen opens whatever DISPLAY names at the time of the call.
 */
#include "tests/support/DisplayScreen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace tarn::test {
namespace {

// One 8-bit channel of a pixel of the screen's visual.
uint8_t Channel(unsigned long pixel, unsigned long mask) {
    // __builtin_ctzl of zero is undefined, so a visual without this channel reads as 0 before any
    // shift.
    if (mask == 0)
        return 0;
    // Scales the channel's own range to 0..255: with mask 0xF800, top is 31, a field of 31 gives
    // 255, and a field of 16 gives 16*255/31 = 131.
    const unsigned long value = (pixel & mask) >> __builtin_ctzl(mask);
    const unsigned long top = mask >> __builtin_ctzl(mask);
    return static_cast<uint8_t>(value * 255 / top);
}

}  // namespace

PrivateDisplay::PrivateDisplay(int width, int height) {
    int pipe[2];
    if (::pipe(pipe) != 0)
        return;
    const std::string fd = std::to_string(pipe[1]);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    server = fork();
    if (server == 0) {
        close(pipe[0]);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        // The server picks a free display and writes its number to the pipe.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-br", "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        // If exec fails, _exit leaves at once without the parent's atexit handlers; its closing of
        // the pipe then ends the parent's read with no number.
        _exit(127);
    }
    close(pipe[1]);
    std::string number;
    pollfd waiting{pipe[0], POLLIN, 0};
    char c = 0;
    // Reads one character at a time up to the newline, waiting at most 20 seconds for each; a
    // failed fork (server -1) skips the loop entirely.
    while (server > 0 && poll(&waiting, 1, 20000) == 1 && read(pipe[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(pipe[0]);
    if (number.empty())
        return;
    if (const char* display = std::getenv("DISPLAY")) {
        hadDisplay = true;
        previousDisplay = display;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    started = true;
}

PrivateDisplay::~PrivateDisplay() {
    if (server <= 0)
        return;
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    // DISPLAY was only changed after started was set, so an unstarted but forked server is stopped
    // without touching DISPLAY.
    if (!started)
        return;
    if (hadDisplay)
        setenv("DISPLAY", previousDisplay.c_str(), 1);
    else
        unsetenv("DISPLAY");
}

Picture ReadDisplayScreen() {
    Picture picture;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return picture;
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, root, &attributes);
    XImage* image =
        XGetImage(display, root, 0, 0, static_cast<unsigned>(attributes.width),
                  static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image) {
        picture.width = attributes.width;
        picture.height = attributes.height;
        picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height * 4);
        uint8_t* out = picture.pixels.data();
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x, out += 4) {
                const unsigned long pixel = XGetPixel(image, x, y);
                out[0] = Channel(pixel, image->red_mask);
                out[1] = Channel(pixel, image->green_mask);
                out[2] = Channel(pixel, image->blue_mask);
                out[3] = 255;
            }
        }
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return picture;
}

}  // namespace tarn::test
