// The rectangle packer behind the atlas pages, compiled once.
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
