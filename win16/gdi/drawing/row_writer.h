// The one way a drawing writes pixels: into one row of its target at a
// time. On the screen the writer keeps what the display showed of the row
// before any of it changes, damages exactly the pixels that change, and
// tells what whole-row fills left where the row was drawn into; a drawing
// never speaks to the damage machinery itself.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>

#include "win16/changed_bands.h"
#include "win16/gdi/dc/target.h"
#include "win16/gdi/screen/damage.h"
#include "win16/gdi/screen/solid_rows.h"

namespace win16::gdi {

class RowWriter {
public:
    // A fill across whole rows tells what fills left itself (Filled), and
    // the writer then leaves them be.
    enum class Fills { Tell, Own };

    RowWriter(const DrawTarget& t, int y, Fills fills = Fills::Tell) : target_(t), y_(y), fills_(fills) {}
    ~RowWriter() {
        Flush();
        if (last_ > first_ && fills_ == Fills::Tell && target_.solidRows) target_.solidRows->DrawnRow(y_, first_, last_);
    }
    RowWriter(const RowWriter&) = delete;
    RowWriter& operator=(const RowWriter&) = delete;

    // Writes `colour` at x; true when the pixel changed. Pixels put left to
    // right gather into runs, each damaged as it ends.
    bool Put(int x, uint32_t colour) {
        if (!target_.surface.Put(x, y_, colour)) return false;
        if (x != right_) {
            Flush();
            left_ = x;
        }
        right_ = x + 1;
        return true;
    }

    // The row as it is, for a drawing to compare with what it would write:
    // the screen's indices, or a bitmap's colours.
    template <class Pixel>
    const Pixel* Pixels() const {
        const Surface& s = target_.surface;
        if constexpr (sizeof(Pixel) == 1) return s.screen->IndexRow(y_);
        else return std::as_const(*s.bitmap).Row(y_);
    }

    // `runs` (left to right and apart) are where the row differs from what
    // the drawing writes, found by comparing: write(row) writes them, row
    // being the screen's indices or a bitmap's colours. Damages the runs.
    template <class Pixel, class Write>
    void WriteRuns(std::span<const core::Run> runs, Write&& write) {
        if (runs.empty()) return;
        Flush();
        write(Writable<Pixel>(runs.front().left, runs.back().right));
        if (target_.damage) target_.damage->AddRuns(y_, runs);
        Drew(runs.front().left, runs.back().right);
    }

    // Pixels [left, right) written whole by write(row), not compared first.
    // Damages the stretch.
    template <class Pixel, class Write>
    void WriteStretch(int left, int right, Write&& write) {
        if (left >= right) return;
        Flush();
        write(Writable<Pixel>(left, right));
        if (target_.damage) target_.damage->AddRun(y_, left, right);
        Drew(left, right);
    }

    // The row is a screen row that the damage, when taken, compares with
    // what the last present showed: comparing here as well would make the
    // damage no more exact, so a drawing may write a stretch whole.
    bool ComparedWhenTaken() const {
        const Framebuffer* s = target_.surface.screen;
        return s && target_.damage && target_.damage->Damaged(y_) && s->Shown().Keeps(y_);
    }

private:
    // Row y for writing [left, right); the screen first keeps what the
    // display shows there.
    template <class Pixel>
    Pixel* Writable(int left, int right) {
        const Surface& s = target_.surface;
        if constexpr (sizeof(Pixel) == 1) return s.screen->WriteRow(y_, left, right);
        else return s.bitmap->Row(y_);
    }
    void Drew(int left, int right) {
        if (last_ <= first_) first_ = left;
        first_ = std::min(first_, left);
        last_ = std::max(last_, right);
    }
    void Flush() {
        if (right_ <= left_) return;
        if (target_.damage) target_.damage->AddRun(y_, left_, right_);
        Drew(left_, right_);
        left_ = right_ = 0;
    }

    const DrawTarget& target_;
    int y_;
    Fills fills_;
    int left_ = 0, right_ = 0;   // the run of pixels put being gathered
    int first_ = 0, last_ = 0;   // the row's changes so far lie within
};

}  // namespace win16::gdi
