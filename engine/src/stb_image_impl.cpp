// The picture decoder is compiled here, once for the whole engine; only its
// header reader is used (picture sizes for the asset catalogue).
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
