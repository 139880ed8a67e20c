#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/math/Color.h"
#include "runtime/math/Matrix4x4.h"
#include "runtime/render/Mesh.h"
#include "runtime/ui/RectTransform.h"

#include <memory>

namespace Runtime
{
class Material;
}

namespace Runtime::UI
{

// Something a Canvas draws: a mesh in its RectTransform's rectangle, built only when its content
// changes, with vertex colours carrying its colour times the alpha it inherits from canvas groups.
// The canvas draws graphics in hierarchy order, later ones on top.
class Graphic : public Component
{
public:
    ~Graphic() override;

    Color GetColor() const { return _color; }
    void SetColor(Color color);
    // Multiplies the colour as drawn: a selectable shows its state with it, so the graphic keeps its
    // own colour under the tint (white, the default, leaves it as it is).
    Color Tint() const { return _tint; }
    void SetTint(Color tint);

    // Whether pointer events can hit it (and so reach handlers on it and its parents).
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }

    // The rectangle of the RectTransform on this object (100 × 100 around the origin without one).
    Rect GetRect() const;
    RectTransform* GetRectTransform() const;

    // Brings the mesh up to date: rebuilt when content changed, recoloured when the colour or the
    // inherited alpha changed, untouched (and allocation-free) otherwise. The canvas calls this
    // before drawing; headless code may call it to inspect the result.
    void Rebuild();
    // The same with the inherited alpha already known (the canvas works it out on its walk).
    void Rebuild(float inheritedAlpha);
    const Mesh& GetMesh() const { return _mesh; }
    Mesh& EditMesh() { return _mesh; }
    Material& GetMaterial() { return *_material; }
    // The alpha last applied to the vertex colours.
    float AppliedAlpha() const { return _appliedAlpha; }

    // Clipping by the masks above it, in the canvas's units: `clip` null for none. `localToCanvas`
    // maps this object's rect into the canvas. A graphic wholly outside its clip is culled (not drawn);
    // one partly inside is cut by the UI shader. The canvas sets this on its walk.
    void SetClip(const Rect* clip, const Matrix4x4& localToCanvas);
    bool IsClipped() const { return _clipped; }
    const Rect& ClipRect() const { return _clipRect; }
    bool IsCulled() const { return _culled; }

protected:
    Graphic();

    void SetVerticesDirty() { _verticesDirty = true; }
    // For graphics whose preferred size changed (new sprite, new text): their layout is redone.
    void SetLayoutDirty();
    // Fills the mesh (positions, uvs, indices) for `rect`; colours are written afterwards from
    // VertexColor.
    virtual void OnPopulateMesh(Mesh& mesh, const Rect& rect) = 0;
    // The colour (before inherited alpha) of vertex i; the graphic's colour unless overridden.
    virtual Color VertexColor(size_t vertex) const;

private:
    void Recolor(float alpha);

    Mesh _mesh{"UI"};
    std::shared_ptr<Material> _material;
    Color _color = Color::White();
    Color _tint = Color::White();
    mutable Ref<RectTransform> _rect;
    float _appliedAlpha = -1.0f;
    bool _verticesDirty = true;
    bool _colorDirty = true;
    bool _raycastTarget = true;
    bool _clipped = false;
    bool _culled = false;
    Rect _builtRect;
    Rect _clipRect;
    Vector4 _clipRows[2];
};

} // namespace Runtime::UI
