/*
 * Writes the name, the avatar and the visibility into whichever widgets are set. Each call checks
 * its own reference, so a template may leave out a widget and the others still work.
 */
#include "game/menus/UserProfileView.h"

void UserProfileView::SetWidgets(Runtime::GameObject* content, Runtime::UI::Text* nickname,
                                 AvatarPresenter* avatarPresenter)
{
    _content = content;
    _nickname = nickname;
    _avatarPresenter = avatarPresenter;
}

void UserProfileView::SetNickname(const std::string& nickname)
{
    if (Runtime::UI::Text* text = _nickname.Get())
        text->SetText(nickname);
}

void UserProfileView::SetAvatar(std::shared_ptr<Montaro::Models::Application::UserAvatar> avatar)
{
    if (AvatarPresenter* presenter = _avatarPresenter.Get())
        presenter->SetData(std::move(avatar));
}

void UserProfileView::UnsetAvatar()
{
    if (AvatarPresenter* presenter = _avatarPresenter.Get())
        presenter->ClearData();
}

void UserProfileView::Show()
{
    // Only ever switches the content on; clearing the avatar leaves it showing.
    if (Runtime::GameObject* content = _content.Get())
        content->SetActive(true);
}
