#pragma once

#include "game/core/architecture/View.h"
#include "game/menus/IProductStripView.h"
#include "runtime/core/Ref.h"

#include <functional>
#include <vector>

namespace Runtime
{
class GameObject;
class Transform;
} // namespace Runtime

// The cells of a picker under one parent, built by the scene's cell template. A cell is a button;
// its child named "Selected" shows while it is the selected one.
class ProductStripView : public Hollowpine::Core::Architecture::View, public IProductStripView
{
public:
    using CellTemplate =
        std::function<Runtime::GameObject&(Runtime::Transform& parent, const ProductCell& cell)>;

    static constexpr const char* SelectedOverlayName = "Selected";

    // Set on the scene object: where the cells go and how one looks.
    void SetCellTemplate(Runtime::Transform* content, CellTemplate cellTemplate);

    void SetCells(const std::vector<ProductCell>& cells, int selected) override;
    void SetSelected(int index) override;

    int CellCount() const { return static_cast<int>(_cells.size()); }
    int Selected() const { return _selected; }

private:
    Runtime::Ref<Runtime::Transform> _content;
    CellTemplate _cellTemplate;
    std::vector<Runtime::Ref<Runtime::GameObject>> _cells;
    std::vector<Runtime::ScopedSubscription> _clicks;
    int _selected = -1;
};
