#pragma once
// The data the game ships with (its feeds and baked navigation meshes), read-only. An
// installed binary reads it beside itself (<prefix>/share/ironquake for
// <prefix>/bin/ironquake); a binary still in the build tree it was built in reads the
// source tree's data/ folder. An installed copy never reads the source tree.
#include <filesystem>
#include <string>

namespace app {

// The folder found, looked for once; empty when there is none.
const std::filesystem::path& ShippedDataDir();
// What to say when there is none: where the binary looked.
std::string ShippedDataMissing();

}  // namespace app
