#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace sixfold::server {

// A request that the server cannot carry out through its own fault, said in its own words. The request is
// refused with nothing changed, and the log says why.
class ServerFault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the log may say of `error`: its message when the server wrote it, or else the server's own words on
// its kind. A library's message speaks of the library's workings ("vector::_M_range_check", "map::at"),
// which tell an operator nothing of the request, and may quote whatever it was handed.
std::string inOwnWords(const std::exception& error);

}  // namespace sixfold::server
