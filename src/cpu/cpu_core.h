// CpuCore: the whole 68B09 instruction set over one register record and one bus, written
// once and compiled for each way of reaching memory.
//
// A Bus is a small value with three inline operations:
//     uint8_t read(uint16_t address);
//     void write(uint16_t address, uint8_t value);
//     uint16_t read16(uint16_t address);   // read(address), then read(address + 1)
// and may add two for the instruction stream, which otherwise goes through read:
//     uint8_t fetch(uint16_t address);  uint16_t fetch16(uint16_t address);
// A bus whose fetches reach only a few bytes past the operation code (the machine's run loop
// fetches through a pointer cached for PC's page) sets `static constexpr bool BOUNDED_FETCH`;
// the one instruction that can read further, a run of several $10/$11 prefixes, is then
// handed back undone (RETRY_STEP) for the caller to run another way. A bus whose accesses are
// plain loads and stores on their usual path sets `static constexpr bool PLAIN_ACCESSES`, and
// the step then decodes the indexed post-byte with a case per register (see
// indexedAddress).
// The hook bus (bus_access.h) calls through machine.readHook and machine.writeHook, which is
// what cpuStep uses; the flat bus's run loop (flat_bus.h) reads its array directly; the
// machine's run loop (timing.cpp) goes through the page table (machine/page_table.h).
//
// Two ways in: step() is one whole processor step as cpuStep runs it (addedCycles cleared,
// then a pending interrupt served or one instruction run); stepInstruction() runs just the
// instruction, for a run loop that has checked there is no request to serve and that keeps
// its registers in locals. In a run, addedCycles is written only by the instructions that
// add cycles, each noting when (`addedAt`); addedCyclesAfterRun() gives the value stepping
// would have left, so nothing is done on every step for a field only the debugger reads.
//
// Every helper is forced inline, so a run loop that keeps its registers in a local record
// compiles the step into its own body: the registers then live in host registers, never
// reloaded from memory between two bus accesses. Nothing takes the address of a register
// chosen at run time (the indexed modes are one case per register), which would keep the
// whole record in memory. The bus access order is the instruction set's: each byte is read
// exactly where and as often as the instruction needs it, never ahead.
#pragma once

#include <array>
#include <climits>
#include <cstdint>

#include "cpu/alu.h"
#include "cpu/cpu_inline.h"
#include "cpu/cpu_state.h"
#include "cpu/vectors.h"

namespace cpu_core_detail {

// Branch conditions by the low nibble of the opcode ($x0 BRA .. $xF BLE) and the low four
// CC bits (N Z V C): one table look-up instead of a second switch on the hot path.
constexpr bool conditionHolds(int condition, int cc) {
    bool n = cc & CC_N, z = cc & CC_Z, v = cc & CC_V, c = cc & CC_C;
    switch (condition) {
    case 0x0: return true;
    case 0x1: return false;
    case 0x2: return !c && !z;
    case 0x3: return c || z;
    case 0x4: return !c;
    case 0x5: return c;
    case 0x6: return !z;
    case 0x7: return z;
    case 0x8: return !v;
    case 0x9: return v;
    case 0xA: return !n;
    case 0xB: return n;
    case 0xC: return n == v;
    case 0xD: return n != v;
    case 0xE: return !z && n == v;
    default: return z || n != v;
    }
}
constexpr std::array<bool, 256> makeConditionTable() {
    std::array<bool, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[i] = conditionHolds(i >> 4, i & 15);
    return table;
}
inline constexpr std::array<bool, 256> conditionTable = makeConditionTable();

} // namespace cpu_core_detail

// What stepInstruction() returns, over a bus with bounded fetches, for an instruction it
// handed back undone: PC is back on it and nothing else has changed.
inline constexpr int RETRY_STEP = INT_MIN;

template <class Bus> class CpuCore {
  public:
    // `programCounter` is where the core keeps PC: registers.PC itself, or a run loop's own
    // local, which the compiler can then hold in a host register across the whole run (the
    // loop stores it back into the record when it ends).
    CPU_INLINE CpuCore(CpuState& registers, uint16_t& programCounter, Bus memory)
        : c(registers), pc(programCounter), lastOperand(registers.effectiveAddress),
          dp(registers.DP), bus(memory) {}
    // A run loop may keep DP and effectiveAddress in `home` (the machine's own record) rather
    // than in its local one: rarely written, they then take none of the host registers the
    // instructions use, and the loop takes them back from there when it ends.
    CPU_INLINE CpuCore(CpuState& registers, uint16_t& programCounter, CpuState& home, Bus memory)
        : c(registers), pc(programCounter), lastOperand(home.effectiveAddress), dp(home.DP),
          bus(memory) {}

    CpuState& c;
    uint16_t& pc;
    uint16_t& lastOperand; // where effectiveAddress is kept
    uint8_t& dp;           // where DP is kept
    Bus bus;
    // For a run loop: the cycles run so far (the loop adds each instruction's), and `ran` just
    // after the last instruction that set addedCycles.
    int ran = 0;
    int addedAt = -1;
    // What the instruction being run adds to its base count, from its addressing mode or its
    // stack moves.
    int added = 0;

    static constexpr bool boundedFetch = requires { Bus::BOUNDED_FETCH; };

    // addedCycles as stepping would have left it after the last instruction of a run (at
    // least one of which ran): the instruction's own when it set it, else 0.
    CPU_INLINE int addedCyclesAfterRun() const { return addedAt == ran ? c.addedCycles : 0; }

    // --- Bus transfers ------------------------------------------------------------------

    CPU_INLINE uint8_t read8(uint16_t address) { return bus.read(address); }
    CPU_INLINE void write8(uint16_t address, uint8_t value) { bus.write(address, value); }
    // High byte at address, low at address + 1.
    CPU_INLINE uint16_t read16(uint16_t address) { return bus.read16(address); }
    CPU_INLINE void write16(uint16_t address, uint16_t value) {
        write8(address, uint8_t(value >> 8));
        write8(uint16_t(address + 1), uint8_t(value));
    }

    // Operand bytes of the instruction, read at PC.
    CPU_INLINE uint8_t fetch8() {
        if constexpr (requires { bus.fetch(pc); })
            return bus.fetch(pc++);
        else
            return read8(pc++);
    }
    CPU_INLINE uint16_t fetch16() {
        uint16_t value;
        if constexpr (requires { bus.fetch16(pc); })
            value = bus.fetch16(pc);
        else
            value = read16(pc);
        pc += 2;
        return value;
    }

    // A push decrements, then writes; a 16-bit push writes the low byte first, so the word
    // ends high byte first in memory.
    CPU_INLINE void push8(uint16_t& stack, uint8_t value) { write8(--stack, value); }
    CPU_INLINE void push16(uint16_t& stack, uint16_t value) {
        write8(--stack, uint8_t(value));
        write8(--stack, uint8_t(value >> 8));
    }
    CPU_INLINE uint8_t pull8(uint16_t& stack) { return read8(stack++); }
    CPU_INLINE uint16_t pull16(uint16_t& stack) {
        uint16_t value = read16(stack);
        stack += 2;
        return value;
    }

    // PSHS/PSHU and PULS/PULU; `other` is the stack mask bit 6 names. Each byte moved costs a
    // cycle: the count is returned and left in `added`.
    CPU_INLINE int pushRegisters(uint16_t& stack, uint16_t& other, uint8_t mask) {
        int moved = 0;
        if (mask & 0x80) push16(stack, pc), moved += 2;
        if (mask & 0x40) push16(stack, other), moved += 2;
        if (mask & 0x20) push16(stack, c.Y), moved += 2;
        if (mask & 0x10) push16(stack, c.X), moved += 2;
        if (mask & 0x08) push8(stack, dp), moved += 1;
        if (mask & 0x04) push8(stack, c.B), moved += 1;
        if (mask & 0x02) push8(stack, c.A), moved += 1;
        if (mask & 0x01) push8(stack, c.CC), moved += 1;
        return added = moved;
    }
    CPU_INLINE int pullRegisters(uint16_t& stack, uint16_t& other, uint8_t mask) {
        int moved = 0;
        if (mask & 0x01) c.CC = pull8(stack), moved += 1;
        if (mask & 0x02) c.A = pull8(stack), moved += 1;
        if (mask & 0x04) c.B = pull8(stack), moved += 1;
        if (mask & 0x08) dp = pull8(stack), moved += 1;
        if (mask & 0x10) c.X = pull16(stack), moved += 2;
        if (mask & 0x20) c.Y = pull16(stack), moved += 2;
        if (mask & 0x40) other = pull16(stack), moved += 2;
        if (mask & 0x80) pc = pull16(stack), moved += 2;
        return added = moved;
    }

    // --- Effective addresses; each also leaves the address in effectiveAddress -----------

    CPU_INLINE uint16_t directAddress() { return lastOperand = uint16_t(dp << 8 | fetch8()); }
    CPU_INLINE uint16_t extendedAddress() { return lastOperand = fetch16(); }

    // Post-byte: bit 7 clear is a 5-bit signed offset; otherwise bits 4-0 pick the form and
    // bit 4 makes it indirect; bits 6-5 pick the register, one case each so that the register
    // is fixed in every form. The encodings without a form of their own are undefined on the
    // processor; we decode them by a rule of our own, so that every post-byte gives a defined
    // result: ,R without extra cycles, or [,R] with 3 (leaving R unchanged). Leaves the
    // extra cycles in `added`.
    CPU_INLINE uint16_t decodeIndexed() {
        const uint8_t post = fetch8();
        switch (post >> 5) {
        case 0: return lastOperand = offset5(c.X, post);
        case 1: return lastOperand = offset5(c.Y, post);
        case 2: return lastOperand = offset5(c.U, post);
        case 3: return lastOperand = offset5(c.S, post);
        case 4: return lastOperand = indexedForm(c.X, post);
        case 5: return lastOperand = indexedForm(c.Y, post);
        case 6: return lastOperand = indexedForm(c.U, post);
        default: return lastOperand = indexedForm(c.S, post);
        }
    }

    // The same with the register picked through a reference: one copy of the forms. Over a
    // bus whose accesses are calls the registers are in memory anyway, and eight copies at
    // every use would make the step too large to compile.
    CPU_INLINE uint16_t decodeIndexedThroughReference() {
        const uint8_t post = fetch8();
        const unsigned select = (post >> 5) & 3;
        uint16_t& r = select == 0 ? c.X : select == 1 ? c.Y : select == 2 ? c.U : c.S;
        return lastOperand = (post & 0x80) ? indexedForm(r, post) : offset5(r, post);
    }

    // The indexed operand's address, decoded at each operation that has one, so that the
    // post-byte's switch leads straight into that operation's code: with a case per register
    // over a bus of plain memory accesses (a run loop keeps the registers in host registers),
    // through a reference over any other.
    static constexpr bool decodesPerRegister = requires { Bus::PLAIN_ACCESSES; };
    CPU_INLINE uint16_t indexedAddress() {
        if constexpr (decodesPerRegister)
            return decodeIndexed();
        else
            return decodeIndexedThroughReference();
    }

    // --- Interrupts, reset and the special instructions ------------------------------------

    CPU_INLINE void reset() {
        c.pendingInterrupts = 0;
        c.syncState = 0;
        c.addedCycles = 0;
        lastOperand = 0;
        c.S = c.U = c.Y = c.X = 0;
        c.B = c.A = dp = 0;
        c.CC = CC_I; // F stays clear after a reset
        pc = read16(RESET_VECTOR);
    }

    // The bytes stacked are returned (and left in `added`).
    CPU_INLINE int enterInterrupt(uint8_t pushMask, uint8_t setMask, uint16_t vector) {
        const int moved = pushRegisters(c.S, c.U, pushMask);
        c.CC |= setMask;
        pc = read16(vector);
        return moved;
    }

    // At most one entry per step; NMI first, then FIRQ, then IRQ. An IRQ request ends a SYNC
    // wait whether or not I lets it be served. Returns the entry's cycles, or 0 for none.
    CPU_INLINE int serviceInterrupts() {
        int pending = c.pendingInterrupts;
        if (pending & NMI_LINE) {
            c.pendingInterrupts &= ~NMI_LINE;
            c.CC |= CC_E;
            enterInterrupt(0xFF, CC_I | CC_F, NMI_VECTOR);
            return plusAdded(7);
        }
        if ((pending & FIRQ_LINE) && !(c.CC & CC_F)) {
            c.CC &= uint8_t(~CC_E);
            c.pendingInterrupts &= ~FIRQ_LINE;
            enterInterrupt(0x81, CC_I | CC_F, FIRQ_VECTOR);
            return plusAdded(7);
        }
        if (pending & IRQ_LINE) {
            if (c.syncState == 1) c.syncState = 2;
            if (!(c.CC & CC_I)) {
                c.CC |= CC_E;
                c.pendingInterrupts &= ~IRQ_LINE;
                enterInterrupt(0xFF, CC_I, IRQ_VECTOR);
                return plusAdded(7);
            }
        }
        return 0;
    }

    // SWI, SWI2 and SWI3 differ only in their vector; all three set I and F.
    CPU_INLINE void softwareInterrupt(uint16_t vector) {
        c.CC |= CC_E;
        enterInterrupt(0xFF, CC_I | CC_F, vector);
    }

    CPU_INLINE int returnFromInterrupt() {
        int moved = pullRegisters(c.S, c.U, 0x01);
        moved += pullRegisters(c.S, c.U, (c.CC & CC_E) ? 0xFE : 0x80);
        added = moved;
        return plusAdded(4); // 7, or 16 when the whole state comes back
    }

    CPU_INLINE int cwai() {
        uint8_t mask = fetch8();
        c.CC = uint8_t((c.CC & mask) | CC_E);
        return 20; // nothing stacked, no wait: the next step goes on
    }

    // SYNC re-executes itself (PC back on its opcode) until the IRQ check has seen a request.
    CPU_INLINE int sync() {
        if (c.syncState == 2) {
            c.syncState = 0;
        } else {
            c.syncState = 1;
            --pc;
        }
        return 4;
    }

    // --- Register transfers ----------------------------------------------------------------

    CPU_INLINE uint16_t readTransferRegister(int code) {
        switch (code) {
        case 0: return c.D();
        case 1: return c.X;
        case 2: return c.Y;
        case 3: return c.U;
        case 4: return c.S;
        case 5: return pc;
        case 8: return 0xFF00 | c.A;
        case 9: return 0xFF00 | c.B;
        case 10: return 0xFF00 | c.CC;
        case 11: return 0xFF00 | dp;
        default: return 0xFFFF; // 6, 7, 12-15 name no register
        }
    }
    CPU_INLINE void writeTransferRegister(int code, uint16_t value) {
        switch (code) {
        case 0: c.setD(value); break;
        case 1: c.X = value; break;
        case 2: c.Y = value; break;
        case 3: c.U = value; break;
        case 4: c.S = value; break;
        case 5: pc = value; break;
        case 8: c.A = uint8_t(value); break;
        case 9: c.B = uint8_t(value); break;
        case 10: c.CC = uint8_t(value); break;
        case 11: dp = uint8_t(value); break;
        default: break; // no register: the value is dropped
        }
    }

    // --- The step ----------------------------------------------------------------------------

    // One instruction or interrupt entry: its cycle count (2 or more), or minus the operation
    // code (page * 256 + opcode) for an invalid code, PC then just past it.
    CPU_INLINE int step() {
        c.addedCycles = 0;
        if (c.pendingInterrupts & (NMI_LINE | FIRQ_LINE | IRQ_LINE)) {
            if (int cycles = serviceInterrupts()) return cycles;
        }
        return stepInstruction();
    }

    // The instruction at PC, as step() runs it when no interrupt is served, except that
    // addedCycles is not cleared first (see addedCyclesAfterRun); over a bus with bounded
    // fetches it may also return RETRY_STEP.
    CPU_INLINE int stepInstruction() {
        using namespace alu;
        const uint8_t op = fetch8();
        switch (op) {
        // Read-modify-write, direct page.
        case 0x00: modify(directAddress(), neg); return 6;
        case 0x01: directAddress(); return 3; // second BRN: consumes its offset, touches nothing
        case 0x03: modify(directAddress(), com); return 6;
        case 0x04: modify(directAddress(), lsr); return 6;
        case 0x06: modify(directAddress(), ror); return 6;
        case 0x07: modify(directAddress(), asr); return 6;
        case 0x08: modify(directAddress(), asl); return 6;
        case 0x09: modify(directAddress(), rol); return 6;
        case 0x0A: modify(directAddress(), dec); return 6;
        case 0x0C: modify(directAddress(), inc); return 6;
        case 0x0D: tst(c, dir8()); return 6;
        case 0x0E: pc = directAddress(); return 3;
        case 0x0F: clear(directAddress()); return 6;

        case 0x10:
        case 0x11: return stepPrefixed(op);
        case 0x12: return 2; // NOP
        case 0x13: return sync();
        case 0x16: { // LBRA
            uint16_t offset = fetch16();
            pc = uint16_t(pc + offset);
            return 5;
        }
        case 0x17: { // LBSR: the return address is stacked before the offset is read
            pc += 2;
            push16(c.S, pc);
            pc = uint16_t(pc + read16(uint16_t(pc - 2)));
            return 9;
        }
        case 0x19: daa(c); return 2;
        case 0x1A: c.CC |= fetch8(); return 3;
        case 0x1C: c.CC &= fetch8(); return 3;
        case 0x1D: sex(c); return 2;
        case 0x1E: { // EXG; effectiveAddress keeps the last operand address for the debugger
            uint8_t post = fetch8();
            const uint16_t second = readTransferRegister(post & 15);
            writeTransferRegister(post & 15, readTransferRegister(post >> 4));
            writeTransferRegister(post >> 4, second);
            return 8;
        }
        case 0x1F: { // TFR
            uint8_t post = fetch8();
            writeTransferRegister(post & 15, readTransferRegister(post >> 4));
            return 6;
        }

        case 0x20:
        case 0x21:
        case 0x22:
        case 0x23:
        case 0x24:
        case 0x25:
        case 0x26:
        case 0x27:
        case 0x28:
        case 0x29:
        case 0x2A:
        case 0x2B:
        case 0x2C:
        case 0x2D:
        case 0x2E:
        case 0x2F: return shortBranch(taken(op));

        case 0x30:
            c.X = indexedAddress();
            c.CC = uint8_t((c.CC & ~CC_Z) | (c.X ? 0 : CC_Z));
            return plusAdded(4);
        case 0x31:
            c.Y = indexedAddress();
            c.CC = uint8_t((c.CC & ~CC_Z) | (c.Y ? 0 : CC_Z));
            return plusAdded(4);
        case 0x32: c.S = indexedAddress(); return plusAdded(4);
        case 0x33: c.U = indexedAddress(); return plusAdded(4);
        case 0x34: pushRegisters(c.S, c.U, fetch8()); return plusAdded(5);
        case 0x35: pullRegisters(c.S, c.U, fetch8()); return plusAdded(5);
        case 0x36: pushRegisters(c.U, c.S, fetch8()); return plusAdded(5);
        case 0x37: pullRegisters(c.U, c.S, fetch8()); return plusAdded(5);
        case 0x39: pc = pull16(c.S); return 5;
        case 0x3A: abx(c); return 3;
        case 0x3B: return returnFromInterrupt();
        case 0x3C: return cwai();
        case 0x3D: mul(c); return 11;
        case 0x3F: softwareInterrupt(SWI_VECTOR); return noteAdded(19);

        // Read-modify-write on A and B.
        case 0x40: c.A = neg(c, c.A); return 2;
        case 0x43: c.A = com(c, c.A); return 2;
        case 0x44: c.A = lsr(c, c.A); return 2;
        case 0x46: c.A = ror(c, c.A); return 2;
        case 0x47: c.A = asr(c, c.A); return 2;
        case 0x48: c.A = asl(c, c.A); return 2;
        case 0x49: c.A = rol(c, c.A); return 2;
        case 0x4A: c.A = dec(c, c.A); return 2;
        case 0x4C: c.A = inc(c, c.A); return 2;
        case 0x4D: tst(c, c.A); return 2;
        case 0x4F: c.A = clr(c); return 2;
        case 0x50: c.B = neg(c, c.B); return 2;
        case 0x53: c.B = com(c, c.B); return 2;
        case 0x54: c.B = lsr(c, c.B); return 2;
        case 0x56: c.B = ror(c, c.B); return 2;
        case 0x57: c.B = asr(c, c.B); return 2;
        case 0x58: c.B = asl(c, c.B); return 2;
        case 0x59: c.B = rol(c, c.B); return 2;
        case 0x5A: c.B = dec(c, c.B); return 2;
        case 0x5C: c.B = inc(c, c.B); return 2;
        case 0x5D: tst(c, c.B); return 2;
        case 0x5F: c.B = clr(c); return 2;

        // Read-modify-write, indexed.
        case 0x60: modify(indexedAddress(), neg); return plusAdded(6);
        case 0x63: modify(indexedAddress(), com); return plusAdded(6);
        case 0x64: modify(indexedAddress(), lsr); return plusAdded(6);
        case 0x66: modify(indexedAddress(), ror); return plusAdded(6);
        case 0x67: modify(indexedAddress(), asr); return plusAdded(6);
        case 0x68: modify(indexedAddress(), asl); return plusAdded(6);
        case 0x69: modify(indexedAddress(), rol); return plusAdded(6);
        case 0x6A: modify(indexedAddress(), dec); return plusAdded(6);
        case 0x6C: modify(indexedAddress(), inc); return plusAdded(6);
        case 0x6D: tst(c, idx8()); return plusAdded(6);
        case 0x6E: pc = indexedAddress(); return plusAdded(3);
        case 0x6F: clear(indexedAddress()); return plusAdded(6);

        // Read-modify-write, extended.
        case 0x70: modify(extendedAddress(), neg); return 7;
        case 0x73: modify(extendedAddress(), com); return 7;
        case 0x74: modify(extendedAddress(), lsr); return 7;
        case 0x76: modify(extendedAddress(), ror); return 7;
        case 0x77: modify(extendedAddress(), asr); return 7;
        case 0x78: modify(extendedAddress(), asl); return 7;
        case 0x79: modify(extendedAddress(), rol); return 7;
        case 0x7A: modify(extendedAddress(), dec); return 7;
        case 0x7C: modify(extendedAddress(), inc); return 7;
        case 0x7D: tst(c, ext8()); return 7;
        case 0x7E: pc = extendedAddress(); return 4;
        case 0x7F: clear(extendedAddress()); return 7;

        // A and 16-bit group, immediate.
        case 0x80: sub8(c, c.A, fetch8()); return 2;
        case 0x81: cmp8(c, c.A, fetch8()); return 2;
        case 0x82: sbc8(c, c.A, fetch8()); return 2;
        case 0x83: subd(c, fetch16()); return 4;
        case 0x84: and8(c, c.A, fetch8()); return 2;
        case 0x85: bit8(c, c.A, fetch8()); return 2;
        case 0x86: ld8(c, c.A, fetch8()); return 2;
        case 0x88: eor8(c, c.A, fetch8()); return 2;
        case 0x89: adc8(c, c.A, fetch8()); return 2;
        case 0x8A: or8(c, c.A, fetch8()); return 2;
        case 0x8B: add8(c, c.A, fetch8()); return 2;
        case 0x8C: cmp16(c, c.X, fetch16()); return 4;
        case 0x8D: { // BSR: the return address is stacked before the offset is read
            pc += 1;
            push16(c.S, pc);
            pc = uint16_t(pc + int8_t(read8(uint16_t(pc - 1))));
            return 7;
        }
        case 0x8E: ld16(c, c.X, fetch16()); return 3;

        // Direct.
        case 0x90: sub8(c, c.A, dir8()); return 4;
        case 0x91: cmp8(c, c.A, dir8()); return 4;
        case 0x92: sbc8(c, c.A, dir8()); return 4;
        case 0x93: subd(c, dir16()); return 6;
        case 0x94: and8(c, c.A, dir8()); return 4;
        case 0x95: bit8(c, c.A, dir8()); return 4;
        case 0x96: ld8(c, c.A, dir8()); return 4;
        case 0x97: store8(directAddress(), c.A); return 4;
        case 0x98: eor8(c, c.A, dir8()); return 4;
        case 0x99: adc8(c, c.A, dir8()); return 4;
        case 0x9A: or8(c, c.A, dir8()); return 4;
        case 0x9B: add8(c, c.A, dir8()); return 4;
        case 0x9C: cmp16(c, c.X, dir16()); return 6;
        case 0x9D: jumpSubroutine(directAddress()); return 7;
        case 0x9E: ld16(c, c.X, dir16()); return 5;
        case 0x9F: store16(directAddress(), c.X); return 5;

        // Indexed.
        case 0xA0: sub8(c, c.A, idx8()); return plusAdded(4);
        case 0xA1: cmp8(c, c.A, idx8()); return plusAdded(4);
        case 0xA2: sbc8(c, c.A, idx8()); return plusAdded(4);
        case 0xA3: subd(c, idx16()); return plusAdded(6);
        case 0xA4: and8(c, c.A, idx8()); return plusAdded(4);
        case 0xA5: bit8(c, c.A, idx8()); return plusAdded(4);
        case 0xA6: ld8(c, c.A, idx8()); return plusAdded(4);
        case 0xA7: store8(indexedAddress(), c.A); return plusAdded(4);
        case 0xA8: eor8(c, c.A, idx8()); return plusAdded(4);
        case 0xA9: adc8(c, c.A, idx8()); return plusAdded(4);
        case 0xAA: or8(c, c.A, idx8()); return plusAdded(4);
        case 0xAB: add8(c, c.A, idx8()); return plusAdded(4);
        case 0xAC: cmp16(c, c.X, idx16()); return plusAdded(4); // 4+, not 6+
        case 0xAD: jumpSubroutine(indexedAddress()); return plusAdded(7);
        case 0xAE: ld16(c, c.X, idx16()); return plusAdded(5);
        case 0xAF: store16(indexedAddress(), c.X); return plusAdded(5);

        // Extended.
        case 0xB0: sub8(c, c.A, ext8()); return 5;
        case 0xB1: cmp8(c, c.A, ext8()); return 5;
        case 0xB2: sbc8(c, c.A, ext8()); return 5;
        case 0xB3: subd(c, ext16()); return 7;
        case 0xB4: and8(c, c.A, ext8()); return 5;
        case 0xB5: bit8(c, c.A, ext8()); return 5;
        case 0xB6: ld8(c, c.A, ext8()); return 5;
        case 0xB7: store8(extendedAddress(), c.A); return 5;
        case 0xB8: eor8(c, c.A, ext8()); return 5;
        case 0xB9: adc8(c, c.A, ext8()); return 5;
        case 0xBA: or8(c, c.A, ext8()); return 5;
        case 0xBB: add8(c, c.A, ext8()); return 5;
        case 0xBC: cmp16(c, c.X, ext16()); return 7;
        case 0xBD: jumpSubroutine(extendedAddress()); return 8;
        case 0xBE: ld16(c, c.X, ext16()); return 6;
        case 0xBF: store16(extendedAddress(), c.X); return 6;

        // B, D and U group, immediate.
        case 0xC0: sub8(c, c.B, fetch8()); return 2;
        case 0xC1: cmp8(c, c.B, fetch8()); return 2;
        case 0xC2: sbc8(c, c.B, fetch8()); return 2;
        case 0xC3: addd(c, fetch16()); return 4;
        case 0xC4: and8(c, c.B, fetch8()); return 2;
        case 0xC5: bit8(c, c.B, fetch8()); return 2;
        case 0xC6: ld8(c, c.B, fetch8()); return 2;
        case 0xC8: eor8(c, c.B, fetch8()); return 2;
        case 0xC9: adc8(c, c.B, fetch8()); return 2;
        case 0xCA: or8(c, c.B, fetch8()); return 2;
        case 0xCB: add8(c, c.B, fetch8()); return 2;
        case 0xCC: ldd(c, fetch16()); return 3;
        case 0xCE: ld16(c, c.U, fetch16()); return 3;

        // Direct.
        case 0xD0: sub8(c, c.B, dir8()); return 4;
        case 0xD1: cmp8(c, c.B, dir8()); return 4;
        case 0xD2: sbc8(c, c.B, dir8()); return 4;
        case 0xD3: addd(c, dir16()); return 6;
        case 0xD4: and8(c, c.B, dir8()); return 4;
        case 0xD5: bit8(c, c.B, dir8()); return 4;
        case 0xD6: ld8(c, c.B, dir8()); return 4;
        case 0xD7: store8(directAddress(), c.B); return 4;
        case 0xD8: eor8(c, c.B, dir8()); return 4;
        case 0xD9: adc8(c, c.B, dir8()); return 4;
        case 0xDA: or8(c, c.B, dir8()); return 4;
        case 0xDB: add8(c, c.B, dir8()); return 4;
        case 0xDC: ldd(c, dir16()); return 5;
        case 0xDD: store16(directAddress(), c.D()); return 5;
        case 0xDE: ld16(c, c.U, dir16()); return 5;
        case 0xDF: store16(directAddress(), c.U); return 5;

        // Indexed.
        case 0xE0: sub8(c, c.B, idx8()); return plusAdded(4);
        case 0xE1: cmp8(c, c.B, idx8()); return plusAdded(4);
        case 0xE2: sbc8(c, c.B, idx8()); return plusAdded(4);
        case 0xE3: addd(c, idx16()); return plusAdded(6);
        case 0xE4: and8(c, c.B, idx8()); return plusAdded(4);
        case 0xE5: bit8(c, c.B, idx8()); return plusAdded(4);
        case 0xE6: ld8(c, c.B, idx8()); return plusAdded(4);
        case 0xE7: store8(indexedAddress(), c.B); return plusAdded(4);
        case 0xE8: eor8(c, c.B, idx8()); return plusAdded(4);
        case 0xE9: adc8(c, c.B, idx8()); return plusAdded(4);
        case 0xEA: or8(c, c.B, idx8()); return plusAdded(4);
        case 0xEB: add8(c, c.B, idx8()); return plusAdded(4);
        case 0xEC: ldd(c, idx16()); return plusAdded(5);
        case 0xED: store16(indexedAddress(), c.D()); return plusAdded(5);
        case 0xEE: ld16(c, c.U, idx16()); return plusAdded(5);
        case 0xEF: store16(indexedAddress(), c.U); return plusAdded(5);

        // Extended.
        case 0xF0: sub8(c, c.B, ext8()); return 5;
        case 0xF1: cmp8(c, c.B, ext8()); return 5;
        case 0xF2: sbc8(c, c.B, ext8()); return 5;
        case 0xF3: addd(c, ext16()); return 7;
        case 0xF4: and8(c, c.B, ext8()); return 5;
        case 0xF5: bit8(c, c.B, ext8()); return 5;
        case 0xF6: ld8(c, c.B, ext8()); return 5;
        case 0xF7: store8(extendedAddress(), c.B); return 5;
        case 0xF8: eor8(c, c.B, ext8()); return 5;
        case 0xF9: adc8(c, c.B, ext8()); return 5;
        case 0xFA: or8(c, c.B, ext8()); return 5;
        case 0xFB: add8(c, c.B, ext8()); return 5;
        case 0xFC: ldd(c, ext16()); return 6;
        case 0xFD: store16(extendedAddress(), c.D()); return 6;
        case 0xFE: ld16(c, c.U, ext16()); return 6;
        case 0xFF: store16(extendedAddress(), c.U); return 6;

        default: return invalid(op);
        }
    }

  private:
    // Notes addedCycles for the instruction just run, whose whole count is `cycles`.
    CPU_INLINE int noteAdded(int cycles) {
        c.addedCycles = added;
        addedAt = ran + cycles;
        return cycles;
    }
    CPU_INLINE int plusAdded(int base) { return noteAdded(base + added); }

    CPU_INLINE uint16_t offset5(uint16_t r, uint8_t post) {
        added = 1;
        return uint16_t(r + ((post & 0x0F) - (post & 0x10)));
    }

    // The forms with bit 7 set, over one register.
    CPU_INLINE uint16_t indexedForm(uint16_t& r, uint8_t post) {
        uint16_t ea;
        int extra;
        switch (post & 0x1F) {
        case 0x00: ea = r++, extra = 2; break;                            // ,R+
        case 0x01: ea = r, r += 2, extra = 3; break;                      // ,R++
        case 0x02: ea = --r, extra = 2; break;                            // ,-R
        case 0x03: ea = r -= 2, extra = 3; break;                         // ,--R
        case 0x04: ea = r, extra = 0; break;                              // ,R
        case 0x05: ea = uint16_t(r + int8_t(c.B)), extra = 1; break;      // B,R
        case 0x06: ea = uint16_t(r + int8_t(c.A)), extra = 1; break;      // A,R
        case 0x08: ea = uint16_t(r + int8_t(fetch8())), extra = 1; break; // n8,R
        case 0x09: ea = uint16_t(r + fetch16()), extra = 4; break;        // n16,R
        case 0x0B: ea = uint16_t(r + c.D()), extra = 4; break;            // D,R
        case 0x0C: {                                                      // n8,PCR
            int8_t n = int8_t(fetch8());
            ea = uint16_t(pc + n), extra = 1;
            break;
        }
        case 0x0D: { // n16,PCR
            uint16_t n = fetch16();
            ea = uint16_t(pc + n), extra = 5;
            break;
        }
        case 0x07:
        case 0x0A:
        case 0x0E:
        case 0x0F: ea = r, extra = 0; break;                                 // as ,R
        case 0x11: ea = read16(r), r += 2, extra = 6; break;                 // [,R++]
        case 0x13: r -= 2, ea = read16(r), extra = 6; break;                 // [,--R]
        case 0x15: ea = read16(uint16_t(r + int8_t(c.B))), extra = 4; break; // [B,R]
        case 0x16: ea = read16(uint16_t(r + int8_t(c.A))), extra = 4; break; // [A,R]
        case 0x18: {                                                         // [n8,R]
            uint16_t p = uint16_t(r + int8_t(fetch8()));
            ea = read16(p), extra = 4;
            break;
        }
        case 0x19: { // [n16,R]
            uint16_t p = uint16_t(r + fetch16());
            ea = read16(p), extra = 7;
            break;
        }
        case 0x1B: ea = read16(uint16_t(r + c.D())), extra = 7; break; // [D,R]
        case 0x1C: {                                                   // [n8,PCR]
            int8_t n = int8_t(fetch8());
            ea = read16(uint16_t(pc + n)), extra = 4;
            break;
        }
        case 0x1D: { // [n16,PCR]
            uint16_t n = fetch16();
            ea = read16(uint16_t(pc + n)), extra = 8;
            break;
        }
        case 0x1F: { // [n]
            uint16_t p = fetch16();
            ea = read16(p), extra = 5;
            break;
        }
        default: ea = read16(r), extra = 3; break; // [,R] and the indirect forms acting as it
        }
        added = extra;
        return ea;
    }

    CPU_INLINE bool taken(uint8_t opcode) {
        return cpu_core_detail::conditionTable[(opcode & 15) << 4 | (c.CC & 15)];
    }

    // An untaken branch steps over its offset without reading it.
    CPU_INLINE int shortBranch(bool take) {
        if (take) {
            int8_t offset = int8_t(fetch8());
            pc = uint16_t(pc + offset);
        } else {
            pc += 1;
        }
        return 3;
    }
    // A taken long branch costs one cycle more.
    CPU_INLINE int longBranch(bool take) {
        if (!take) {
            pc += 2;
            return 5;
        }
        uint16_t offset = fetch16();
        pc = uint16_t(pc + offset);
        added = 1;
        return plusAdded(5);
    }

    // Operand fetch per mode.
    CPU_INLINE uint8_t dir8() { return read8(directAddress()); }
    CPU_INLINE uint8_t idx8() { return read8(indexedAddress()); }
    CPU_INLINE uint8_t ext8() { return read8(extendedAddress()); }
    CPU_INLINE uint16_t dir16() { return read16(directAddress()); }
    CPU_INLINE uint16_t idx16() { return read16(indexedAddress()); }
    CPU_INLINE uint16_t ext16() { return read16(extendedAddress()); }

    // Read-modify-write on memory: one read, one write at the same address.
    template <typename Op> CPU_INLINE void modify(uint16_t address, Op op) {
        write8(address, op(c, read8(address)));
    }
    CPU_INLINE void store8(uint16_t address, uint8_t value) { write8(address, alu::st8(c, value)); }
    // The value is passed by reference: the indexed mode may have moved the register
    // (STX ,X++).
    CPU_INLINE void store16(uint16_t address, const uint16_t& value) {
        write16(address, alu::logic16(c, value));
    }
    // Writes, never reads.
    CPU_INLINE void clear(uint16_t address) { write8(address, alu::clr(c)); }

    CPU_INLINE void jumpSubroutine(uint16_t target) {
        push16(c.S, pc);
        pc = target;
    }

    CPU_INLINE static int invalid(int code) { return -code; }

    CPU_INLINE int stepPage10(uint8_t op) {
        using namespace alu;
        switch (op) {
        case 0x21:
        case 0x22:
        case 0x23:
        case 0x24:
        case 0x25:
        case 0x26:
        case 0x27:
        case 0x28:
        case 0x29:
        case 0x2A:
        case 0x2B:
        case 0x2C:
        case 0x2D:
        case 0x2E:
        case 0x2F: return longBranch(taken(op)); // LBRN never reads its offset either
        case 0x3F: softwareInterrupt(SWI2_VECTOR); return noteAdded(20); // SWI2

        case 0x83: cmpd(c, fetch16()); return 5;
        case 0x93: cmpd(c, dir16()); return 7;
        case 0xA3: cmpd(c, idx16()); return plusAdded(7);
        case 0xB3: cmpd(c, ext16()); return 8;
        case 0x8C: cmp16(c, c.Y, fetch16()); return 5;
        case 0x9C: cmp16(c, c.Y, dir16()); return 7;
        case 0xAC: cmp16(c, c.Y, idx16()); return plusAdded(7);
        case 0xBC: cmp16(c, c.Y, ext16()); return 8;
        case 0x8E: ld16(c, c.Y, fetch16()); return 4;
        case 0x9E: ld16(c, c.Y, dir16()); return 6;
        case 0xAE: ld16(c, c.Y, idx16()); return plusAdded(6);
        case 0xBE: ld16(c, c.Y, ext16()); return 7;
        case 0x9F: store16(directAddress(), c.Y); return 6;
        case 0xAF: store16(indexedAddress(), c.Y); return plusAdded(6);
        case 0xBF: store16(extendedAddress(), c.Y); return 7;
        case 0xCE: ld16(c, c.S, fetch16()); return 4;
        case 0xDE: ld16(c, c.S, dir16()); return 6;
        case 0xEE: ld16(c, c.S, idx16()); return plusAdded(6);
        case 0xFE: ld16(c, c.S, ext16()); return 7;
        case 0xDF: store16(directAddress(), c.S); return 6;
        case 0xEF: store16(indexedAddress(), c.S); return plusAdded(6);
        case 0xFF: store16(extendedAddress(), c.S); return 7;
        default: return invalid(0x1000 | op);
        }
    }

    CPU_INLINE int stepPage11(uint8_t op) {
        using namespace alu;
        switch (op) {
        case 0x3F: softwareInterrupt(SWI3_VECTOR); return noteAdded(20); // SWI3
        case 0x83: cmp16(c, c.U, fetch16()); return 5;
        case 0x93: cmp16(c, c.U, dir16()); return 7;
        case 0xA3: cmp16(c, c.U, idx16()); return plusAdded(7);
        case 0xB3: cmp16(c, c.U, ext16()); return 8;
        case 0x8C: cmp16(c, c.S, fetch16()); return 5;
        case 0x9C: cmp16(c, c.S, dir16()); return 7;
        case 0xAC: cmp16(c, c.S, idx16()); return plusAdded(7);
        case 0xBC: cmp16(c, c.S, ext16()); return 8;
        default: return invalid(0x1100 | op);
        }
    }

    // A run of $10/$11 prefix bytes is read one byte at a time and the last prefix picks the
    // page ($10 $11 $3F is SWI3). Bound: one step reads at most 256 bytes for its operation
    // code. If the 256th byte read is still a prefix, as in an address space that reads $10
    // or $11 everywhere, the step stops there and reports the invalid code
    // -(page * 256 + that byte), PC just past it and nothing else changed, so a step always
    // ends. Any shorter run behaves as if unbounded.
    CPU_INLINE int stepPrefixed(uint8_t prefix) {
        constexpr int maxCodeBytes = 256;
        unsigned page = prefix;
        uint8_t op = fetch8();
        if constexpr (boundedFetch) {
            // A second prefix byte may run past the bytes the bus can fetch: nothing has
            // changed yet but PC, so the caller runs the instruction another way.
            if (op == 0x10 || op == 0x11) {
                pc -= 2;
                return RETRY_STEP;
            }
        }
        for (int bytesRead = 2; op == 0x10 || op == 0x11; ++bytesRead) {
            if (bytesRead == maxCodeBytes) return invalid(int(page << 8 | op));
            page = op;
            op = fetch8();
        }
        return page == 0x10 ? stepPage10(op) : stepPage11(op);
    }
};
