#pragma once

#include <filesystem>

#include "core/reply.h"
#include "platform/files.h"

namespace sixfold {

/// Hands a JSON file that the game cannot start without to `read`. Whatever goes wrong is thrown as a
/// runtime_error that names the file.
inline void readJsonFile(const std::filesystem::path& file, const std::function<void(const Reply&)>& read) {
    const auto text = readFile(file);
    if (!text) throw std::runtime_error(file.string() + ": cannot be read");
    try {
        read(Reply::parse(*text));
    } catch (const UnreadableReply& problem) {
        throw std::runtime_error(file.string() + ": " + problem.what());
    }
}

}  // namespace sixfold
