#pragma once

#include <string_view>

namespace sixfold {

/// Writes a line to the debug log. Never pass it a form's values: they include the password.
void logDebug(std::string_view line);

/// Writes "[Error] " and the reason to the debug log.
void logError(std::string_view reason);

}  // namespace sixfold
