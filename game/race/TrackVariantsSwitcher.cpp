/*
 * Switches the track to one variant by setting the active state of each object in the list.
 */
#include "game/race/TrackVariantsSwitcher.h"

#include "runtime/core/Log.h"

#include <string>

void TrackVariantsSwitcher::SetVariant(int index)
{
    // Checked before the loop, because an index matching no variant would deactivate them all.
    if (index < 0 || static_cast<size_t>(index) >= variants.size())
    {
        Runtime::Log::Error("TrackVariantsSwitcher has no variant " + std::to_string(index) + " (it has " +
                            std::to_string(variants.size()) + ")");
        return;
    }
    for (size_t i = 0; i < variants.size(); ++i)
    {
        // Empty references are skipped.
        if (Runtime::GameObject* variant = variants[i].Get())
            variant->SetActive(static_cast<int>(i) == index);
    }
}
