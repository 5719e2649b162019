// The one translation unit that compiles the stb_image decoder. The game's
// pictures are PNG files; leaving the other decoders out leaves their
// parsers out of reach of any file the program opens.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>
