/*
 * Keeps the task's entries sorted by order number and hands them out as messages. Input is stamped
 * on arrival and stays raw until Retrieve walks up to it; CookAt then puts the messages made from
 * it in its place. When no entry passes the filter, Retrieve makes up a message from the quit
 * flag, a window that needs painting or a due timer. GoIdle is the waiting step, and all of it
 * works on the one queue in State().
 */
#include "win16/user/message_queue.h"

#include <algorithm>

#include "win16/core/core.h"
#include "win16/gdi/gdi.h"
#include "win16/user/input_cooking.h"
#include "win16/user/painting.h"
#include "win16/user/pointer_tracking.h"
#include "win16/user/timers.h"
#include "win16/user/user_state.h"

namespace win16::user {
namespace {

DWORD Now() { return static_cast<DWORD>(core::CurrentBackend().NowMs()); }

void Insert(QueueEntry entry) {
    auto& entries = State().queue.entries;
    // upper_bound places an entry behind those of equal order, so the messages of one input keep
    // their sequence: 5a then 5b put into 4, 7 give 4, 5a, 5b, 7.
    auto at = std::upper_bound(entries.begin(), entries.end(), entry.order,
                               [](int64_t order, const QueueEntry& e) { return order < e.order; });
    entries.insert(at, std::move(entry));
}

void Record(const MSG& msg) {
    MessageQueue& q = State().queue;
    q.lastPos = static_cast<DWORD>(MAKELONG(msg.pt.x, msg.pt.y));
    q.lastTime = static_cast<LONG>(msg.time);
}

// Turns the raw input at `index` into the messages it makes, in its place.
void CookAt(size_t index) {
    MessageQueue& q = State().queue;
    // Taken out before CookInput runs, since handlers called while cooking may change the queue.
    // The index means nothing afterwards, which is why Insert finds the place by order.
    QueueEntry entry = std::move(q.entries[index]);
    q.entries.erase(q.entries.begin() + static_cast<std::ptrdiff_t>(index));
    RawInput input = std::get<RawInput>(std::move(entry.item));
    // The text that a key press typed follows it as input of its own.
    std::string typed;
    if (index < q.entries.size()) {
        if (auto* next = std::get_if<RawInput>(&q.entries[index].item)) {
            if (auto* text = std::get_if<TextInput>(&next->event); text && IsKeyPress(input)) {
                typed = text->text;
                q.entries.erase(q.entries.begin() + static_cast<std::ptrdiff_t>(index));
            }
        }
    }
    for (QueuedMessage& m : CookInput(input, typed)) {
        m.fromInput = true;
        Insert({entry.order, std::move(m)});
    }
}

bool HoldsInput(const QueueEntry& e) {
    auto* m = std::get_if<QueuedMessage>(&e.item);
    // An entry without a QueuedMessage is raw input; posted messages do not count towards the
    // limit.
    return !m || m->fromInput;
}

// The raw input at the back of the queue, when nothing came after it.
RawInput* InputAtTheBack(MessageQueue& q) {
    return q.entries.empty() ? nullptr : std::get_if<RawInput>(&q.entries.back().item);
}

bool Takes(MessageQueue& q, const InputEvent& event) {
    if (static_cast<size_t>(std::ranges::count_if(q.entries, HoldsInput)) < kInputLimit) return true;
    // In a full queue a release gets in only if its press did; a dropped press leaves pressTaken
    // as it was.
    if (auto change = KeyChangeOf(event)) return !change->down && q.pressTaken[change->vk];
    if (std::holds_alternative<TextInput>(event)) {
        RawInput* last = InputAtTheBack(q);
        return last && IsKeyPress(*last);
    }
    return std::holds_alternative<FocusChange>(event) || std::holds_alternative<EndRequest>(event) ||
           std::holds_alternative<WindowRequest>(event);
}

}  // namespace

bool MessageFilter::AcceptsMessage(UINT message) const {
    return (first == 0 && last == 0) || (message >= first && message <= last);
}

bool MessageFilter::Accepts(HWND target, UINT message) const {
    return (hwnd == 0 || target == hwnd) && AcceptsMessage(message);
}

MSG StampedMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    IPoint pos = core::CurrentBackend().CursorPos();
    return MSG{hwnd, message, wParam, lParam, Now(), POINT{static_cast<SHORT>(pos.x), static_cast<SHORT>(pos.y)}};
}

void AppendMessage(const MSG& msg) {
    MessageQueue& q = State().queue;
    // Both counters start at 0, so the first appended entry gets 1 and the first prepended one -1,
    // and the deque stays sorted without a search.
    q.entries.push_back({++q.backOrder, QueuedMessage{msg, {}}});
}

void PrependMessage(const MSG& msg) {
    MessageQueue& q = State().queue;
    q.entries.push_front({--q.frontOrder, QueuedMessage{msg, {}}});
}

void AppendInput(const InputEvent& event) {
    MessageQueue& q = State().queue;
    RawInput input{event, Now(), core::CurrentBackend().CursorPos()};
    auto* motion = std::get_if<PointerMotion>(&event);
    if (motion) input.pos = motion->screen;
    if (auto* button = std::get_if<PointerButton>(&event)) input.pos = button->screen;
    // Runs before Takes, as replacing a move adds no entry and so works in a full queue too. The
    // old order number stays; time and position are the new ones.
    if (RawInput* last = InputAtTheBack(q); motion && last && std::holds_alternative<PointerMotion>(last->event)) {
        *last = std::move(input);
        return;
    }
    if (!Takes(q, event)) return;
    // Noted only for input that was taken, which is what Takes relies on for the release.
    if (auto change = KeyChangeOf(event)) q.pressTaken[change->vk] = change->down;
    q.entries.push_back({++q.backOrder, std::move(input)});
}

void PurgeMessages(HWND hwnd) {
    auto& entries = State().queue.entries;
    std::erase_if(entries, [hwnd](const QueueEntry& e) {
        auto* m = std::get_if<QueuedMessage>(&e.item);
        // Raw input stays, as it has no window until it is cooked.
        return m && m->msg.hwnd == hwnd;
    });
}

bool Retrieve(MSG& out, const MessageFilter& filter, bool remove) {
    QueueSyntheticPointerMove();
    MessageQueue& q = State().queue;
    for (size_t i = 0; i < q.entries.size();) {
        // Input is cooked whatever the filter and even when only looking; messages that do not
        // pass wait in the queue for a later call.
        if (std::holds_alternative<RawInput>(q.entries[i].item)) {
            CookAt(i);
            i = 0;   // cooking sends messages, and their handlers may have changed the queue
            continue;
        }
        auto& queued = std::get<QueuedMessage>(q.entries[i].item);
        if (!filter.Accepts(queued.msg.hwnd, queued.msg.message)) {
            ++i;
            continue;
        }
        out = queued.msg;
        if (remove) {
            // Only a key press that is removed becomes lastKey. Its chars are copied before the
            // erase below, which ends the life of `queued`.
            if (out.message == WM_KEYDOWN || out.message == WM_SYSKEYDOWN) {
                q.lastKey = out;
                q.lastKeyChars = queued.chars;
                q.lastKeyTranslated = false;
            }
            q.entries.erase(q.entries.begin() + static_cast<std::ptrdiff_t>(i));
        }
        Record(out);
        return true;
    }
    // Only the message range is checked here, so a filter for one window still lets WM_QUIT
    // through. Looking leaves it pending.
    if (q.quitPending && filter.AcceptsMessage(WM_QUIT)) {
        out = StampedMessage(0, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0);
        if (remove) q.quitPending = false;
        Record(out);
        return true;
    }
    if (filter.AcceptsMessage(WM_PAINT)) {
        // Nothing is cleared here, even with remove true.
        if (HWND hwnd = WindowNeedingPaint(filter.hwnd)) {
            out = StampedMessage(hwnd, WM_PAINT, 0, 0);
            Record(out);
            return true;
        }
    }
    if (auto timer = TakeDueTimer(filter, remove)) {
        out = *timer;
        Record(out);
        return true;
    }
    return false;
}

void GoIdle(const MessageFilter& filter) {
    PresentIfChanged();
    try {
        core::CurrentBackend().WaitForInput(NextTimerDeadline(filter));
    } catch (...) {
        // Set before the exception goes on, so that code run while it unwinds already finds the
        // task ending.
        State().taskEnding = true;
        throw;
    }
}

}  // namespace win16::user
