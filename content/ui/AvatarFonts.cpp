#include "content/ui/AvatarFonts.h"

using Montaro::Models::Catalogues::AvatarFontPresets;

std::shared_ptr<AvatarFontPresets> AvatarFontPresetsAsset()
{
    static const std::shared_ptr<AvatarFontPresets> presets = []
    {
        auto made = std::make_shared<AvatarFontPresets>();
        // Sizes keep two digits inside the square badge; the mono face is wide, the condensed one
        // narrow.
        made->SetPresets({
            {0, "fonts/DejaVuSans-Bold.ttf", 0.72f, 0.0f},
            {1, "fonts/DejaVuSerif-Bold.ttf", 0.70f, -2.0f},
            {2, "fonts/DejaVuSansMono-Bold.ttf", 0.68f, -6.0f},
            {3, "fonts/DejaVuSansCondensed-Bold.ttf", 0.82f, 0.0f},
            {4, "fonts/DejaVuSans-BoldOblique.ttf", 0.70f, 4.0f},
        });
        return made;
    }();
    return presets;
}
