/*
 * Logs at debug level, errors too; braces in the text stay literal.
 */
#include "core/log.h"

#include <spdlog/spdlog.h>

namespace sixfold {

void logDebug(std::string_view line) {
    spdlog::debug("{}", line);
}

void logError(std::string_view reason) {
    spdlog::debug("[Error] {}", reason);
}

}  // namespace sixfold
