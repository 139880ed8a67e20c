#pragma once

#include <vector>

namespace Runtime::UI
{

// Places rectangles in rows ("shelves") on a square that doubles its side when full, so places
// already given stay where they are. For glyphs, which come in a few heights per font size.
class ShelfPacker
{
public:
    explicit ShelfPacker(int side = 256, int maxSide = 4096);

    int Width() const { return _side; }
    int Height() const { return _side; }
    // A place for a width × height rectangle, growing the square when needed; false when it does
    // not fit even at the largest side.
    bool Insert(int width, int height, int& x, int& y);

private:
    struct Shelf
    {
        int y;
        int height;
        int used;
    };
    int _side;
    int _maxSide;
    int _top = 0;
    std::vector<Shelf> _shelves;
};

} // namespace Runtime::UI
