// Particles that show a text: drawn at the camera's view position, and the
// font let go of once the particle is dead.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "objects/effects/Particle.h"
#include "tests/engine/text/TextFixtures.h"

using namespace tarn::test;

namespace {
class ParticleText : public TextEngine {
protected:
    Particle Showing(const std::string& line) {
        Particle particle;
        particle.frameCount = 1;
        particle.text = Text(line, 9, SDL_Color{255, 255, 255, 255});
        return particle;
    }
};
}  // namespace

TEST_F(ParticleText, DrawnWhereThePlainTextWouldBe) {
    Particle particle = Showing("Hi");
    ASSERT_TRUE(particle.text.IsWorking());
    particle.box = {30.75f, 40.5f, 0.0f, 0.0f};
    particle.angle = 0.0;
    Camera::GetInstance().view = {10.5f, 20.25f, 160.0f, 144.0f};
    Camera::GetInstance().rect = {90, 90, 160, 144};
    Text plain = particle.text;
    const Box expected = PaintedBox(DrawFrame([&] { plain.Render(20, 20); }));
    ASSERT_GT(expected.w, 0);
    EXPECT_EQ(PaintedBox(DrawFrame([&] { particle.Render(); })), expected);
    // The particle's alpha and angle reach the text only while it draws.
    particle.alpha = 100.0f;
    particle.angle = 90.0;
    const tarn::Picture faded = DrawFrame([&] { particle.Render(); });
    EXPECT_EQ(particle.text.alpha, 255);
    EXPECT_EQ(particle.text.rotation, 90.0f);
    for (uint32_t color : PaintedColors(faded))
        EXPECT_LT(color & 0xFF, 101u);
    // Dead, it draws nothing.
    particle.Kill();
    EXPECT_EQ(PaintedBox(DrawFrame([&] { particle.Render(); })).w, 0);
}

TEST_F(ParticleText, ADeadParticleLetsGoOfItsFont) {
    Particle fading = Showing("Bye");
    Particle lasting = Showing("Stay");
    fading.fade = 100.0f;
    lasting.fade = 1.0f;
    for (Particle* particle : {&fading, &lasting}) {
        particle->Update(2.0f);
        particle->Update(1.0f);
    }
    EXPECT_TRUE(fading.IsDead());
    EXPECT_FALSE(fading.text.IsWorking());
    EXPECT_EQ(fading.text.font, nullptr);
    EXPECT_FALSE(lasting.IsDead());
    EXPECT_TRUE(lasting.text.IsWorking());
}
