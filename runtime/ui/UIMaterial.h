#pragma once

#include <memory>

namespace Runtime
{
class Material;
}

namespace Runtime::UI
{

// A new material on "UI/Default": texture × vertex colour, alpha blended, no lighting, no fog,
// both sides, drawn with the transparent queue and tested against (not written to) depth.
std::shared_ptr<Material> NewUIMaterial();

} // namespace Runtime::UI
