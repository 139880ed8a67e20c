#pragma once

#include "game/core/architecture/View.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Ref.h"
#include "runtime/ui/Text.h"

#include <string>

class IExtendedRaceDataView
{
public:
    virtual ~IExtendedRaceDataView() = default;
    // The tournament's part of the card (avatar, name, creator, status) shows only with a tournament.
    virtual void SetTournamentShown(bool shown) = 0;
    virtual void SetTournament(const std::string& name, const std::string& creator,
                               const std::string& status) = 0;
    // The owner's badge shows only for a tournament with an owner.
    virtual void SetOwnerShown(bool shown) = 0;
};

// A race card with its tournament: the race part, then name, "by" creator and status.
class ExtendedRaceDataView : public Hollowpine::Core::Architecture::View, public IExtendedRaceDataView
{
public:
    void SetWidgets(Runtime::GameObject* tournamentPart, Runtime::UI::Text* name, Runtime::UI::Text* creator,
                    Runtime::UI::Text* status, Runtime::GameObject* ownerBadge = nullptr);

    void SetTournamentShown(bool shown) override;
    void SetTournament(const std::string& name, const std::string& creator,
                       const std::string& status) override;
    void SetOwnerShown(bool shown) override;

private:
    Runtime::Ref<Runtime::GameObject> _tournamentPart, _ownerBadge;
    Runtime::Ref<Runtime::UI::Text> _nameText, _creatorText, _statusText;
};
