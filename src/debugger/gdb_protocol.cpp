/*
 * Serves the GDB remote serial protocol for one client, without doing any input or output itself.
 * receive() takes bytes in pieces of whatever size, unpacks and checks packets, and passes their
 * bodies to handle(), which works on the target or sets an action. Framed replies collect in
 * output until takeOutput(); the owner also polls takeAction() and takeInterrupt(). After a
 * continue or step the session counts as running and answers packets with an error until the owner
 * calls reportStop(), which sends the reply GDB is waiting for.
 */
#include "debugger/gdb_protocol.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr char HEX[] = "0123456789abcdef";

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string hexByte(unsigned v) {
    return {HEX[(v >> 4) & 15], HEX[v & 15]};
}

std::string hexText(const std::string& text) {
    std::string out;
    for (const unsigned char c : text)
        out += hexByte(c);
    return out;
}

// A hex number of at most `maxDigits` digits from `at`, which moves past it; false when there
// is none or it is too long.
bool readHex(const std::string& s, size_t& at, unsigned long& value, int maxDigits = 8) {
    // The default of eight digits fits the 32 bits an unsigned long has at least, so the shift
    // loses nothing. `at` may have moved even when the result is false, so callers give up on
    // failure.
    value = 0;
    int digits = 0;
    while (at < s.size() && hexDigit(s[at]) >= 0) {
        if (++digits > maxDigits) return false;
        value = value << 4 | unsigned(hexDigit(s[at]));
        ++at;
    }
    return digits > 0;
}

bool expect(const std::string& s, size_t& at, char c) {
    if (at >= s.size() || s[at] != c) return false;
    ++at;
    return true;
}

// "ADDR,LEN" from `at`, within the 64 KB address space and `maxLength`.
bool readRange(const std::string& s, size_t& at, unsigned long& address, unsigned long& length,
               unsigned long maxLength) {
    // Only the start address is limited to $FFFF; a range may run past the end, and the callers
    // narrow each address to 16 bits. The order matters, as every step reads from where the one
    // before left `at`.
    return readHex(s, at, address) && address <= 0xFFFF && expect(s, at, ',') &&
           readHex(s, at, length) && length <= maxLength;
}

bool startsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// Bytes the reply must escape: the framing characters and the run-length mark.
bool needsEscape(char c) {
    return c == '#' || c == '$' || c == '}' || c == '*';
}

} // namespace

int gdbRegisterBytes(int n) {
    return n >= GDB_X && n <= GDB_PC ? 2 : 1;
}

const std::string& gdbTargetXml() {
    // Built once on the first call, so a client that fetches the text in pieces finds the same
    // characters at the same offsets.
    static const std::string xml = [] {
        std::string x = "<?xml version=\"1.0\"?>\n"
                        "<!DOCTYPE target SYSTEM \"gdb-target.dtd\">\n"
                        "<target version=\"1.0\">\n"
                        "  <architecture>m6809</architecture>\n"
                        "  <feature name=\"org.gnu.gdb.m6809.core\">\n";
        // The position in this array is the register number sent to GDB, so the order must match
        // the GDB_ constants used by readRegister() and writeRegister().
        const char* core[] = {"cc", "a", "b", "dp", "x", "y", "u", "s", "pc"};
        for (int n = 0; n <= GDB_PC; ++n) {
            const char* type = n == GDB_PC ? "code_ptr" : n >= GDB_X ? "data_ptr" : "uint8";
            // Overrides the line above for X and Y, which leaves data_ptr to U and S.
            if (n == GDB_X || n == GDB_Y) type = "uint16";
            x += std::string("    <reg name=\"") + core[n] + "\" bitsize=\"" +
                 std::to_string(8 * gdbRegisterBytes(n)) + "\" type=\"" + type + "\" regnum=\"" +
                 std::to_string(n) + "\"/>\n";
        }
        x += "  </feature>\n  <feature name=\"org.qorva.g3.banks\">\n"
             "    <reg name=\"bank\" bitsize=\"8\" type=\"uint8\" regnum=\"" +
             std::to_string(GDB_BANK) + "\"/>\n";
        for (int page = 0; page < 16; ++page)
            x += "    <reg name=\"page" + std::to_string(page) +
                 "\" bitsize=\"8\" type=\"uint8\" regnum=\"" +
                 std::to_string(GDB_PAGE_SWITCH0 + page) + "\"/>\n";
        x += "  </feature>\n</target>\n";
        return x;
    }();
    return xml;
}

void GdbSession::receive(const char* data, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        const char c = data[i];
        // The state lives in the session, so a packet may be split anywhere between two calls,
        // even between the two checksum digits.
        switch (state) {
        case State::Idle:
            if (c == '$') {
                body.clear();
                tooLong = false;
                checksum = 0;
                state = State::Data;
            } else if (c == '\x03') {
                // An interrupt is a bare byte outside a packet; inside one the same value is
                // ordinary data. It is noted even while running, when packets are refused.
                interrupt = true;
            } else if (c == '-' && ackMode && !lastReply.empty()) {
                output += lastReply;
            }
            break; // '+' and stray bytes mean nothing here
        case State::Data:
        case State::Escape:
            // A '#' right after the escape mark is data and does not end the packet.
            if (c == '#' && state == State::Data) {
                state = State::Check1;
                break;
            }
            // The sum covers the bytes as sent, escape marks included, so it is taken before
            // unescaping.
            checksum = (checksum + static_cast<unsigned char>(c)) & 0xFF;
            if (state == State::Data && c == '}') {
                state = State::Escape;
                break;
            }
            // A body over the limit is still read to its end, to stay in step with the stream, and
            // is refused after the checksum. Otherwise an escaped byte gets its bit 5 flipped
            // back: '}' followed by $03 yields '#', which is $23.
            if (body.size() >= GDB_PACKET_SIZE)
                tooLong = true;
            else
                body += state == State::Escape ? char(c ^ 0x20) : c;
            state = State::Data;
            break;
        case State::Check1:
        case State::Check2: {
            const int digit = hexDigit(c);
            if (digit < 0) { // not a checksum: the packet is refused and the byte dropped
                state = State::Idle;
                if (ackMode) output += '-';
                break;
            }
            // The high digit comes first: "9a" gives 9, then 9 << 4 | 10 = $9A.
            expected = (state == State::Check1 ? 0 : expected << 4) | unsigned(digit);
            if (state == State::Check1) {
                state = State::Check2;
                break;
            }
            state = State::Idle;
            // Without acknowledgements a refused packet is dropped in silence; with them the '-'
            // asks the client to send it again.
            if (tooLong || expected != checksum) {
                if (ackMode) output += '-';
                break;
            }
            // The '+' has to be in the output before handle() appends its reply. It also goes out
            // for QStartNoAckMode, since ackMode is cleared only inside handle().
            if (ackMode) output += '+';
            handle(body);
            break;
        }
        }
    }
}

std::string GdbSession::takeOutput() {
    std::string out;
    out.swap(output);
    return out;
}

GdbAction GdbSession::takeAction() {
    const GdbAction taken = action;
    action = GdbAction::None;
    return taken;
}

bool GdbSession::takeInterrupt() {
    const bool taken = interrupt;
    interrupt = false;
    return taken;
}

void GdbSession::reply(const std::string& text) {
    // "OK" becomes "$OK#9a", as $4F + $4B = $9A. An empty text becomes "$#00", the protocol's
    // answer for a request that is not supported.
    std::string framed = "$";
    unsigned sum = 0;
    for (const char c : text) {
        if (needsEscape(c)) {
            framed += '}';
            sum += '}';
            const char escaped = char(c ^ 0x20);
            framed += escaped;
            sum += static_cast<unsigned char>(escaped);
        } else {
            framed += c;
            sum += static_cast<unsigned char>(c);
        }
    }
    framed += '#' + hexByte(sum & 0xFF);
    output += framed;
    // Kept with its frame so that a '-' can send it again unchanged. Only the latest reply can be
    // repeated.
    lastReply = framed;
}

std::string GdbSession::stopReply() const {
    if (lastStop.exited) return "W" + hexByte(unsigned(lastStop.exitCode));
    std::string r = "T" + hexByte(unsigned(lastStop.signal));
    // The names are indexed by kind, so write, read and access must be numbered in a row. A write
    // to $2000 with signal 5 gives "T05watch:2000;".
    if (lastStop.watchKind >= GDB_WATCH_WRITE) {
        static const char* names[] = {"watch", "rwatch", "awatch"};
        char address[8];
        std::snprintf(address, sizeof address, "%04x", lastStop.watchAddress);
        r += std::string(names[lastStop.watchKind - GDB_WATCH_WRITE]) + ":" + address + ";";
    }
    return r;
}

void GdbSession::reportStop(const GdbStop& stop) {
    lastStop = stop;
    // Lets packets through again; the stop reply below answers the earlier continue or step.
    running = false;
    reply(stopReply());
}

std::string GdbSession::readAllRegisters() {
    std::string out;
    for (int n = 0; n < GDB_REGISTER_COUNT; ++n) {
        const unsigned v = target.readRegister(n);
        // Two-byte registers go high byte first, the 6809's own order: $1234 is sent as "1234".
        if (gdbRegisterBytes(n) == 2) out += hexByte(v >> 8);
        out += hexByte(v);
    }
    return out;
}

bool GdbSession::writeAllRegisters(const std::string& packet) {
    // Every register's digits first, so a short or bad packet changes nothing. GDB may send
    // only the processor's registers; those it sent are written.
    unsigned values[GDB_REGISTER_COUNT] = {};
    size_t at = 1;
    int count = 0;
    while (count < GDB_REGISTER_COUNT && at < packet.size()) {
        const size_t digits = size_t(2 * gdbRegisterBytes(count));
        // A register whose digits are cut short refuses the whole packet.
        if (packet.size() - at < digits) return false;
        unsigned v = 0;
        for (size_t i = 0; i < digits; ++i) {
            const int d = hexDigit(packet[at + i]);
            if (d < 0) return false;
            v = v << 4 | unsigned(d);
        }
        values[count++] = v;
        at += digits;
    }
    // Registers up to PC are required, and digits left over after the last register are an error.
    // With four one-byte and five two-byte processor registers, the shortest packet taken is 'G'
    // and 28 digits.
    if (at != packet.size() || count <= GDB_PC) return false;
    for (int n = 0; n < count; ++n)
        target.writeRegister(n, values[n]);
    return true;
}

void GdbSession::handle(const std::string& packet) {
    if (packet.empty()) return reply("");
    if (running) return reply("E01"); // all-stop: only Ctrl-C is heard while running
    size_t at = 1;
    unsigned long address = 0, length = 0, value = 0;
    switch (packet[0]) {
    case '?': return reply(stopReply());
    case 'g': return reply(readAllRegisters());
    case 'G': return reply(writeAllRegisters(packet) ? "OK" : "E01");
    case 'p':
        if (!readHex(packet, at, value) || at != packet.size() || value >= GDB_REGISTER_COUNT)
            return reply("E01");
        {
            const unsigned v = target.readRegister(int(value));
            return reply(gdbRegisterBytes(int(value)) == 2 ? hexByte(v >> 8) + hexByte(v)
                                                           : hexByte(v));
        }
    case 'P': {
        unsigned long n = 0;
        // The value must have the register's full width, so X takes "1234" but not "34". The width
        // is looked up only after n is known to be in range.
        if (!readHex(packet, at, n) || n >= GDB_REGISTER_COUNT || !expect(packet, at, '=') ||
            packet.size() - at != size_t(2 * gdbRegisterBytes(int(n))) ||
            !readHex(packet, at, value, 4) || at != packet.size())
            return reply("E01");
        target.writeRegister(int(n), unsigned(value));
        return reply("OK");
    }
    case 'm': {
        // Half the packet size, because each byte takes two digits in the reply.
        if (!readRange(packet, at, address, length, GDB_PACKET_SIZE / 2) || at != packet.size())
            return reply("E01");
        std::string out;
        // The cast wraps at the top of memory: four bytes from $FFFE come from $FFFE, $FFFF, $0000
        // and $0001.
        for (unsigned long i = 0; i < length; ++i)
            out += hexByte(target.peek(uint16_t(address + i)));
        return reply(out);
    }
    case 'M': {
        if (!readRange(packet, at, address, length, GDB_PACKET_SIZE) || !expect(packet, at, ':') ||
            packet.size() - at != 2 * length)
            return reply("E01");
        // The digits are checked before the first poke, so a bad packet leaves memory as it was.
        for (size_t i = at; i < packet.size(); ++i)
            if (hexDigit(packet[i]) < 0) return reply("E01");
        for (unsigned long i = 0; i < length; ++i)
            target.poke(uint16_t(address + i), uint8_t(hexDigit(packet[at + 2 * i]) << 4 |
                                                       hexDigit(packet[at + 2 * i + 1])));
        return reply("OK");
    }
    case 'X': {
        // The data is raw bytes that receive() has already unescaped, so the size left equals the
        // byte count. A length of zero writes nothing and still answers OK, which GDB uses to find
        // out whether 'X' is supported.
        if (!readRange(packet, at, address, length, GDB_PACKET_SIZE) || !expect(packet, at, ':') ||
            packet.size() - at != length)
            return reply("E01");
        for (unsigned long i = 0; i < length; ++i)
            target.poke(uint16_t(address + i), static_cast<uint8_t>(packet[at + i]));
        return reply("OK");
    }
    case 'c': return resume(packet, GdbAction::Continue);
    case 's': return resume(packet, GdbAction::Step);
    case 'k': action = GdbAction::Kill; return; // no reply: the connection ends
    case 'D': action = GdbAction::Detach; return reply("OK");
    case 'H': return reply("OK"); // one thread: every thread is it
    case 'T': return reply("OK");
    case 'Z': return breakpoint(packet, true);
    case 'z': return breakpoint(packet, false);
    case 'q':
    case 'Q': return query(packet);
    case 'v':
        // The signals of C and S are ignored, and only the first action is looked at. Passing a
        // bare "c" or "s" to resume() leaves PC alone, as the rest of a vCont packet is not an
        // address.
        if (packet == "vCont?") return reply("vCont;c;C;s;S");
        if (startsWith(packet, "vCont;c") || startsWith(packet, "vCont;C"))
            return resume("c", GdbAction::Continue);
        if (startsWith(packet, "vCont;s") || startsWith(packet, "vCont;S"))
            return resume("s", GdbAction::Step);
        return reply("");
    default: return reply("");
    }
}

void GdbSession::resume(const std::string& packet, GdbAction what) {
    // "c ADDR" and "s ADDR" resume at ADDR.
    if (packet.size() > 1) {
        size_t at = 1;
        unsigned long address = 0;
        // A bad address returns before the action is set, so the session stays stopped and can
        // take the next packet.
        if (!readHex(packet, at, address) || at != packet.size() || address > 0xFFFF)
            return reply("E01");
        target.writeRegister(GDB_PC, unsigned(address));
    }
    action = what;
    // No reply is sent here: the protocol answers a resume with the stop reply, which reportStop()
    // sends later.
    running = true;
}

void GdbSession::breakpoint(const std::string& packet, bool insert) {
    size_t at = 1;
    unsigned long kind = 0, address = 0, length = 0;
    // The kind is a single digit: 0 for a software breakpoint, 2 to 4 for write, read and access
    // watches. Extra text after the length is refused with an error.
    if (!readHex(packet, at, kind, 1) || !expect(packet, at, ',') ||
        !readRange(packet, at, address, length, 0x10000) || at != packet.size())
        return reply("E01");
    if (kind == 1 || kind > GDB_WATCH_ACCESS) return reply(""); // hardware breaks: not ours
    // A range of length zero still covers the byte at its address.
    if (length == 0) length = 1;
    const bool done = insert ? target.insertBreak(int(kind), uint16_t(address), unsigned(length))
                             : target.removeBreak(int(kind), uint16_t(address), unsigned(length));
    reply(done ? "OK" : "E01");
}

void GdbSession::query(const std::string& packet) {
    if (startsWith(packet, "qSupported")) {
        char sizes[96];
        std::snprintf(sizes, sizeof sizes,
                      "PacketSize=%zx;QStartNoAckMode+;qXfer:features:read+;vContSupported+",
                      GDB_PACKET_SIZE);
        return reply(sizes);
    }
    if (packet == "QStartNoAckMode") {
        reply("OK");
        ackMode = false; // after the OK, which the client still acknowledges
        return;
    }
    if (packet == "qAttached") return reply("1");
    if (packet == "qC") return reply("QC1");
    // The list has one thread, numbered 1; the "l" given to the follow-up request ends it.
    if (packet == "qfThreadInfo") return reply("m1");
    if (packet == "qsThreadInfo") return reply("l");
    if (packet == "qOffsets") return reply("Text=0;Data=0;Bss=0");
    if (packet == "qSymbol::") return reply("OK");
    if (startsWith(packet, "qXfer:features:read:target.xml:")) {
        // sizeof counts the terminating null, so one less puts `at` on the first digit of the
        // offset.
        size_t at = sizeof "qXfer:features:read:target.xml:" - 1;
        unsigned long offset = 0, length = 0;
        if (!readHex(packet, at, offset) || !expect(packet, at, ',') ||
            !readHex(packet, at, length) || at != packet.size())
            return reply("E01");
        const std::string& xml = gdbTargetXml();
        if (offset >= xml.size()) return reply("l");
        // Escaping can at most double the text, so half a packet leaves room for the worst case.
        const size_t most = std::min<size_t>(length, GDB_PACKET_SIZE / 2);
        const std::string part = xml.substr(offset, most);
        // "m" tells the client to ask again further on, "l" that this was the last piece. With
        // 2500 characters read 1000 at a time, offsets 0 and 1000 give "m" and 2000 gives "l".
        return reply((offset + part.size() >= xml.size() ? "l" : "m") + part);
    }
    if (startsWith(packet, "qXfer:")) return reply("E00");
    if (startsWith(packet, "qRcmd,")) {
        const std::string hex = packet.substr(6);
        if (hex.size() % 2) return reply("E01");
        std::string command;
        for (size_t i = 0; i < hex.size(); i += 2) {
            const int high = hexDigit(hex[i]), low = hexDigit(hex[i + 1]);
            if (high < 0 || low < 0) return reply("E01");
            command += char(high << 4 | low);
        }
        std::string out;
        const bool ok = target.monitor(command, out);
        // Output goes ahead of the final OK or error as a console packet in hex: "hi" gets a
        // newline and is sent as "O68690a".
        if (!out.empty()) {
            if (out.back() != '\n') out += '\n';
            reply("O" + hexText(out));
        }
        return reply(ok ? "OK" : "E01");
    }
    // The empty reply tells GDB that the query is not supported, and it goes on without it.
    reply("");
}
