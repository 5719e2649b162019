#include "api/engine/ClassBindings.h"
#include "script/binding/Registration.h"

// A manager a script makes belongs to no state: only its own methods reach
// its textures.
void RegisterAssetMannagerClass() {
    const std::string name = "AssetMannager";
    RegisterClass<AssetMannager>(name, tarn::api::MakeDefaultOwned<AssetMannager>);
    // The alias left out is the empty text, converted on every such call.
    RegisterMethod<AssetMannager>(name, "LoadSprite", &AssetMannager::LoadSprite, "");
}
