/*
 * Turns a resource path into a file below the root, judging the text of the path before the disk
 * is touched.
 */
#include "engine/resource_path.h"

#include <string>

namespace sixfold {

std::optional<std::filesystem::path> resourceFile(const std::filesystem::path& root, std::string_view path,
                                                  std::string_view suffix) {
    const auto holds = [path](auto part) { return path.find(part) != std::string_view::npos; };
    if (path.empty() || path.front() == '/' || holds("..") || holds('\\') || holds('\0')) return std::nullopt;

    std::filesystem::path file = root / std::string(path).append(suffix);
    // Given an error code, a failed lookup counts as no file instead of throwing.
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(file, ignored)) return std::nullopt;
    return file;
}

}  // namespace sixfold
