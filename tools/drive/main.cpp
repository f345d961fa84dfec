/*
 * Runs the driver on one session, either on commands from standard input or on a script file.
 */
#include <fstream>
#include <iostream>

#include "tools/drive/driver.h"

int main(int argc, char** argv) {
    using namespace sixfold;
    Options options;
    if (const auto exitCode = parseOptions(argc, argv, Program::Driver, options)) return *exitCode;
    try {
        drive::Session session(options);
        drive::Driver driver(session);
        if (options.script.empty()) {
            // Failed commands show only in the answers here; the exit code stays 0. A script stops
            // at its first failure and exits with 1.
            driver.runAll(std::cin, std::cout, false);
            return 0;
        }
        std::ifstream script(options.script);
        driver.scriptFolder = options.script.parent_path();
        return driver.runAll(script, std::cout, true) ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "sixfold-drive: " << error.what() << '\n';
        return 1;
    }
}
