#include "server/ranges.h"

#include <fmt/core.h>

namespace sixfold::server {

std::string Bounds::rule() const {
    const std::string rule = least == most ? fmt::format("it must be {}", least)
                                           : fmt::format("it must be from {} to {}", least, most);
    return from.empty() ? rule : fmt::format("{}, by {}", rule, from);
}

}  // namespace sixfold::server
