// What a part of an X screen shows, read from the server (XGetImage), for
// screens the screenshot tools do not read: wider than they allow, or of a
// depth they mistake. Colours come back as "#RRGGBB", through the visual's
// masks or, on a screen with a colour map, the map the screen has installed.
#pragma once

#include <map>
#include <string>

// After the test framework: Xlib's macros (None, Status) would clash with it.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace desktop {

inline std::map<std::string, long> ScreenColours(const std::string& display, int screen, int x, int y, int width,
                                                 int height) {
    std::map<std::string, long> counts;
    Display* d = XOpenDisplay((display + "." + std::to_string(screen)).c_str());
    if (!d) return counts;
    ::Window root = RootWindow(d, screen);
    XImage* image = XGetImage(d, root, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes,
                              ZPixmap);
    Visual* visual = DefaultVisual(d, screen);
    int installed = 0;
    Colormap* maps = XListInstalledColormaps(d, root, &installed);
    Colormap map = installed > 0 ? maps[0] : DefaultColormap(d, screen);
    if (maps) XFree(maps);
    auto channel = [](unsigned long pixel, unsigned long mask) {
        int shift = 0;
        while (mask && !(mask & 1)) {
            mask >>= 1;
            ++shift;
        }
        return mask ? static_cast<int>((((pixel >> shift) & mask) * 255 + mask / 2) / mask) : 0;
    };
    std::map<unsigned long, std::string> names;
    for (int row = 0; image && row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            unsigned long pixel = XGetPixel(image, col, row);
            auto known = names.find(pixel);
            if (known == names.end()) {
                int r, g, b;
                if (visual->c_class == TrueColor || visual->c_class == DirectColor) {
                    r = channel(pixel, visual->red_mask);
                    g = channel(pixel, visual->green_mask);
                    b = channel(pixel, visual->blue_mask);
                } else {
                    XColor c{};
                    c.pixel = pixel;
                    XQueryColor(d, map, &c);
                    r = c.red >> 8, g = c.green >> 8, b = c.blue >> 8;
                }
                char name[8];
                std::snprintf(name, sizeof name, "#%02X%02X%02X", r, g, b);
                known = names.emplace(pixel, name).first;
            }
            ++counts[known->second];
        }
    }
    if (image) XDestroyImage(image);
    XCloseDisplay(d);
    return counts;
}

}  // namespace desktop
