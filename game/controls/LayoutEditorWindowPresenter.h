#pragma once

#include "game/controls/ILayoutEditorWindowView.h"
#include "game/core/ui/WindowPresenter.h"
#include "runtime/core/Event.h"

#include <string>
#include <vector>

// Edits one layout at a time: drags are stored by the layout itself; the slider sizes the button
// picked last; "Next layout" moves on; reset puts the shown layout back as built.
class LayoutEditorWindowPresenter : public Hollowpine::Core::UI::WindowPresenter<ILayoutEditorWindowView>
{
public:
    int Shown() const { return _shown; }
    const std::string& Picked() const { return _picked; }

protected:
    void Initialize() override;
    void Deinitialize() override;

private:
    void Show(int index);
    void Refresh();

    int _shown = 0;
    std::string _picked;
    std::vector<Runtime::ScopedSubscription> _subscriptions;
};
