#pragma once

#include "game/core/architecture/View.h"
#include "game/interface/TextBuffer.h"
#include "game/interface/TraitPresenter.h"

class INitroView
{
public:
    virtual ~INitroView() = default;
    virtual void SetFuel(Trait& fuel) = 0;
    virtual void SetMultiplier(float multiplier) = 0;
    virtual void SetRunoutTimer(float runoutTime) = 0;
    virtual void UseNitro(float duration, float consumption) = 0;
};

// The 2D nitro gauge: the fuel fill, the combo multiplier ("1.50x") and the combo's run-out time
// ("1:48" for 1.48 s left).
class NitroView : public Hollowpine::Core::Architecture::View, public INitroView
{
public:
    void SetWidgets(TraitPresenter* fuelTraitPresenter, Runtime::UI::Text* multiplierText,
                    Runtime::UI::Text* runoutTimeText)
    {
        _fuelTraitPresenter = fuelTraitPresenter;
        _multiplierText = TextBuffer(multiplierText);
        _runoutTimeText = TextBuffer(runoutTimeText);
    }

    void SetFuel(Trait& fuel) override;
    void SetMultiplier(float multiplier) override { _multiplierText.Format("%.2fx", multiplier); }
    void SetRunoutTimer(float runoutTime) override;
    void UseNitro(float, float) override {}
    void Update() override;

    // The run-out text of a remaining time: two decimals, the point shown as a colon.
    static void FormatRunout(float remaining, TextBuffer& text);

private:
    void ShowRunout(bool shown);

    Runtime::Ref<TraitPresenter> _fuelTraitPresenter;
    TextBuffer _multiplierText;
    TextBuffer _runoutTimeText;
    float _runoutTime = 0.0f;
    bool _runoutTimeCoroutine = false; // the countdown is running
};
