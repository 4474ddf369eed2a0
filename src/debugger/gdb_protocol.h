// The GDB remote serial protocol as 6809 stubs speak it, without sockets: bytes in, bytes out,
// and what the client asked the machine to do. The server (gdb_server.h) carries the bytes;
// a GdbTarget gives the machine's registers, memory and breakpoints.
//
// Registers, in `g`/`G` order and numbered for `p`/`P`: cc a b dp (8 bits, two hex digits)
// x y u s pc (16 bits, four digits, high byte first as the 6809 stores them), then the G3's
// own in a second feature: the bank of the last access, and the sixteen page switches.
// Packets longer than GDB_PACKET_SIZE are refused ('-') and dropped whole; a bad checksum is
// refused; an unknown packet gets the empty reply; a malformed one "E01". Nothing a client
// sends can do more than that.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr size_t GDB_PACKET_SIZE = 4096;

enum GdbRegister : int {
    GDB_CC,
    GDB_A,
    GDB_B,
    GDB_DP,
    GDB_X,
    GDB_Y,
    GDB_U,
    GDB_S,
    GDB_PC,
    GDB_BANK,         // the bank of the last access
    GDB_PAGE_SWITCH0, // $FFF0 ... $FFFF: GDB_PAGE_SWITCH0 + page
    GDB_REGISTER_COUNT = GDB_PAGE_SWITCH0 + 16,
};
// Bytes of register n (1 or 2).
int gdbRegisterBytes(int n);

// Breakpoint kinds as the Z and z packets number them.
enum GdbBreakKind : int {
    GDB_BREAK_EXEC = 0,
    GDB_WATCH_WRITE = 2,
    GDB_WATCH_READ = 3,
    GDB_WATCH_ACCESS = 4
};

// Why the machine stopped, as the stop reply tells it.
struct GdbStop {
    int signal = 5;     // 5 SIGTRAP (break, step), 2 SIGINT (interrupted)
    int watchKind = -1; // a GdbBreakKind of 2-4 when a watchpoint stopped it
    uint16_t watchAddress = 0;
    bool exited = false; // the program ended (W reply with exitCode)
    int exitCode = 0;
};

// What the stub needs of the machine. Memory goes through side-effect-free paths.
class GdbTarget {
  public:
    virtual ~GdbTarget() = default;
    virtual unsigned readRegister(int n) = 0;
    virtual void writeRegister(int n, unsigned value) = 0;
    virtual uint8_t peek(uint16_t address) = 0;
    virtual void poke(uint16_t address, uint8_t value) = 0;
    // False when the kind is not supported or the table is full.
    virtual bool insertBreak(int kind, uint16_t address, unsigned length) = 0;
    virtual bool removeBreak(int kind, uint16_t address, unsigned length) = 0;
    // A monitor command (qRcmd): its output, or false with a message in `output`.
    virtual bool monitor(const std::string& command, std::string& output) = 0;
};

// What the client asked for; the driver carries it out, then calls reportStop.
enum class GdbAction { None, Continue, Step, Kill, Detach };

class GdbSession {
  public:
    explicit GdbSession(GdbTarget& target) : target(target) {}

    // Bytes from the client; replies go to output().
    void receive(const char* data, size_t size);
    // The bytes to send, taken once.
    std::string takeOutput();
    // The action the last packet asked for, taken once.
    GdbAction takeAction();
    // The client pressed Ctrl-C; taken once.
    bool takeInterrupt();
    // The machine stopped (after Continue or Step, or interrupted): the stop reply.
    void reportStop(const GdbStop& stop);
    bool machineRunning() const { return running; }

  private:
    void handle(const std::string& packet);
    void reply(const std::string& body);
    std::string stopReply() const;
    std::string readAllRegisters();
    bool writeAllRegisters(const std::string& hex);
    void query(const std::string& packet);
    void breakpoint(const std::string& packet, bool insert);
    void resume(const std::string& packet, GdbAction action);

    GdbTarget& target;
    enum class State { Idle, Data, Escape, Check1, Check2 } state = State::Idle;
    std::string body;
    bool tooLong = false;
    unsigned checksum = 0;
    unsigned expected = 0;
    bool ackMode = true;
    bool running = false;
    bool interrupt = false;
    std::string output;
    std::string lastReply; // resent on '-'
    GdbAction action = GdbAction::None;
    GdbStop lastStop;
};

// The target description GDB reads with qXfer:features:read:target.xml.
const std::string& gdbTargetXml();
