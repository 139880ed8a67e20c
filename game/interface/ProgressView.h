#pragma once

#include "game/core/architecture/View.h"
#include "runtime/core/Ref.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

#include <string>
#include <string_view>
#include <vector>

class IProgressView
{
public:
    virtual ~IProgressView() = default;
    virtual void SetProgress(float progress) = 0;
    virtual void SetText(std::string_view text) = 0;
};

// A loading bar: the fill, an optional percentage and an optional caption. A change without a title
// is captioned by the stage its progress is in, when stages are set.
class ProgressView : public Hollowpine::Core::Architecture::View, public IProgressView
{
public:
    struct Stage
    {
        float From = 0.0f; // the caption holds from this progress on
        std::string Caption;
    };

    Runtime::Ref<Runtime::UI::Image> _image; // a filled image
    Runtime::Ref<Runtime::UI::Text> _text;
    Runtime::Ref<Runtime::UI::Text> _percent;
    std::vector<Stage> _stages; // in rising order of From

    void SetProgress(float progress) override;
    void SetText(std::string_view text) override;

    float ShownProgress() const { return _progress; }
    // The caption of the stage a progress is in; empty before the first stage.
    std::string_view StageCaption(float progress) const;

private:
    float _progress = 0.0f;
};
