#include "tests/support/DisplayScreen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tarn::test {
namespace {

// One 8-bit channel of a pixel of the screen's visual.
uint8_t Channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0)
        return 0;
    const unsigned long value = (pixel & mask) >> __builtin_ctzl(mask);
    const unsigned long top = mask >> __builtin_ctzl(mask);
    return static_cast<uint8_t>(value * 255 / top);
}

}  // namespace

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
