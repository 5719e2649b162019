#include "api/engine/ClassBindings.h"
#include "script/binding/Registration.h"

void RegisterAssetMannagerClass() {
    RegisterClass<AssetMannager>("AssetMannager", tarn::api::MakeDefaultOwned<AssetMannager>);
}
