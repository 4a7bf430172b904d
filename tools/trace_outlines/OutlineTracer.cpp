#include "tools/trace_outlines/OutlineTracer.h"

#include <stdexcept>
#include <string>

namespace {

// Rejects the one arrangement that would make an outline touch itself: a 2 x 2 block whose drawing
// pixels lie on one diagonal only.
void CheckNoCornerTouches(const PixelMask& mask)
{
    for (int y = 0; y + 1 < mask.Height; ++y)
        for (int x = 0; x + 1 < mask.Width; ++x) {
            const bool topLeft = mask.At(x, y), topRight = mask.At(x + 1, y);
            const bool bottomLeft = mask.At(x, y + 1), bottomRight = mask.At(x + 1, y + 1);
            if (topLeft == bottomRight && topRight == bottomLeft && topLeft != topRight)
                throw std::runtime_error("drawing and background pixels lie crosswise around the corner (" +
                                         std::to_string(x + 1) + ", " + std::to_string(y + 1) +
                                         "); the outline would touch itself there");
        }
}

// Numbers the pieces (side-connected drawing pixels) in the order of their first pixel.
std::vector<int> LabelPieces(const PixelMask& mask, int& pieceCount)
{
    std::vector<int> piece(mask.Pixels.size(), -1);
    std::vector<int> pending;
    pieceCount = 0;
    for (std::size_t start = 0; start < mask.Pixels.size(); ++start) {
        if (!mask.Pixels[start] || piece[start] >= 0)
            continue;
        piece[start] = pieceCount;
        pending.assign(1, int(start));
        while (!pending.empty()) {
            const int at = pending.back();
            pending.pop_back();
            const int x = at % mask.Width, y = at / mask.Width;
            const int neighbours[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& [nx, ny] : neighbours) {
                const int next = ny * mask.Width + nx;
                if (mask.At(nx, ny) && piece[next] < 0) {
                    piece[next] = pieceCount;
                    pending.push_back(next);
                }
            }
        }
        ++pieceCount;
    }
    return piece;
}

// The border between drawing and background as directed edges between pixel corners, drawing on the
// left as seen on the screen. Without corner touches every corner starts at most one edge.
class EdgeMap {
public:
    explicit EdgeMap(const PixelMask& mask, const std::vector<int>& piece)
        : FColumns(mask.Width + 1), FNext(std::size_t(FColumns) * (mask.Height + 1), -1),
          FPiece(FNext.size(), -1)
    {
        for (int y = 0; y <= mask.Height; ++y)
            for (int x = 0; x <= mask.Width; ++x) {
                const bool above = mask.At(x, y - 1), below = mask.At(x, y);
                if (above != below) {  // the horizontal edge from (x, y) to (x + 1, y)
                    const int owner = piece[std::size_t(above ? y - 1 : y) * mask.Width + x];
                    if (above)
                        Add({x, y}, {x + 1, y}, owner);
                    else
                        Add({x + 1, y}, {x, y}, owner);
                }
                const bool left = mask.At(x - 1, y), right = mask.At(x, y);
                if (left != right) {  // the vertical edge from (x, y) to (x, y + 1)
                    const int owner = piece[std::size_t(y) * mask.Width + (right ? x : x - 1)];
                    if (right)
                        Add({x, y}, {x, y + 1}, owner);
                    else
                        Add({x, y + 1}, {x, y}, owner);
                }
            }
    }

    std::size_t CornerCount() const { return FNext.size(); }
    bool Starts(std::size_t corner) const { return FNext[corner] >= 0; }
    int PieceOf(std::size_t corner) const { return FPiece[corner]; }
    DVPoint Point(std::size_t corner) const
    {
        return {std::int32_t(corner % FColumns), std::int32_t(corner / FColumns)};
    }

    // Follows the loop through corner, removing its edges; returns every corner on the way, closed.
    Outline TakeLoop(std::size_t corner)
    {
        Outline loop{Point(corner)};
        while (FNext[corner] >= 0) {
            const std::size_t next = std::size_t(FNext[corner]);
            FNext[corner] = -1;
            corner = next;
            loop.push_back(Point(corner));
        }
        return loop;
    }

private:
    void Add(DVPoint from, DVPoint to, int owner)
    {
        const std::size_t at = std::size_t(from.Y) * FColumns + from.X;
        FNext[at] = to.Y * FColumns + to.X;
        FPiece[at] = owner;
    }

    int FColumns;
    std::vector<int> FNext;
    std::vector<int> FPiece;
};

// Keeps only the corners where the outline turns; the closing point stays.
Outline MergeStraightRuns(const Outline& loop)
{
    Outline corners;
    const std::size_t count = loop.size() - 1;  // distinct points
    for (std::size_t i = 0; i < count; ++i) {
        const DVPoint previous = loop[(i + count - 1) % count], here = loop[i], next = loop[i + 1];
        const long long cross = (long long)(here.X - previous.X) * (next.Y - here.Y) -
                                (long long)(here.Y - previous.Y) * (next.X - here.X);
        if (cross != 0)
            corners.push_back(here);
    }
    corners.push_back(corners.front());
    return corners;
}

// Twice the signed area in screen coordinates: negative for counter-clockwise on the screen.
long long TwiceSignedArea(const Outline& loop)
{
    long long sum = 0;
    for (std::size_t i = 0; i + 1 < loop.size(); ++i)
        sum += (long long)loop[i].X * loop[i + 1].Y - (long long)loop[i + 1].X * loop[i].Y;
    return sum;
}

} // namespace

std::vector<TracedPiece> TracePieces(const PixelMask& mask)
{
    CheckNoCornerTouches(mask);
    int pieceCount = 0;
    const std::vector<int> piece = LabelPieces(mask, pieceCount);
    if (pieceCount == 0)
        throw std::runtime_error("the picture has no drawing");

    std::vector<TracedPiece> pieces(pieceCount);
    EdgeMap edges(mask, piece);
    // Corners in raster order: each loop is met first at its top-most, left-most corner, which is a turn.
    for (std::size_t corner = 0; corner < edges.CornerCount(); ++corner) {
        if (!edges.Starts(corner))
            continue;
        TracedPiece& owner = pieces[edges.PieceOf(corner)];
        Outline loop = MergeStraightRuns(edges.TakeLoop(corner));
        if (TwiceSignedArea(loop) < 0)
            owner.Boundary = std::move(loop);
        else
            owner.Holes.push_back(std::move(loop));
    }
    return pieces;
}
