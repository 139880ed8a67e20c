#pragma once

#include "game/interface/NitroCellView.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"

#include <vector>

// One bottle of the 3D nitro display: covers a share [from, to] of the fuel and lights its cells,
// bottom to top, by the fuel value; while nitro runs, the cells in the burning range show the nitro
// colour instead.
class NitroBottleView : public Runtime::Component
{
public:
    using State = NitroCellState;

    void SetPoints(std::vector<NitroCellView*> points);
    void Initialize(float from, float to);
    // Refreshes only when the value differs from the previous one.
    void SetValue(float value);
    // The nitro colour for cells whose top lies in [min, max] (and below the value); refreshes.
    void SetNitro(bool isNitro, float minValue, float maxValue);

    float From() const { return _from; }
    float To() const { return _to; }
    // The state cell k should show for the current value and nitro range.
    State CellState(size_t k) const;
    size_t CellCount() const { return _points.size(); }
    NitroCellView* Cell(size_t k) const { return k < _points.size() ? _points[k].Get() : nullptr; }

private:
    void Refresh();

    std::vector<Runtime::Ref<NitroCellView>> _points; // bottom to top
    float _value = 0.0f;
    float _previousValue = 0.0f;
    float _from = 0.0f;
    float _to = 0.0f;
    float _step = 0.0f;
    bool _isNitro = false;
    float _nitroMinValue = 0.0f;
    float _nitroMaxValue = 0.0f;
};
