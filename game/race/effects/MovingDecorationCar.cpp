/*
 * Runs a spawn timer and moves cars along parallel lines from start to end. A car goes from the
 * active list to the inactive one on arrival, and Spawn takes it from there before building a new
 * model. Start can simulate traffic ahead of time and then tops up the pool, so both lists are
 * filled before the first Update.
 */
#include "game/race/effects/MovingDecorationCar.h"

#include "runtime/core/Time.h"
#include "runtime/math/Mathf.h"
#include "runtime/math/Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using Runtime::Vector3;

void MovingDecorationCar::Awake()
{
    // These floors also keep the divisions by speed and delay in FillPool away from zero.
    _spawnDelayMin = std::max(_spawnDelayMin, 0.1f);
    _spawnDelayMax = std::max(_spawnDelayMax, 0.1f);
    _speedMin = std::max(_speedMin, 1.0f);
    _speedMax = std::max(_speedMax, 1.0f);
    _distance = (EndPosition() - StartPosition()).Magnitude();
    _active.reserve(64);
    _inactive.reserve(64);
}

void MovingDecorationCar::Start()
{
    _distance = (EndPosition() - StartPosition()).Magnitude();
    // With start and end at the same point there is no travel direction, and Advance would divide
    // by zero; Update stops for the same reason.
    if (_distance <= 0.0f)
        return;
    if (_prepopulate)
    {
        // Run the traffic until the first car reaches its end, so the road is full at the start.
        // Bounded, in case the timings never let a car arrive.
        for (int step = 0; step < 100000; ++step)
        {
            // The timer starts at zero, so the first step already spawns a car.
            RunTimer(0.05f);
            Advance(0.05f);
            if (!_inactive.empty())
                break;
        }
    }
    FillPool();
}

void MovingDecorationCar::FillPool()
{
    // The slowest car spends distance / speedMin on the road and a car starts at most every
    // spawnDelayMin, which bounds how many can be out at once. Building them all now keeps model
    // building out of the race.
    if (_carPrefabs.empty())
        return;
    // The defaults give 200 / 13.89 / 1 = 14.4, rounded up to 15, plus 1 makes 16 cars.
    const float most = std::ceil(_distance / _speedMin / _spawnDelayMin) + 1.0f;
    // Capped while still a float, so a huge estimate is never converted to an integer.
    const size_t wanted = static_cast<size_t>(std::min(most, static_cast<float>(MaxPooledCars)));
    _active.reserve(wanted);
    _inactive.reserve(wanted);
    Runtime::Random& random = Runtime::Random::Global();
    // Cars left from the simulated traffic count too, so only the shortfall is built.
    while (_active.size() + _inactive.size() < wanted)
    {
        const auto& prefab =
            _carPrefabs[static_cast<size_t>(random.Range(0, static_cast<int>(_carPrefabs.size())))];
        Car car;
        car._transform = &prefab(GetTransform()).GetTransform();
        car._transform->GetGameObject().SetActive(false);
        _inactive.push_back(car);
    }
}

void MovingDecorationCar::Update()
{
    if (_distance <= 0.0f)
        return;
    const float dt = Runtime::Time::DeltaTime();
    RunTimer(dt);
    Advance(dt);
}

void MovingDecorationCar::RunTimer(float dt)
{
    _nextCarTimer -= dt;
    if (_nextCarTimer <= 0.0f)
    {
        // The timer is set afresh, not added to, so a long frame starts one car instead of several
        // to catch up.
        _nextCarTimer = Runtime::Random::Global().Range(_spawnDelayMin, _spawnDelayMax);
        Spawn();
    }
}

void MovingDecorationCar::Advance(float dt)
{
    for (size_t i = 0; i < _active.size();)
    {
        Car& car = _active[i];
        // A car is retired on the call after it reaches its end, so it is placed exactly there
        // first. One whose transform is gone is dropped and not pooled.
        if (car._lerpState >= 1.0f || !car._transform)
        {
            if (car._transform)
            {
                car._transform->GetGameObject().SetActive(false);
                _inactive.push_back(car);
            }
            // The last car fills the gap, which avoids shifting the list. The index stays put so
            // that the moved car is handled next.
            _active[i] = _active.back();
            _active.pop_back();
            continue;
        }
        // Progress is a fraction of the road: at speed 25 over 200 units, a step of 0.05 s adds
        // 0.00625.
        car._lerpState += car._speed / _distance * dt;
        car._transform->SetPosition(car._startPosition + (car._endPosition - car._startPosition) *
                                                             Runtime::Mathf::Clamp01(car._lerpState));
        ++i;
    }
}

void MovingDecorationCar::Spawn()
{
    Runtime::Random& random = Runtime::Random::Global();
    const float u = random.Range(0.0f, 1.0f);
    // Squaring u crowds the cars towards the middle of the tube: at size 5, u = 0.5 gives a radius
    // of 1.25 rather than 2.5.
    const float r = _size * u * u;
    const float theta = 2.0f * std::numbers::pi_v<float> * random.Range(0.0f, 1.0f);
    const Vector3 start = StartPosition(), end = EndPosition();
    const Runtime::Quaternion travel = Runtime::Quaternion::LookRotation(end - start);
    // The circle is drawn in x and y and turned to the travel direction, so the offset lies across
    // the road and never along it.
    const Vector3 offset = travel * Vector3(std::cos(theta) * r, std::sin(theta) * r, 0.0f);
    Car car;
    if (!_inactive.empty())
    {
        // The car parked longest goes out first, which rotates through the different models.
        car = _inactive.front();
        _inactive.erase(_inactive.begin());
        car._transform->GetGameObject().SetActive(true);
    }
    else if (!_carPrefabs.empty())
    {
        const auto& prefab =
            _carPrefabs[static_cast<size_t>(random.Range(0, static_cast<int>(_carPrefabs.size())))];
        car._transform = &prefab(GetTransform()).GetTransform();
    }
    else
        return;
    // The same offset at both ends keeps the path parallel to the centre line. Both points are
    // fixed at spawn, so moving this object later does not redirect cars already out.
    car._startPosition = start + offset;
    car._endPosition = end + offset;
    car._lerpState = 0.0f;
    car._speed = random.Range(_speedMin, _speedMax);
    car._transform->SetPositionAndRotation(car._startPosition, travel);
    _active.push_back(car);
}
