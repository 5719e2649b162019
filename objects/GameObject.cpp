/*
 * Default behaviour of the level object base. A plain object ignores updates, drawing, kills and
 * notices, counts as dead and matches only its own type number. Its destructor unhooks it from
 * script tables, the camera and the play context. The box, speed and step setters either replace a
 * value or add to it component by component.
 */
#include "objects/GameObject.h"

#include "engine/camera/Camera.h"
#include "objects/PlayContext.h"
#include "script/binding/ScriptHandles.h"

void ForgetEndingObject(const GameObject& object) {
    // Scripts forget the object by its address, while the camera forgets it by the address of its
    // box.
    tarn::script::ForgetScriptObject(&object);
    Camera::GetInstance().ForgetObject(&object.box);
}

// Tables that scripts still hold, the camera and the game's pointers find
// no object from here on.
GameObject::~GameObject() {
    ForgetEndingObject(*this);
    // Runs after the script and camera tables have let go. Without an installed context the empty
    // one ignores the call.
    GetPlayContext().ObjectDeleted(this);
}

void GameObject::Update(float) {}

void GameObject::Render() {}

bool GameObject::IsDead() {
    return true;
}

void GameObject::Kill() {}

void GameObject::NotifyCollision(GameObject*) {}

bool GameObject::Is(int32_t type) {
    // The base matches only its stamped type number, so kTypeComboable and kTypeCarrier are never
    // true here.
    return type == typeNumber;
}

void GameObject::NotifyDamage(GameObject*, int32_t) {}

bool GameObject::canForceUpdate() {
    return false;
}

int32_t GameObject::hasPerspective() {
    return 0;
}

bool GameObject::canForceRender() {
    return false;
}

void GameObject::NotifyInPool(BasepoolBase*) {}

void GameObject::SetBox(GenericRect<float> rect, bool add) {
    if (!add) {
        box = rect;
        return;
    }
    // Adding also grows width and height; for example, box (10, 20, 4, 4) plus (1, 0, 2, 0) gives
    // (11, 20, 6, 4).
    box.x += rect.x;
    box.y += rect.y;
    box.w += rect.w;
    box.h += rect.h;
}

void GameObject::SetSpeed(GenericPoint<float> point, bool add) {
    speed = add ? GenericPoint<float>(speed.x + point.x, speed.y + point.y) : point;
}

void GameObject::SetStep(GenericPoint<float> point, bool add) {
    step = add ? GenericPoint<float>(step.x + point.x, step.y + point.y) : point;
}
