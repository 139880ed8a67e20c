#pragma once

// Which stage camera draws a car preview.
enum class CameraType
{
    CloseUpOnCar = 0,
    WholeCar = 1,
};
