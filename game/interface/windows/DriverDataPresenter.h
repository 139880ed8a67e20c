#pragma once

#include "game/core/architecture/Presenter.h"
#include "game/interface/windows/DriverDataView.h"
#include "game/race/DriverData.h"

#include <memory>

// Shows a driver's user; initialises itself at the first driver it is given.
class DriverDataPresenter : public Hollowpine::Core::Architecture::Presenter<IDriverDataView>
{
public:
    void SetData(const std::shared_ptr<DriverData>& driver)
    {
        TryDoInitialize();
        if (IDriverDataView* view = GetView())
            view->SetUserProfile(driver ? driver->User : nullptr);
    }

protected:
    void Initialize() override {}
    void Deinitialize() override {}
};
