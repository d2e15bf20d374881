// The picture decoder is compiled here, once for the whole engine; only its
// header reader is used (picture sizes for the asset catalogue).
// Only the formats the game's pictures come in; the others' readers are left
// out, the grey-map one among them (its header reader overflows on huge sizes).
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
