#pragma once

#include "scrollbar/ScrollInfo.h"

#include <cstdint>

// Lengths and part extents of a scroll bar along its axis, worked out from the bar's length,
// its cell size and one scroll state. Integer arithmetic throughout; the thumb's length and
// offset use unsigned division, so negative inputs count as very large ones.
class ScrollBarGeometry {
public:
    // Hit testing keeps a thumb when the page covers the whole range (a press there drags);
    // drawing shows none then.
    enum class Purpose { Drawing, HitTesting };

    // A stretch [begin, end) along the axis; empty when end <= begin.
    struct Extent {
        int begin = 0;
        int end = 0;
        bool contains(int c) const { return c >= begin && c < end; }
        int length() const { return end > begin ? end - begin : 0; }
    };

    ScrollBarGeometry(int barLength, int cellSize, const ScrollInfo& state, Purpose purpose);

    int trackLength() const { return trackLength_; }
    std::int64_t scrollCount() const { return scrollCount_; }
    int thumbLength() const { return thumbLength_; }
    int freeLength() const { return trackLength_ - thumbLength_; }
    int arrowLength() const { return arrowLength_; }
    int thumbOffset() const { return thumbOffset_; }

    // Extent of a part (ScrollCode 0, 1, 2, 3 or 5); empty for any other code.
    Extent extent(int part) const;

    // The part at coordinate c along the axis, ScrollCode::NoPart before the bar's start.
    int hitTest(int c) const;

    // Position for a thumb dragged by delta pixels from where a drag at dragStartPos began,
    // kept within [minimum, largest position]. Meant for a Drawing geometry.
    int dragPosition(int dragStartPos, int delta) const;

private:
    int barLength_ = 0;
    int minimum_ = 0;
    int trackLength_ = 0;
    std::int64_t scrollCount_ = 0;
    int thumbLength_ = 0;
    int arrowLength_ = 0;
    int thumbOffset_ = 0;
};
