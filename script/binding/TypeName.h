#pragma once
// Type names as scripts and warnings show them: "int", "float", "bool",
// "unsigned int", "long", "class Name" for classes (the form an object
// table's "type" entry carries) and "enum Name" for enumerations.
#include <string>
#include <type_traits>
#include <typeinfo>

namespace tarn::script {

std::string DemangledName(const std::type_info& type);

template <typename T>
const std::string& TypeName() {
    static const std::string name = [] {
        using U = std::remove_cv_t<std::remove_reference_t<T>>;
        if constexpr (std::is_same_v<U, std::string>)
            return std::string("class std::string");
        const std::string plain = DemangledName(typeid(U));
        if constexpr (std::is_class_v<U>)
            return "class " + plain;
        else if constexpr (std::is_enum_v<U>)
            return "enum " + plain;
        else
            return plain;
    }();
    return name;
}

}  // namespace tarn::script
