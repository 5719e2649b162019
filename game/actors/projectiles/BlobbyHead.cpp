/*
 * Moves a spat blob head. Each update it falls under gravity, and StopAtContact zeroes the speed
 * at a contact; the stored speed then reverses horizontally and rests vertically. Vertical
 * contacts are counted in landings. From the second contact on, solid ground under the head turns
 * it into a Blobby that keeps the head's maker. The head hurts the hero on touch and bursts when
 * struck.
 */
#include "game/actors/projectiles/BlobbyHead.h"

#include "game/actors/blocks/BlockSupport.h"
#include "game/actors/monsters/Sighting.h"
#include "game/actors/monsters/blobs/Blobby.h"
#include "game/world/ActorMakers.h"
#include "objects/effects/Particle.h"

BlobbyHead::BlobbyHead() {
    OBJ_REGISTER();
}

BlobbyHead::BlobbyHead(GenericPoint<float> position, GenericPoint<float> velocity, GameObject* maker)
    : maker(maker), headSpeed(velocity) {
    OBJ_REGISTER();
    origin = position;
    box = {position.x, position.y, 8.0f, 8.0f};
    dead = false;
    frameColumn = 0;
    frameRow = 0;
    solid = false;
    maxDistance = 1800.0f;
    sprite = blocks::LevelSprite(kSheet);
}

void BlobbyHead::Update(float dt) {
    GameWideState& game = GameWide();
    // During a combo the head is frozen: it neither moves, lands nor hurts.
    if (game.comboState != 0)
        return;
    PoolManager* pools = blocks::Pools();
    if (!pools)
        return;
    headSpeed.y += kGravity * dt;
    float vx = headSpeed.x;
    float vy = headSpeed.y;
    Collision::StopAtContact(vx, vy, dt, this, *pools, game.collisionPoolId, true);
    // A contact stops both components: every contact, the ground's too,
    // turns the head back and counts as a landing.
    if (vx == 0.0f)
        headSpeed.x = -headSpeed.x;
    if (vy == 0.0f) {
        const GenericRect<float> below{box.x + box.w / 2.0f - 4.0f, box.y + box.h, 8.0f, 8.0f};
        // The first vertical contact never forms a blob, so a head that meets the ground at once
        // forms one on the next contact. The 8 by 8 area under its centre must be solid, so a
        // ceiling contact only adds to landings.
        if (landings >= 1 && Collision::TouchesSolidBlock(this, *pools, below)) {
            MakeInCurrentState(Blobby(box.x, box.y, Blobby::kFromHead, maker));
            // The rest of the update still runs, so the dying head can still touch the hero.
            dead = true;
        }
        landings += 1;
    }
    headSpeed.y = vy;
    box.x += vx * dt;
    box.y += vy * dt;
    if (GameObject* hero = sighting::Hero(); hero && RectsOverlap(hero->box, box))
        hero->NotifyDamage(this, kTouchDamage);
}

void BlobbyHead::NotifyDamage(GameObject* source, int32_t) {
    if (source && source != sighting::Hero())
        return;
    blocks::PlayEffect(kBurstSound);
    SpawnAnimatedParticle(tarn::TruncateToInt(box.x), tarn::TruncateToInt(box.y), 0.0f, 0.0f, 6, 1.0f, 0, kBurst);
    // Bursting only marks the head dead, so no blob forms from it.
    dead = true;
}

void BlobbyHead::Render() {
    sprite.SetClip(0, 0, 16, 16);
    sprite.SetFlip(headSpeed.x > 0.0f ? SDL_FLIP_NONE : SDL_FLIP_HORIZONTAL);
    // The 16-pixel cell is drawn 4 pixels up and left, which centres it on the 8 by 8 box.
    sprite.Render(blocks::ScreenX(box.x - 4.0f), blocks::ScreenY(box.y - 4.0f), 0.0);
}
