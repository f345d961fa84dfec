#pragma once

// The rules of a request's head and framing as a table of bytes that break them, and the framings that HTTP
// allows, each made for any method and target: the cases that the tests of the request layer send.

#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "tests/server/wire.h"

namespace sixfold::server {

inline constexpr std::string_view kTarget = kNameChangeTarget;
inline constexpr std::string_view kElsewhere = "/elsewhere";
inline constexpr const char* kMethods[] = {"GET", "HEAD", "OPTIONS", "TRACE", "POST", "PUT", "DELETE"};

// A request line's method and target.
struct Start {
    std::string method;
    std::string target;

    bool inRoute() const { return target == kTarget; }
    // Short, as the names made from it must be.
    std::string tag() const { return method.substr(0, 3) + (inRoute() ? "i" : "o"); }
};

// Every method, to each target.
std::vector<Start> starts();
// A head with the fields that every request of the game's client has, and `fields`; the second to the name
// change's target by POST.
std::string head(const Start& at, std::string_view fields, std::string_view version = "HTTP/1.1");
std::string head(std::string_view fields, std::string_view version = "HTTP/1.1");
std::string withLength(const std::string& body);
std::string inChunks(std::string_view body, std::string_view end = "0\r\n\r\n");
std::string chunkedHead(const Start& at, std::string_view more = "");
std::string times(std::string_view text, std::size_t count);
// A request hidden in another's body. Its form names the name first: should the body that hides it be read as
// a form itself, the name's field is lost in what comes before it, and no name is changed.
std::string hiddenChange(const std::string& login);
// The request pipelined after one case: the connection's last, if it is read at all.
std::string pipelinedChange(const std::string& login);

// A rule, and bytes that break it: made from the form of the request's own change and a whole request that
// a misreading would find in its body.
struct Rule {
    const char* name;
    std::function<std::string(const Start& at, const std::string& form, const std::string& hidden)> bytes;
    int status;
};

std::vector<Rule> refusals();

// Bytes split into one to three pieces at random places, each sent on its own.
std::vector<std::string> pieces(const std::string& bytes, std::mt19937& random);
// `data` in chunks of random sizes, their sizes in either case and with leading zeros, some with extensions.
std::string randomChunks(std::string_view data, std::mt19937& random, std::string_view trailer = "");

// A framing that HTTP allows, with a request hidden in its body where it has one.
struct BodyFraming {
    const char* name;
    std::function<std::string(const Start& at, const std::string& hidden, std::mt19937& random)> bytes;
    bool keepsOpen = true;  // the connection, after the reply
    bool hasBody = true;
};

std::vector<BodyFraming> framings();

}  // namespace sixfold::server
