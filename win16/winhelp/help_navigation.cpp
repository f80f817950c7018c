/*
 * Moves the help window from topic to topic and carries out its buttons and commands. Command
 * picks the target: Contents takes the file's first topic, Back asks the history, and Search and
 * History let the reader choose in a dialog through ChooseAndGo. All of them end in GoTo, which
 * records the visit, resets the scroll, lays the text out and brings the buttons up to date. The
 * topic in the view points into the view's file, so it is good only as long as that file's topics
 * stay put.
 */
#include "win16/winhelp/help_navigation.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "win16/kernel/charset_1252.h"
#include "win16/winhelp/help_button_bar.h"
#include "win16/winhelp/help_topic_dialog.h"

namespace win16::winhelp {
namespace {

// Back can go back, History has another topic to offer.
void UpdateButtons(HWND hwnd, const HelpView& view) {
    EnableWindow(GetDlgItem(hwnd, kButtonBack), view.history.CanGoBack());
    EnableWindow(GetDlgItem(hwnd, kButtonHistory), view.history.HasOthers());
}

// Search lists every title in alphabetical order; History the topics seen,
// the latest first, with the one seen before this one chosen.
struct TopicRows {
    // Row i of the dialog is titles[i] and contexts[i], so the two lists must grow together.
    std::vector<std::string> titles;
    std::vector<DWORD> contexts;
};

TopicRows SearchRows(const HelpFile& file) {
    // Pointers are sorted, not the topics, because Contents relies on the file's own order.
    std::vector<const HelpTopic*> topics;
    for (const HelpTopic& t : file.topics) topics.push_back(&t);
    // Without folding, "Zoo" would come before "apple". Equal titles keep the file's order through
    // the stable sort.
    auto folded = [](const std::string& s) {
        std::string out;
        for (char c : s) out += static_cast<char>(kernel::ToUpper1252(static_cast<uint8_t>(c)));
        return out;
    };
    std::stable_sort(topics.begin(), topics.end(), [&](const HelpTopic* a, const HelpTopic* b) { return folded(a->title) < folded(b->title); });
    TopicRows rows;
    for (const HelpTopic* t : topics) {
        rows.titles.push_back(t->title);
        rows.contexts.push_back(t->context);
    }
    return rows;
}

TopicRows HistoryRows(const HelpView& view) {
    TopicRows rows;
    for (DWORD context : view.history.Seen()) {
        if (const HelpTopic* t = view.file.Find(context)) {
            rows.titles.push_back(t->title);
            rows.contexts.push_back(context);
        }
    }
    return rows;
}

void ChooseAndGo(HWND hwnd, const char* caption, TopicRows rows, int chosen) {
    int row = ChooseTopic(hwnd, caption, rows.titles, chosen);
    // Looked up again after the dialog, since the window may have gone while it was open. A row
    // outside the list changes nothing.
    HelpView* view = ViewOf(hwnd);
    if (view && row >= 0 && row < static_cast<int>(rows.contexts.size())) GoTo(hwnd, *view, rows.contexts[static_cast<size_t>(row)], true);
}

// Falls back to the first row when there is no topic or it is not listed.
int IndexOf(const std::vector<DWORD>& contexts, const HelpTopic* topic) {
    if (!topic) return 0;
    auto at = std::find(contexts.begin(), contexts.end(), topic->context);
    return at == contexts.end() ? 0 : static_cast<int>(at - contexts.begin());
}

}  // namespace

bool GoTo(HWND hwnd, HelpView& view, DWORD context, bool visit) {
    const HelpTopic* topic = view.file.Find(context);
    // Tested before anything changes, so an unknown context leaves history, caption and text as
    // they were.
    if (!topic) return false;
    if (visit) view.history.Visit(context);
    view.topic = topic;
    view.scroll = 0;
    std::string caption = "Help - " + topic->title;
    SetWindowText(hwnd, caption.c_str());
    Relayout(hwnd, view);
    InvalidateBelowBars(hwnd, view);
    // Must follow the visit, which decides what Back and History have to offer.
    UpdateButtons(hwnd, view);
    return true;
}

void Command(HWND hwnd, HelpView& view, WPARAM id) {
    // The buttons never keep the focus: the keys scroll the text.
    if (GetFocus() != hwnd) SetFocus(hwnd);
    switch (id) {
    // front() needs at least one topic; ParseHelpFile refuses a file without any.
    case kButtonContents: GoTo(hwnd, view, view.file.topics.front().context, true); break;
    case kButtonSearch: {
        TopicRows rows = SearchRows(view.file);
        int chosen = IndexOf(rows.contexts, view.topic);
        ChooseAndGo(hwnd, "Search", std::move(rows), chosen);
        break;
    }
    case kButtonBack:
        // The history has already stepped back by itself, so GoTo is told not to record a visit.
        if (std::optional<DWORD> back = view.history.Back()) GoTo(hwnd, view, *back, false);
        break;
    case kButtonHistory:
        // Row 0 is the topic now shown, so row 1 is the one before it: with 7, 3, 5 seen, the
        // dialog opens on 3.
        if (view.history.HasOthers()) ChooseAndGo(hwnd, "History", HistoryRows(view), 1);
        break;
    case kMenuExit: DestroyWindow(hwnd); break;
    default: break;
    }
}

void ButtonLetter(HWND hwnd, WPARAM ch) {
    auto upper = static_cast<char>(kernel::ToUpper1252(static_cast<uint8_t>(ch)));
    for (WORD id : {kButtonContents, kButtonSearch, kButtonBack, kButtonHistory}) {
        HWND button = GetDlgItem(hwnd, id);
        char text[32] = {};
        // The letter comes from the button's own text, so it follows the label.
        GetWindowText(button, text, sizeof text);
        user::MenuItem label{0, MF_STRING, text};
        if (upper && label.Mnemonic() == upper && IsWindowEnabled(button)) {
            // Sent as the button's own command, so a letter and a click take the same path; a
            // greyed button is passed over.
            SendMessage(hwnd, WM_COMMAND, id, 0);
            return;
        }
    }
}

}  // namespace win16::winhelp
