/*
 * Puts together a car's look in layers: a model parent and view on the body, a presenter over the
 * model catalogue, and a module on the car that is given the presenter. The ghost version runs the
 * same steps and then adds shader replacements.
 */
#include "content/templates/CarGraphicsTemplate.h"

#include "content/models/CarModelTemplates.h"
#include "content/shaders/GhostShader.h"
#include "content/templates/NumberPlateTemplate.h"
#include "game/vehicle/graphics/CarGhostGraphicsModule.h"
#include "game/vehicle/graphics/CarGraphicsModule.h"
#include "game/vehicle/graphics/CarObjectPresenter.h"
#include "game/vehicle/graphics/CarObjectView.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"
#include "runtime/physics/Rigidbody.h"

using namespace Runtime;

// The car's Rigidbody must be added before this call, because it is looked up here and handed to
// the module.
CarGraphicsModule& AddCarGraphics(GameObject& car, GameObject& body, bool useGimbal)
{
    // Made in the body's own scene, which need not be the active one.
    GameObject& carParent = body.GetScene().CreateGameObject("CarParent");
    carParent.GetTransform().SetParent(&body.GetTransform(), false);
    body.AddComponent<CarObjectView>(&carParent.GetTransform(), NumberPlateTemplate);
    CarObjectPresenter& presenter = body.AddComponent<CarObjectPresenter>(CarModelTemplates());
    CarGraphicsModule& graphics = car.AddComponent<CarGraphicsModule>();
    graphics.SetUp(body.GetTransform(), presenter, car.GetComponent<Rigidbody>(), useGimbal);
    return graphics;
}

CarGraphicsModule& AddGhostCarGraphics(GameObject& car, GameObject& body)
{
    CarGraphicsModule& graphics = AddCarGraphics(car, body, false);
    // The body and its decal pictures fade together.
    GhostShader::Register();
    // Keys are the shaders to replace, values the replacements. The name "Ghost" is registered
    // just above, before anything here refers to it.
    car.AddComponent<CarGhostGraphicsModule>().SetShaderReplacements(
        {{"Standard", GhostShader::Name}, {"Sprite", GhostShader::Name}});
    return graphics;
}
