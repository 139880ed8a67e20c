#pragma once

#include <memory>

namespace Montaro::Models::Application
{
struct CarData;
}

// A part of the garage that edits the car being customised.
class ICarDataSetter
{
public:
    virtual ~ICarDataSetter() = default;
    virtual void SetCarData(std::shared_ptr<Montaro::Models::Application::CarData> carData) = 0;
};
