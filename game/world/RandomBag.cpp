#include "game/world/RandomBag.h"

#include "engine/log/Console.h"
#include "engine/util/Random.h"

namespace {
// Higher than any count a bag reaches.
constexpr int32_t kNoUse = 16777215;
}  // namespace

RandomBag::RandomBag(int32_t n) : count(n) {
    for (int32_t k = 0; k < n; ++k)
        uses[k] = 0;
    if (n < 2)
        PrintTaggedF("RandomBag::RandomBag", "A bag of %d options cannot alternate", n);
}

int32_t RandomBag::Pick() {
    // With fewer than two options drawing could never leave the previous
    // pick behind.
    if (count < 2) {
        if (count < 1)
            return -1;
        previous = 0;
        uses[0] += 1;
        return 0;
    }
    int32_t least = kNoUse;
    for (int32_t k = 0; k < count; ++k)
        if (uses[k] < least)
            least = uses[k];
    int32_t r = 0;
    do {
        r = Random::Int(0, count - 1);
    } while (r == previous || uses[r] != least);
    previous = r;
    uses[r] += 1;
    return r;
}
