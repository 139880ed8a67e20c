/*
 * Searches a list by name; SetFloat overwrites a match and appends only when there is none, so no
 * name is stored twice and the first match suffices.
 */
#include "game/race/effects/AnimatorParameters.h"

void AnimatorParameters::SetFloat(std::string_view name, float value)
{
    for (Parameter& parameter : _parameters)
        if (parameter.Name == name)
        {
            parameter.Value = value;
            return;
        }
    _parameters.push_back({std::string(name), value});
}

float AnimatorParameters::GetFloat(std::string_view name) const
{
    for (const Parameter& parameter : _parameters)
        if (parameter.Name == name)
            return parameter.Value;
    return 0.0f;
}
