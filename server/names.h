#pragma once

#include <string>

namespace sixfold::server {

class Accounts;

// Each of these refuses the request with the text that says what is wrong.

// 4 to 16 Latin letters and digits that no account has.
void requireFreeLogin(Accounts& accounts, const std::string& login);
// 2 to 12 letters and digits of Korean, English or Japanese that no other player has.
void requireFreeName(Accounts& accounts, const std::string& name, const std::string& ownName = "");
// 8 to 64 bytes, typed the same twice.
void requireNewPassword(const std::string& password, const std::string& repeated);

}  // namespace sixfold::server
