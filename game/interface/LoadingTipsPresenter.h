#pragma once

#include "game/core/architecture/Presenter.h"
#include "game/interface/LoadingTipsView.h"
#include "runtime/math/Random.h"

#include <memory>
#include <vector>

// Shows a random tip picture of its catalogue when its scene starts; with a change interval, the
// next picture of the catalogue after each interval of unscaled time, so a long load (or a paused
// game) still moves on.
class LoadingTipsPresenter : public Hollowpine::Core::Architecture::Presenter<ILoadingTipsView>
{
public:
    using TipsCatalogue = std::vector<std::shared_ptr<Runtime::Sprite>>;

    std::shared_ptr<const TipsCatalogue> _tipsCataloque;
    float _changeSeconds = 0.0f; // 0 keeps the first tip

    // The tip shown, an index into the catalogue; -1 before the first.
    int CurrentTip() const { return _current; }
    // The random source, so that a test sees the same tips each run.
    void SetRandom(Runtime::Random random) { _random = random; }

protected:
    void Start() override { TryDoInitialize(); }
    void Update() override;
    void Initialize() override;
    void Deinitialize() override {}

private:
    void Show(int index);

    Runtime::Random _random{Runtime::Random::Global().NextUInt()};
    int _current = -1;
    float _elapsed = 0.0f;
};
