#include "tests/support/DrawingState.h"

#include <SDL.h>

#include "engine/core/Game.h"
#include "engine/render/ScreenManager.h"
#include "engine/render/TargetTexture.h"

namespace tarn::test {

Picture DrawIntoTarget(const std::function<void()>& draw, int size) {
    TargetTexture target;
    target.Generate(size, size);
    target.Bind();
    draw();
    target.UnBind();
    Picture picture = ReadFramebuffer(target.GetFramebuffer(), 0, 0, size, size);
    target.FreeTexture();
    return picture;
}

Picture ReadWindow() {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(ScreenManager::GetInstance().GetWindow(), &width, &height);
    // Mesa's software rasteriser, which the tests run on, swaps by copying
    // the back buffer out: it still holds the frame just shown, while its
    // front buffer cannot be read back under Xvfb.
    glReadBuffer(GL_BACK);
    return ReadFramebuffer(0, 0, 0, width, height);
}

void RunFrames(GenericState* state, int frames) {
    Game& game = Game::Engine();
    game.PushState(state);
    if (game.GetStack().empty())
        game.Begin();
    // Pushed (when another state was on top), begun, then drawn.
    while (game.GetStack().empty() || game.GetStack().back() != state || state->frameCounter < 1)
        game.Step();
    for (int i = 0; i < frames; ++i)
        game.Step();
}

}  // namespace tarn::test
