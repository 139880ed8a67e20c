/*
 * Draws a progress on whichever of the fill, percentage and caption widgets are set. SetProgress
 * stores the clamped value, and SetText falls back on it for a stage caption.
 */
#include "game/interface/ProgressView.h"

#include <algorithm>
#include <cmath>

void ProgressView::SetProgress(float progress)
{
    _progress = std::clamp(progress, 0.0f, 1.0f);
    if (_image)
        _image->SetFillAmount(_progress);
    if (_percent)
        _percent->SetText(std::to_string(std::lround(_progress * 100.0f)) + " %");
}

void ProgressView::SetText(std::string_view text)
{
    if (!_text)
        return;
    _text->SetText(std::string(text.empty() ? StageCaption(_progress) : text));
}

std::string_view ProgressView::StageCaption(float progress) const
{
    std::string_view caption;
    // The last match wins, which is why the stages must rise: with starts at 0 and 0.5, a progress
    // of 0.6 takes the second.
    for (const Stage& stage : _stages)
        if (progress >= stage.From)
            caption = stage.Caption;
    return caption;
}
