#include "runtime/ui/detail/ShelfPacker.h"

#include <algorithm>

namespace Runtime::UI
{

ShelfPacker::ShelfPacker(int side, int maxSide) : _side(std::max(side, 1)), _maxSide(std::max(maxSide, side))
{
}

bool ShelfPacker::Insert(int width, int height, int& x, int& y)
{
    if (width <= 0 || height <= 0 || width > _maxSide || height > _maxSide)
        return false;
    for (;;)
    {
        // The lowest shelf tall enough that wastes little height and has room left.
        Shelf* best = nullptr;
        for (Shelf& shelf : _shelves)
        {
            if (shelf.height < height || shelf.height > height + std::max(4, height / 2) ||
                shelf.used + width > _side)
                continue;
            if (!best || shelf.height < best->height)
                best = &shelf;
        }
        if (best)
        {
            x = best->used;
            y = best->y;
            best->used += width;
            return true;
        }
        if (_top + height <= _side && width <= _side)
        {
            _shelves.push_back({_top, height, width});
            x = 0;
            y = _top;
            _top += height;
            return true;
        }
        if (_side >= _maxSide)
            return false;
        // Twice the side: every shelf gets longer and there is room for new ones above.
        _side = std::min(_side * 2, _maxSide);
    }
}

} // namespace Runtime::UI
