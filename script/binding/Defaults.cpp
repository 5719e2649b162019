/*
 * Writes the log lines for lossy or mismatched parameter defaults, and the text a point or
 * rectangle default becomes for a text parameter.
 */
#include "script/binding/Defaults.h"

#include "engine/log/Console.h"

namespace tarn::script {

void WarnLossyDefault(const std::string& from, const std::string& to) {
    ConsoleWriteText(("[Warning] Converting arguments might lose precision or data: " + from + " and " + to + "\n").c_str());
}

void WarnMismatchedDefault(const std::string& expected, const std::string& got) {
    Console::Printf("Mismatched types: Expected [%s] got [%s]", expected, got);
}

// Uses %f, so each coordinate prints with six decimals: x = 1 gives 1.000000.
std::string DefaultText(const GenericPoint<float>& point) {
    return Format("{x = %f, y = %f}", point.x, point.y);
}

std::string DefaultText(const GenericRect<float>& rect) {
    return Format("{x = %f, y = %f, w = %f, h = %f}", rect.x, rect.y, rect.w, rect.h);
}

}  // namespace tarn::script
