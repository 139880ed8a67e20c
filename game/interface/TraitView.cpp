/*
 * Shows progress both as an image fill and as a number.
 */
#include "game/interface/TraitView.h"

void TraitView::SetProgress(float progress)
{
    if (Runtime::UI::Image* image = _progress_Image.Get())
        image->SetFillAmount(progress);
    _progress_Text.Format("%g", progress);
}
