#pragma once

#include "game/core/architecture/MemberTable.h"
#include "game/core/ui/WindowPresenter.h"
#include "game/menus/AvatarPresenter.h"
#include "game/menus/IAvatarCustomizationWindowView.h"
#include "runtime/core/Event.h"

#include <functional>
#include <memory>
#include <string>

namespace Montaro::Models::Application
{
class GameDesignDatabase;
class UserAvatar;
class UserProfile;
} // namespace Montaro::Models::Application

// Edits a working copy of the player's avatar and sends it with the name to the server; the profile
// takes the new values only once the server has accepted them. An off-line profile cannot be edited.
class AvatarCustomizationWindowPresenter
    : public Hollowpine::Core::UI::WindowPresenter<IAvatarCustomizationWindowView>,
      public Hollowpine::Core::Architecture::IHasMemberTable
{
public:
    using AvatarCallback = std::function<void(const Montaro::Models::Application::UserAvatar&)>;

    static constexpr const char* UpdateFailedLog = "Cannot change user name!!!";
    static constexpr const char* OfflineNotice =
        "You are off-line: your avatar and name cannot be changed now.";
    static constexpr const char* NameRuleNotice = "A name has 1 to 24 characters.";
    static constexpr const char* SavingNotice = "Saving...";
    static constexpr const char* SavedNotice = "Saved.";
    static constexpr const char* FailedNotice = "The server did not take the change; nothing was changed.";

    // The working copy becomes a copy of `avatar`; onChange gets the copy after each edit,
    // onFinishEditing when the window hides.
    void SetAvatar(const std::shared_ptr<Montaro::Models::Application::UserAvatar>& avatar,
                   AvatarCallback onChange, AvatarCallback onFinishEditing);
    // The background pictures the picker shows (set by the scene before initialisation).
    void SetBackgroundCatalog(std::shared_ptr<AvatarPresenter::BackgroundCatalog> catalog)
    {
        _backgroundCatalog = std::move(catalog);
    }
    const std::shared_ptr<Montaro::Models::Application::UserAvatar>& WorkingCopy() const
    {
        return _workingAvatarCopy;
    }
    // Updates sent and not answered yet.
    int PendingUpdates() const { return _pendingUpdates; }

    // The digit at digitIndex (0 units, 1 tens) turned by delta, wrapping within 0..9 without
    // carrying into the other digit.
    static int ChangeDigit(int number, int digitIndex, int delta);

    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;

protected:
    void Initialize() override;
    void Deinitialize() override;

private:
    bool Offline() const;
    void FillLists();
    void ShowDigits();
    void ReportChange();
    void OnDigitChange(int digitIndex, int delta);
    void OnListChoice(int index, void (Montaro::Models::Application::UserAvatar::*set)(int));
    void OnHidden();
    void SendUpdate(const std::string& name);
    void UpdateFinished(bool accepted);
    int BackgroundIndex() const;
    int FontIndex() const;
    int FontColorIndex() const;

    std::shared_ptr<Montaro::Models::Application::GameDesignDatabase> _gameDesignDatabase; // injected
    std::shared_ptr<Montaro::Models::Application::UserProfile> _userProfile;               // injected
    std::shared_ptr<AvatarPresenter::BackgroundCatalog> _backgroundCatalog;
    std::shared_ptr<Montaro::Models::Application::UserAvatar> _workingAvatarCopy;
    AvatarCallback _onChange;
    AvatarCallback _onFinishEditing;
    // The name of the last update sent while it is unanswered, so closing the window meanwhile does
    // not send the old name after it.
    std::string _pendingName;
    int _pendingUpdates = 0;
    Runtime::ScopedSubscription _digit, _background, _font, _fontColor, _name, _save, _shown;
};
