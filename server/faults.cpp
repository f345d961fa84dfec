#include "server/faults.h"

#include <new>
#include <typeinfo>

namespace sixfold::server {

// Plain runtime_errors are the server's own: the libraries it uses throw types of their own.
std::string inOwnWords(const std::exception& error) {
    if (dynamic_cast<const ServerFault*>(&error) != nullptr || typeid(error) == typeid(std::runtime_error))
        return error.what();
    if (dynamic_cast<const std::out_of_range*>(&error) != nullptr) return "a look-up found nothing";
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) return "memory ran out";
    return "an error that the server does not name";
}

}  // namespace sixfold::server
