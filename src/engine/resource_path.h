#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace sixfold {

/// The file behind a resource path such as "02_image/021_item/3" with a suffix such as ".png", or nothing
/// when there is none. Parts of these paths come from the server, so none may lead out of `root`.
std::optional<std::filesystem::path> resourceFile(const std::filesystem::path& root, std::string_view path,
                                                  std::string_view suffix);

}  // namespace sixfold
