// A rectangle of pixels with inclusive edges, and a point. Plain values.
#pragma once

#include <algorithm>
#include <ostream>

struct Position {
    int column = 0;
    int line = 0;
    bool operator==(const Position&) const = default;
};

struct Region {
    int left = 0;
    int top = 0;
    int right = -1;  // inclusive; right < left is an empty region
    int bottom = -1;

    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
    bool IsEmpty() const { return right < left || bottom < top; }
    bool Contains(Position p) const {
        return p.column >= left && p.column <= right && p.line >= top && p.line <= bottom;
    }
    bool Overlaps(const Region& r) const { return !Intersect(r).IsEmpty(); }
    Region Intersect(const Region& r) const {
        return {std::max(left, r.left), std::max(top, r.top), std::min(right, r.right),
                std::min(bottom, r.bottom)};
    }
    // The smallest region holding both; an empty operand leaves the other.
    Region Union(const Region& r) const {
        if (IsEmpty()) return r;
        if (r.IsEmpty()) return *this;
        return {std::min(left, r.left), std::min(top, r.top), std::max(right, r.right),
                std::max(bottom, r.bottom)};
    }
    Region Inset(int n) const { return {left + n, top + n, right - n, bottom - n}; }
    Region Moved(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    bool operator==(const Region&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Region& r) {
    return os << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
}
