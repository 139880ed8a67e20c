/*
 * Lights a row of cells from one fuel value. SetPoints has to come before Initialize, which
 * divides the bottle's share by the number of cells; later value and nitro changes end in Refresh,
 * which asks CellState what each cell shows.
 */
#include "game/interface/NitroBottleView.h"

#include <algorithm>

void NitroBottleView::SetPoints(std::vector<NitroCellView*> points)
{
    _points.clear();
    _points.reserve(points.size());
    for (NitroCellView* cell : points)
        _points.emplace_back(cell);
}

void NitroBottleView::Initialize(float from, float to)
{
    _from = from;
    _to = to;
    _step = _points.empty() ? 0.0f : (to - from) / static_cast<float>(_points.size());
    Refresh();
}

void NitroBottleView::SetValue(float value)
{
    _value = value;
    if (_value == _previousValue)
        return;
    _previousValue = _value;
    Refresh();
}

void NitroBottleView::SetNitro(bool isNitro, float minValue, float maxValue)
{
    if (isNitro == _isNitro && minValue == _nitroMinValue && maxValue == _nitroMaxValue)
        return;
    _isNitro = isNitro;
    _nitroMinValue = minValue;
    _nitroMaxValue = maxValue;
    Refresh();
}

NitroBottleView::State NitroBottleView::CellState(size_t k) const
{
    // A cell lights only when the value reaches its top: from 0 to 50 with five cells the step is
    // 10, so at 25 the tops 10 and 20 give Fill and 30 gives Empty.
    const float top = _from + _step * static_cast<float>(k + 1);
    // Tested before Full, so that a full bottle can still show the burning range.
    if (_isNitro && _nitroMinValue <= top && top <= std::min(_value, _nitroMaxValue))
        return State::Nitro;
    if (_value >= _to)
        return State::Full;
    return top <= _value ? State::Fill : State::Empty;
}

void NitroBottleView::Refresh()
{
    for (size_t k = 0; k < _points.size(); ++k)
        if (NitroCellView* cell = _points[k].Get())
            cell->SetState(CellState(k));
}
