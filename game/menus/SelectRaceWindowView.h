#pragma once

#include "game/core/ui/IWindowHeaderTitle.h"
#include "game/core/ui/WindowView.h"
#include "game/menus/ProductStripView.h"
#include "runtime/core/Ref.h"

#include <string>

// Pick a track: one cell a race.
class SelectRaceWindowView : public Hollowpine::Core::UI::WindowView, public IWindowHeaderTitle
{
public:
    std::string WindowHeaderTitle() const override { return "Choose a track"; }

    void SetProductList(ProductStripView* list) { _productList = list; }
    IProductStripView* ProductList() const;

private:
    Runtime::Ref<ProductStripView> _productList;
};
