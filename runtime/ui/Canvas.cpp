#include "runtime/ui/Canvas.h"

#include "runtime/core/GameObject.h"
#include "runtime/render/detail/DrawCollector.h"
#include "runtime/ui/Graphic.h"

#include <limits>

namespace Runtime::UI
{

template <class F> void Canvas::Visit(Transform& at, F&& visit) const
{
    GameObject& go = at.GetGameObject();
    if (!go.ActiveInHierarchy())
        return;
    if (const Canvas* canvas = go.GetComponent<Canvas>();
        canvas && canvas != this && canvas->_overrideSorting)
        return;
    if (Graphic* graphic = go.GetComponent<Graphic>(); graphic && graphic->Enabled())
        visit(*graphic);
    for (size_t i = 0; i < at.ChildCount(); ++i)
        Visit(at.GetChild(i), visit);
}

bool Canvas::DrawsItself() const
{
    if (_overrideSorting)
        return true;
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (const Canvas* canvas = t->GetGameObject().GetComponent<Canvas>(); canvas && canvas->Enabled())
            return false;
    return true;
}

void Canvas::RebuildGraphics()
{
    Visit(GetTransform(), [](Graphic& graphic) { graphic.Rebuild(); });
}

Bounds Canvas::WorldBounds() const
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    Vector3 min(inf, inf, inf);
    Vector3 max(-inf, -inf, -inf);
    Visit(GetTransform(),
          [&](Graphic& graphic)
          {
              const Rect r = graphic.GetRect();
              const Matrix4x4 m = graphic.GetTransform().LocalToWorldMatrix();
              const Vector3 corners[4] = {
                  {r.x, r.y, 0}, {r.x, r.YMax(), 0}, {r.XMax(), r.YMax(), 0}, {r.XMax(), r.y, 0}};
              for (const Vector3& c : corners)
              {
                  const Vector3 w = m.MultiplyPoint3x4(c);
                  min = Vector3::Min(min, w);
                  max = Vector3::Max(max, w);
              }
          });
    if (min.x > max.x)
        return {GetTransform().Position(), Vector3::Zero()};
    return Bounds::FromMinMax(min, max);
}

void Canvas::CollectDraws(detail::DrawCollector& collector, const Camera&)
{
    if (!DrawsItself())
        return;
    const Vector3 sortPosition = GetTransform().Position();
    const int order = SortingOrder();
    Visit(GetTransform(),
          [&](Graphic& graphic)
          {
              graphic.Rebuild();
              Mesh& mesh = graphic.EditMesh();
              if (mesh.Indices().empty() || graphic.AppliedAlpha() <= 0.0f)
                  return;
              collector.Add(mesh, 0, graphic.GetMaterial(), graphic.GetTransform().LocalToWorldMatrix(),
                            order, sortPosition);
          });
}

} // namespace Runtime::UI
