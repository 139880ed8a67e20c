// Conversions of a ghost record to the player models; the codec itself is shared with the server.
#include "game/ghosts/format/AvatarHelper.h"
#include "game/ghosts/format/GhostRecordFileData.h"
#include "game/models/application/CarData.h"
#include "game/models/application/UserAvatar.h"

using namespace Montaro::Models::Application;

// The reverse of the car part of GhostManager::Pack. A decal and a roof item are created even if
// the recorded car had none, because the record holds plain ids with no mark for absence. The
// graphics are used unchecked, so a new CarData must come with its own.
std::shared_ptr<CarData> GhostRecordFileData::GetCarData(const GhostRecordFileData& data)
{
    auto car = std::make_shared<CarData>();
    car->CarID = data.CarId;
    car->Graphics->SetSkinID(data.CarSkinID);
    car->Graphics->SetColor0(data.CarColorPrimaryId);
    car->Graphics->SetColor1(data.CarColorSecondaryId);
    car->Graphics->SetColor2(data.CarColorTertiaryId);
    car->Graphics->Decal = std::make_shared<ItemOnPosition>(data.CarDecalID, data.CarDecalPositionsVariantID);
    car->Graphics->RoofItem =
        std::make_shared<ItemOnPosition>(data.CarRoofDecorationID, data.CarRoofDecorationPositionsVariantID);
    return car;
}

// Unpacks the avatar code that Pack stored in RacerNumberData.
std::shared_ptr<UserAvatar> GhostRecordFileData::GetUserAvatar(const GhostRecordFileData& data)
{
    return AvatarHelper::DecodeAvatar(data.RacerNumberData);
}
