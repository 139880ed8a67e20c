/*
 * Passive view of the share window: it displays what it is given and reports the button press
 * through an event. It never touches the clipboard; the presenter does that and answers with
 * ShowNotice.
 */
#pragma once

#include "game/core/ui/IWindowHeaderTitle.h"
#include "game/core/ui/WindowView.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/ui/InputField.h"
#include "runtime/ui/Text.h"

#include <string>

// A tournament's link, to be copied.
class ShareTournamentWindowView : public Hollowpine::Core::UI::WindowView, public IWindowHeaderTitle
{
public:
    std::string WindowHeaderTitle() const override { return "Share the tournament"; }

    Runtime::Event<> OnShareClicked;

    // Needs to run before SetLink or ShowNotice, which drop their text when the widget is missing.
    void SetWidgets(Runtime::UI::InputField* link, Runtime::UI::Text* notice);
    void SetLink(const std::string& link);
    void ShowNotice(const std::string& text);

    void UI_ShareClick() { OnShareClicked.Raise(); }

private:
    Runtime::Ref<Runtime::UI::InputField> _link;
    Runtime::Ref<Runtime::UI::Text> _notice;
};
