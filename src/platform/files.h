#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sixfold {

/// The whole file, or nothing when it cannot be read.
std::optional<std::string> readFile(const std::filesystem::path& file);

/// Replaces a file, readable by its owner alone, so that a crash at any moment leaves the old contents or
/// the new. On failure it logs the reason and returns false.
bool writePrivateFile(const std::filesystem::path& file, std::string_view contents);

}  // namespace sixfold
