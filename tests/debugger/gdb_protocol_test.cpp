// The GDB stub's protocol against a fake machine: framing, acknowledgement, each packet the
// stub answers, and what malformed input gets.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "debugger/gdb_protocol.h"

namespace {

// Wraps a body as GDB sends it, with the sum of its bytes modulo 256 as two lower-case hex digits:
// "OK" is $4F + $4B = $9A, so "$OK#9a". Nothing is escaped here, so a body holding framing
// characters must arrive already escaped.
std::string framed(const std::string& body) {
    unsigned sum = 0;
    for (const char c : body)
        sum += static_cast<unsigned char>(c);
    char check[4];
    std::snprintf(check, sizeof check, "%02x", sum & 0xFF);
    return "$" + body + "#" + check;
}

// Stands in for the machine with plain arrays. Break requests are logged as text, sign first, then
// kind, address and length in decimal, and are always accepted, so a refusal seen in a test comes
// from the session.
struct FakeTarget : GdbTarget {
    unsigned registers[GDB_REGISTER_COUNT] = {};
    uint8_t memory[65536] = {};
    std::vector<std::string> breaks;
    std::string lastCommand;

    unsigned readRegister(int n) override { return registers[n]; }
    void writeRegister(int n, unsigned v) override { registers[n] = v; }
    uint8_t peek(uint16_t a) override { return memory[a]; }
    void poke(uint16_t a, uint8_t v) override { memory[a] = v; }
    bool insertBreak(int kind, uint16_t a, unsigned length) override {
        breaks.push_back("+" + std::to_string(kind) + "@" + std::to_string(a) + "/" +
                         std::to_string(length));
        return true;
    }
    bool removeBreak(int kind, uint16_t a, unsigned length) override {
        breaks.push_back("-" + std::to_string(kind) + "@" + std::to_string(a) + "/" +
                         std::to_string(length));
        return true;
    }
    bool monitor(const std::string& command, std::string& output) override {
        lastCommand = command;
        if (command == "cycles") {
            output = "1234";
            return true;
        }
        output = "unknown command";
        return false;
    }
};

class GdbProtocol : public ::testing::Test {
  protected:
    // Declared before the session, which is built on it; members are constructed in this order.
    FakeTarget target;
    GdbSession session{target};

    // Sends one packet; returns the reply's body (checked framing), "" for the empty reply.
    std::string ask(const std::string& body) {
        session.receive(framed(body).data(), framed(body).size());
        std::string out = session.takeOutput();
        EXPECT_EQ(out.substr(0, 1), "+") << "not acknowledged: " << body;
        out.erase(0, 1);
        if (out.empty()) return "<none>";
        EXPECT_EQ(out.front(), '$');
        const size_t hash = out.rfind('#');
        // Frames the body again and compares from the '#' on, which checks the two checksum
        // digits.
        EXPECT_EQ(out.substr(hash), framed(out.substr(1, hash - 1)).substr(hash)) << "checksum";
        return out.substr(1, hash - 1);
    }
};

TEST_F(GdbProtocol, RegistersInTheOrderAndWidthsOfThe6809) {
    const unsigned values[] = {0xD4, 0x12, 0x34, 0x56, 0x789A, 0xBCDE, 0x1357, 0x2468, 0xF00D};
    for (int n = 0; n <= GDB_PC; ++n)
        target.registers[n] = values[n];
    target.registers[GDB_BANK] = 15;
    target.registers[GDB_PAGE_SWITCH0 + 15] = 0xFF;
    const std::string g = ask("g");
    EXPECT_EQ(g.substr(0, 28), "d4123456789abcde13572468f00d");
    // Four one-byte and five two-byte registers make 14 bytes, or 28 digits. The bank and the 16
    // page switches follow with two digits each, so the bank is at 28 and the last switch ends the
    // reply.
    EXPECT_EQ(g.size(), 28u + 2 * 17);
    EXPECT_EQ(g.substr(28, 2), "0f");
    EXPECT_EQ(g.substr(g.size() - 2), "ff");
    EXPECT_EQ(ask("p8"), "f00d");
    EXPECT_EQ(ask("p1"), "12");

    EXPECT_EQ(ask("P4=1234"), "OK");
    EXPECT_EQ(target.registers[GDB_X], 0x1234u);
    // Only the processor's registers, as GDB may send them.
    EXPECT_EQ(ask("G" + std::string("0102030411112222333344445555")), "OK");
    EXPECT_EQ(target.registers[GDB_PC], 0x5555u);
    EXPECT_EQ(target.registers[GDB_BANK], 15u) << "not sent, not changed";
}

TEST_F(GdbProtocol, MemoryReadAndWrittenInHexAndBinary) {
    target.memory[0xFFFF] = 0xAB;
    target.memory[0] = 0xCD;
    EXPECT_EQ(ask("mffff,2"), "abcd") << "wraps at the top";
    EXPECT_EQ(ask("M1000,3:0a0b0c"), "OK");
    EXPECT_EQ(target.memory[0x1002], 0x0C);
    // X carries raw bytes; '}' escapes the framing characters.
    const std::string raw = std::string("X2000,2:") + "}\x03" + "\x01";
    EXPECT_EQ(ask(raw), "OK");
    EXPECT_EQ(target.memory[0x2000], '#');
    EXPECT_EQ(target.memory[0x2001], 1);
}

TEST_F(GdbProtocol, BreakpointsAndWatchpointsWithTheirRanges) {
    EXPECT_EQ(ask("Z0,1234,1"), "OK");
    EXPECT_EQ(ask("Z2,2000,10"), "OK");
    EXPECT_EQ(ask("z4,3000,1"), "OK");
    EXPECT_EQ(ask("Z1,1234,1"), "") << "hardware breakpoints are not ours";
    // The packets carry hex and the log decimal: $1234 is 4660 and length 10 is 16. Three entries
    // for four requests show that Z1 was turned down before it reached the target.
    EXPECT_EQ(target.breaks, (std::vector<std::string>{"+0@4660/1", "+2@8192/16", "-4@12288/1"}));
}

TEST_F(GdbProtocol, ResumeThenStopReplies) {
    EXPECT_EQ(ask("c"), "<none>") << "no reply until the machine stops";
    EXPECT_EQ(session.takeAction(), GdbAction::Continue);
    EXPECT_EQ(ask("g"), "E01") << "all-stop: nothing but Ctrl-C while running";
    // Ctrl-C is a bare byte outside any packet. It only raises a request; the session counts as
    // running until reportStop() is called, which also sends the reply the resume packet is still
    // owed.
    session.receive("\x03", 1);
    EXPECT_TRUE(session.takeInterrupt());
    session.reportStop(GdbStop{2});
    EXPECT_EQ(session.takeOutput(), framed("T02"));
    EXPECT_EQ(ask("s1000"), "<none>");
    // An address after the step command is put into PC before the step is handed over.
    EXPECT_EQ(target.registers[GDB_PC], 0x1000u);
    EXPECT_EQ(session.takeAction(), GdbAction::Step);
    // A stop left at its defaults reports signal 5; the watch kind picks the word "rwatch".
    GdbStop watch;
    watch.watchKind = GDB_WATCH_READ;
    watch.watchAddress = 0x2010;
    session.reportStop(watch);
    EXPECT_EQ(session.takeOutput(), framed("T05rwatch:2010;"));
    EXPECT_EQ(ask("?"), "T05rwatch:2010;");
    EXPECT_EQ(ask("D"), "OK");
    EXPECT_EQ(session.takeAction(), GdbAction::Detach);
}

TEST_F(GdbProtocol, QueriesTheClientsAskFirst) {
    EXPECT_EQ(ask("qSupported:multiprocess+;xmlRegisters=i386"),
              "PacketSize=1000;QStartNoAckMode+;qXfer:features:read+;vContSupported+");
    EXPECT_EQ(ask("vCont?"), "vCont;c;C;s;S");
    EXPECT_EQ(ask("qAttached"), "1");
    EXPECT_EQ(ask("qC"), "QC1");
    EXPECT_EQ(ask("qfThreadInfo"), "m1");
    EXPECT_EQ(ask("qsThreadInfo"), "l");
    EXPECT_EQ(ask("qUnknownThing"), "");
    // The description, read in pieces as GDB does.
    std::string xml;
    // Offset and length are hex in the query, so 64 asks for the same 100 characters the loop
    // steps by. Each piece starts with 'm' when more follows or 'l' when it is the last, and that
    // letter is removed before joining.
    for (size_t offset = 0;; offset += 100) {
        char query[64];
        std::snprintf(query, sizeof query, "qXfer:features:read:target.xml:%zx,64", offset);
        const std::string part = ask(query);
        xml += part.substr(1);
        if (part[0] == 'l') break;
    }
    EXPECT_EQ(xml, gdbTargetXml());
    EXPECT_NE(xml.find("<reg name=\"pc\" bitsize=\"16\""), std::string::npos);
    // The description must list the registers in the order the g reply packs them, with CC ahead
    // of A.
    EXPECT_LT(xml.find("name=\"cc\""), xml.find("name=\"a\""));
}

TEST_F(GdbProtocol, MonitorCommandsAnswerInHexOutput) {
    // "cycles" in hex; the output comes as an O packet before the OK.
    const std::string packet = framed("qRcmd,6379636c6573");
    // Sent by hand because two packets come back and ask() expects one. The output 31 32 33 34 0a
    // is "1234" plus a newline that the target did not supply.
    session.receive(packet.data(), packet.size());
    EXPECT_EQ(session.takeOutput(), "+" + framed("O313233340a") + framed("OK"));
    EXPECT_EQ(target.lastCommand, "cycles");
    const std::string unknown = framed("qRcmd,787878");
    session.receive(unknown.data(), unknown.size());
    const std::string out = session.takeOutput();
    EXPECT_EQ(out.substr(0, 3), "+$O");
    EXPECT_EQ(out.substr(out.size() - 7), framed("E01")) << "a failed command ends in an error";
}

TEST_F(GdbProtocol, NoAckModeStopsTheAcknowledgements) {
    EXPECT_EQ(ask("QStartNoAckMode"), "OK");
    const std::string p = framed("qAttached");
    // ask() insists on a leading '+', so it no longer works once acknowledgements are off; the
    // reply to the switching packet itself still carries one.
    session.receive(p.data(), p.size());
    EXPECT_EQ(session.takeOutput(), framed("1"));
}

struct Malformed {
    const char* name;
    std::string bytes;
    std::string reply;
};

TEST_F(GdbProtocol, MalformedPacketsGetAnErrorOrARefusalNeverMore) {
    // Two kinds of failure: a broken frame gets '-', which asks for it again, while a sound frame
    // with bad contents gets '+' and then E01. Bytes outside a packet get nothing.
    const std::vector<Malformed> cases = {
        {"bad checksum", "$g#00", "-"},
        {"checksum not hex", "$g#zz", "-"},
        {"address too wide", framed("m12345,1"), "+" + framed("E01")},
        {"length too long", framed("m0,100000"), "+" + framed("E01")},
        {"odd hex", framed("M0,2:123"), "+" + framed("E01")},
        {"register past the end", framed("p99"), "+" + framed("E01")},
        {"register value too wide", framed("P0=1234"), "+" + framed("E01")},
        {"short G", framed("G0102"), "+" + framed("E01")},
        {"breakpoint without length", framed("Z0,1234"), "+" + framed("E01")},
        {"resume address too wide", framed("c10000"), "+" + framed("E01")},
        {"stray bytes between packets", "abc+++", ""},
        {"oversized", "$" + std::string(GDB_PACKET_SIZE + 10, 'm') + "#00", "-"},
    };
    for (const Malformed& c : cases) {
        SCOPED_TRACE(c.name);
        // A new session for each case, so one case's leftover state cannot affect the next. The
        // target is shared, which lets the check after the loop cover them all.
        GdbSession fresh(target);
        fresh.receive(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(fresh.takeOutput(), c.reply);
        // A refused resume such as c10000 must not set the machine going.
        EXPECT_EQ(fresh.takeAction(), GdbAction::None);
        // The session still answers afterwards.
        const std::string ok = framed("qAttached");
        fresh.receive(ok.data(), ok.size());
        EXPECT_EQ(fresh.takeOutput(), "+" + framed("1"));
    }
    // The odd-length M packet aims here; storing its first pair before noticing the missing digit
    // would leave $12.
    EXPECT_EQ(target.memory[0], 0) << "nothing written";
}

} // namespace
