#pragma once

#include <filesystem>

namespace sixfold::server {

// The folder that holds the saves, made if need be and locked against a second server for as long as this
// lives. The system drops the lock when the process dies, so a crash leaves nothing to clean up.
class DataFolder {
public:
    explicit DataFolder(std::filesystem::path path);
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    ~DataFolder();

    // The path of a file that only its owner may read; it is made empty if it does not exist.
    std::filesystem::path privateFile(const char* name) const;

private:
    int openPrivate(const char* name) const;

    std::filesystem::path path_;
    int lock_;
};

}  // namespace sixfold::server
