#pragma once
#include <cstdint>

// The filter choice every created texture carries.
enum TextureLoadMethodEnum : int32_t {
    kTextureDefault = 0,  // nearest; texture makers store it as 1
    kTextureNearest = 1,
    kTextureLinear = 2,
    kTextureSmooth = 3,
};

class TextureLoadMethod {
public:
    TextureLoadMethod(int method = kTextureNearest) : method(static_cast<TextureLoadMethodEnum>(method)) {}
    TextureLoadMethodEnum Get() const { return method; }
    operator int() const { return method; }

private:
    TextureLoadMethodEnum method;
};

// Sets the filters of the texture bound to GL_TEXTURE_2D: 0 and 1 nearest,
// 2 and 3 linear; any other value leaves GL's defaults.
void SetTextureFilter(TextureLoadMethod method);

// The smallest power of two not below v; 0 gives 0, and so does a v above
// the largest 32-bit power of two.
uint32_t NextPowerOfTwo(uint32_t v);
