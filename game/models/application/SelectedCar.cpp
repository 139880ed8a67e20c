#include "game/models/application/SelectedCar.h"

#include "game/core/common/MontaroApp.h"

namespace Montaro::Models::Application
{

std::shared_ptr<CarData> SelectedCar::SelectedCarData()
{
    if (!MontaroApp::IsCreated())
        return nullptr;
    MontaroApp* app = MontaroApp::Instance();
    return app ? app->Get<CarData>(Key) : nullptr;
}

void SelectedCar::Select(std::shared_ptr<CarData> carData)
{
    // Without the application object (tools, some tests) there is no registry to hold it.
    if (!MontaroApp::IsCreated())
        return;
    MontaroApp* app = MontaroApp::Instance();
    if (!app)
        return;
    app->Detach(Key);
    app->Attach(Key, std::move(carData));
}

} // namespace Montaro::Models::Application
