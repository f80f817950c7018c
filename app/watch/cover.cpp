/*
 * Makes one black, full-size window per X screen at construction; afterwards these are only
 * mapped, resized, raised and unmapped until the destructor destroys them. Two lists run in step:
 * the window at an index covers the screen number at the same index. Show has to come before Grab,
 * because the X server refuses a grab on a window that is not viewable. Show and Hide wait for the
 * server to process their requests, while the lighter calls only flush them.
 */
#include "app/watch/cover.h"

namespace korvane::watch {

Cover::Cover(Display* display) : display_(display) {
    Display* d = display_;
    const char none = 0;
    // A single zero bit serves as both shape and mask, so the cursor draws no pixel and the
    // pointer vanishes over the cover.
    Pixmap pixel = XCreateBitmapFromData(d, DefaultRootWindow(d), &none, 1, 1);
    XColor black{};
    blank_ = XCreatePixmapCursor(d, pixel, pixel, &black, &black, 0, 0);
    XFreePixmap(d, pixel);
    auto make = [&](int screen) {
        XSetWindowAttributes a{};
        a.override_redirect = True;
        a.background_pixel = BlackPixel(d, screen);
        a.cursor = blank_;
        Window w = XCreateWindow(d, RootWindow(d, screen), 0, 0, static_cast<unsigned>(DisplayWidth(d, screen)),
                                 static_cast<unsigned>(DisplayHeight(d, screen)), 0, CopyFromParent, InputOutput,
                                 CopyFromParent, CWOverrideRedirect | CWBackPixel | CWCursor, &a);
        XStoreName(d, w, "korvane cover");
        windows_.push_back(w);
        screens_.push_back(screen);
    };
    // The default screen goes first because Grab, HandOver and Anchor all use the front window.
    make(DefaultScreen(d));
    for (int screen = 0; screen < ScreenCount(d); ++screen)
        if (screen != DefaultScreen(d)) make(screen);
}

Cover::~Cover() {
    Hide();
    for (Window w : windows_) XDestroyWindow(display_, w);
    XFreeCursor(display_, blank_);
    XSync(display_, False);
}

void Cover::Show() {
    // At the roots' sizes of now: they may have changed while it was down.
    for (size_t i = 0; i < windows_.size(); ++i) {
        Window root;
        int x = 0, y = 0;
        unsigned width = 0, height = 0, border = 0, depth = 0;
        // Asked of the server, since DisplayWidth and DisplayHeight give the sizes Xlib recorded
        // for the connection.
        if (XGetGeometry(display_, RootWindow(display_, screens_[i]), &root, &x, &y, &width, &height, &border, &depth))
            XResizeWindow(display_, windows_[i], width, height);
    }
    for (Window w : windows_) XMapRaised(display_, w);
    shown_ = true;
    // Mapped before anything else is asked: the saver starts over it.
    XSync(display_, False);
}

void Cover::Hide() {
    // Comes before the shown_ test, so grabs are let go even when no cover is mapped.
    Release();
    if (!shown_) return;
    for (Window w : windows_) XUnmapWindow(display_, w);
    shown_ = false;
    XSync(display_, False);
}

void Cover::Raise() {
    for (Window w : windows_) XRaiseWindow(display_, w);
    XFlush(display_);
}

bool Cover::Grab() {
    Window w = windows_.front();
    bool keyboard = XGrabKeyboard(display_, w, False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
    bool pointer = XGrabPointer(display_, w, False, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                                GrabModeAsync, GrabModeAsync, None, blank_, CurrentTime) == GrabSuccess;
    // With only one of the two obtained this stays false and the watcher tries both again;
    // grabbing anew what this client already holds does no harm.
    held_ = keyboard && pointer;
    return held_;
}

void Cover::Release() {
    XUngrabKeyboard(display_, CurrentTime);
    XUngrabPointer(display_, CurrentTime);
    held_ = false;
    XFlush(display_);
}

void Cover::HandOver(Window saver) {
    XUngrabKeyboard(display_, CurrentTime);
    XUngrabPointer(display_, CurrentTime);
    held_ = false;
    XSetInputFocus(display_, windows_.front(), RevertToParent, CurrentTime);
    XSetInputFocus(display_, saver, RevertToParent, CurrentTime);
    XFlush(display_);
}

void Cover::Fit(Window root, int width, int height) {
    // A root that belongs to none of the screens changes nothing.
    for (size_t i = 0; i < windows_.size(); ++i)
        if (RootWindow(display_, screens_[i]) == root)
            XResizeWindow(display_, windows_[i], static_cast<unsigned>(width), static_cast<unsigned>(height));
    XFlush(display_);
}

bool Cover::Ours(Window window) const {
    for (Window w : windows_)
        if (w == window) return true;
    return false;
}

}  // namespace korvane::watch
