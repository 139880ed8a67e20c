#pragma once

// "Ghost": the ghost car, lit and see-through, more so the closer it is to the player's car (the
// global "_MONTARO_PlayerCarPosition"), so it never hides the player. Registered once.
namespace GhostShader
{
constexpr const char* Name = "Ghost";
void Register();
} // namespace GhostShader
