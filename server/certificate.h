#pragma once

#include <filesystem>

namespace sixfold::server {

// Writes a self-signed certificate for localhost and 127.0.0.1 and its key, unless the files already hold a
// matching pair that is valid now.
void ensureCertificate(const std::filesystem::path& certificateFile, const std::filesystem::path& keyFile);

}  // namespace sixfold::server
