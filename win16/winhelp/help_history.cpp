/*
 * Keeps a trail for Back and a list for History: Visit pushes the topic being left, Back pops one
 * without pushing, and both bring the topic now shown to the front of the seen list.
 */
#include "win16/winhelp/help_history.h"

#include <algorithm>

namespace win16::winhelp {

void HelpHistory::Visit(DWORD context) {
    if (current_ == context) return;   // the topic shown again from its top: nowhere new
    if (current_) back_.push_back(*current_);
    current_ = context;
    Saw(context);
}

// After visits to 1, 2 and 3 this answers 2, leaving 1 on the trail and 2, 3, 1 as seen.
std::optional<DWORD> HelpHistory::Back() {
    if (back_.empty()) return std::nullopt;
    current_ = back_.back();
    back_.pop_back();
    Saw(*current_);
    return current_;
}

void HelpHistory::Clear() {
    current_.reset();
    back_.clear();
    seen_.clear();
}

void HelpHistory::Saw(DWORD context) {
    seen_.erase(std::remove(seen_.begin(), seen_.end(), context), seen_.end());
    seen_.insert(seen_.begin(), context);
}

}  // namespace win16::winhelp
