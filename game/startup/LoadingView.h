#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

#include <string>
#include <vector>

namespace Hollowpine::Core::Common
{
class IProgressable;
}

// The loading screen: a bar and a percentage over a progress, and a tip that changes every few
// seconds. Holds no loading logic of its own.
class LoadingView : public Runtime::Component
{
public:
    Runtime::Ref<Runtime::UI::Image> _bar; // a filled image
    Runtime::Ref<Runtime::UI::Text> _percent;
    Runtime::Ref<Runtime::UI::Text> _tip;
    // The caption says which stage a progress is in: below _stageAt the first caption, then the second.
    Runtime::Ref<Runtime::UI::Text> _caption;
    std::string _firstStage;
    std::string _laterStage;
    float _stageAt = 0.1f;
    std::vector<std::string> _tips;
    float _tipSeconds = 4.0f;

    // Follows source until this view goes; source must outlive it or be the same object's.
    void Show(Hollowpine::Core::Common::IProgressable& source);
    void SetProgress(float progress);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowTip(size_t index);

    Runtime::ScopedSubscription _subscription;
    size_t _tipIndex = 0;
    float _tipElapsed = 0.0f;
};
