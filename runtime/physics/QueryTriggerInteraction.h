#pragma once

namespace Runtime
{

// Whether a query sees trigger colliders. UseGlobal follows Physics::QueriesHitTriggers().
enum class QueryTriggerInteraction
{
    UseGlobal,
    Ignore,
    Collide,
};

} // namespace Runtime
