#pragma once
// Checks that the members of a smart group join without seams: wherever two members can
// lie side by side (they agree on the quarters along their shared edge), the area must
// continue across the edge, and so must its colour. Also checks that an edge with no
// area along it stays clear, so a member can border a cell that holds no member.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace art {

struct Pixel8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

// Pixel (x, y) of member k (1..15) of the group; all members are size x size.
using MemberPixel = std::function<Pixel8(int member, int x, int y)>;

// One line per fault found, naming the members and the edge; empty when all is well.
std::vector<std::string> smartEdgeFaults(const MemberPixel& pixel, int size);

}  // namespace art
