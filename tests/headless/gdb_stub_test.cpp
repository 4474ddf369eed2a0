// qorva-headless --gdb driven by a client of our own over a real loopback socket: registers,
// memory, breakpoints and watchpoints, steps, a continue to a break, a second client turned
// away, malformed packets, and the end of the run when the client detaches or kills it.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {

std::string framed(const std::string& body) {
    unsigned sum = 0;
    for (const char c : body)
        sum += static_cast<unsigned char>(c);
    char check[4];
    std::snprintf(check, sizeof check, "%02x", sum & 0xFF);
    return "$" + body + "#" + check;
}

// The runner in a child, its standard error read for the port it listens on.
class Runner {
  public:
    explicit Runner(std::vector<std::string> arguments) {
        int errors[2];
        if (pipe(errors) != 0) return;
        pid = fork();
        if (pid == 0) {
            dup2(errors[1], 2);
            close(errors[0]);
            std::vector<char*> argv{const_cast<char*>(QORVA_HEADLESS_PROGRAM)};
            for (std::string& a : arguments)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(errors[1]);
        stderrFd = errors[0];
        // "qorva-headless: waiting for GDB on HOST:PORT"
        while (port < 0 && readMore(10000)) {
            const size_t at = said.find("waiting for GDB on ");
            const size_t end = at == std::string::npos ? at : said.find('\n', at);
            if (end == std::string::npos) continue;
            const size_t colon = said.rfind(':', end);
            port = std::stoi(said.substr(colon + 1, end - colon - 1));
        }
    }
    ~Runner() {
        if (pid > 0 && !reaped) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (stderrFd >= 0) close(stderrFd);
    }
    bool readMore(int timeoutMs) {
        pollfd p{stderrFd, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) return false;
        char buffer[512];
        const ssize_t n = read(stderrFd, buffer, sizeof buffer);
        if (n <= 0) return false;
        said.append(buffer, size_t(n));
        return true;
    }
    // The exit status, waiting at most 10 s; -1 when it did not end.
    int exitStatus() {
        for (int i = 0; i < 1000; ++i) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                reaped = true;
                while (readMore(0)) {
                }
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            usleep(10000);
        }
        return -1;
    }

    pid_t pid = -1;
    int port = -1;
    std::string said;

  private:
    int stderrFd = -1;
    bool reaped = false;
};

class Client {
  public:
    explicit Client(int port) {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(uint16_t(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~Client() { close(fd); }
    void sendRaw(const std::string& bytes) {
        ASSERT_EQ(send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), ssize_t(bytes.size()));
    }
    // Bytes that came within `timeoutMs`; "" when none (or the connection ended).
    std::string receive(int timeoutMs = 5000) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) return {};
        char buffer[8192];
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        return n > 0 ? std::string(buffer, size_t(n)) : std::string();
    }
    // One reply's body: acknowledgements skipped, the reply acknowledged.
    std::string reply(int timeoutMs = 5000) {
        for (;;) {
            const size_t start = pending.find('$');
            const size_t hash = start == std::string::npos ? start : pending.find('#', start);
            if (hash != std::string::npos && pending.size() >= hash + 3) {
                const std::string body = pending.substr(start + 1, hash - start - 1);
                pending.erase(0, hash + 3);
                sendRaw("+");
                return body;
            }
            const std::string more = receive(timeoutMs);
            if (more.empty()) return "<nothing>";
            pending += more;
        }
    }
    std::string ask(const std::string& body) {
        sendRaw(framed(body));
        return reply();
    }

    int fd = -1;
    bool connected = false;
    std::string pending;
};

// LDA #5; STA $2000; here: BRA here.
const std::vector<uint8_t> PROGRAM = {0x86, 0x05, 0xB7, 0x20, 0x00, 0x20, 0xFE};

class GdbStubRun : public ::testing::Test {
  protected:
    TempDir dir;
    std::string program = dir.write("p.bin", PROGRAM);
};

TEST_F(GdbStubRun, ADebuggingSessionFromConnectToDetach) {
    Runner runner({"--gdb", "0", "--load", program + "@1000"});
    ASSERT_GT(runner.port, 0) << runner.said;
    Client gdb(runner.port);
    ASSERT_TRUE(gdb.connected);
    EXPECT_NE(gdb.ask("qSupported:multiprocess+").find("PacketSize="), std::string::npos);
    EXPECT_EQ(gdb.ask("?"), "T05");
    // The machine waits, paused, so what it shows stays put between reads.
    const std::string registers = gdb.ask("g");
    EXPECT_EQ(registers.size(), 28u + 34u);
    EXPECT_EQ(gdb.ask("g"), registers);

    EXPECT_EQ(gdb.ask("m1000,7"), "8605b7200020fe") << "memory as loaded";
    EXPECT_EQ(gdb.ask("P8=1000"), "OK");
    EXPECT_EQ(gdb.ask("p8"), "1000");
    EXPECT_EQ(gdb.ask("s"), "T05");
    EXPECT_EQ(gdb.ask("p8"), "1002") << "one instruction";
    EXPECT_EQ(gdb.ask("p1"), "05");

    // A watchpoint on the store, then a breakpoint on the loop.
    EXPECT_EQ(gdb.ask("Z2,2000,1"), "OK");
    EXPECT_EQ(gdb.ask("c"), "T05watch:2000;");
    EXPECT_EQ(gdb.ask("m2000,1"), "05");
    EXPECT_EQ(gdb.ask("z2,2000,1"), "OK");
    EXPECT_EQ(gdb.ask("Z0,1005,1"), "OK");
    EXPECT_EQ(gdb.ask("c"), "T05");
    EXPECT_EQ(gdb.ask("p8"), "1005");

    // Memory written through the debugger's path, registers through G.
    EXPECT_EQ(gdb.ask("M3000,2:abcd"), "OK");
    EXPECT_EQ(gdb.ask("m3000,2"), "abcd");

    // Running with no break ahead: Ctrl-C stops it.
    EXPECT_EQ(gdb.ask("z0,1005,1"), "OK");
    gdb.sendRaw(framed("c"));
    EXPECT_EQ(gdb.reply(300), "<nothing>") << "it runs";
    gdb.sendRaw("\x03");
    EXPECT_EQ(gdb.reply(), "T02");

    // A second client is turned away while this one is there.
    Client second(runner.port);
    EXPECT_EQ(second.receive(), "$E99#b7");
    EXPECT_EQ(second.receive(), "") << "and closed";

    // Malformed packets: refused or answered with an error, and the session goes on.
    gdb.sendRaw("$m1000,1#00");
    EXPECT_EQ(gdb.receive(), "-");
    EXPECT_EQ(gdb.ask("m12345,1"), "E01");
    EXPECT_EQ(gdb.ask("qAttached"), "1");

    EXPECT_EQ(gdb.ask("D"), "OK");
    EXPECT_EQ(runner.exitStatus(), 0) << runner.said;
    EXPECT_NE(runner.said.find("the GDB client left"), std::string::npos);
}

TEST_F(GdbStubRun, MonitorCommandsAndKill) {
    Runner runner({"--gdb", "127.0.0.1:0"});
    ASSERT_GT(runner.port, 0) << runner.said;
    Client gdb(runner.port);
    ASSERT_TRUE(gdb.connected);
    EXPECT_EQ(gdb.ask("QStartNoAckMode"), "OK");
    // "cycles", as GDB's monitor command sends it.
    gdb.sendRaw(framed("qRcmd,6379636c6573"));
    const std::string output = gdb.reply();
    EXPECT_EQ(output.substr(0, 1), "O");
    EXPECT_EQ(gdb.reply(), "OK");
    gdb.sendRaw(framed("qRcmd,6e6f7468696e67")); // "nothing": not a command
    EXPECT_EQ(gdb.reply().substr(0, 1), "O");
    EXPECT_EQ(gdb.reply(), "E01");
    gdb.sendRaw(framed("k"));
    EXPECT_EQ(runner.exitStatus(), 0) << runner.said;
}

TEST_F(GdbStubRun, OtherAddressesAreNamedAndWarnedAbout) {
    struct Case {
        const char* address;
        bool accepted;
        const char* says;
    };
    const Case cases[] = {
        {"localhost:x", false, "is not a number"},
        {"example.org:1234", false, "is not a numeric IPv4 address"},
        {"70000", false, "is not a number from 0 to 65535"},
    };
    for (const Case& c : cases) {
        Runner runner({"--gdb", c.address});
        EXPECT_EQ(runner.exitStatus(), 1) << c.address;
        EXPECT_NE(runner.said.find(c.says), std::string::npos) << runner.said;
    }
    Runner open({"--gdb", "0.0.0.0:0"});
    EXPECT_NE(open.said.find("warning: the GDB stub listens on 0.0.0.0"), std::string::npos)
        << open.said;
}

} // namespace
