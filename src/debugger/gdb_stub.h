// The GDB stub: a GDB client driving the machine through the one execution state the debugger
// window and the headless runner use, so a breakpoint GDB sets is an entry of the breakpoint
// list (and one the window sets stops GDB's continue too).
//
// The program calls service() often from its own loop. While no client is connected the
// stub only listens. A client arriving pauses the machine (it waits for the client's
// orders); `c` lets it run — in the window by its own pacing, in the headless runner through
// service's slices — until a breakpoint, an invalid operation code or Ctrl-C stops it; `s`
// runs one instruction. Detaching, or the client going away, removes GDB's breakpoints and
// lets the machine run on; `k` does the same and tells the program the client asked it to
// end (the headless runner then ends its run).
#pragma once

#include <map>
#include <string>
#include <tuple>

#include "debugger/gdb_protocol.h"
#include "debugger/gdb_server.h"

class GdbMachineTarget : public GdbTarget {
  public:
    unsigned readRegister(int n) override;
    void writeRegister(int n, unsigned value) override;
    uint8_t peek(uint16_t address) override;
    void poke(uint16_t address, uint8_t value) override;
    bool insertBreak(int kind, uint16_t address, unsigned length) override;
    bool removeBreak(int kind, uint16_t address, unsigned length) override;
    bool monitor(const std::string& command, std::string& output) override;

    // GDB's kind of the breakpoint list entry `id`, or -1 when GDB did not set it.
    int kindOf(int id) const;
    void removeAll();

  private:
    // (kind, address, length) -> the entry's id in the breakpoint list.
    std::map<std::tuple<int, unsigned, unsigned>, int> ids;
};

class GdbStub {
  public:
    GdbStub() : server(target) {}

    bool start(const std::string& host, int port, std::string& error);
    void stop();
    bool listening() const { return server.listening(); }
    int port() const { return server.port(); }
    bool clientConnected() const { return server.connected(); }
    // Waits at most `waitMs` for the client, carries out what it asked, and reports stops.
    // `runSlice` > 0: while the client has the machine running, run it that many cycles per
    // call (the headless runner); 0: the program's own loop runs it (the window).
    void service(int waitMs, int runSlice);
    // The client's machine is running (between `c` and the stop).
    bool clientRunning() const;
    // A `k` came; taken once.
    bool takeKill();

  private:
    void reportStopIfPaused();
    void report(const GdbStop& stop);
    void release();

    GdbMachineTarget target;
    GdbServer server;
    bool killed = false;
};

GdbStub& gdbStub();
