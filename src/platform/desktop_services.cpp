/*
 * Describes the desktop to the game: a random id that outlives the process in a file, names taken
 * from uname, and addresses opened through SDL if their scheme is on a short list.
 */
#include "platform/desktop_services.h"

#include <SDL.h>
#include <fmt/ranges.h>
#include <sodium.h>
#include <spdlog/spdlog.h>
#include <sys/utsname.h>

#include <algorithm>
#include <array>
#include <stdexcept>

#include "platform/files.h"

namespace sixfold {
namespace {

constexpr std::size_t kIdBytes = 16;
constexpr std::array kOpenedSchemes{"https://", "http://", "mailto:", "market://"};

// Accepts just the form that drawDeviceId() makes: 16 bytes as 32 lowercase hex digits. Uppercase
// digits or a trailing newline fail.
bool isDeviceId(const std::string& text) {
    return text.size() == 2 * kIdBytes && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

std::string drawDeviceId() {
    // sodium_init() returns 1 when it has run before, so only a negative result is a failure.
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not be started");
    std::array<unsigned char, kIdBytes> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    return fmt::format("{:02x}", fmt::join(bytes, ""));
}

utsname systemNames() {
    utsname names{};
    uname(&names);
    return names;
}

}  // namespace

// The file is read while no id is in memory. A missing or malformed one is replaced by a fresh id,
// and later calls answer from id_.
std::string DesktopDevice::uniqueId() {
    if (id_.empty()) id_ = readFile(idFile_).value_or("");
    if (!isDeviceId(id_)) {
        id_ = drawDeviceId();
        writePrivateFile(idFile_, id_);
    }
    return id_;
}

std::string DesktopDevice::model() const {
    return std::string("Desktop ") + systemNames().machine;
}

std::string DesktopDevice::operatingSystem() const {
    const utsname names = systemNames();
    return fmt::format("{} {}", names.sysname, names.release);
}

void DesktopDevice::openUrl(const std::string& url) {
    if (std::ranges::none_of(kOpenedSchemes, [&](const char* scheme) { return url.starts_with(scheme); })) {
        spdlog::warn("Refused to open {}", url);
    } else if (SDL_OpenURL(url.c_str()) != 0) {  // Passed as one argument, with no shell between.
        spdlog::warn("Could not open {}: {}", url, SDL_GetError());
    }
}

void DesktopDevice::keepAwake() {
    SDL_DisableScreenSaver();
}

}  // namespace sixfold
