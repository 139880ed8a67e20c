#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Transform.h"

#include <functional>
#include <vector>

// Decorative traffic: cars spawned at random within a tube around a line, driving from its start to
// its end and reused once there.
class MovingDecorationCar : public Runtime::Component
{
public:
    // Changes only the picture: rests in runs that draw nothing.
    static constexpr bool VisualOnly = true;

    // Makes one car model as a child of the given parent.
    using CarPrefab = std::function<Runtime::GameObject&(Runtime::Transform& parent)>;

    explicit MovingDecorationCar(std::vector<CarPrefab> carPrefabs) : _carPrefabs(std::move(carPrefabs)) {}

    void Awake() override;
    void Start() override;
    void Update() override;

    Runtime::Vector3 StartPosition() const { return GetTransform().TransformPoint(_startLocalPoint); }
    Runtime::Vector3 EndPosition() const { return GetTransform().TransformPoint(_endLocalPoint); }
    float Size() const { return _size; }
    float Distance() const { return _distance; }
    size_t ActiveCount() const { return _active.size(); }
    size_t InactiveCount() const { return _inactive.size(); }

    Runtime::Vector3 _startLocalPoint{0, 0, 100};
    Runtime::Vector3 _endLocalPoint{0, 0, -100};
    float _size = 5.0f;
    float _spawnDelayMin = 1.0f;
    float _spawnDelayMax = 2.0f;
    float _speedMin = 13.888889f;
    float _speedMax = 27.777779f;
    bool _prepopulate = true;

private:
    struct Car
    {
        Runtime::Ref<Runtime::Transform> _transform;
        Runtime::Vector3 _startPosition;
        Runtime::Vector3 _endPosition;
        float _lerpState = 0.0f;
        float _speed = 0.0f;
    };

    // More cars than this are never built ahead, whatever the timings say.
    static constexpr int MaxPooledCars = 256;

    void FillPool();
    void RunTimer(float dt);
    void Spawn();
    void Advance(float lerpStepPerSpeed);

    std::vector<CarPrefab> _carPrefabs;
    std::vector<Car> _active;
    std::vector<Car> _inactive; // first in, first out; a vector so cycling never allocates
    float _distance = 0.0f;
    float _nextCarTimer = 0.0f;
};
