/*
 * Holds the title and the list of the track window and contains no selection logic; the presenter
 * fills the list and listens to its clicks.
 */
#pragma once

#include "game/core/ui/IWindowHeaderTitle.h"
#include "game/core/ui/WindowView.h"
#include "game/menus/ProductListController.h"
#include "runtime/core/Ref.h"

#include <string>

// Pick a track: one cell a race.
class SelectRaceWindowView : public Hollowpine::Core::UI::WindowView, public IWindowHeaderTitle
{
public:
    std::string WindowHeaderTitle() const override { return "Choose a track"; }

    void SetProductList(ProductListController* list) { _productList = list; }
    // May be null when no list has been set, so callers test it before use.
    IProductListView* ProductList() const { return _productList.Get(); }

private:
    Runtime::Ref<ProductListController> _productList;
};
