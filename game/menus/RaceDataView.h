/*
 * Separates what a race card shows from the widgets that show it. A presenter works with
 * IRaceDataView and hands over finished texts and sprites; RaceDataView puts them into whatever
 * widgets it was given.
 */
#pragma once

#include "game/core/architecture/View.h"
#include "runtime/core/Ref.h"
#include "runtime/render/Sprite.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

#include <memory>
#include <string>

class IRaceDataView
{
public:
    // Virtual, so that deleting a view through the interface runs the derived destructor.
    virtual ~IRaceDataView() = default;
    virtual void SetRaceName(const std::string& name) = 0;
    // Takes the finished text with its unit, such as "1235 m", or an empty string when the track
    // is unknown.
    virtual void SetLength(const std::string& length) = 0;
    virtual void SetMaterial(const std::string& material) = 0;
    // None leaves the picture empty.
    virtual void SetThumbnail(std::shared_ptr<Runtime::Sprite> sprite) = 0;
    virtual void SetMinimap(std::shared_ptr<Runtime::Sprite> sprite) = 0;
};

// A race's card: name, lap length, ground, thumbnail and minimap; every widget is optional.
class RaceDataView : public Hollowpine::Core::Architecture::View, public IRaceDataView
{
public:
    void SetWidgets(Runtime::UI::Text* name, Runtime::UI::Text* length, Runtime::UI::Text* material,
                    Runtime::UI::Image* thumbnail, Runtime::UI::Image* minimap);

    void SetRaceName(const std::string& name) override;
    void SetLength(const std::string& length) override;
    void SetMaterial(const std::string& material) override;
    void SetThumbnail(std::shared_ptr<Runtime::Sprite> sprite) override;
    void SetMinimap(std::shared_ptr<Runtime::Sprite> sprite) override;

private:
    // Set together by SetWidgets; one passed as null stays without effect.
    Runtime::Ref<Runtime::UI::Text> _name_Text, _length_Text, _material_Text;
    Runtime::Ref<Runtime::UI::Image> _thumbnail_Image, _minimap_Image;
};
