#pragma once
// Objects that the script side deleted. Every object table made for such an
// object still holds its address in its "__self" userdata; bindings consult
// this record so that a call through a stale table finds no object instead
// of freed memory. An address leaves the record when an object registered
// at the same address reaches scripts again.
#include <unordered_set>

namespace tarn::script {

template <typename T>
std::unordered_set<const void*>& DeletedObjects() {
    static std::unordered_set<const void*> deleted;
    return deleted;
}

template <typename T>
bool IsGone(const T* object) {
    const auto& deleted = DeletedObjects<T>();
    return !deleted.empty() && deleted.count(object) != 0;
}

}  // namespace tarn::script
