// Addresses a program listens on.
#pragma once

#include <string>

// "[HOST:]PORT" as the --gdb option takes it: HOST a numeric IPv4 address or "localhost"
// (default 127.0.0.1), PORT 0-65535 (0: any free port). False with a message when it is not.
// `otherThanLoopback` tells the caller to warn: anyone who can reach the port controls the
// program's memory.
bool parseGdbAddress(const std::string& text, std::string& host, int& port, bool& otherThanLoopback,
                     std::string& error);
