/*
 * Draws a tree of graphics as one surface. A flat list of the tree is cached, checked before each
 * walk and rebuilt if stale; the walk carries inherited alpha and the mask clip downwards and
 * hands the graphics it reaches to a callback. Bounds, mesh rebuilding and draw collection differ
 * in that callback and in the setup before it. In screen mode layout runs before drawing, since
 * the canvas's rectangle follows the camera's pixel size, and an extra matrix then places the tree
 * in front of the camera.
 */
#include "runtime/ui/Canvas.h"

#include "runtime/core/GameObject.h"
#include "runtime/math/Mathf.h"
#include "runtime/render/detail/DrawCollector.h"
#include "runtime/ui/CanvasGroup.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/LayoutRebuilder.h"
#include "runtime/ui/RectMask.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/detail/ComponentEpoch.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Runtime::UI
{

struct Canvas::Clip
{
    const Matrix4x4& worldToCanvas;
    bool active;
    Rect rect;
};

Canvas::Canvas()
{
    ComponentEpoch::Bump();
}

Canvas::~Canvas()
{
    ComponentEpoch::Bump();
}

// Walks the live tree in the same pre-order as AddNodes and compares only stored addresses and
// child counts, so stale pointers are not dereferenced here. `index` ends one past the last
// matched node.
bool Canvas::NodesMatch(const Transform& at, size_t& index) const
{
    if (index >= _nodes.size() || _nodes[index].transform != &at ||
        _nodes[index].childCount != at.ChildCount())
        return false;
    ++index;
    for (size_t i = 0; i < at.ChildCount(); ++i)
        if (!NodesMatch(at.GetChild(i), index))
            return false;
    return true;
}

void Canvas::AddNodes(Transform& at) const
{
    GameObject& go = at.GetGameObject();
    // Kept as an index because the recursive push_back calls can reallocate the vector. For a root
    // with two leaf children the ends become 3, 2 and 3.
    const size_t self = _nodes.size();
    _nodes.push_back({&at, go.GetComponent<Graphic>(), go.GetComponent<CanvasGroup>(),
                      go.GetComponent<RectMask>(), go.GetComponent<RectTransform>(),
                      go.GetComponent<Canvas>(), at.ChildCount(), 0});
    for (size_t i = 0; i < at.ChildCount(); ++i)
        AddNodes(at.GetChild(i));
    _nodes[self].end = _nodes.size();
}

void Canvas::RefreshNodes() const
{
    size_t index = 0;
    if (_nodesEpoch == ComponentEpoch::value && NodesMatch(GetTransform(), index) && index == _nodes.size())
        return;
    _nodes.clear();
    AddNodes(GetTransform());
    _nodesEpoch = ComponentEpoch::value;
}

// Returns the index just past the node's subtree, which lets the caller step straight to the next
// sibling. The early returns use the same value to skip an inactive object, or a nested canvas
// that draws itself, with all that lies below.
template <class F> size_t Canvas::Visit(size_t index, float alpha, const Clip& clip, F&& visit) const
{
    const Node& node = _nodes[index];
    Transform& at = *node.transform;
    if (!at.GetGameObject().ActiveInHierarchy())
        return node.end;
    if (node.canvas && node.canvas != this && node.canvas->_overrideSorting)
        return node.end;
    if (node.group && node.group->Enabled())
        alpha *= node.group->Alpha();
    if (Graphic* graphic = node.graphic; graphic && graphic->Enabled())
    {
        graphic->SetClip(clip.active ? &clip.rect : nullptr,
                         clip.active ? clip.worldToCanvas * at.LocalToWorldMatrix() : Matrix4x4::Identity());
        visit(*graphic, alpha);
    }
    const Clip* childClip = &clip;
    Clip inner{clip.worldToCanvas, true, {}};
    // A mask does not clip the graphic on its own object, which was visited above with the outer
    // clip; it applies from the children down.
    if (node.mask && node.mask->Enabled() && node.rect && node.childCount > 0)
    {
        // The mask's rect in canvas units, cut by the masks above.
        const Rect r = node.rect->GetRect();
        const Matrix4x4 toCanvas = clip.worldToCanvas * at.LocalToWorldMatrix();
        float minX = 1.0e30f, minY = 1.0e30f, maxX = -1.0e30f, maxY = -1.0e30f;
        const Vector3 corners[4] = {
            {r.x, r.y, 0}, {r.x, r.YMax(), 0}, {r.XMax(), r.YMax(), 0}, {r.XMax(), r.y, 0}};
        // Clipping uses the axis-aligned box of the four transformed corners, so a rotated mask
        // clips to its bounding box, not to its tilted outline.
        for (const Vector3& c : corners)
        {
            const Vector3 p = toCanvas.MultiplyPoint3x4(c);
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
        if (clip.active)
        {
            minX = std::max(minX, clip.rect.x);
            minY = std::max(minY, clip.rect.y);
            maxX = std::min(maxX, clip.rect.XMax());
            maxY = std::min(maxY, clip.rect.YMax());
        }
        // Disjoint masks give a negative extent, clamped to an empty rectangle: 150..200 inside an
        // outer 0..100 leaves minX 150, maxX 100, width 0.
        inner.rect = {minX, minY, std::max(0.0f, maxX - minX), std::max(0.0f, maxY - minY)};
        childClip = &inner;
    }
    size_t next = index + 1;
    while (next < node.end)
        next = Visit(next, alpha, *childClip, visit);
    return node.end;
}

template <class F> void Canvas::Visit(F&& visit) const
{
    const Transform* parent = GetTransform().Parent();
    // Brace initialisation matters: if the matrix is returned by value, it extends the temporary's
    // life to that of `none`, whose reference member would otherwise dangle.
    const Clip none{GetTransform().WorldToLocalMatrix(), false, {}};
    RefreshNodes();
    // Starts from the parent's alpha because node 0 multiplies in the canvas's own group; starting
    // at the canvas would count a group of 0.5 twice, giving 0.25.
    Visit(0, parent ? CanvasGroup::InheritedAlpha(*parent) : 1.0f, none, visit);
}

Vector2 Canvas::ScreenPixelSize(const Camera* camera)
{
    if (camera && camera->PixelWidth() > 0 && camera->PixelHeight() > 0)
    {
        const ViewportRect rect = camera->Rect();
        return {rect.width * static_cast<float>(camera->PixelWidth()),
                rect.height * static_cast<float>(camera->PixelHeight())};
    }
    return {1280.0f, 720.0f};
}

void Canvas::UpdateLayout()
{
    // A nested canvas drawn by one above keeps its own rectangle. For a 1280 × 720 view and the
    // default reference the scale is 2/3, so the size becomes 1920 × 1080 units.
    if (_mode == RenderMode::ScreenSpaceCamera && DrawsItself())
        if (RectTransform* own = GetComponent<RectTransform>())
        {
            const Vector2 pixels = ScreenPixelSize(_camera.Get());
            const float scale = ScaleFactor(pixels.x, pixels.y);
            own->SetSize({pixels.x / scale, pixels.y / scale});
        }
    LayoutRebuilder::RebuildPending();
}

void Canvas::SetScreenSpace(Camera& camera, float planeDistance)
{
    _mode = RenderMode::ScreenSpaceCamera;
    _camera = camera;
    _planeDistance = planeDistance;
}

void Canvas::SetReferenceResolution(Vector2 resolution, float matchWidthOrHeight)
{
    _referenceResolution = resolution;
    _match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
}

// Gives pixels per UI unit, or 1 when any size is not positive, which keeps log2 and the callers'
// divisions defined. Blending logarithms makes opposite ratios cancel: twice the reference width
// and half its height give 1 and -1, so a match of 0.5 yields 2^0 = 1.
float Canvas::ScaleFactor(float pixelWidth, float pixelHeight) const
{
    if (pixelWidth <= 0.0f || pixelHeight <= 0.0f || _referenceResolution.x <= 0.0f ||
        _referenceResolution.y <= 0.0f)
        return 1.0f;
    const float byWidth = std::log2(pixelWidth / _referenceResolution.x);
    const float byHeight = std::log2(pixelHeight / _referenceResolution.y);
    return std::exp2(byWidth + (byHeight - byWidth) * _match);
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
    UpdateLayout();
    Visit([](Graphic& graphic, float alpha) { graphic.Rebuild(alpha); });
}

Bounds Canvas::WorldBounds() const
{
    if (_mode == RenderMode::ScreenSpaceCamera)
    {
        // Placed against the camera at draw time: never culled.
        const Camera* camera = _camera.Get();
        constexpr float far = 1.0e6f;
        return {camera ? camera->GetTransform().Position() : Vector3::Zero(), Vector3(far, far, far)};
    }
    constexpr float inf = std::numeric_limits<float>::infinity();
    Vector3 min(inf, inf, inf);
    Vector3 max(-inf, -inf, -inf);
    Visit(
        [&](Graphic& graphic, float)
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
    // No graphic was visited, so min is still +infinity; the result is a zero-size box at the
    // canvas.
    if (min.x > max.x)
        return {GetTransform().Position(), Vector3::Zero()};
    return Bounds::FromMinMax(min, max);
}

void Canvas::CollectDraws(detail::DrawCollector& collector, const Camera& camera)
{
    if (!DrawsItself())
        return;
    // World space: graphics where they are. Screen space: the canvas's own frame replaced by one
    // facing the camera, scaled so one UI unit covers ScaleFactor pixels.
    const bool screen = _mode == RenderMode::ScreenSpaceCamera;
    Matrix4x4 canvasToWorld = Matrix4x4::Identity();
    Vector3 sortPosition = GetTransform().Position();
    if (screen)
    {
        if (_camera.Get() != &camera)
            return;
        const Vector2 pixels = ScreenPixelSize(&camera);
        const float width = pixels.x;
        const float height = pixels.y;
        UpdateLayout();
        const float scale = ScaleFactor(width, height);
        const float distance = _planeDistance > 0.0f ? _planeDistance : camera.NearClipPlane() * 1.05f;
        const float viewHeight =
            camera.Orthographic() ? 2.0f * camera.OrthographicSize()
                                  : 2.0f * distance * std::tan(camera.FieldOfView() * 0.5f * Mathf::Deg2Rad);
        // World units per pixel times pixels per UI unit. An orthographic size of 5 over 1080
        // pixels at scale 1 gives 10 / 1080, about 0.0093 world units per UI unit.
        const float worldPerUnit = viewHeight / height * scale;
        const Transform& eye = camera.GetTransform();
        sortPosition = eye.Position() + eye.Forward() * distance;
        // Read right to left: world space goes back to the canvas's local space, then out to the
        // camera-facing frame, so the canvas's own transform cancels out.
        canvasToWorld = Matrix4x4::TRS(sortPosition, eye.Rotation(), Vector3::One() * worldPerUnit) *
                        GetTransform().LocalToWorldMatrix().Inverse();
    }
    const int order = SortingOrder();
    Visit(
        [&](Graphic& graphic, float alpha)
        {
            // Rebuilding comes before the tests so that they read the state of this draw.
            graphic.Rebuild(alpha);
            Mesh& mesh = graphic.EditMesh();
            if (graphic.IsCulled() || mesh.Indices().empty() || graphic.AppliedAlpha() <= 0.0f)
                return;
            const Matrix4x4 world = graphic.GetTransform().LocalToWorldMatrix();
            collector.Add(mesh, 0, graphic.GetMaterial(), screen ? canvasToWorld * world : world, order,
                          sortPosition);
        });
}

} // namespace Runtime::UI
