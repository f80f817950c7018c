// Where the reader has been in one help window: the topics to go Back to,
// and every topic seen, for History. Topics are named by their context.
#pragma once

#include <optional>
#include <vector>

#include "windows.h"

namespace win16::winhelp {

class HelpHistory {
public:
    // The reader went to `context` (by a link, Contents, Search, History or
    // a call of WinHelp): the topic left is the one Back returns to.
    void Visit(DWORD context);
    // Back to the topic before; nothing when there is none.
    std::optional<DWORD> Back();
    // A new file: nothing seen yet.
    void Clear();

    bool CanGoBack() const { return !back_.empty(); }
    // History has something to offer: a topic seen besides the one shown.
    bool HasOthers() const { return seen_.size() > 1; }
    std::optional<DWORD> Current() const { return current_; }
    // Every topic seen, the latest first, each once.
    const std::vector<DWORD>& Seen() const { return seen_; }

private:
    void Saw(DWORD context);

    std::optional<DWORD> current_;
    std::vector<DWORD> back_;   // the last topic left at the end
    std::vector<DWORD> seen_;
};

}  // namespace win16::winhelp
