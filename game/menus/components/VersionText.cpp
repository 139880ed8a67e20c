/*
 * Writes the build version once, on waking, and does nothing if no text is found.
 */
#include "game/menus/components/VersionText.h"

#include "game/core/common/MontaroApp.h"

void VersionText::Awake()
{
    if (!Version)
        Version = GetComponent<Runtime::UI::Text>();
    if (Runtime::UI::Text* text = Version.Get())
        text->SetText(MontaroApp::BuildVersion);
}
