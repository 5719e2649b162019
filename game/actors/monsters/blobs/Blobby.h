#pragma once
// The slow blob: it rises from a puddle, creeps towards the hero and, once
// he is near, spits its own head at him and is gone. A hit squashes it back
// into its puddle, from which it rises again; only a hit in the very frame
// it spits kills it.
#include <cstdint>

#include "game/actors/monsters/Monster.h"

class Blobby : public Monster {
public:
    static constexpr const char* kTypeName = "Blobby";
    static constexpr const char* kSheet = "kestrun:blobby.png";
    // The class number of a blob a landed head formed: it starts squashed.
    static constexpr int32_t kFromHead = 998;
    // The class number of a blob a maker's puddle formed.
    static constexpr int32_t kFromMaker = 999;
    // The class states and sheet rows.
    static constexpr int32_t kCreeping = 1;
    static constexpr int32_t kSpitting = 999;
    static constexpr int32_t kEmergeRow = 1;
    static constexpr int32_t kCreepRow = 2;
    static constexpr int32_t kSpitRow = 3;
    static constexpr int32_t kPuddleRow = 4;
    // The column of the spit row in which the head leaves.
    static constexpr int32_t kSpitColumn = 7;

    // A pool slot: dead.
    Blobby();
    Blobby(float x, float y, int32_t classNumber, GameObject* maker);
    Blobby(const Blobby&) = default;
    Blobby& operator=(const Blobby&) = default;
    ~Blobby() override = default;

    void Damaged(GameObject* source, int32_t amount) override;
    void AnimationEnd() override;
    void ChangeDir(GenericRect<float> ahead) override;
    void MyBehavior(float dt, float* sxp, float* syp) override;
    void LateUpdate(float dt) override;
    void LoadSprites() override;

    // The maker this blob came from (through a head or not); not owned,
    // compared only.
    GameObject* maker = nullptr;
    bool emerging = true;
    bool spat = false;

private:
    // The looks and stats the constructor and LoadSprites share.
    void SetUp();
    // Faces the hero: left when he stands at or left of it.
    void FaceHero();
};
