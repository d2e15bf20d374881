#pragma once
// Checks a picture file's bytes for what the decoder is known to handle
// badly: a JPEG Huffman table that claims more than 256 codes makes its
// header reader write past its tables, a JPEG scan coded with a table the
// file never defines is decoded from whatever memory the tables happen to
// hold, and a PNG whose first image-data chunk is empty makes it copy into a
// buffer it has not made yet. Such a file is a damaged asset, and is refused
// before it is read.

#include <string_view>

namespace eng::detail {

// False when the bytes look like a JPEG and one of its Huffman tables is too big.
bool jpegTablesFit(std::string_view bytes);

// False when the bytes look like a JPEG and one of its scans uses a Huffman
// table that no table segment before it defines.
bool jpegScansHaveTables(std::string_view bytes);

// False when the bytes look like a PNG and its first image-data chunk is empty.
bool pngFirstDataChunkHoldsData(std::string_view bytes);

}  // namespace eng::detail
