#pragma once
// A copy of the asset folder with a real PNG for every picture of the
// placeholder table, at its size, so the renderers draw pictures and not
// stand-ins: made once per test program.

#include <filesystem>

namespace host_test {

const std::filesystem::path& fullSizePictures();

}  // namespace host_test
