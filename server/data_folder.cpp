/*
 * Creates the data folder and holds an exclusive flock on server.lock inside it from construction
 * to destruction; private files are opened the same way as the lock file.
 */
#include "server/data_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <system_error>

namespace sixfold::server {

DataFolder::DataFolder(std::filesystem::path path) : path_(std::move(path)) {
    std::error_code error;
    std::filesystem::create_directories(path_, error);
    if (error) throw std::system_error(error, "Cannot write to the data folder " + path_.string());
    lock_ = openPrivate("server.lock");
    if (flock(lock_, LOCK_EX | LOCK_NB) != 0) {
        // The destructor does not run when the constructor throws, so the descriptor is closed
        // here.
        close(lock_);
        throw std::runtime_error(
            "The data folder " + path_.string() +
            " is in use by another Sixfold. Close that one, or give another --data-dir.");
    }
}

DataFolder::~DataFolder() {
    close(lock_);
}

std::filesystem::path DataFolder::privateFile(const char* name) const {
    // Without O_TRUNC, an existing file keeps its contents.
    close(openPrivate(name));
    return path_ / name;
}

int DataFolder::openPrivate(const char* name) const {
    const int file = open((path_ / name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (file >= 0) return file;
    // errno is copied first, as building the message could change it.
    const std::error_code error(errno, std::generic_category());
    throw std::system_error(error, "Cannot write to the data folder " + path_.string());
}

}  // namespace sixfold::server
