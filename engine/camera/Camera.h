#pragma once
#include "engine/math/GenericPoint.h"
#include "engine/math/GenericRect.h"

// The one camera: the view (the part of the level on screen, in level
// pixels), the integer camera rectangle every renderer subtracts from level
// positions, and the update and render zones around the view inside which
// pooled objects update and draw.
//
// What the camera follows is not owned by it. A followed object is known by
// its box, followed for as long as the object is there, whichever state
// chose it: the object's end (its deletion, or its pool slot handed to
// another object) tells the camera, which then forgets the box and never
// reads one that is gone.
class Camera {
public:
    static Camera& GetInstance();

    // Starts the camera on a view: margins, camera rectangle and zones; the
    // followed object is dropped (a followed point or rectangle stays).
    void Initiate(int renderMargin, int updateMargin, GenericRect<float> view);
    // Changes the view size; the render zone follows it, the update zone
    // grows by twice the render margin.
    void Resize(GenericPoint<float> size);
    // Moves the view toward the target's centre (smoothly at speed × dt when
    // smoothing is on), clamps it to the limits, refreshes the zones and the
    // camera rectangle.
    void UpdateByPos(GenericRect<float> target, float dt);
    // Follows the followed object's box, else the point (as a 1 × 1 box),
    // else the rectangle; with none, only the zones move with the view.
    void Update(float dt);

    // Choosing one target drops the other two and sets the smoothing. An
    // object's box must come from an owner that calls ForgetObject when the
    // object ends, as every game object does.
    void FollowObject(const GenericRect<float>* box, bool smooth);
    void FollowPoint(const GenericPoint<float>* point, bool smooth);
    void FollowRect(const GenericRect<float>* rect, bool smooth);
    void FollowNothing(bool smooth);
    // The object whose box this is ends: the camera stops following it
    // (and keeps the view where it is).
    void ForgetObject(const GenericRect<float>* box);

    // The view: top-left corner and size, level pixels.
    GenericRect<float> view;
    // Renderers draw a level position p at p − (rect.x, rect.y).
    GenericRect<int> rect;
    GenericRect<int> updateZone;
    GenericRect<int> renderZone;
    int updateMargin = 0;
    int renderMargin = 0;
    // Added to the camera rectangle's position only (looking ahead).
    GenericPoint<int> followOffset;
    // Level pixels per time unit when following smoothly.
    float speed = 12.0f;
    bool smoothing = false;
    // The allowed range of the view's top-left corner while locked.
    bool limitsLocked = false;
    float minX = 0.0f;
    float minY = 0.0f;
    float maxX = 0.0f;
    float maxY = 0.0f;
    // A rectangle callers fill and point the rectangle target at.
    GenericRect<float> followRectangle;

    const GenericRect<float>* GetFollowObject() const { return followObject; }
    const GenericPoint<float>* GetFollowPoint() const { return followPoint; }
    const GenericRect<float>* GetFollowRect() const { return followRect; }

private:
    Camera() = default;
    void PlaceZones();

    const GenericRect<float>* followObject = nullptr;
    const GenericPoint<float>* followPoint = nullptr;
    const GenericRect<float>* followRect = nullptr;
};

// The centre of the camera rectangle, whole pixels.
GenericPoint<int> GetCameraCenter();
