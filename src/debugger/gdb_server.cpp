/*
 * Carries bytes between one TCP client and its GdbSession on the caller's thread. Each poll takes
 * in waiting connections, then reads until the socket is empty, handing every chunk to the session
 * and sending its answer before the next read. Any failed send or receive ends in dropClient,
 * which destroys the session. Arrivals and departures are latched in flags for the owner to take.
 */
#include "debugger/gdb_server.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

bool setNonBlocking(int fd) {
    const int flags = fcntl(fd, F_GETFL, 0);
    return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

// Writes all of `data`, waiting for room when the client reads slowly; false when it is gone.
bool sendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return; the default SIGPIPE
        // would end the whole program.
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += size_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{fd, POLLOUT, 0};
            // A client that takes no bytes for five seconds is taken for gone.
            if (::poll(&p, 1, 5000) <= 0) return false;
            continue;
        }
        return false;
    }
    return true;
}

} // namespace

GdbServer::~GdbServer() {
    close();
}

bool GdbServer::listen(const std::string& host, int port, std::string& error) {
    close();
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    const int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    if (inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) {
        ::close(fd);
        error = "the address " + host + " is not a numeric IPv4 address";
        return false;
    }
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 2) != 0 || !setNonBlocking(fd)) {
        error = std::strerror(errno);
        ::close(fd);
        return false;
    }
    // Port 0 lets the system choose a port, so the real number is read back from the socket.
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    boundPort = ntohs(address.sin_port);
    listenFd = fd;
    return true;
}

void GdbServer::close() {
    dropClient();
    if (listenFd >= 0) ::close(listenFd);
    listenFd = -1;
    boundPort = -1;
}

// The session goes with its socket, so pointers from session() are dead afterwards. Without a
// client nothing happens, and no departure is recorded.
void GdbServer::dropClient() {
    if (clientFd < 0) return;
    ::close(clientFd);
    clientFd = -1;
    current.reset();
    departed = true;
}

bool GdbServer::takeArrival() {
    const bool taken = arrived;
    arrived = false;
    return taken;
}

bool GdbServer::takeDeparture() {
    const bool taken = departed;
    departed = false;
    return taken;
}

void GdbServer::acceptClients() {
    for (;;) {
        // The listening socket is non-blocking, so the loop ends with an error return once nobody
        // is waiting.
        const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) return;
        // The b7 in the refusal is the packet checksum, the sum of its characters: 0x45 + 0x39 +
        // 0x39 = 0xB7.
        if (clientFd >= 0) {
            // One client at a time: the second hears why, as a protocol error reply.
            sendAll(fd, "$E99#b7");
            ::close(fd);
            continue;
        }
        const int yes = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        clientFd = fd;
        current = std::make_unique<GdbSession>(target);
        arrived = true;
    }
}

void GdbServer::readClient() {
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::recv(clientFd, buffer, sizeof buffer, 0);
        if (n > 0) {
            current->receive(buffer, size_t(n));
            flush();
            // A failed send in flush has already dropped the client, and current is null by now.
            if (clientFd < 0) return;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        dropClient(); // closed by the client, or broken
        return;
    }
}

void GdbServer::flush() {
    if (clientFd < 0 || !current) return;
    const std::string out = current->takeOutput();
    if (!out.empty() && !sendAll(clientFd, out)) dropClient();
}

void GdbServer::poll(int timeoutMs) {
    if (listenFd < 0) return;
    pollfd fds[2] = {{listenFd, POLLIN, 0}, {clientFd, POLLIN, 0}};
    const int count = clientFd >= 0 ? 2 : 1;
    if (::poll(fds, nfds_t(count), timeoutMs) <= 0) return;
    if (fds[0].revents & POLLIN) acceptClients();
    // Called without looking at revents: a hang-up is noticed too, a client accepted just above is
    // read at once, and an idle socket simply returns EAGAIN.
    if (clientFd >= 0) readClient();
}
