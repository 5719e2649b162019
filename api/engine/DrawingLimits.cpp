/*
 * Caps a script's count: 5000 segments against 4096 logs one warning and gives 4096, while 4096
 * passes silently.
 */
#include "api/engine/DrawingLimits.h"

#include "engine/log/Console.h"

namespace tarn::api {

int32_t BoundedCount(const char* function, const char* what, int32_t count, int32_t most) {
    if (count <= most)
        return count;
    PrintTaggedF(function, "[Warning] %d %s are more than can be drawn; %d are drawn", count, what, most);
    return most;
}

}  // namespace tarn::api
