/*
 * Hands out the one RenderState, created on first call and then shared.
 */
#include "engine/render/RenderState.h"

RenderState& GetRenderState() {
    static RenderState state;
    return state;
}
