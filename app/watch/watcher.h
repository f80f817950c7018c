// korvane --watch: the saver started whenever the X server's own screen
// saver activates (MIT-SCREEN-SAVER: `xset s SECONDS`, `xset s activate`,
// and whatever suspends it, video players among them), and watched until it
// ends. A saver that dies by a signal (a crash, a kill) is started again at
// once over the watcher's own cover, with the input held in between: a
// crash never shows the desktop. One watcher per display. It sleeps in
// poll() on the X connection and a signal pipe, and wakes only for what
// they bring and for its own timers, none of which runs while it is idle.
#pragma once

namespace korvane::watch {

struct WatchStatuses {
    int ended = 0;        // SIGTERM, SIGINT or SIGHUP ended it
    int noDisplay = 2;    // no X server, or it went away
    int failure = 3;      // no screen-saver extension; another watcher on the display
};

// Runs until asked to end; returns the process's status. `program` starts
// every line printed, and names the saver's windows it waits for.
int RunWatcher(const char* program, const WatchStatuses& statuses);

}  // namespace korvane::watch
