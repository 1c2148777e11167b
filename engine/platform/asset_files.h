#pragma once

#include <string>

namespace engine {

// The file behind a packaged resource path ("images/A2" + ".svg"), "" when there is none.
std::string asset_file(const std::string& path, const std::string& ext);

}  // namespace engine
