#pragma once

#include "game/core/architecture/ObjectTemplate.h"
#include "game/menus/components/ListItemView.h"
#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Ref.h"
#include "runtime/ui/RecyclingList.h"

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

// The data source of a recycling list that shows several items per row: row r's cell shows items
// r × columns onwards. Data set before the scene starts is shown when it starts.
template <class TCell, class TData> class ListController : public Runtime::Component
{
    static_assert(std::is_base_of_v<ListItemView, TCell>, "a list cell is a ListItemView");

public:
    Runtime::Event<int, const TData&> OnCellSelected;

    void SetScroller(Runtime::UI::RecyclingList* scroller) { _scroller = scroller; }
    void SetPrefab(Hollowpine::Core::Architecture::ObjectTemplateRef<TCell> prefab)
    {
        _prefab = std::move(prefab);
    }
    int CellColumnCount() const { return _cellColumnCount; }
    void SetCellColumnCount(int columns) { _cellColumnCount = std::max(1, columns); }
    float CellHeight() const { return _cellHeight; }
    void SetCellHeight(float height) { _cellHeight = height; }
    void SetSquaredCell(bool squared) { _squaredCell = squared; }

    const std::vector<TData>& Data() const { return _data; }
    void SetData(std::vector<TData> data)
    {
        _data = std::move(data);
        Reload();
    }
    // Shows the data again from the top; only once the list has started.
    virtual void Reload()
    {
        if (!_wasInited)
            return;
        if (Runtime::UI::RecyclingList* list = _scroller.Get())
            list->Reload(false);
    }

    // Binds the cells in view again, keeping the scroll position (a selection moved); only once the
    // list has started.
    void RebindVisibleCells()
    {
        if (!_wasInited)
            return;
        if (Runtime::UI::RecyclingList* list = _scroller.Get())
            list->Reload(true);
    }

    void Start() override
    {
        _wasInited = true;
        Runtime::UI::RecyclingList* list = _scroller.Get();
        if (!list || !_prefab)
            return;
        if (_squaredCell)
            if (Runtime::UI::RectTransform* view = ListViewport(*list))
            {
                const float columns = static_cast<float>(_cellColumnCount);
                _cellHeight = (view->Size().x - list->Spacing() * (columns - 1.0f)) / columns;
            }
        list->SetRowHeight(CellSize(0));
        list->SetSource(std::make_shared<Source>(*this));
    }

    // The scrolling list's three questions.
    int NumberOfCells() const
    {
        const int count = static_cast<int>(_data.size());
        return (count + _cellColumnCount - 1) / _cellColumnCount;
    }
    float CellSize(int /*row*/) const { return std::max(1.0f, _cellHeight); }
    Runtime::GameObject& CellView(Runtime::Transform& content)
    {
        TCell& cell = _prefab->Instantiate();
        cell.GetTransform().SetParent(&content, false);
        // A new cell is bound here, once: a recycled one keeps its binding for every row it shows.
        _cellBindings.push_back(cell.OnCellSelected.SubscribeScoped(
            [this](int index, ListItemView& view) { CellSelected(static_cast<TCell&>(view), index); }));
        return cell.GetGameObject();
    }
    void BindCell(Runtime::GameObject& view, int row)
    {
        TCell* cell = view.GetComponent<TCell>();
        if (!cell)
            return;
        const int first = row * _cellColumnCount;
        const int last = first + _cellColumnCount - 1;
        view.SetName("Cell " + std::to_string(first) + " to " + std::to_string(last));
        SetCellData(*cell, _data, first);
    }

protected:
    // Fills the cell with the items from `first` on (fewer than a row's worth at the end).
    virtual void SetCellData(TCell& cell, const std::vector<TData>& data, int first) = 0;
    virtual void OnCellSelect(TCell& cell, const TData& item) = 0;

private:
    class Source final : public Runtime::UI::IRecyclingListSource
    {
    public:
        explicit Source(ListController& owner) : _owner(&owner) {}
        int RowCount() const override { return _owner ? _owner->NumberOfCells() : 0; }
        Runtime::GameObject& MakeCell(Runtime::Transform& content) override
        {
            return _owner->CellView(content);
        }
        void BindCell(Runtime::GameObject& cell, int row) override
        {
            if (_owner)
                _owner->BindCell(cell, row);
        }

    private:
        Runtime::Ref<ListController> _owner;
    };

    static Runtime::UI::RectTransform* ListViewport(Runtime::UI::RecyclingList& list)
    {
        Runtime::UI::ScrollRect* scroll = list.GetComponent<Runtime::UI::ScrollRect>();
        return scroll ? scroll->Viewport() : list.GetComponent<Runtime::UI::RectTransform>();
    }

    void CellSelected(TCell& cell, int index)
    {
        if (index < 0 || index >= static_cast<int>(_data.size()))
            return;
        OnCellSelect(cell, _data[static_cast<size_t>(index)]);
        OnCellSelected.Raise(index, _data[static_cast<size_t>(index)]);
    }

    Runtime::Ref<Runtime::UI::RecyclingList> _scroller;
    Hollowpine::Core::Architecture::ObjectTemplateRef<TCell> _prefab;
    int _cellColumnCount = 5;
    float _cellHeight = 100.0f;
    bool _squaredCell = false;
    std::vector<TData> _data;
    bool _wasInited = false;
    std::vector<Runtime::ScopedSubscription> _cellBindings;
};
