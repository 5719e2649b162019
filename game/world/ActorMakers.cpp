/*
 * The one makers table is a function-local static, built on the first call.
 */
#include "game/world/ActorMakers.h"

ActorMakers& GetActorMakers() {
    static ActorMakers makers;
    return makers;
}
