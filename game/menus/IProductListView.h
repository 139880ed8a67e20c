#pragma once

#include "runtime/core/Event.h"
#include "runtime/math/Color.h"
#include "runtime/render/Sprite.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// What one cell of a product picker shows.
struct ProductCell
{
    std::string Label;
    std::optional<Runtime::Color> Swatch;
    // The cell object's name, for tests and scripts to find it.
    std::string Name;
    // A picture filling the cell instead of the swatch.
    std::shared_ptr<Runtime::Sprite> Picture;
};

// A picker of products, one cell each; the selected cell shows its overlay. SetCells shows the list
// from its top.
class IProductListView
{
public:
    virtual ~IProductListView() = default;
    virtual void SetCells(const std::vector<ProductCell>& cells, int selected) = 0;
    virtual void SetSelected(int index) = 0;

    Runtime::Event<int> OnCellClicked;
};
