#include "tests/server/head_rules.h"

#include <fmt/format.h>

#include <algorithm>

namespace sixfold::server {

std::vector<Start> starts() {
    std::vector<Start> all;
    for (const char* method : kMethods) {
        for (const std::string_view target : {kTarget, kElsewhere})
            all.push_back({method, std::string(target)});
    }
    return all;
}

std::string head(const Start& at, std::string_view fields, std::string_view version) {
    return fmt::format("{} {} {}\r\nHost: 127.0.0.1\r\n{}{}\r\n", at.method, at.target, version, kFormType,
                       fields);
}

std::string head(std::string_view fields, std::string_view version) {
    return head({"POST", std::string(kTarget)}, fields, version);
}

std::string withLength(const std::string& body) {
    return head(fmt::format("Content-Length: {}\r\n", body.size())) + body;
}

std::string inChunks(std::string_view body, std::string_view end) {
    return fmt::format("{:x}\r\n{}\r\n{}", body.size(), body, end);
}

std::string chunkedHead(const Start& at, std::string_view more) {
    return head(at, fmt::format("{}Transfer-Encoding: chunked\r\n", more));
}

std::string times(std::string_view text, std::size_t count) {
    std::string repeated;
    for (std::size_t time = 0; time < count; ++time) repeated += text;
    return repeated;
}

std::string hiddenChange(const std::string& login) {
    const std::string form = fmt::format("name={}h&lType=1&pId={}&vType=0", login, login);
    return head(fmt::format("Content-Length: {}\r\n", form.size())) + form;
}

std::string pipelinedChange(const std::string& login) {
    return nameChangeRequest(login, login + "p", "Connection: close\r\n");
}

std::vector<Rule> refusals() {
    using std::string;
    const auto sized = [](std::size_t size) { return fmt::format("Content-Length: {}\r\n", size); };
    return {
        {"Transfer-Encoding before Content-Length",
         [&](const Start& at, const string& form, const string& hidden) {
             return head(at,
                         "Transfer-Encoding: chunked\r\n" + sized(inChunks(form).size() + hidden.size())) +
                    inChunks(form) + hidden;
         },
         400},
        {"Content-Length before Transfer-Encoding",
         [&](const Start& at, const string& form, const string& hidden) {
             return head(at,
                         sized(inChunks(form).size() + hidden.size()) + "Transfer-Encoding: chunked\r\n") +
                    inChunks(form) + hidden;
         },
         400},
        {"two lengths",
         [&](const Start& at, const string& form, const string& hidden) {
             return head(at, sized(form.size()) + sized(form.size() + hidden.size())) + form + hidden;
         },
         400},
        {"a list of lengths",
         [&](const Start& at, const string& form, const string& hidden) {
             return head(at, fmt::format("Content-Length: {}, {}\r\n", form.size(),
                                         form.size() + hidden.size())) +
                    form + hidden;
         },
         400},
        {"the same length twice",
         [&](const Start& at, const string& form, const string&) {
             return head(at, sized(form.size()) + sized(form.size())) + form;
         },
         400},
        {"a length with a letter after it",
         [&](const Start& at, const string& form, const string& hidden) {
             return head(at, fmt::format("Content-Length: {}x\r\n", form.size())) + form + hidden;
         },
         400},
        {"a length with a sign",
         [&](const Start& at, const string& form, const string&) {
             return head(at, fmt::format("Content-Length: +{}\r\n", form.size())) + form;
         },
         400},
        {"a length past 64 bits",
         [&](const Start& at, const string& form, const string&) {
             return head(at, "Content-Length: 99999999999999999999\r\n") + form;
         },
         413},
        {"a coding that is not chunked, alone",
         [&](const Start& at, const string& form, const string&) {
             return head(at, "Transfer-Encoding: xchunked\r\n") + inChunks(form);
         },
         400},
        {"an unknown coding beside a length",
         [&](const Start& at, const string& form, const string& hidden) {
             return head(at, "Transfer-Encoding: xchunked\r\n" + sized(form.size())) + form + hidden;
         },
         400},
        {"a list of codings",
         [&](const Start& at, const string& form, const string&) {
             return head(at, "Transfer-Encoding: chunked, identity\r\n") + inChunks(form);
         },
         400},
        {"an unknown coding before chunked, on two lines",
         [&](const Start& at, const string& form, const string&) {
             return head(at, "Transfer-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n") + inChunks(form);
         },
         501},
        {"chunked on two lines",
         [&](const Start& at, const string& form, const string&) {
             return head(at, "Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n") + inChunks(form);
         },
         400},
        {"chunks in HTTP/1.0",
         [&](const Start& at, const string& form, const string&) {
             return head(at, "Transfer-Encoding: chunked\r\n", "HTTP/1.0") + inChunks(form);
         },
         400},
        {"whitespace before a colon",
         [&](const Start& at, const string& form, const string&) {
             return head(at, fmt::format("Content-Length : {}\r\n", form.size())) + form;
         },
         400},
        {"a folded field",
         [&](const Start& at, const string& form, const string&) {
             return head(at, "Transfer-Encoding:\r\n chunked\r\n") + inChunks(form);
         },
         400},
        {"a field name that is not a token",
         [&](const Start& at, const string& form, const string&) {
             return head(at, "X-Note(1): a\r\n" + sized(form.size())) + form;
         },
         400},
        {"a CR in a value",
         [&](const Start& at, const string& form, const string&) {
             return head(at, "X-Note: a\rb\r\n" + sized(form.size())) + form;
         },
         400},
        {"a NUL in a value",
         [&](const Start& at, const string& form, const string&) {
             return head(at, string("X-Note: a\0b\r\n", 13) + sized(form.size())) + form;
         },
         400},
        {"bare LF line ends",
         [&](const Start& at, const string& form, const string& hidden) {
             return fmt::format(
                        "{} {} HTTP/1.1\nHost: 127.0.0.1\nContent-Type: "
                        "application/x-www-form-urlencoded\nContent-Length: {}\n\n",
                        at.method, at.target, form.size() + hidden.size()) +
                    form + hidden;
         },
         400},
        {"one bare LF",
         [&](const Start& at, const string& form, const string&) {
             return head(at, "X-Note: a\n" + sized(form.size())) + form;
         },
         400},
        {"no Host",
         [&](const Start& at, const string& form, const string&) {
             return fmt::format("{} {} HTTP/1.1\r\n{}{}\r\n", at.method, at.target, kFormType,
                                sized(form.size())) +
                    form;
         },
         400},
        {"two Hosts",
         [&](const Start& at, const string& form, const string&) {
             return head(at, "Host: 127.0.0.1\r\n" + sized(form.size())) + form;
         },
         400},
        {"a Host that is no host",
         [&](const Start& at, const string& form, const string&) {
             return fmt::format("{} {} HTTP/1.1\r\nHost: 127.0.0.1/x\r\n{}{}\r\n", at.method, at.target,
                                kFormType, sized(form.size())) +
                    form;
         },
         400},
        {"two spaces in the request line",
         [&](const Start& at, const string& form, const string&) {
             return fmt::format("{}  {} HTTP/1.1\r\nHost: 127.0.0.1\r\n{}{}\r\n", at.method, at.target,
                                kFormType, sized(form.size())) +
                    form;
         },
         400},
        {"an unknown version",
         [&](const Start& at, const string& form, const string&) {
             return head(at, sized(form.size()), "HTTP/2.0") + form;
         },
         505},
        {"a request line past its bound",
         [&](const Start& at, const string& form, const string&) {
             return fmt::format("{} {}?{} HTTP/1.1\r\nHost: 127.0.0.1\r\n{}{}\r\n", at.method, at.target,
                                string(100'000, 'x'), kFormType, sized(form.size())) +
                    form;
         },
         414},
        {"a field line of 100 KB",
         [&](const Start& at, const string& form, const string&) {
             return head(at, "X-Pad: " + string(100'000, 'x') + "\r\n" + sized(form.size())) + form;
         },
         431},
        {"a field line of 30 KB",
         [&](const Start& at, const string& form, const string&) {
             return head(at, "X-Pad: " + string(30'000, 'x') + "\r\n" + sized(form.size())) + form;
         },
         431},
        {"10,000 fields",
         [&](const Start& at, const string& form, const string&) {
             return head(at, times("X-N: 1\r\n", 10'000) + sized(form.size())) + form;
         },
         431},
        {"a head past its bound",
         [&](const Start& at, const string& form, const string&) {
             return head(at, times("X-Pad: " + string(250, 'x') + "\r\n", 40) + sized(form.size())) + form;
         },
         431},
        {"whitespace after a chunk size",
         [&](const Start& at, const string& form, const string& hidden) {
             return chunkedHead(at) + fmt::format("{:x} \r\n{}\r\n0\r\n\r\n", form.size(), form) + hidden;
         },
         400},
        {"a chunk size past 64 bits",
         [&](const Start& at, const string& form, const string& hidden) {
             return chunkedHead(at) + fmt::format("1{:016x}\r\n{}\r\n0\r\n\r\n", form.size(), form) + hidden;
         },
         400},
        {"a bare CR in a chunk's line",
         [&](const Start& at, const string& form, const string& hidden) {
             return chunkedHead(at) + fmt::format("{:x};a\rb\r\n{}\r\n0\r\n\r\n", form.size(), form) + hidden;
         },
         400},
        {"a bare LF after a chunk size",
         [&](const Start& at, const string& form, const string& hidden) {
             return chunkedHead(at) + fmt::format("{:x}\n{}\r\n0\r\n\r\n", form.size(), form) + hidden;
         },
         400},
        {"a trailer field that is no field",
         [&](const Start& at, const string& form, const string& hidden) {
             return chunkedHead(at) + inChunks(form, "0\r\nX-Sum(1): 1\r\n\r\n") + hidden;
         },
         400},
        {"a chunk longer than its size",
         [&](const Start& at, const string& form, const string& hidden) {
             return chunkedHead(at) + fmt::format("3\r\n{}X\r\n0\r\n\r\n", form.substr(0, 3)) + hidden;
         },
         400},
        {"an expectation other than 100-continue",
         [&](const Start& at, const string& form, const string& hidden) {
             return head(at, "Expect: 100-continue, x-more\r\n" + sized(form.size())) + form + hidden;
         },
         417},
        {"compressed chunks",
         [&](const Start& at, const string& form, const string& hidden) {
             return chunkedHead(at, "Content-Encoding: gzip\r\n") + inChunks(form) + hidden;
         },
         415},
    };
}

std::vector<std::string> pieces(const std::string& bytes, std::mt19937& random) {
    std::vector<std::size_t> cuts{0, bytes.size()};
    for (std::size_t cut = std::uniform_int_distribution<std::size_t>(0, 2)(random); cut > 0; --cut)
        cuts.push_back(std::uniform_int_distribution<std::size_t>(1, bytes.size() - 1)(random));
    std::sort(cuts.begin(), cuts.end());
    std::vector<std::string> sent;
    for (std::size_t at = 1; at < cuts.size(); ++at)
        sent.push_back(bytes.substr(cuts[at - 1], cuts[at] - cuts[at - 1]));
    return sent;
}

std::string randomChunks(std::string_view data, std::mt19937& random, std::string_view trailer) {
    constexpr const char* kExtensions[] = {"", ";a", ";a=b", " ; n = \"q \\\" r\""};
    std::string chunks;
    while (!data.empty()) {
        const std::size_t size = std::uniform_int_distribution<std::size_t>(1, data.size())(random);
        const std::string digits = random() % 2 ? fmt::format("{:x}", size) : fmt::format("{:X}", size);
        chunks += fmt::format("{}{}{}\r\n{}\r\n", std::string(random() % 3, '0'), digits,
                              kExtensions[random() % std::size(kExtensions)], data.substr(0, size));
        data.remove_prefix(size);
    }
    return chunks + "0\r\n" + std::string(trailer) + "\r\n";
}

std::vector<BodyFraming> framings() {
    using std::string;
    const auto sized = [](const string& body) { return fmt::format("Content-Length: {}\r\n", body.size()); };
    return {
        {"a length", [&](const Start& at, const string& hidden,
                         std::mt19937&) { return head(at, sized(hidden)) + hidden; }},
        {"chunks", [](const Start& at, const string& hidden,
                      std::mt19937& random) { return chunkedHead(at) + randomChunks(hidden, random); }},
        {"chunks and a trailer",
         [](const Start& at, const string& hidden, std::mt19937& random) {
             return chunkedHead(at, "Trailer: X-Sum\r\n") + randomChunks(hidden, random, "X-Sum: 1\r\n");
         }},
        {"chunks whose data begins with an empty line",
         [](const Start& at, const string& hidden, std::mt19937& random) {
             return chunkedHead(at) + randomChunks("\r\n" + hidden, random);
         }},
        {"Expect: 100-continue and a length",
         [&](const Start& at, const string& hidden, std::mt19937&) {
             return head(at, "Expect: 100-Continue\r\n" + sized(hidden)) + hidden;
         }},
        {"a length and Connection: keep-alive",
         [&](const Start& at, const string& hidden, std::mt19937&) {
             return head(at, "Connection: keep-alive\r\n" + sized(hidden)) + hidden;
         }},
        {"a length and Connection options on two lines, close in the second",
         [&](const Start& at, const string& hidden, std::mt19937&) {
             return head(at, "Connection: x-option\r\nconnection: CLOSE\r\n" + sized(hidden)) + hidden;
         },
         false},
        {"a length and an option that is not close",
         [&](const Start& at, const string& hidden, std::mt19937&) {
             return head(at, "Connection: closed, x-close\r\n" + sized(hidden)) + hidden;
         }},
        {"a length and Connection: Close in a list",
         [&](const Start& at, const string& hidden, std::mt19937&) {
             return head(at, "Connection: keep-alive, Close\r\n" + sized(hidden)) + hidden;
         },
         false},
        {"HTTP/1.0 and a length",
         [&](const Start& at, const string& hidden, std::mt19937&) {
             return head(at, sized(hidden), "HTTP/1.0") + hidden;
         },
         false},
        {"HTTP/1.0, Keep-Alive and a length",
         [&](const Start& at, const string& hidden, std::mt19937&) {
             return head(at, "Connection: Keep-Alive\r\n" + sized(hidden), "HTTP/1.0") + hidden;
         }},
        {"no framing: no body", [](const Start& at, const string&, std::mt19937&) { return head(at, ""); },
         true, false},
    };
}

}  // namespace sixfold::server
