// Indexed addressing: offset forms from 5 to 16 bits, accumulator offsets, auto increment
// and decrement, PC-relative and the indirect forms, including extended indirect [addr].
#include "asm/indexed_operand.h"

namespace {

// What parseTarget learns from the text after the comma. The register bits are ORed straight into
// the post-byte, which is why X can be 0.
struct IndexTarget {
    int registerBits = 0; // X $00, Y $20, U $40, S $60
    bool pc = false;
    bool pcRelative = false; // PCR: the operand is the target, not the offset
    int increment = 0;       // 1 for R+, 2 for R++
    int decrement = 0;       // 1 for -R, 2 for --R
};

// Peels signs off both ends and counts them, then matches what is left as a register name in
// either case.
bool parseTarget(std::string_view text, IndexTarget& target) {
    while (!text.empty() && text.front() == '-') {
        ++target.decrement;
        text = trim(text.substr(1));
    }
    while (!text.empty() && text.back() == '+') {
        ++target.increment;
        text = trim(text.substr(0, text.size() - 1));
    }
    std::string reg = toUpper(text);
    if (reg == "X")
        target.registerBits = 0x00;
    else if (reg == "Y")
        target.registerBits = 0x20;
    else if (reg == "U")
        target.registerBits = 0x40;
    else if (reg == "S")
        target.registerBits = 0x60;
    else if (reg == "PCR" || reg == "PC") {
        target.pc = true;
        target.pcRelative = reg == "PCR";
    } else
        return false;
    // The limits are checked only after counting, so ",X+++" and ",-X+" are both refused here.
    // Callers can rely on at most one of the two counts being nonzero.
    return target.increment <= 2 && target.decrement <= 2 &&
           !(target.increment && target.decrement);
}

// High byte first, as the 6809 stores words. The casts keep the low 16 bits, so -2 becomes $FF
// $FE.
void pushWord(int64_t value, std::vector<uint8_t>& out) {
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

// Measures around the 64K address space, giving -32768 to 32767: from $FFF0 to $0010 is +$20.
int64_t signedDistance(int64_t target, int64_t from) {
    int64_t distance = (target - from) & 0xFFFF;
    return distance >= 0x8000 ? distance - 0x10000 : distance;
}

bool fail(std::string& error, const std::string& text) {
    error = text;
    return false;
}

// The size an offset was asked for: "<<" 5 bits, '<' 8, '>' 16; 0 when none was.
int forcedBits(std::string_view& offset) {
    // "<<" must be tested before the single "<". The prefix is also cut from the caller's text,
    // which would otherwise fail to parse as an expression.
    if (offset.substr(0, 2) == "<<") {
        offset = trim(offset.substr(2));
        return 5;
    }
    if (!offset.empty() && (offset.front() == '<' || offset.front() == '>')) {
        int bits = offset.front() == '<' ? 8 : 16;
        offset = trim(offset.substr(1));
        return bits;
    }
    return 0;
}

// Writes the post-byte and offset for PC and PCR operands. The caller has already refused the
// 5-bit form, so a forced size is 8 or 16 here.
bool encodePcOffset(const IndexTarget& target, int forced, const ExprValue& v, int opLength,
                    EncodeEnv& env, int indirect, std::vector<uint8_t>& out, std::string& error) {
    const Rules& rules = rulesOf(env.eval);
    int64_t start = env.eval.location + opLength + 1; // just past the post-byte
    // The offset counts from the end of the instruction, which is one byte later in the long form.
    // With a one-byte opcode at $1000 and the target $1010, near is $1010 - $1003 = $0D and far is
    // $0C.
    int64_t near = target.pcRelative ? signedDistance(v.value, start + 1) : v.value;
    int64_t far = target.pcRelative ? signedDistance(v.value, start + 2) : v.value;
    // asm6809 reads a PCR target worth 0 as the offset 0.
    if (target.pcRelative && rules.is(Dialect::Asm6809) && v.known && v.value == 0) {
        near = far = 0;
        env.note = "a PCR target worth 0 is read as offset 0";
    }
    bool fitsNear = near >= -128 && near <= 127;
    bool useNear;
    if (forced)
        useNear = forced < 16;
    else if (rules.forwardRefMax && env.eval.forward) {
        // Chosen whatever the distance is, even when the target's value is already known and near.
        useNear = false;
        env.note = "a forward reference takes the largest form";
    } else
        useNear = v.known && fitsNear;
    bool checked = !rules.is(Dialect::Asm6809);
    if (useNear && v.known && !fitsNear && checked)
        return fail(error, "PC offset " + std::to_string(near) + " does not fit in 8 bits");
    // A PCR distance needs no such test, since signedDistance cannot leave 16 bits.
    if (!useNear && !target.pcRelative && !fitsOffset(v) && checked)
        return fail(error, "offset " + hexText(v.value) + " does not fit in 16 bits");
    out.push_back(static_cast<uint8_t>((useNear ? 0x8C : 0x8D) | indirect));
    // An unknown value writes zeros, so the instruction still has its chosen length.
    if (useNear)
        out.push_back(static_cast<uint8_t>(v.known ? near : 0));
    else
        pushWord(v.known ? far : 0, out);
    return true;
}

} // namespace

// Appends the post-byte and any offset bytes to the output. The field must not be empty, as its
// first character is read at once. The forms are tried from the most specific to the general
// offset, which has to pick its own size.
bool encodeIndexed(std::string_view field, int opLength, EncodeEnv& env, std::vector<uint8_t>& out,
                   std::string& error) {
    const Rules& rules = rulesOf(env.eval);
    int indirect = 0;
    if (field.front() == '[') {
        if (field.back() != ']') return fail(error, "missing ']'");
        field = trim(field.substr(1, field.size() - 2));
        // This is the indirect bit of the post-byte, ORed into the forms below that have one.
        indirect = 0x10;
    }
    size_t comma = lastTopLevelComma(field);
    if (comma == std::string_view::npos) {
        // [address]: extended indirect.
        ExprValue v;
        if (!evaluateText(field, env.eval, v, error)) return false;
        if (v.known && (v.value < 0 || v.value > 0xFFFF))
            return fail(error, "address " + hexText(v.value) + " is outside $0000-$FFFF");
        // $9F has the indirect bit in it already, so nothing is ORed in.
        out.push_back(0x9F);
        pushWord(v.value, out);
        return true;
    }
    std::string_view offset = trimItem(field.substr(0, comma));
    IndexTarget target;
    if (!parseTarget(trim(field.substr(comma + 1)), target))
        return fail(error,
                    "bad index register '" + std::string(trim(field.substr(comma + 1))) + "'");
    // After this step PC and PCR are handled alike under this rule, and the operand is a target
    // address.
    if (target.pc && !target.pcRelative && rules.pcAsPcr) target.pcRelative = true;
    int reg = target.registerBits;
    if (target.increment || target.decrement) {
        if (!offset.empty() || target.pc)
            return fail(error, "auto increment and decrement take no offset");
        int step = target.increment ? target.increment : target.decrement;
        if (indirect && step == 1) {
            // asm6809 assembles it all the same (the processor's behaviour is undefined).
            if (!rules.is(Dialect::Asm6809)) return fail(error, "indirect mode needs ,R++ or ,--R");
            env.warning = "indirect ,R+ and ,-R are not valid 6809 modes";
        }
        // ",X++" is $81, and "[,Y++]" is $81 | $20 | $10 = $B1.
        int mode = target.increment ? (step == 1 ? 0x80 : 0x81) : (step == 1 ? 0x82 : 0x83);
        out.push_back(static_cast<uint8_t>(mode | reg | indirect));
        return true;
    }
    // Compared as text before any evaluation, so a symbol named A, B or D cannot serve as a plain
    // offset. "[D,U]" gives $8B | $40 | $10 = $DB.
    std::string upper = toUpper(offset);
    if (upper == "A" || upper == "B" || upper == "D") {
        if (target.pc) return fail(error, "accumulator offsets need X, Y, U or S");
        int mode = upper == "A" ? 0x86 : upper == "B" ? 0x85 : 0x8B;
        out.push_back(static_cast<uint8_t>(mode | reg | indirect));
        return true;
    }
    if (offset.empty()) {
        if (target.pc) return fail(error, "missing offset before ,PC");
        out.push_back(static_cast<uint8_t>(0x84 | reg | indirect));
        return true;
    }
    int forced = forcedBits(offset);
    ExprValue v;
    // Compared again after the evaluation to tell a written number from one that came through a
    // name.
    const int namesBefore = env.eval.namesUsed;
    if (!evaluateText(offset, env.eval, v, error)) return false;
    if (target.pc) {
        if (forced == 5) return fail(error, "a PC offset has no 5-bit form");
        return encodePcOffset(target, forced, v, opLength, env, indirect, out, error);
    }
    const bool checked = !rules.is(Dialect::Asm6809);
    if (!fitsOffset(v) && checked)
        return fail(error, "offset " + hexText(v.value) + " does not fit in 16 bits");
    // The 5-bit post-byte uses bit 4 for the sign of the offset, so it has no room for the
    // indirect bit.
    if (forced == 5 && indirect) return fail(error, "indirect mode has no 5-bit offset");
    if (checked && forced && v.known) {
        // The upper bound follows from the lower one: -16 allows up to 15, and -128 up to 127.
        const int64_t low = forced == 5 ? -16 : -128;
        if (forced < 16 && (v.value < low || v.value > -low - 1))
            return fail(error, "offset " + hexText(v.value) + " does not fit in " +
                                   std::to_string(forced) + " bits");
    }
    int bits = forced;
    if (!bits) {
        const bool literal = env.eval.namesUsed == namesBefore;
        // The size is not known to be enough for any shorter form yet, so the longest is taken.
        if (!v.known) {
            bits = 16;
        } else if (rules.forwardRefMax && env.eval.forward) {
            bits = 16;
            env.note = "a forward reference takes the largest form";
        } else if (v.value == 0 && rules.is(Dialect::Lwasm) && (literal || !rules.index0ToNone)) {
            // lwasm keeps a written 0: 0,X is 5 bits, [0,X] 8.
            bits = indirect ? 8 : 5;
            env.note = "a literal 0 offset keeps its offset byte";
        } else if (v.value == 0 && !rules.index0ToNone) {
            bits = indirect ? 8 : 5;
        } else if (v.value == 0) {
            // No offset byte at all: the operand is coded like ",X".
            bits = 0;
            if (rules.is(Dialect::Asm6809)) env.note = "a zero offset is dropped";
        } else if (!indirect && v.value >= -16 && v.value <= 15) {
            // "-1,Y" fits here as one byte, $20 | $1F = $3F.
            bits = 5;
        } else if (v.value >= -128 && v.value <= 127) {
            bits = 8;
        } else {
            bits = 16;
        }
    }
    if (bits == 0) {
        out.push_back(static_cast<uint8_t>(0x84 | reg | indirect));
    } else if (bits == 5) {
        // The mask keeps the low five bits in two's complement, so -16 becomes $10 and cannot
        // spill into the register bits.
        out.push_back(static_cast<uint8_t>(reg | (v.value & 0x1F)));
    } else if (bits == 8) {
        out.push_back(static_cast<uint8_t>(0x88 | reg | indirect));
        out.push_back(static_cast<uint8_t>(v.value));
    } else {
        // "1000,X" gives $89 $03 $E8.
        out.push_back(static_cast<uint8_t>(0x89 | reg | indirect));
        pushWord(v.value, out);
    }
    return true;
}
