// The watcher's own black cover: an override-redirect window over each X
// screen, mapped beneath the saver before the saver starts, so that when
// the saver's connection dies the server shows it rather than the desktop.
// While no saver holds the screen the cover holds keyboard and pointer and
// keeps itself on top; once a saver's window is up it hands them over.
#pragma once

#include <X11/Xlib.h>

#include <vector>

namespace korvane::watch {

class Cover {
public:
    explicit Cover(Display* display);
    ~Cover();
    Cover(const Cover&) = delete;
    Cover& operator=(const Cover&) = delete;

    // Mapped on top of everything (nothing of the saver's is up yet).
    void Show();
    // Unmapped, the input let go: the screen is the user's again.
    void Hide();
    bool Shown() const { return shown_; }
    // Back on top, over whatever another client put there.
    void Raise();
    // Takes keyboard and pointer; true when both are held (they may be
    // another's for a moment).
    bool Grab();
    bool Held() const { return held_; }
    // The saver's window `saver` is up: the input goes to it. The grabs are
    // let go and the focus moved to the cover and on to `saver`: a saver
    // whose window had the focus hears it lost it, and takes the focus and
    // the grabs back at once rather than at its next try; one that has not
    // yet tried finds its window focused, and what is typed until it holds
    // the grabs reaches it.
    void HandOver(Window saver);
    void Release();

    // The root `root` is now `width` × `height`: its cover is made to fit.
    void Fit(Window root, int width, int height);
    bool Ours(Window window) const;
    // The window that stands for the watcher on the display (selections).
    Window Anchor() const { return windows_.front(); }

private:
    Display* display_;
    std::vector<Window> windows_;   // one per screen, the default screen's first
    std::vector<int> screens_;      // the screen of each
    Cursor blank_ = None;
    bool shown_ = false;
    bool held_ = false;
};

}  // namespace korvane::watch
