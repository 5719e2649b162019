// The pooled classes of the blob enemies.
#include "game/flow/level/PoolClassFamilies.h"

#include "game/actors/monsters/blobs/Blobbest.h"
#include "game/actors/monsters/blobs/BlobbestBlob.h"
#include "game/actors/monsters/blobs/Blobby.h"
#include "game/actors/monsters/blobs/BlobbyMaker.h"
#include "game/actors/monsters/blobs/BlobbyTube.h"

// Each class is entered under its own kTypeName; the map's "blobby" builds a BlobbyMaker through
// ActorFactories, not through this entry.
void RegisterBlobsPoolClasses(PoolClassRegistry& registry) {
    EnterPoolClass<Blobby>(registry);
    EnterPoolClass<BlobbyMaker>(registry);
    EnterPoolClass<BlobbyTube>(registry);
    EnterPoolClass<Blobbest>(registry);
    EnterPoolClass<BlobbestBlob>(registry);
}
