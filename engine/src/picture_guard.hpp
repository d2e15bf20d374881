#pragma once
// Checks a picture file's bytes for what the header reader is known to handle
// badly: a JPEG Huffman table that claims more than 256 codes makes it write
// past its tables. Such a file is a damaged asset, and is refused before it is read.

#include <string_view>

namespace eng::detail {

// False when the bytes look like a JPEG and one of its Huffman tables is too big.
bool jpegTablesFit(std::string_view bytes);

}  // namespace eng::detail
