// The bear's states after the fill, one step a frame by behaviorId: the
// choice (3), the missile salvo (25-27), the shuriken volleys (31-33), the
// laser (36-39), the hop into the air (41-45), the passes (46-55) and the
// special's slide, stun and dash home (56-64).
#include <cmath>

#include "game/actors/blocks/BlockSupport.h"
#include "game/actors/bosses/BlastVezi.h"
#include "game/actors/heroes/GenericPlayer.h"
#include "game/actors/projectiles/BlastBomb.h"
#include "game/actors/projectiles/Lazor.h"
#include "game/actors/projectiles/Shuriken.h"
#include "game/world/GameWideState.h"
#include "game/world/ActorMakers.h"
#include "objects/ObjectSound.h"
#include "objects/effects/Particle.h"

namespace {

// Horizontal speed of every pass and of the dash home.
constexpr float kFlySpeed = 19.0f;
// A pass ends once the bear is this far from markX; it is then put kPassJump from markX on the
// side it flew toward and turned. Facing left from 432, it flies until x 144 or less, reappears at
// 96 and faces right.
constexpr float kPassLength = 288.0f;
constexpr float kPassJump = 336.0f;
constexpr float kUp = 4.71f;  // straight up, as headings go
// Missiles on a pass go only within this distance of markX.
constexpr float kMissileReach = 176.0f;
// Fuse handed to every BlastBomb.
constexpr float kBombFuse = 15.0f;

}  // namespace

void BlastVezi::RunState(float dt) {
    switch (behaviorId) {
    case kWaiting:
        Wait();
        break;
    case kDropping:
        // The offset climbs 8 per unit of dt from -128, so the drop takes 16 units of dt; Render
        // draws the bear shifted by it.
        if (entryOffset < 0.0f)
            entryOffset = std::fmin(entryOffset + dt * 8.0f, 0.0f);
        if (entryOffset >= 0.0f) {
            behaviorId = kFilling;
            Show(0, 0, 0.9f);
            // A zero timer lets the first fill step run on the next frame.
            timer = 0.0f;
        }
        break;
    case kFilling:
        // Each step adds to the timer, so the steps keep their rhythm
        // through a long frame.
        if (timer <= 0.0f) {
            timer += kFillStep;
            // Health climbs from the 1 set at construction; at kFullHealth the bear goes idle and
            // the hero frozen in Wait is released.
            health += 1;
            PlaySound(kHealthSound);
            if (health >= kFullHealth) {
                health = kFullHealth;
                BackToIdle();
                FreezeHero(false);
            }
        }
        timer -= dt;
        break;
    case kIdle:
        Choose(dt);
        break;
    case 25:
    case 26:
    case 27:
        Salvo(dt);
        break;
    case 31:
    case 32:
    case 33:
        Volleys(dt);
        break;
    case 36:
    case 37:
    case 39:
        Laser(dt);
        break;
    case kHop:
    case kSpecial:
    case 43:
    case 44:
    case 45:
        Hop(dt);
        break;
    case kFlightReturn:
    case 47:
    case 48:
    case 49:
    case 50:
    case 51:
    case 52:
        Flight(dt);
        break;
    case 53:
    case 54:
    case 55:
    case 56:
    case kSlide:
        SpecialFlight(dt);
        break;
    case kStunned:
    case 63:
    case kDashHome:
        Stun(dt);
        break;
    default:
        break;
    }
}

void BlastVezi::Choose(float dt) {
    // Fires a frame early, once the remaining timer is within this frame's dt. attackCount 0 and 2
    // pick a ground attack, 1 and 3 a flight reached through the hop, and 4 the special, so the
    // order is ground, flight, ground, flight, special, and the count starts over.
    if (timer <= dt) {
        if (attackCount >= 4) {
            behaviorId = kSpecial;
            // The special goes through the spin at 42 and the hop, which hands over to
            // kSpecialPass from nextAttack.
            nextAttack = kSpecialPass;
            attackCount = 0;
        } else {
            if (attackCount % 2 == 0) {
                // Bag picks 0, 1 and 2 map to salvo, volleys and laser here, and to bomb, plain
                // and missile passes below.
                const int32_t pick = groundBag.Pick();
                behaviorId = pick == 0 ? kSalvo : pick == 1 ? kVolleys : kLaser;
            } else {
                const int32_t pick = flightBag.Pick();
                nextAttack = pick == 0 ? kBombPass : pick == 1 ? kPlainPass : kMissilePass;
                behaviorId = kHop;
            }
            attackCount += 1;
        }
    }
    timer -= dt;
}

void BlastVezi::FireMissile(float x, float heading, float delay, float homing) {
    // Without a missile maker no missile is made. Every missile starts at the bear's box.y, homes
    // on the current hero and passes through blocks.
    const ActorMakers::MissileMaker& fire = GetActorMakers().missile;
    if (!fire)
        return;
    MissileLaunch launch;
    launch.at = {x, box.y};
    launch.launcher = this;
    launch.target = GameWide().currentPlayer;
    launch.turnRate = 29.0f;
    launch.speed = 9.0f;
    launch.angle = heading;
    launch.delay = delay;
    launch.homingTime = homing;
    launch.throughBlocks = true;
    launch.large = false;
    fire(launch);
}

void BlastVezi::Salvo(float dt) {
    // Step 25 shows row 3 once and moves to 26 in the same step.
    if (behaviorId == kSalvo) {
        Show(3, 4, 1.1f);
        repeat = false;
        markX = 0;
        timer = 1.0f;
        behaviorId = 26;
        return;
    }
    if (behaviorId == 26) {
        // Row 3 holds frame 3; from then the 1.0 timer runs before step 27 with a 2.0 timer.
        if (frame == 3) {
            if (timer <= 0.0f) {
                behaviorId = 27;
                loops = 0;
                markX = 0;
                markY = 0;
                timer = 2.0f;
            }
            timer -= dt;
        }
        return;
    }
    // markX: the shot of this cycle has gone; markY: the shots so far.
    if (markY == 3 && frame == 3 && timer <= 0.0f) {
        BackToIdle();
        return;
    }
    if (row == 4 && frame == 1 && markX == 0) {
        markX = 1;
        // Angle offsets by shot: 0.3925, then 1.0466667, then 0 for the third; facing left adds
        // the offset to kUp, otherwise subtracts it. The second shot homes for 20, the others for
        // 15.
        const float offset = markY == 1 ? 0.3925f : markY == 2 ? 1.0466667f : 0.0f;
        const float homing = markY == 2 ? 20.0f : 15.0f;
        FireMissile(FacingLeft() ? box.x + 10.0f : box.x, FacingLeft() ? kUp + offset : kUp - offset, 5.0f, homing);
        const int32_t x = tarn::TruncateToInt(box.x);
        const int32_t y = tarn::TruncateToInt(box.y);
        SpawnAnimatedParticle(FacingLeft() ? x + 8 : x - 8, y - 26, 0.0f, 0.0f, 5, 1.0f, 0,
                              "kestrun:blastbear/fx blastbear2.png");
        if (Particle* flash = SpawnAnimatedParticle(FacingLeft() ? x + 16 : x - 12, y + 14, 0.0f, 0.0f, 4, 1.0f, 0,
                                                    "kestrun:blastbear/fx blastbear5.png"))
            flash->sprite.SetFlip(FacingLeft() ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
    // The timer only runs on frame 3 or while still above zero, so the 2.0 wait happens once;
    // later row 4 cycles restart at once on frame 3.
    if (frame == 3 || timer > 0.0f) {
        if (timer <= 0.0f) {
            markY += 1;
            markX = 0;
            Show(4, 4, 1.3f);
        }
        timer -= dt;
    }
}

// The volleys and the laser start alike: the arm comes up once and the
// marks are cleared before the state goes on.
void BlastVezi::WindUp(int32_t next) {
    Show(1, 2, 1.1f);
    repeat = false;
    timer = 1.0f;
    markX = 0;
    markY = 0;
    behaviorId = next;
}

void BlastVezi::Volleys(float dt) {
    if (behaviorId == kVolleys) {
        WindUp(32);
        return;
    }
    if (behaviorId == 32) {
        // Row 1 holds frame 1 after the wind-up; the 1.0 timer then runs before step 33 with 1.6.
        if (frame == 1) {
            timer -= dt;
            if (timer <= 0.0f) {
                timer = 1.6f;
                behaviorId = 33;
            }
        }
        return;
    }
    // markX: the volleys thrown; markY: this cycle's volley has gone.
    if (row == 2 && frame == 1 && markY == 0 && timer <= 0.0f) {
        markX += 1;
        markY = 1;
        PlaySound(kShotSound);
        const float x = FacingLeft() ? box.x - 4.0f : box.x + box.w - 1.0f;
        const float sx = FacingLeft() ? -14.0f : 14.0f;
        if (PoolManager* pools = blocks::Pools())
            for (const float sy : {-3.0f, 0.0f, 3.0f})
                pools->Create<Shuriken>(Shuriken(x, box.y, {sx, sy}, this, -1, true));
    }
    if (frame == 0)
        markY = 0;
    // The first 1.6 wait starts row 2 from row 1's held frame; afterwards row 2's held frame 4
    // restarts it or, after the third volley, ends the attack.
    if (frame == 4 || timer > 0.0f) {
        timer -= dt;
        if (timer <= 0.0f) {
            if (markX >= 3) {
                BackToIdle();
            } else {
                Show(2, 5, 1.3f);
            }
        }
    }
}

void BlastVezi::Laser(float dt) {
    if (behaviorId == kLaser) {
        WindUp(37);
        return;
    }
    if (behaviorId == 37) {
        // After row 1's held frame 1 and the 1.0 timer, the charge row 14 starts with a 9.0 timer.
        if (frame == 1) {
            timer -= dt;
            if (timer <= 0.0f) {
                Show(14, 6, 0.7f);
                repeat = false;
                timer = 9.0f;
                behaviorId = 39;
                SpawnAnimatedParticle(tarn::TruncateToInt(FacingLeft() ? box.x - 19.0f : box.x + 32.0f),
                                      tarn::TruncateToInt(box.y + 3.0f), 0.0f, 0.0f, 12, 0.6f, 0,
                                      "kestrun:blastbear/fx blastbear8.png");
            }
        }
        return;
    }
    // The timer, counted down in every step, decides here: row 14's six frames of 0.7 finish
    // before the 9.0 runs out, and frame 5 is held until it does. Row 15 then lasts 1.0, the laser
    // is made at the start of row 16, and 12.0 later the bear goes idle.
    if (row == 14 && frame == 5 && timer <= 0.0f) {
        Show(15, 1, 1.1f);
        timer = 1.0f;
    } else if (row == 15 && timer <= 0.0f) {
        Show(16, 2, 1.1f);
        timer = 12.0f;
        if (PoolManager* pools = blocks::Pools())
            pools->Create<Lazor>(Lazor(tarn::TruncateToInt(FacingLeft() ? box.x - 36.0f : box.x + 30.0f),
                                       tarn::TruncateToInt(box.y + 7.0f), this, flip, 10.0f));
        PlaySound(kLaserSound);
    } else if (row == 16 && timer <= 0.0f) {
        BackToIdle();
        return;
    }
    timer -= dt;
}

void BlastVezi::Hop(float dt) {
    switch (behaviorId) {
    // Step 41 records the ground spot the return landing snaps to, and a target 32 up and 32 to
    // the right when flip is 1, to the left otherwise.
    case kHop:
        Show(6, 2, 0.8f);
        repeat = false;
        groundX = tarn::TruncateToInt(box.x);
        groundY = tarn::TruncateToInt(box.y);
        targetX = tarn::TruncateToInt(FacingLeft() ? box.x + 32.0f : box.x - 32.0f);
        targetY = tarn::TruncateToInt(box.y - 32.0f);
        shotFired = false;
        timer = 5.0f;
        behaviorId = 44;
        break;
    case kSpecial:
        Show(17, 2, 0.3f);
        // The special first spins on row 17: 43 waits for frame 1 after nine finished loops, then
        // runs the normal hop.
        loops = 0;
        repeat = true;
        behaviorId = 43;
        break;
    case 43:
        if (frame == 1 && loops >= 9)
            behaviorId = kHop;
        break;
    case 44: {
        // First wait: row 6 holds frame 1; the 5.0 timer then runs before row 7 starts with its
        // particle.
        if (frame != 1 && row != 7)
            break;
        if (timer > 0.0f) {
            timer -= dt;
            break;
        }
        if (row != 7) {
            Show(7, 3, 1.3f);
            repeat = false;
            SpawnAnimatedParticle(tarn::TruncateToInt(FacingLeft() ? box.x - 6.0f : box.x - 8.0f),
                                  tarn::TruncateToInt(box.y + 16.0f), 0.0f, 0.0f, 5, 1.0f, 0,
                                  "kestrun:blastbear/fx blastbear3.png");
        }
        // Movement starts on row 7's frame 1. Speeds are set here and applied by Update, with 9
        // and 13 as the x and y scales, so x and y close at different rates. It snaps to the
        // target once it reaches the target's height or comes within 0.1.
        if (row != 7 || frame < 1)
            break;
        const float tx = static_cast<float>(targetX);
        const float ty = static_cast<float>(targetY);
        const float a = std::atan2(ty - box.y, tx - box.x);
        speedX = 9.0f * std::cos(a);
        speedY = 13.0f * std::sin(a);
        if (ty >= box.y || std::hypot(tx - box.x, ty - box.y) <= 0.1f) {
            box.x = tx;
            box.y = ty;
            speedX = 0.0f;
            speedY = 0.0f;
            behaviorId = 45;
            Show(8, 1, 0.6f);
            repeat = false;
            timer = 4.0f;
        }
        break;
    }
    case 45:
        if (timer <= 0.0f) {
            // After the 4.0 hover, nextAttack (a pass, or kSpecialPass) takes over and is cleared.
            behaviorId = nextAttack;
            nextAttack = -1;
        }
        timer -= dt;
        break;
    default:
        break;
    }
}

bool BlastVezi::Fly() {
    // Sets this step's speed from flip, then tests the distance before Update moves the box, so
    // the jump happens on the step after the move that crossed 288.
    speedX = flip != 1 ? kFlySpeed : -kFlySpeed;
    if (std::fabs(box.x - static_cast<float>(markX)) < kPassLength)
        return false;
    box.x = static_cast<float>(markX) + (FacingLeft() ? -kPassJump : kPassJump);
    flip = flip == 0 ? 1 : 0;
    return true;
}

void BlastVezi::DropBomb() {
    PlaySound(kShotSound);
    if (PoolManager* pools = blocks::Pools())
        pools->Create<BlastBomb>(BlastBomb(tarn::TruncateToInt(FacingLeft() ? box.x - 6.0f : box.x + 16.0f),
                                           tarn::TruncateToInt(box.y), this, kBombFuse));
}

void BlastVezi::Flight(float dt) {
    switch (behaviorId) {
    // Return from a pass: the bear flies at 12 toward 128 past markX in its new facing and 32
    // below markY; within 1.5 it snaps to 176 from groundX and shows row 12 for 2.0 before going
    // idle. From home 400 facing left: hop target 432, jump to 96 facing right, aim at 224, which
    // equals 400 - 176.
    case kFlightReturn:
        if (row != 12) {
            // The bomb pass sets 10.0 before landing, so it hovers that long first; the other
            // passes arrive with the timer already below zero from the hop.
            if (timer <= 0.0f) {
                const float gx = static_cast<float>(FacingLeft() ? markX - 128 : markX + 128);
                const float gy = static_cast<float>(markY + 32);
                const float a = std::atan2(gy - box.y, gx - box.x);
                speedX = 12.0f * std::cos(a);
                speedY = 12.0f * std::sin(a);
                if (std::hypot(gx - box.x, gy - box.y) <= 1.5f) {
                    PlaySound(kLandSound);
                    box.x = static_cast<float>(FacingLeft() ? groundX + kArenaWidth : groundX - kArenaWidth);
                    box.y = static_cast<float>(groundY);
                    Show(12, 1, 1.0f);
                    repeat = true;
                    timer = 2.0f;
                }
            }
        } else if (timer <= 0.0f) {
            BackToIdle();
            return;
        }
        timer -= dt;
        break;
    case kBombPass:
        // The bomb pass shows row 10 and does not call JetOn.
        Show(10, 2, 1.0f);
        repeat = true;
        markX = tarn::TruncateToInt(box.x);
        PlaySound(kJetSound);
        shotFired = false;
        behaviorId = 48;
        break;
    case 48:
        if (Fly()) {
            timer = 10.0f;
            Land();
            break;
        }
        // One bomb each time the animation reaches frame 1; leaving frame 1 re-arms shotFired.
        if (frame == 1 && !shotFired) {
            DropBomb();
            shotFired = true;
        } else if (frame != 1) {
            shotFired = false;
        }
        break;
    case kPlainPass:
    case kMissilePass:
        Show(9, 2, 1.0f);
        repeat = true;
        PlaySound(kJetSound);
        JetOn();
        tickCount = 0;
        markX = tarn::TruncateToInt(box.x);
        // Only the missile pass reads shotFired.
        if (behaviorId == kMissilePass)
            shotFired = false;
        behaviorId = behaviorId == kPlainPass ? 50 : 52;
        break;
    case 50:
        if (Fly())
            Land();
        break;
    case 52:
        if (Fly()) {
            Land();
            break;
        }
        // tickCount rises on every step spent on frame 1, and a missile goes at most once per
        // visit, on an even count and within kMissileReach of markX.
        if (frame == 1) {
            tickCount += 1;
            if (!shotFired && tickCount % 2 == 0 && std::fabs(box.x - static_cast<float>(markX)) <= kMissileReach) {
                FireMissile(FacingLeft() ? box.x + 16.0f : box.x, kUp, 1.0f, 11.5f);
                shotFired = true;
            }
        } else {
            shotFired = false;
        }
        break;
    default:
        break;
    }
}

void BlastVezi::SpecialFlight(float dt) {
    switch (behaviorId) {
    case kSpecialPass:
        Show(9, 2, 1.0f);
        repeat = true;
        PlaySound(kJetSound);
        JetOn();
        tickCount = 0;
        markX = tarn::TruncateToInt(box.x);
        behaviorId = 54;
        break;
    case 54: {
        // The facing is read before Fly turns the bear. From 432 facing left the pass ends at 96,
        // markX becomes 192, and after a 5.0 pause the second pass flies right to 480 or more and
        // reappears at 528 facing left.
        const bool facedLeft = FacingLeft();
        if (Fly()) {
            pauseTimer = 5.0f;
            markX = tarn::TruncateToInt(facedLeft ? box.x + 96.0f : box.x - 96.0f);
            JetOn();
            behaviorId = 55;
            break;
        }
        // Forced each step without Show, so the frame count and timing of row 9 are kept.
        row = 10;
        if (frame == 1 && !shotFired) {
            DropBomb();
            shotFired = true;
        } else if (frame != 1) {
            shotFired = false;
        }
        break;
    }
    case 55:
        if (pauseTimer > 0.0f) {
            pauseTimer -= dt;
            break;
        }
        if (Fly()) {
            Land();
            break;
        }
        if (frame == 1) {
            tickCount += 1;
            row = 9;
            // Missiles on the second special pass need a tickCount divisible by 3.
            if (!shotFired && tickCount % 3 == 0 && std::fabs(box.x - static_cast<float>(markX)) <= kMissileReach) {
                FireMissile(FacingLeft() ? box.x + 16.0f : box.x, kUp, 1.0f, 11.5f);
                shotFired = true;
            }
        } else {
            shotFired = false;
        }
        break;
    case 56:
        // Land sent 55 here; the box drops to markY + 32, the height the hop started from, and the
        // slide begins on the next step.
        behaviorId = kSlide;
        box.y = static_cast<float>(markY + 32);
        break;
    case kSlide: {
        const float d = std::fabs(box.x - static_cast<float>(markX));
        // Speed falls from 19 at the landing spot by 12 per 177 px: 7 at 177, about 4.9 at 208,
        // where the slide stops.
        speedX = 19.0f - 12.0f * d / 177.0f;
        if (FacingLeft())
            speedX = -speedX;
        if (speedX <= 15.0f)
            jetEffect = 0;
        if (d >= 208.0f) {
            // The stun narrows the box by 2 from the left, opens the bear to combos, resets the
            // hit count and gives 20.0 of stun time, which three counted blows cut short.
            behaviorId = kStunned;
            box.w -= 2.0f;
            box.x += 2.0f;
            Show(13, 2, 5.0f);
            timer = 20.0f;
            canCombo = true;
            stunHits = 0;
            jetEffect = 0;
            drawOffsetX = -2.0f;
            PlaySound(kStunSound);
        }
        break;
    }
    default:
        break;
    }
}

void BlastVezi::Stun(float dt) {
    switch (behaviorId) {
    case kStunned:
        timer -= dt;
        if (timer <= 0.0f) {
            // Ending the stun puts back the 2 px and the width 22 and closes the combo window.
            behaviorId = 63;
            box.x -= 2.0f;
            canCombo = false;
            jetEffect = 0;
            box.w = 22.0f;
            drawOffsetX = 0.0f;
            Show(13, 2, 5.0f);
            timer = 5.0f;
        }
        break;
    case 63:
        // Step 63 shows row 5 once; markX now flags whether the dash has started.
        Show(5, 3, 1.5f);
        repeat = false;
        markX = 0;
        speedX = 0.0f;
        jetEffect = 0;
        timer = 5.0f;
        behaviorId = kDashHome;
        break;
    case kDashHome: {
        // Waits for row 5's held frame 2 (or row 9 once dashing), then the 5.0 timer; the timer
        // does not count before that.
        if (!(frame >= 2 || row == 9))
            break;
        timer -= dt;
        if (timer > 0.0f)
            break;
        // The dash aims at home.x, or kArenaWidth left of it when flip is not 0, at full speed;
        // within 2 px it snaps there, turns and goes idle with the jet off.
        const float h = flip != 0 ? home.x - kArenaWidth : home.x;
        speedX = flip != 0 ? -kFlySpeed : kFlySpeed;
        if (markX == 0) {
            markX = 1;
            repeat = true;
            PlaySound(kJetSound);
            // Keeps row 5's frame time for the jet row.
            Show(9, 2, frameTimeMax);
            JetOn();
        }
        if (std::fabs(box.x - h) <= 2.0f) {
            flip = flip == 0 ? 1 : 0;
            box.x = h;
            BackToIdle();
            speedX = 0.0f;
            jetEffect = 0;
        }
        break;
    }
    default:
        break;
    }
}
