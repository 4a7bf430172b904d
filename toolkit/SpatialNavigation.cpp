/*
 * Picks where an arrow key leads. Every rectangle is turned so that the direction points right.
 * Only rectangles that begin at or beyond the start's far edge are scored. Those sharing the
 * start's band win first, then the lowest score.
 */
#include "SpatialNavigation.h"

#include <cstdlib>
#include <limits>

namespace {

// The rectangle seen with `direction` pointing right: left-right becomes the direction, top-bottom across it.
TNavRect Turned(const TNavRect& r, TNavDirection direction)
{
    switch (direction) {
    case TNavDirection::Right:
        return r;
    case TNavDirection::Left:
        // Left mirrors the picture, so the negated right edge becomes the left.
        return {-r.Right, r.Top, -r.Left, r.Bottom};
    case TNavDirection::Down:
        // Down swaps x and y.
        return {r.Top, r.Left, r.Bottom, r.Right};
    case TNavDirection::Up:
        break;
    }
    // Up swaps x and y and mirrors them, so the negated bottom edge becomes the left.
    return {-r.Bottom, r.Left, -r.Top, r.Right};
}

struct Candidate {
    bool inBand = false;
    // The empty candidate has the largest score, so the first scored rectangle always beats it.
    long long score = std::numeric_limits<long long>::max();
    bool BetterThan(const Candidate& other) const
    {
        // The band decides before the score. Equal candidates keep the earlier index, since the
        // test is strict.
        return inBand != other.inBand ? inBand : score < other.score;
    }
};

} // namespace

int NearestInDirection(const std::vector<TNavRect>& rects, int from, TNavDirection direction)
{
    if (from < 0 || from >= static_cast<int>(rects.size()))
        return -1;
    const TNavRect start = Turned(rects[from], direction);
    int best = -1;
    Candidate bestCandidate;
    for (int i = 0; i < static_cast<int>(rects.size()); ++i) {
        const TNavRect r = Turned(rects[i], direction);
        // A rectangle whose near edge touches the start's far edge still counts, with along 0.
        if (i == from || r.Left < start.Right)
            continue;
        Candidate candidate;
        candidate.inBand = r.Top < start.Bottom && start.Top < r.Bottom;
        // Edge to edge along the direction, centre to centre (doubled) across it.
        const long long along = r.Left - start.Right;
        const long long across = std::llabs(static_cast<long long>(r.Top) + r.Bottom - start.Top - start.Bottom);
        // Since across is doubled, this weighs the squared edge gap 13 times the squared centre
        // offset. For example, along 1 scores 52, while across 14 (offset 7) with along 0 scores
        // 196.
        candidate.score = 13 * along * along * 4 + across * across;
        if (candidate.BetterThan(bestCandidate)) {
            best = i;
            bestCandidate = candidate;
        }
    }
    return best;
}
