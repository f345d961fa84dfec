#pragma once
#include <filesystem>
#include <optional>
namespace sixfold {
inline std::optional<std::filesystem::path> resourceFile(const std::filesystem::path& root,
                                                         std::string_view path, std::string_view suffix) {
    if (path.find("..") != std::string_view::npos) return {};
    return root / (std::string(path) + std::string(suffix));
}
}  // namespace sixfold
