/*
 * Reads files whole and replaces them through a temporary file, which is written, flushed to disk
 * and then renamed over the target.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace sixfold {
namespace {

// write() may take only part of the data or be interrupted by a signal, so the loop goes on with
// what remains.
bool writeAll(int descriptor, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = write(descriptor, contents.data(), contents.size());
        if (written < 0 && errno != EINTR) return false;
        if (written > 0) contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

/// A rename survives a power cut only once its folder is on the disk too.
void syncFolder(const std::filesystem::path& folder) {
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    fsync(descriptor);
    close(descriptor);
}

}  // namespace

std::optional<std::string> readFile(const std::filesystem::path& file) {
    const std::ifstream stream(file, std::ios::binary);
    if (!stream) return std::nullopt;
    std::ostringstream contents;
    contents << stream.rdbuf();
    return std::move(contents).str();
}

bool writePrivateFile(const std::filesystem::path& file, std::string_view contents) {
    std::error_code ignored;
    // The error can be ignored: without the folder mkostemp() fails, and that is reported below.
    std::filesystem::create_directories(file.parent_path(), ignored);

    // The temporary file stands beside its target because a rename is atomic only within one file
    // system.
    std::string temporary = file.string() + ".XXXXXX";
    const int descriptor = mkostemp(temporary.data(), O_CLOEXEC);  // Made with mode 0600.
    // The order matters: renamed before fsync, the file could be left empty or cut short by a
    // power loss.
    const bool saved = descriptor >= 0 && writeAll(descriptor, contents) && fsync(descriptor) == 0 &&
                       rename(temporary.c_str(), file.c_str()) == 0;
    if (saved) {
        syncFolder(file.parent_path());
    } else {
        spdlog::error("Could not save {}: {}", file.string(), std::generic_category().message(errno));
        if (descriptor >= 0) unlink(temporary.c_str());
    }
    if (descriptor >= 0) close(descriptor);
    return saved;
}

}  // namespace sixfold
