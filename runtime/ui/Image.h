#pragma once

#include "runtime/render/Sprite.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/ILayoutElement.h"

#include <memory>

namespace Runtime::UI
{

// A sprite over the rectangle, tinted by the colour; plain colour without a sprite.
//  - Simple: stretched over the rect (or fitted inside it keeping the sprite's aspect).
//  - Sliced: 9-sliced by the sprite's border (border pixels are UI units, times
//    PixelsPerUnitMultiplier's inverse); corners unstretched, borders shrunk if the rect is smaller.
//  - Filled: a FillAmount (0..1) share of the simple quad, cut horizontally, vertically or radially
//    around the centre (Radial360: from FillOrigin, clockwise or not), as gauges and spinners want.
// Its preferred size is the sprite's pixel size.
class Image final : public Graphic, public ILayoutElement
{
public:
    enum class Type
    {
        Simple,
        Sliced,
        Filled,
    };
    enum class FillMethod
    {
        Horizontal,
        Vertical,
        Radial360,
    };
    // Horizontal: Left, Right. Vertical: Bottom, Top. Radial360: Bottom, Right, Top, Left.
    enum FillOrigin
    {
        OriginLeft = 0,
        OriginRight = 1,
        OriginBottom = 0,
        OriginTop = 1,
        Origin360Bottom = 0,
        Origin360Right = 1,
        Origin360Top = 2,
        Origin360Left = 3,
    };

    const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);

    Type GetType() const { return _type; }
    void SetType(Type type) { Set(_type, type); }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { Set(_fillMethod, method); }
    int GetFillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { Set(_fillOrigin, origin); }
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise) { Set(_fillClockwise, clockwise); }
    float FillAmount() const { return _fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);
    bool FillCenter() const { return _fillCenter; }
    void SetFillCenter(bool fill) { Set(_fillCenter, fill); }
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve) { Set(_preserveAspect, preserve); }
    float PixelsPerUnitMultiplier() const { return _pixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float multiplier);

    float PreferredWidth() const override;
    float PreferredHeight() const override;

protected:
    void OnPopulateMesh(Mesh& mesh, const Rect& rect) override;

private:
    template <class T> void Set(T& field, T value)
    {
        if (field == value)
            return;
        field = value;
        SetVerticesDirty();
    }
    void PopulateSimple(Mesh& mesh, Rect rect) const;
    void PopulateSliced(Mesh& mesh, const Rect& rect) const;
    void PopulateFilled(Mesh& mesh, Rect rect) const;
    // The sprite's texture coordinates: (u0, v0, u1, v1).
    Vector4 OuterUV() const;

    std::shared_ptr<Sprite> _sprite;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    float _fillAmount = 1.0f;
    bool _fillCenter = true;
    bool _preserveAspect = false;
    float _pixelsPerUnitMultiplier = 1.0f;
};

} // namespace Runtime::UI
