#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace monopx {

// Exit status of monopx-cli.
enum CliStatus : int { kCliOk = 0, kCliFailed = 1, kCliUsage = 2 };

// Runs one command line (without the program name); the picture text of `show` and the help go
// to `out`, errors and the usage after a usage error to `err`.
// The usage text that --help prints.
const char* cli_usage();

int run_cli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace monopx
