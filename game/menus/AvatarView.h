#pragma once

#include "game/core/architecture/View.h"
#include "game/menus/AvatarTextSizeSetter.h"
#include "game/menus/IAvatarView.h"
#include "runtime/core/Ref.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

// The racing-number badge's widgets: the number text over the background picture.
class AvatarView : public Hollowpine::Core::Architecture::View, public IAvatarView
{
public:
    // Widgets, as a template sets them.
    void SetWidgets(Runtime::UI::Text* text, Runtime::UI::Image* backgroundImage,
                    AvatarTextSizeSetter* sizeSetter);
    Runtime::UI::Text* NumberText() const { return _text.Get(); }
    Runtime::UI::Image* BackgroundImage() const { return _backgroundImage.Get(); }

    void SetNumber(const std::string& number) override;
    void SetFont(std::shared_ptr<Runtime::UI::Font> font) override;
    void SetFontSize(float fraction) override;
    void SetFontColor(Runtime::Color color) override;
    void SetBackgroundSprite(std::shared_ptr<Runtime::Sprite> sprite) override;
    void SetOutlineColor(Runtime::Color color) override;
    void SetCharSpacing(float spacing) override;
    // The widgets rebuild their meshes themselves when next drawn; nothing to force here.
    void UpdateView() override {}

private:
    Runtime::Ref<Runtime::UI::Text> _text;
    Runtime::Ref<Runtime::UI::Image> _backgroundImage;
    Runtime::Ref<AvatarTextSizeSetter> _avatarTextSizeSetter;
};
