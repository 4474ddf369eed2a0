/*
 * Splits an address at its last colon, checks host and port, and reports whether the host lies
 * outside 127.x.x.x.
 */
#include "support/net_address.h"

#include <arpa/inet.h>
#include <netinet/in.h>

bool parseGdbAddress(const std::string& text, std::string& host, int& port, bool& otherThanLoopback,
                     std::string& error) {
    host = "127.0.0.1";
    std::string portText = text;
    const size_t colon = text.rfind(':');
    if (colon != std::string::npos) {
        host = text.substr(0, colon);
        portText = text.substr(colon + 1);
        // inet_pton takes only numeric addresses, so the name is swapped before the check.
        if (host == "localhost") host = "127.0.0.1";
        in_addr parsed{};
        if (inet_pton(AF_INET, host.c_str(), &parsed) != 1) {
            error = "the address " + host + " is not a numeric IPv4 address";
            return false;
        }
    }
    // At most five digits keeps std::stoi within int; 99999 gets that far and fails the range
    // test.
    if (portText.empty() || portText.size() > 5 ||
        portText.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(portText) > 65535) {
        error = "the port " + portText + " is not a number from 0 to 65535";
        return false;
    }
    port = std::stoi(portText);
    otherThanLoopback = host.rfind("127.", 0) != 0;
    return true;
}
