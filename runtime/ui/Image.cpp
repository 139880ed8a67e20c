#include "runtime/ui/Image.h"

#include "runtime/render/Material.h"
#include "runtime/render/Texture2D.h"

namespace Runtime::UI
{

void Image::SetSprite(std::shared_ptr<Sprite> sprite)
{
    if (sprite == _sprite)
        return;
    _sprite = std::move(sprite);
    GetMaterial().SetMainTexture(_sprite && _sprite->texture ? _sprite->texture : Texture2D::White());
    SetVerticesDirty();
}

void Image::OnPopulateMesh(Mesh& mesh, const Rect& rect)
{
    float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
    if (_sprite && _sprite->texture && _sprite->texture->Width() > 0 && _sprite->texture->Height() > 0)
    {
        const float tw = static_cast<float>(_sprite->texture->Width());
        const float th = static_cast<float>(_sprite->texture->Height());
        u0 = _sprite->rect.x / tw;
        v0 = _sprite->rect.y / th;
        u1 = (_sprite->rect.x + _sprite->rect.width) / tw;
        v1 = (_sprite->rect.y + _sprite->rect.height) / th;
    }
    auto& vertices = mesh.EditVertices();
    auto& uvs = mesh.EditUVs();
    auto& indices = mesh.EditIndices();
    vertices.assign({{rect.x, rect.y, 0.0f},
                     {rect.x, rect.YMax(), 0.0f},
                     {rect.XMax(), rect.YMax(), 0.0f},
                     {rect.XMax(), rect.y, 0.0f}});
    uvs.assign({{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}});
    indices.assign({0, 1, 2, 0, 2, 3});
    mesh.SetSingleSubMesh();
}

} // namespace Runtime::UI
