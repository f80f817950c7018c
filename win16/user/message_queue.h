// The task's message queue: posted messages and raw input in the order they
// arrived, input turned into messages only when the queue reaches it (so
// that the focus and the window under the pointer are those of that moment).
// WM_QUIT, WM_PAINT and WM_TIMER are never queued: they are made up when
// nothing else is waiting. Input is bounded: moves in a row make one entry,
// and a full queue drops new input (see AppendInput).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <variant>

#include "win16/geometry.h"
#include "win16/input.h"
#include "windows.h"

namespace win16::user {

struct RawInput {
    InputEvent event;
    DWORD time = 0;
    IPoint pos;          // pointer position when it arrived
};

struct QueuedMessage {
    MSG msg{};
    std::string chars;       // the text typed with a key press, for TranslateMessage
    bool fromInput = false;  // made from input: counts as input until retrieved
};

// The most input (raw, or messages made from it) the queue holds. More than
// the platform's own 120 entries: a backend hands over at once all that came
// since the task last waited, and typed text is an entry of its own.
inline constexpr size_t kInputLimit = 512;

// Entries stay sorted by `order`: appended ones count up, prepended ones
// down, and the messages made from one input take that input's place.
struct QueueEntry {
    int64_t order = 0;
    std::variant<QueuedMessage, RawInput> item;
};

struct MessageFilter {
    HWND hwnd = 0;
    UINT first = 0;
    UINT last = 0;
    bool Accepts(HWND target, UINT message) const;
    bool AcceptsMessage(UINT message) const;
};

struct MessageQueue {
    std::deque<QueueEntry> entries;
    int64_t frontOrder = 0;
    int64_t backOrder = 0;
    bool quitPending = false;
    int quitCode = 0;
    DWORD lastPos = 0;       // GetMessagePos
    LONG lastTime = 0;       // GetMessageTime
    MSG lastKey{};           // the last key press retrieved ...
    std::string lastKeyChars;   // ... and the text typed with it
    bool lastKeyTranslated = false;
    std::array<bool, 256> pressTaken{};   // by virtual key: the last press or release taken was a press
};

// A message record stamped with the time and pointer position of now.
MSG StampedMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void AppendMessage(const MSG& msg);
void PrependMessage(const MSG& msg);
// Queues input as it arrives. A move right behind a move waiting in the
// queue takes its place instead, as the platform's system queue kept them.
// A full queue drops new input, but still takes the release of a key or
// button whose press it took (no key is left down for ever), the text typed
// with the key press it took last, and focus changes and end requests,
// which come from the session one at a time.
void AppendInput(const InputEvent& event);
// Drops what is queued for a window that is going away.
void PurgeMessages(HWND hwnd);

// Takes (or, with remove false, looks at) the next message that passes the
// filter: queued messages and input in arrival order, then WM_QUIT, then
// WM_PAINT, then WM_TIMER. False when there is none.
bool Retrieve(MSG& out, const MessageFilter& filter, bool remove);
// The task has nothing to do: show what changed, then wait for input or
// the next timer that the filter lets through.
void GoIdle(const MessageFilter& filter);
// Shows the screen when it changed (no waiting).
void PresentIfChanged();

}  // namespace win16::user
