// Compares the pixels along the shared edges of smart group members to find seams.

#include "edge_check.h"

#include "smart_members.h"

#include <cmath>
#include <cstdlib>

namespace art {
namespace {

// A pixel belongs to the area when it is at least half opaque; the soft shadow some
// groups cast on the ground around them stays below that.
bool inArea(Pixel8 p) { return p.a >= 128; }

int colourStep(Pixel8 p, Pixel8 q) { return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b); }

// Compares two rows (or columns) of pixels that face each other across an edge. Where
// the boundary crosses the edge at a slant, the area changes from one line to the next
// inside a tile too; across the edge it may change only about as much, plus a few
// pixels where the boundary runs nearly level with the edge for a stretch (there a
// tiny change of the field moves the half-opaque point a long way). A seam shows as a
// whole stretch or the full edge changing. Likewise the colour step across the edge may
// exceed the step inside the tile only by a margin.
std::string compareLines(const std::function<Pixel8(int)>& nearA, const std::function<Pixel8(int)>& edgeA,
                         const std::function<Pixel8(int)>& edgeB, int size)
{
    int mismatches = 0, mismatchesInside = 0, both = 0;
    long across = 0, inside = 0;
    for (int i = 0; i < size; ++i) {
        Pixel8 a = edgeA(i), b = edgeB(i);
        if (inArea(a) != inArea(b)) ++mismatches;
        if (inArea(nearA(i)) != inArea(a)) ++mismatchesInside;
        if (inArea(a) && inArea(b) && a.a == 255 && b.a == 255) {
            ++both;
            across += colourStep(a, b);
            inside += colourStep(nearA(i), a);
        }
    }
    if (mismatches > mismatchesInside + 4) return std::to_string(mismatches) + " pixels change between area and no area";
    if (both >= 8 && across > 2 * inside + 25L * both)
        return "colour jumps across the edge (mean step " + std::to_string(across / both) + " against " +
               std::to_string(inside / both) + " inside)";
    return {};
}

}  // namespace

std::vector<std::string> smartEdgeFaults(const MemberPixel& pixel, int size)
{
    std::vector<std::string> faults;
    const int last = size - 1;
    for (int a = 1; a < kSmartGroupSize; ++a) {
        unsigned qa = kMemberQuarters[static_cast<std::size_t>(a)];
        for (int b = 1; b < kSmartGroupSize; ++b) {
            unsigned qb = kMemberQuarters[static_cast<std::size_t>(b)];
            std::string name = "members " + std::to_string(a) + " and " + std::to_string(b);
            if (fitLeftRight(qa, qb)) {
                std::string f = compareLines([&](int y) { return pixel(a, last - 1, y); }, [&](int y) { return pixel(a, last, y); },
                                             [&](int y) { return pixel(b, 0, y); }, size);
                if (!f.empty()) faults.push_back(name + " side by side: " + f);
            }
            if (fitTopBottom(qa, qb)) {
                std::string f = compareLines([&](int x) { return pixel(a, x, last - 1); }, [&](int x) { return pixel(a, x, last); },
                                             [&](int x) { return pixel(b, x, 0); }, size);
                if (!f.empty()) faults.push_back(name + " one above the other: " + f);
            }
        }
        // Edges without area must be clear all along, to meet cells that hold no member.
        struct Side {
            const char* name;
            unsigned quarters;
            std::function<Pixel8(int)> at;
        };
        const Side sides[] = {
            {"top", kNW | kNE, [&](int i) { return pixel(a, i, 0); }},
            {"bottom", kSW | kSE, [&](int i) { return pixel(a, i, last); }},
            {"left", kNW | kSW, [&](int i) { return pixel(a, 0, i); }},
            {"right", kNE | kSE, [&](int i) { return pixel(a, last, i); }},
        };
        for (const auto& side : sides) {
            if (qa & side.quarters) continue;
            int stray = 0;
            for (int i = 0; i < size; ++i) stray += inArea(side.at(i)) ? 1 : 0;
            if (stray) faults.push_back("member " + std::to_string(a) + ": area reaches its empty " + side.name + " edge");
        }
    }
    return faults;
}

}  // namespace art
