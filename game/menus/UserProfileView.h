#pragma once

#include "game/core/architecture/View.h"
#include "game/menus/AvatarPresenter.h"
#include "game/menus/IUserProfileView.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Ref.h"
#include "runtime/ui/Text.h"

// A user's name beside their avatar badge; the content object appears once a profile is shown.
class UserProfileView : public Hollowpine::Core::Architecture::View, public IUserProfileView
{
public:
    // Widgets, as a template sets them.
    void SetWidgets(Runtime::GameObject* content, Runtime::UI::Text* nickname,
                    AvatarPresenter* avatarPresenter);
    Runtime::UI::Text* Nickname() const { return _nickname.Get(); }
    AvatarPresenter* GetAvatarPresenter() const { return _avatarPresenter.Get(); }

    void SetNickname(const std::string& nickname) override;
    void SetAvatar(std::shared_ptr<Montaro::Models::Application::UserAvatar> avatar) override;
    void UnsetAvatar() override;
    void Show() override;

private:
    Runtime::Ref<Runtime::GameObject> _content;
    Runtime::Ref<Runtime::UI::Text> _nickname;
    Runtime::Ref<AvatarPresenter> _avatarPresenter;
};
