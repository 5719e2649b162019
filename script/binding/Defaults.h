#pragma once
// Registered defaults of optional trailing parameters (LuaBase::CheckDefaultType
// and LuaBase::ConvertDefault apply these rules). A default need not
// have its parameter's type: numbers and flags convert (with a warning that
// precision may be lost), so does an enumeration into a class made from
// it, points and rectangles turn into their text form
// for a text parameter, a C string becomes a text, and any other pairing
// gives the parameter's zero value after a mismatch line.
#include <string>
#include <type_traits>

#include "engine/math/GenericPoint.h"
#include "engine/math/GenericRect.h"
#include "script/binding/TypeName.h"

namespace tarn::script {

template <typename P, typename D>
inline constexpr bool kConvertibleDefault =
    (std::is_arithmetic_v<P> && std::is_arithmetic_v<D>) ||
    (std::is_class_v<P> && std::is_enum_v<D> && std::is_constructible_v<P, D>) ||
    (std::is_same_v<P, std::string> &&
     (std::is_same_v<D, const char*> || std::is_same_v<D, char*> || std::is_same_v<D, GenericPoint<float>> ||
      std::is_same_v<D, GenericRect<float>>));

void WarnLossyDefault(const std::string& from, const std::string& to);
void WarnMismatchedDefault(const std::string& expected, const std::string& got);
std::string DefaultText(const GenericPoint<float>& point);
std::string DefaultText(const GenericRect<float>& rect);

}  // namespace tarn::script
