#pragma once

#include "runtime/render/Sprite.h"
#include "runtime/ui/Graphic.h"

#include <memory>

namespace Runtime::UI
{

// A sprite stretched over the rectangle, tinted by the colour; plain colour without a sprite.
class Image final : public Graphic
{
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);

protected:
    void OnPopulateMesh(Mesh& mesh, const Rect& rect) override;

private:
    std::shared_ptr<Sprite> _sprite;
};

} // namespace Runtime::UI
