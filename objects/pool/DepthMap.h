#pragma once
#include <cstdint>
#include <map>
#include <vector>

class GameObject;

// Draw key -> the objects to draw under it, keys ascending; refilled every
// frame by the state that draws.
using DepthMap = std::map<int32_t, std::vector<GameObject*>>;
