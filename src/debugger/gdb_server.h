// The GDB stub's socket: one listening TCP socket, one client at a time (a second is told so
// and closed), non-blocking, polled from the program's own loop so the machine stays on its
// one thread. It listens on 127.0.0.1 unless the caller names another address.
#pragma once

#include <memory>
#include <string>

#include "debugger/gdb_protocol.h"
#include "support/net_address.h"

class GdbServer {
  public:
    explicit GdbServer(GdbTarget& target) : target(target) {}
    ~GdbServer();
    GdbServer(const GdbServer&) = delete;
    GdbServer& operator=(const GdbServer&) = delete;

    bool listen(const std::string& host, int port, std::string& error);
    void close();
    bool listening() const { return listenFd >= 0; }
    int port() const { return boundPort; }

    // Takes a waiting client, reads what it sent into the session and writes what the session
    // has to say; waits at most `timeoutMs` for something to happen (0: not at all).
    void poll(int timeoutMs);
    bool connected() const { return clientFd >= 0; }
    // The client's session while one is connected, else null.
    GdbSession* session() { return current.get(); }
    // Sends what the session has to say now (after reportStop, say).
    void flush();
    // Ends the client's connection (after k, or when the program ends).
    void dropClient();
    // A client came or went since the last call; taken once.
    bool takeArrival();
    bool takeDeparture();

  private:
    void acceptClients();
    void readClient();

    GdbTarget& target;
    int listenFd = -1;
    int clientFd = -1;
    int boundPort = -1;
    std::unique_ptr<GdbSession> current;
    bool arrived = false;
    bool departed = false;
};
