/*
 * Draws two bosses' sprite sheets and their effect strips out of strokes, discs and rectangles
 * painted on a Canvas. Each figure is described by a pose struct with defaults and drawn by one
 * function into a cell whose top-left corner it is given. The sheet builders lay out one animation
 * per row and one frame per column, changing only the pose fields that differ. Fades come from
 * Thin, which must run after a cell is drawn because it only erases. DrawDurrRivalSheets gathers
 * every sheet under the file name it is written as.
 */
#include "tools/spritegen/DurrRivalSheets.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace spritegen {
namespace {

constexpr float kPi = 3.14159265f;

// A stroke of the given width from one point to another.
void Stroke(Canvas& c, float x0, float y0, float x1, float y1, int level, int width = 1) {
    // Two samples per pixel along the longer axis leave no gaps: (0, 0) to (3, 1) takes 6 steps, t
    // growing by 1/6. A zero-length stroke still paints its one point.
    const int steps = std::max(1, static_cast<int>(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0)) * 2.0f));
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const int x = static_cast<int>(std::lround(x0 + t * (x1 - x0)));
        const int y = static_cast<int>(std::lround(y0 + t * (y1 - y0)));
        // The square starts width / 2 left of and above the point, so width 2 covers x − 1 to x,
        // width 4 covers x − 2 to x + 1, and width 1 covers just x.
        c.FillRect(x - width / 2, y - width / 2, width, width, level);
    }
}

// A filled disc, or its ring when hollow.
void Disc(Canvas& c, float cx, float cy, float r, int level, bool hollow = false) {
    // Scans the bounding box with a one-pixel margin and tests each pixel's centre (the +0.5), so
    // a pixel is painted when its centre lies within r of (cx, cy).
    for (int y = static_cast<int>(cy - r - 1.0f); y <= static_cast<int>(cy + r + 1.0f); ++y)
        for (int x = static_cast<int>(cx - r - 1.0f); x <= static_cast<int>(cx + r + 1.0f); ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
            // A hollow ring keeps the pixels whose centres lie within 0.7 of the radius, a band
            // about one to two pixels thick.
            if (hollow ? std::fabs(d - r) < 0.7f : d <= r)
                c.Set(x, y, level);
        }
}

// Clears every other pixel of a cell, or the rows above a cut: how a body
// looks while it flickers in or out.
void Thin(Canvas& c, int left, int top, int w, int h, int keepEvery, int fromRow) {
    // Writes the pixel bytes directly, without Set's bounds check, so the rectangle must lie
    // inside the canvas.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // keepEvery 1 turns the dither off and leaves only the fromRow cut. keepEvery 2 keeps
            // the checkerboard where x + y is even, and 3 keeps every third diagonal. A fromRow of
            // 0 or below clears no rows.
            const bool gone = y < fromRow || (keepEvery > 1 && (x + y) % keepEvery != 0);
            if (gone) {
                uint8_t* p = &c.pixels[(static_cast<size_t>(top + y) * c.width + left + x) * 4];
                p[0] = p[1] = p[2] = p[3] = 0;
            }
        }
}

// --- The storm boss: a floating robot under a storm cloud, its feet a
// spark. (cx, top) is the middle of its head's top in the cell.
struct DurrPose {
    // The shoulder is at (cx + 5, y + 16) and the arm is 7 long, so 0 puts the hand 12 right of
    // centre, −π/2 straight up and π/2 straight down.
    float armAngle = 2.2f;  // radians, 0 straight ahead, growing downwards
    float lift = 0.0f;      // the whole body raised
    bool eyesClosed = false;
    bool stars = false;
    int flash = 0;  // radius of a glow at the hand
};

void Durr(Canvas& c, int left, int top, const DurrPose& pose, int frame) {
    // The figure is centred 16 pixels into the cell, and y sits 16 below the cell top minus lift.
    // With no lift the drawing runs from the cloud at about top + 12 to the spark at top + 43. Row
    // 11's lift of −4 brings the spark to top + 47, still inside the 48-high cell.
    const float cx = static_cast<float>(left) + 16.0f;
    const float y = static_cast<float>(top) + 16.0f - pose.lift;
    // The cloud hat.
    Disc(c, cx - 5.0f, y + 2.0f, 4.0f, 1);
    Disc(c, cx + 4.0f, y + 1.0f, 5.0f, 1);
    Disc(c, cx, y, 4.0f, 2);
    // Head and eyes.
    c.FillRect(static_cast<int>(cx) - 6, static_cast<int>(y) + 5, 13, 9, 0);
    c.FillRect(static_cast<int>(cx) - 5, static_cast<int>(y) + 6, 11, 7, 2);
    if (pose.eyesClosed) {
        Stroke(c, cx - 4.0f, y + 8.0f, cx - 2.0f, y + 10.0f, 0);
        Stroke(c, cx - 4.0f, y + 10.0f, cx - 2.0f, y + 8.0f, 0);
        Stroke(c, cx + 2.0f, y + 8.0f, cx + 4.0f, y + 10.0f, 0);
        Stroke(c, cx + 2.0f, y + 10.0f, cx + 4.0f, y + 8.0f, 0);
    } else {
        c.FillRect(static_cast<int>(cx) - 4, static_cast<int>(y) + 8, 2, 3, 3);
        c.FillRect(static_cast<int>(cx) + 2, static_cast<int>(y) + 8, 2, 3, 3);
    }
    // Body with a bolt on the chest, narrowing to a spark.
    for (int row = 0; row < 12; ++row) {
        // half shrinks by one every three rows (6, 6, 6, 5, … down to 3), so the rows narrow from
        // 13 to 7 pixels. Rows 0, 5 and 10 are black bands over the dark grey.
        const int half = 6 - row / 3;
        c.FillRect(static_cast<int>(cx) - half, static_cast<int>(y) + 14 + row, 2 * half + 1, 1, row % 5 == 0 ? 0 : 1);
    }
    // The three white strokes of the bolt come after the body loop so they paint over it.
    Stroke(c, cx + 1.0f, y + 15.0f, cx - 1.0f, y + 19.0f, 3);
    Stroke(c, cx - 1.0f, y + 19.0f, cx + 1.0f, y + 19.0f, 3);
    Stroke(c, cx + 1.0f, y + 19.0f, cx - 1.0f, y + 23.0f, 3);
    // The spark shifts one pixel left or right with the frame's parity, so neighbouring frames
    // flicker.
    c.Set(static_cast<int>(cx) + (frame % 2 == 0 ? -1 : 1), static_cast<int>(y) + 27, 3);
    // The arm toward the front (the right of the cell).
    const float shoulderX = cx + 5.0f;
    const float shoulderY = y + 16.0f;
    const float handX = shoulderX + 7.0f * std::cos(pose.armAngle);
    const float handY = shoulderY + 7.0f * std::sin(pose.armAngle);
    Stroke(c, shoulderX, shoulderY, handX, handY, 0, 2);
    if (pose.flash > 0)
        Disc(c, handX, handY, static_cast<float>(pose.flash), 3);
    if (pose.stars) {
        // The two stars sit opposite each other on a 7 × 2 ellipse above the head and turn a
        // quarter circle per frame.
        const float spin = static_cast<float>(frame) * kPi / 2.0f;
        for (int i = 0; i < 2; ++i) {
            const float a = spin + static_cast<float>(i) * kPi;
            c.Set(static_cast<int>(cx + 7.0f * std::cos(a)), static_cast<int>(y - 3.0f + 2.0f * std::sin(a)), 3);
        }
    }
}

Canvas DurrBody(bool decoy) {
    constexpr int kW = 32;
    constexpr int kH = 48;
    // Cells are 32 × 48, twelve columns wide; the decoy sheet has six rows, the body sheet
    // fifteen. The cell lambda passes the column as the frame number, so the spark and the stars
    // animate across a row.
    Canvas c(12 * kW, (decoy ? 6 : 15) * kH);
    auto cell = [&](int column, int row, const DurrPose& pose) {
        Durr(c, column * kW, row * kH, pose, column);
    };
    if (decoy) {
        // Rows 0/1 arriving (9), 2/3 waiting (7), 4/5 going (8); the odd
        // rows are the high spot's, a little higher on the cell.
        for (int high = 0; high < 2; ++high) {
            DurrPose pose;
            pose.lift = high ? 2.0f : 0.0f;
            for (int f = 0; f < 9; ++f) {
                cell(f, high, pose);
                // fromRow = 48 − (f + 1) × 48 / 9 in integers, so f = 0 keeps only the bottom 5
                // rows, f = 7 clears the top 6, and f = 8 keeps the whole cell: the body rises out
                // of the floor.
                Thin(c, f * kW, high * kH, kW, kH, 1, kH - (f + 1) * kH / 9);
            }
            for (int f = 0; f < 7; ++f) {
                // lift alternates by one pixel between frames, a bob about the row's base height.
                pose.lift = (high ? 2.0f : 0.0f) + static_cast<float>(f % 2);
                cell(f, 2 + high, pose);
                Thin(c, f * kW, (2 + high) * kH, kW, kH, 2, 0);
            }
            for (int f = 0; f < 8; ++f) {
                // pose still holds the lift of the last waiting frame, f = 6, which is even, so
                // the going rows sit at the base height. The dither widens from 2 to 4 (2 + f / 3)
                // while fromRow = 5f clears up to 35 rows from the top at f = 7.
                cell(f, 4 + high, pose);
                Thin(c, f * kW, (4 + high) * kH, kW, kH, 2 + f / 3, f * 5);
            }
        }
        return c;
    }
    DurrPose idle;
    cell(0, 0, idle);
    DurrPose high = idle;
    high.lift = 2.0f;
    cell(0, 1, high);
    for (int f = 0; f < 5; ++f) {
        DurrPose shoot;
        shoot.armAngle = 0.0f;
        // Only the third shooting frame carries the glow.
        shoot.flash = f == 2 ? 3 : 0;
        cell(f, 3, shoot);
    }
    // Out: sliced away from the top; in: built up from the bottom.
    for (int f = 0; f < 12; ++f) {
        cell(f, 4, idle);
        // fromRow = 4(f + 1): f = 0 clears the top 4 rows and f = 11 all 48, so the last frame is
        // empty.
        Thin(c, f * kW, 4 * kH, kW, kH, 1, (f + 1) * kH / 12);
    }
    for (int row : {5, 6, 9}) {
        for (int f = 0; f < 10; ++f) {
            cell(f, row, row == 6 ? high : idle);
            // This uses the same formula as the decoy's arrival but over ten frames. f = 8 gives
            // fromRow 0, and f = 9 gives 48 − 53 = −5, so the last two frames show the whole body.
            // Row 6 uses the high pose.
            Thin(c, f * kW, row * kH, kW, kH, 1, kH - (f + 1) * kH / 9);
        }
    }
    for (int row : {7, 8}) {
        for (int f = 0; f < 8; ++f) {
            DurrPose ring = row == 8 ? high : idle;
            ring.armAngle = -kPi / 2.0f;
            // The arm points straight up while the glow's radius cycles from 1 to 4, twice over
            // the eight frames.
            ring.flash = 1 + f % 4;
            cell(f, row, ring);
        }
    }
    for (int f = 0; f < 2; ++f) {
        DurrPose charge;
        charge.armAngle = -kPi / 2.0f;
        charge.flash = 1 + f;
        cell(f, 10, charge);
    }
    for (int f = 0; f < 5; ++f) {
        DurrPose slam;
        slam.armAngle = kPi / 2.0f;
        // Negative lift lowers the body one pixel per frame, reaching 4 lower at f = 4, with the
        // big glow on f = 3.
        slam.lift = -static_cast<float>(f);
        slam.flash = f == 3 ? 4 : 0;
        cell(f, 11, slam);
    }
    for (int f = 0; f < 5; ++f) {
        DurrPose fallen;
        fallen.eyesClosed = true;
        fallen.armAngle = 2.8f;
        cell(f, 12, fallen);
    }
    for (int f = 0; f < 2; ++f) {
        DurrPose dizzy;
        dizzy.eyesClosed = true;
        dizzy.stars = true;
        cell(f, 13, dizzy);
    }
    DurrPose pulled;
    pulled.eyesClosed = true;
    pulled.armAngle = -2.5f;
    pulled.lift = 3.0f;
    cell(0, 14, pulled);
    return c;
}

// One row per 22 degrees: a ball with a tail behind it.
Canvas DurrBullet() {
    // Sixteen 16 × 16 cells are stacked, with row r heading at r × 22 degrees, so row 15 is at 330
    // degrees. Angles grow downward on screen, as in Durr.
    Canvas c(16, 16 * 16);
    for (int row = 0; row < 16; ++row) {
        const float a = static_cast<float>(row) * 22.0f * kPi / 180.0f;
        const float cx = 8.0f;
        const float cy = static_cast<float>(row * 16) + 7.0f;
        // The tail runs from the centre away from the heading and is drawn first, so the black
        // ball and its white core then cover its root.
        Stroke(c, cx, cy, cx - 6.0f * std::cos(a), cy - 6.0f * std::sin(a), 1, 2);
        Disc(c, cx, cy, 2.5f, 0);
        Disc(c, cx, cy, 1.5f, 3);
    }
    return c;
}

// Rising: a column of lightning growing out of the floor; running: the
// full column flickering.
Canvas DurrWave() {
    // Two rows 48 high hold four frames 16 wide each. In row 0 the column grows by 12 pixels a
    // frame up to the full 48; in row 1 it stands at 44 in every frame.
    Canvas c(64, 96);
    for (int row = 0; row < 2; ++row)
        for (int f = 0; f < 4; ++f) {
            const int left = f * 16;
            const int bottom = row * 48 + 48;
            const int height = row == 0 ? (f + 1) * 12 : 44;
            int x = left + 8;
            for (int y = bottom - 1; y >= bottom - height; --y) {
                // Every fourth pixel row, offset by the frame, the path jags two pixels in
                // alternating directions. The offset gives each frame a different zigzag, so the
                // column flickers.
                if ((y + f) % 4 == 0)
                    x += ((y / 4 + f) % 2 == 0) ? 2 : -2;
                // Clamping the centre to left + 3 … left + 12 keeps the three-pixel bar (x − 1 to
                // x + 1) inside its 16-pixel frame.
                x = std::clamp(x, left + 3, left + 12);
                c.FillRect(x - 1, y, 3, 1, 1);
                c.Set(x, y, 3);
            }
        }
    return c;
}

// --- The last boss: a swordsman of the hero's size in dark clothes.
struct RivalPose {
    float lean = 0.0f;       // the body bent forward (pixels at the head)
    float swordAngle = 0.4f;  // radians from straight ahead, downwards
    int legs = 0;            // 0 standing, 1 apart, 2 crossed, 3 kneeling, 4 tucked
    int crouch = 0;          // pixels lower
    bool hurt = false;       // drawn light
    bool noSword = false;
};

void RivalFigure(Canvas& c, int left, int top, const RivalPose& p) {
    // Hurt swaps the black body for light grey and the trim for white; AfterImage uses this for
    // its pale copies.
    const int body = p.hurt ? 2 : 0;
    const int trim = p.hurt ? 3 : 1;
    const float cx = static_cast<float>(left) + 14.0f;
    // crouch lowers the head by its full amount, and lean moves only the head, so the torso slants
    // from the head down to a hip at cx.
    const float head = static_cast<float>(top + 11 + p.crouch);
    const float hx = cx + p.lean;
    // Head with the scarf.
    Disc(c, hx, head, 3.5f, body);
    c.FillRect(static_cast<int>(hx) + 1, static_cast<int>(head) - 1, 2, 1, 3);
    Stroke(c, hx - 3.0f, head + 3.0f, hx - 7.0f, head + 5.0f, trim, 2);
    // Torso.
    const float hip = head + 11.0f - static_cast<float>(p.crouch) / 2.0f;
    Stroke(c, hx, head + 3.0f, cx, hip, body, 4);
    Stroke(c, hx - 1.0f, head + 5.0f, cx - 1.0f, hip - 1.0f, trim);
    // Legs.
    const float feet = static_cast<float>(top + 30);
    // The cases follow the codes listed in RivalPose; any other value draws the standing legs.
    switch (p.legs) {
    case 1:
        Stroke(c, cx, hip, cx - 4.0f, feet, body, 2);
        Stroke(c, cx, hip, cx + 4.0f, feet, body, 2);
        break;
    case 2:
        Stroke(c, cx, hip, cx + 2.0f, feet, body, 2);
        Stroke(c, cx, hip, cx - 1.0f, feet, body, 2);
        break;
    case 3:
        Stroke(c, cx, hip, cx + 4.0f, hip + 2.0f, body, 2);
        Stroke(c, cx + 4.0f, hip + 2.0f, cx + 4.0f, feet, body, 2);
        Stroke(c, cx, hip, cx - 3.0f, feet, body, 2);
        break;
    // Tucked legs fold back to hip + 6 and never reach the feet line.
    case 4:
        Stroke(c, cx, hip, cx + 3.0f, hip + 4.0f, body, 2);
        Stroke(c, cx + 3.0f, hip + 4.0f, cx - 1.0f, hip + 6.0f, body, 2);
        break;
    default:
        Stroke(c, cx - 1.0f, hip, cx - 2.0f, feet, body, 2);
        Stroke(c, cx + 1.0f, hip, cx + 2.0f, feet, body, 2);
        break;
    }
    // A swordless pose stops here, so the arm is left out as well.
    if (p.noSword)
        return;
    // Arm and sword.
    const float handX = hx + 4.0f;
    const float handY = head + 7.0f;
    Stroke(c, hx, head + 4.0f, handX, handY, body, 2);
    // The blade runs 11 pixels from the hand in light grey, angle 0 pointing forward and positive
    // angles downward. The white pixel at the hand comes last so it sits on top.
    Stroke(c, handX, handY, handX + 11.0f * std::cos(p.swordAngle), handY + 11.0f * std::sin(p.swordAngle), 2);
    c.Set(static_cast<int>(handX), static_cast<int>(handY), 3);
}

Canvas RivalBody() {
    constexpr int kCell = 32;
    // Four columns of 32-pixel cells in twenty-three rows give one animation per row and at most
    // four frames.
    Canvas c(4 * kCell, 23 * kCell);
    auto cell = [&](int column, int row, const RivalPose& pose) {
        RivalFigure(c, column * kCell, row * kCell, pose);
    };
    const RivalPose stand;
    cell(0, 0, stand);
    for (int f = 0; f < 4; ++f) {
        RivalPose run;
        run.lean = 2.0f;
        run.legs = f % 2 == 0 ? 1 : 2;
        run.swordAngle = 2.5f;
        cell(f, 1, run);
    }
    RivalPose rise;
    rise.legs = 4;
    rise.swordAngle = -0.6f;
    cell(0, 2, rise);
    RivalPose fall = rise;
    fall.legs = 1;
    cell(1, 2, fall);
    // Wind-up, the two cuts and their recovery.
    const std::pair<int, std::vector<float>> swings[] = {
        {3, {2.8f, 3.4f}}, {4, {-1.2f, 0.0f, 0.9f}}, {5, {1.0f, 1.2f}}, {6, {1.6f, 0.2f, -1.0f}}};
    // Each row's angle list sets its frame count. Row 3 leans back for the wind-up, the others
    // lean forward 1.5, and all stand with legs apart; angles past π, such as 3.4, put the blade
    // behind and above.
    for (const auto& [row, angles] : swings)
        for (size_t f = 0; f < angles.size(); ++f) {
            RivalPose swing;
            swing.swordAngle = angles[f];
            swing.lean = row == 3 ? -1.0f : 1.5f;
            swing.legs = 1;
            cell(static_cast<int>(f), row, swing);
        }
    // The dive: plunging, falling, landing.
    for (int f = 0; f < 2; ++f) {
        RivalPose dive;
        dive.legs = 4;
        dive.swordAngle = kPi / 2.0f;
        cell(f, 7, dive);
        // One dive pose is reused across rows 7, 8 and 9 with only legs and crouch changed; the
        // landing crouch falls from 3 to 2.
        dive.legs = 2;
        cell(f, 8, dive);
        dive.legs = 3;
        dive.crouch = 3 - f;
        cell(f, 9, dive);
    }
    for (int f = 0; f < 2; ++f) {
        RivalPose charge;
        charge.crouch = 2 + f;
        charge.swordAngle = 2.9f;
        charge.legs = 1;
        cell(f, 10, charge);
        RivalPose dash;
        dash.lean = 4.0f;
        dash.crouch = 2;
        dash.swordAngle = 0.1f;
        dash.legs = 1 + f;
        cell(f, 11, dash);
    }
    // The anti-air cut: crouched, then the blade sweeping up.
    for (int f = 0; f < 2; ++f) {
        RivalPose ready;
        ready.crouch = 3;
        ready.legs = 3;
        ready.swordAngle = 1.2f + 0.3f * static_cast<float>(f);
        cell(f, 12, ready);
    }
    for (int f = 0; f < 3; ++f) {
        RivalPose up;
        // The blade rises from −0.6 by 0.5 a frame to −1.6, close to straight up at −π/2.
        up.swordAngle = -0.6f - 0.5f * static_cast<float>(f);
        up.legs = 2;
        cell(f, 13, up);
    }
    // The duel: rushing in, striking, standing.
    for (int f = 0; f < 2; ++f) {
        RivalPose rush;
        rush.lean = 3.0f;
        rush.legs = 1 + f;
        rush.swordAngle = 2.7f;
        cell(f, 14, rush);
        RivalPose strike;
        strike.lean = 2.0f;
        strike.legs = 1;
        strike.swordAngle = f == 0 ? -0.5f : 0.8f;
        cell(f, 15, strike);
        RivalPose stance;
        stance.swordAngle = f == 0 ? 0.4f : 0.3f;
        cell(f, 16, stance);
    }
    // Hit three ways, the last also his walk; beaten and kneeling; vanishing.
    for (int row = 17; row <= 19; ++row) {
        RivalPose hit;
        hit.hurt = row < 19;
        // lean runs −1, −2, −3 for rows 17 to 19. Only the first two are drawn hurt, and row 19
        // stands with legs apart.
        hit.lean = -static_cast<float>(row - 16);
        hit.legs = row == 19 ? 1 : 0;
        cell(0, row, hit);
    }
    RivalPose beaten;
    beaten.noSword = true;
    beaten.lean = -2.0f;
    cell(0, 20, beaten);
    RivalPose kneel;
    kneel.noSword = true;
    kneel.legs = 3;
    kneel.crouch = 4;
    kneel.lean = 2.0f;
    cell(0, 21, kneel);
    for (int f = 0; f < 2; ++f) {
        cell(f, 22, stand);
        // The dither widens from every second to every third diagonal, while fromRow 0 and then 12
        // cuts away the head.
        Thin(c, f * kCell, 22 * kCell, kCell, kCell, 2 + f, f * 12);
    }
    return c;
}

// Sword trails: arcs of light in front of him (the cell to his front).
Canvas RivalTrails() {
    Canvas c(96, 160);
    for (int row = 0; row < 5; ++row)
        for (int f = 0; f < 3; ++f) {
            // Arcs centre on the cell's left edge, so they sweep into the cell in front. Row 3
            // centres at the bottom middle (16, 30) and starts at −2.6 radians to sweep overhead,
            // row 1 starts lower at 0.8, and the rest start at −1.2.
            const float cx = static_cast<float>(f * 32) + (row == 3 ? 16.0f : 2.0f);
            const float cy = static_cast<float>(row * 32) + (row == 3 ? 30.0f : 16.0f);
            const float from = row == 1 ? 0.8f : row == 3 ? -2.6f : -1.2f;
            // Each frame opens the arc further, spanning 0.6, 1.1 and 1.6 radians. Radii 12 and 13
            // are white and 9 to 11 grey.
            const float span = 0.6f + 0.5f * static_cast<float>(f);
            for (float a = from; a <= from + span; a += 0.05f)
                for (float r = 9.0f; r <= 13.0f; r += 1.0f)
                    c.Set(static_cast<int>(cx + r * std::cos(a)), static_cast<int>(cy + r * std::sin(a)),
                          r > 11.5f ? 3 : 2);
        }
    return c;
}

// Frames in a strip: a ring that opens and fades.
Canvas Burst(int frames, int size) {
    Canvas c(frames * size, size);
    for (int f = 0; f < frames; ++f) {
        // The radius grows from 0.15 of the size toward 0.5, so Burst(4, 8) gives 1.2, 1.9, 2.6
        // and 3.3. The first half of the frames is white, the rest grey, and frame 0 also gets a
        // solid core.
        const float r = static_cast<float>(size) * (0.15f + 0.35f * static_cast<float>(f) / frames);
        Disc(c, static_cast<float>(f * size + size / 2), static_cast<float>(size / 2), r, f < frames / 2 ? 3 : 2, true);
        if (f == 0)
            Disc(c, static_cast<float>(size / 2), static_cast<float>(size / 2), r / 2.0f, 3);
    }
    return c;
}

// The after-image: his dashing figure, thinner in every frame.
Canvas AfterImage() {
    Canvas c(5 * 32, 32);
    for (int f = 0; f < 5; ++f) {
        RivalPose dash;
        dash.lean = 4.0f;
        dash.crouch = 2;
        dash.legs = 1;
        dash.hurt = true;
        RivalFigure(c, f * 32, 0, dash);
        // The figure thins from frame 0, keeping every second diagonal, to frame 4, keeping every
        // sixth.
        Thin(c, f * 32, 0, 32, 32, 2 + f, 0);
    }
    return c;
}

// The beam he comes back in: a column of light narrowing.
Canvas Beam() {
    Canvas c(5 * 32, 64);
    for (int f = 0; f < 5; ++f) {
        // half shrinks from 6 to 2. Frame 0 is a grey column 12 wide with a white core 6 wide, and
        // frame 4 is grey 4 wide with a core 2 wide. half / 2 rounds down, so with half 5 the core
        // runs from 14 to 18.
        const int half = 6 - f;
        c.FillRect(f * 32 + 16 - half, 0, 2 * half, 64, 2);
        c.FillRect(f * 32 + 16 - half / 2, 0, half, 64, 3);
    }
    return c;
}

// The cut-in: his eyes across the whole screen between two bars.
Canvas CutIn() {
    // The canvas is the whole 160 × 144 screen. The black band covers rows 40 to 103, between
    // white bars at rows 36 to 38 and 105 to 107.
    Canvas c(160, 144);
    c.FillRect(0, 40, 160, 64, 0);
    c.FillRect(0, 36, 160, 3, 3);
    c.FillRect(0, 105, 160, 3, 3);
    for (int side = 0; side < 2; ++side) {
        const int x = side == 0 ? 36 : 100;
        for (int i = 0; i < 24; ++i)
            c.FillRect(x + i, 64 + std::abs(12 - i) / 3, 1, 12 - std::abs(12 - i) / 3, 3);
        // The black pupil covers columns 9 to 14 and rows 66 to 73 of each eye, painted over the
        // white.
        c.FillRect(x + 9, 66, 6, 8, 0);
    }
    return c;
}

// The dropped sword: turning in eighths of a circle, then stuck.
Canvas Sword() {
    Canvas c(128, 32);
    for (int f = 0; f < 8; ++f) {
        // The blade turns 45 degrees a frame about (cx, 8) and is 12 long, with the black knob 5
        // back toward the end opposite the heading. Frame 4 reverses frame 0, so the eight frames
        // make a full turn.
        const float a = static_cast<float>(f) * kPi / 4.0f;
        const float cx = static_cast<float>(f * 16) + 8.0f;
        Stroke(c, cx - 6.0f * std::cos(a), 8.0f - 6.0f * std::sin(a), cx + 6.0f * std::cos(a),
               8.0f + 6.0f * std::sin(a), 2);
        Disc(c, cx - 5.0f * std::cos(a), 8.0f - 5.0f * std::sin(a), 1.5f, 0);
    }
    // Below the turning frames, in the bottom-left 16 × 16 area, the stuck sword stands upright
    // from row 18 to the bottom, with a 7 × 2 black guard at row 20.
    Stroke(c, 8.0f, 18.0f, 8.0f, 31.0f, 2);
    c.FillRect(5, 20, 7, 2, 0);
    return c;
}

}  // namespace

std::vector<NamedSheet> DrawDurrRivalSheets() {
    std::vector<NamedSheet> sheets;
    // The decoy sheet comes from the same DurrBody as the main body and is written as the third
    // thunder effect. Burst serves two sheets: four frames of 8 and five of 32.
    sheets.push_back({"aqua_thundeer.png", DurrBody(false)});
    sheets.push_back({"aqua_fx_thundeer_1.png", DurrBullet()});
    sheets.push_back({"aqua_fx_thundeer_2.png", DurrWave()});
    sheets.push_back({"aqua_fx_thundeer_3.png", DurrBody(true)});
    sheets.push_back({"final1_rival.png", RivalBody()});
    sheets.push_back({"final1_fx_rival.png", RivalTrails()});
    sheets.push_back({"final1_fx_rival_3.png", Burst(4, 8)});
    sheets.push_back({"final1_fx_rival_4.png", AfterImage()});
    sheets.push_back({"final1_fx_rival_5.png", CutIn()});
    sheets.push_back({"final1_fx_rival_6.png", Sword()});
    sheets.push_back({"final1_fx_rival_7.png", Burst(5, 32)});
    sheets.push_back({"final1_fx_rival_8.png", Beam()});
    return sheets;
}

}  // namespace spritegen
