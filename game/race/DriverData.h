#pragma once

#include <memory>

namespace Montaro::Models::Application
{
class UserProfile;
struct CarData;
} // namespace Montaro::Models::Application

// One driver of a race: who drives and in which car. The player's entry is built from the signed-in
// profile and the selected car; a ghost's from its ghost record.
struct DriverData
{
    std::shared_ptr<Montaro::Models::Application::UserProfile> User;
    std::shared_ptr<Montaro::Models::Application::CarData> CarData;
};
