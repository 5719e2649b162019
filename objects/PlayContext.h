#pragma once
// What the object model reads of the game being played: the block group
// collision queries search, whether a combo has frozen the effects, the
// hero pickups go to and the running level's saved values; and what it tells
// the game: that an object is being deleted. The game installs its own
// context at start-up; without one there is no level, no hero and no combo.
#include <cstdint>

class GameObject;

class PlayContext {
public:
    virtual ~PlayContext() = default;
    // The pool group of the level's blocks (-1 searches every pool); group
    // 0 until a level forms its groups.
    virtual int32_t CollisionGroup() { return 0; }
    // A running combo can freeze the particles on screen.
    virtual bool ParticlesFrozen() { return false; }
    // The hero of the running level; null when there is none.
    virtual GameObject* Hero() { return nullptr; }
    // The running level's save index (1 to 4 on the levels that hide a
    // disk; -1 while no level has set one).
    virtual int32_t LevelSaveIndex() { return -1; }
    // A number scripts keep in the save, by index; null outside the store.
    virtual int32_t* SavedValue(int32_t) { return nullptr; }
    // Every object's destructor calls this: the game drops whatever pointer
    // it keeps to the object (the hero, a boss, a combo's target).
    virtual void ObjectDeleted(const GameObject*) {}
};

// The installed context, or one that answers "nothing is being played".
PlayContext& GetPlayContext();
// Null goes back to the empty context. The context must outlive its use.
void SetPlayContext(PlayContext* context);
