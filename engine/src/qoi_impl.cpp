// The decoder of our 2x pictures' format is compiled here, once for the
// whole engine; picture.cpp is its only user. It decodes straight into the
// picture's block (decode_target.hpp), within the decoders' bound.
#define QOI_NO_STDIO

#include "decode_target.hpp"

#define QOI_MALLOC(size) eng::detail::decoderAllocate(size)
#define QOI_FREE(block) eng::detail::decoderFree(block)

#define QOI_IMPLEMENTATION
#include <qoi.h>
