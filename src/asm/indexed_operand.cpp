// Indexed addressing: offset forms from 5 to 16 bits, accumulator offsets, auto increment
// and decrement, PC-relative and the indirect forms, including extended indirect [addr].
#include "asm/indexed_operand.h"

namespace {

// What stands after the comma. registerBits is combined by OR into the post-byte, so it must keep
// to the two bits $60.
struct IndexTarget {
    int registerBits = 0; // X $00, Y $20, U $40, S $60
    bool pc = false;
    bool pcRelative = false; // PCR: the operand is the target, not the offset
    int increment = 0;       // 1 for R+, 2 for R++
    int decrement = 0;       // 1 for -R, 2 for --R
};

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
    // The signs were counted without a limit above, so X+++ is refused here with a count of 3, as
    // is -X+, which has both kinds.
    return target.increment <= 2 && target.decrement <= 2 &&
           !(target.increment && target.decrement);
}

// High byte first; a negative value goes out in two's complement, so -2 becomes FF FE.
void pushWord(int64_t value, std::vector<uint8_t>& out) {
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

// Distance modulo 64 KB, brought into -32768..32767. From $FFF0 to $0010 the masked difference is
// $0020, so 32; the other way it is $FFE0, so -32.
int64_t signedDistance(int64_t target, int64_t from) {
    int64_t distance = (target - from) & 0xFFFF;
    return distance >= 0x8000 ? distance - 0x10000 : distance;
}

bool fail(std::string& error, const std::string& text) {
    error = text;
    return false;
}

bool encodePcOffset(const IndexTarget& target, char force, const ExprValue& v, int opLength,
                    EncodeEnv& env, int indirect, std::vector<uint8_t>& out, std::string& error) {
    int64_t start = env.eval.location + opLength + 1; // just past the post-byte
    // The offset counts from the end of the instruction, which depends on the size of the offset
    // itself. With one opcode byte at $1000, start is $1002, and target $1010 is 13 away in the
    // 8-bit form but 12 in the 16-bit form. For plain PC the value already is the offset.
    int64_t near = target.pcRelative ? signedDistance(v.value, start + 1) : v.value;
    int64_t far = target.pcRelative ? signedDistance(v.value, start + 2) : v.value;
    bool fitsNear = near >= -128 && near <= 127;
    bool useNear = force == '<' || (force != '>' && v.known && fitsNear);
    if (useNear && v.known && !fitsNear)
        return fail(error, "PC offset " + std::to_string(near) + " does not fit in 8 bits");
    // PCR needs no such test, since signedDistance gives at most 16 bits.
    if (!useNear && !target.pcRelative && !fitsOffset(v))
        return fail(error, "offset " + hexText(v.value) + " does not fit in 16 bits");
    out.push_back(static_cast<uint8_t>((useNear ? 0x8C : 0x8D) | indirect));
    if (useNear)
        out.push_back(static_cast<uint8_t>(v.known ? near : 0));
    else
        pushWord(v.known ? far : 0, out);
    return true;
}

} // namespace

bool encodeIndexed(std::string_view field, int opLength, EncodeEnv& env, std::vector<uint8_t>& out,
                   std::string& error) {
    int indirect = 0;
    // The field must not be empty, as front() has no meaning then; encodeInstruction checks this
    // before the call.
    if (field.front() == '[') {
        if (field.back() != ']') return fail(error, "missing ']'");
        field = trim(field.substr(1, field.size() - 2));
        indirect = 0x10;
    }
    size_t comma = lastTopLevelComma(field);
    if (comma == std::string_view::npos) {
        // [address]: extended indirect.
        ExprValue v;
        if (!evaluateText(field, env.eval, v, error)) return false;
        // Only a known address is tested; for an unknown one the word is a placeholder that keeps
        // the length at three bytes with the post-byte.
        if (v.known && (v.value < 0 || v.value > 0xFFFF))
            return fail(error, "address " + hexText(v.value) + " is outside $0000-$FFFF");
        out.push_back(0x9F);
        pushWord(v.value, out);
        return true;
    }
    std::string_view offset = trimItem(field.substr(0, comma));
    IndexTarget target;
    if (!parseTarget(trim(field.substr(comma + 1)), target))
        return fail(error,
                    "bad index register '" + std::string(trim(field.substr(comma + 1))) + "'");
    int reg = target.registerBits;
    if (target.increment || target.decrement) {
        if (!offset.empty() || target.pc)
            return fail(error, "auto increment and decrement take no offset");
        int step = target.increment ? target.increment : target.decrement;
        if (indirect && step == 1) return fail(error, "indirect mode needs ,R++ or ,--R");
        // The parts combine by OR: [,--Y] is $83 with $20 for Y and $10 for indirect, so $B3.
        int mode = target.increment ? (step == 1 ? 0x80 : 0x81) : (step == 1 ? 0x82 : 0x83);
        out.push_back(static_cast<uint8_t>(mode | reg | indirect));
        return true;
    }
    std::string upper = toUpper(offset);
    // Tested before the text is evaluated, so a symbol named A, B or D cannot stand alone as an
    // offset. B,Y gives $85 with $20, so $A5.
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
    // '<' asks for an 8-bit offset, '>' for a 16-bit one.
    char force = offset.front();
    if (force == '<' || force == '>')
        offset = trim(offset.substr(1));
    else
        force = '\0';
    ExprValue v;
    if (!evaluateText(offset, env.eval, v, error)) return false;
    // Must come before the offset tests below, because with PCR the value is a target address and
    // not an offset.
    if (target.pc) return encodePcOffset(target, force, v, opLength, env, indirect, out, error);
    if (!fitsOffset(v))
        return fail(error, "offset " + hexText(v.value) + " does not fit in 16 bits");
    // An unknown value may be held as 0, and without this it would be taken for a zero offset and
    // get no extension bytes.
    bool wide = force == '>' || !v.known;
    if (force == '<' && !(v.value >= -128 && v.value <= 127))
        return fail(error, "offset " + hexText(v.value) + " does not fit in 8 bits");
    if (!wide && force != '<' && v.value == 0) {
        out.push_back(static_cast<uint8_t>(0x84 | reg | indirect));
    } else if (!wide && force != '<' && !indirect && v.value >= -16 && v.value <= 15) {
        // The offset sits in the low five bits of the post-byte: -1,Y is $20 with $1F, so $3F. The
        // indirect flag $10 would collide with the top bit of that offset, so [5,X] goes on to the
        // 8-bit form and becomes $98 $05.
        out.push_back(static_cast<uint8_t>(reg | (v.value & 0x1F)));
    } else if (!wide && v.value >= -128 && v.value <= 127) {
        out.push_back(static_cast<uint8_t>(0x88 | reg | indirect));
        out.push_back(static_cast<uint8_t>(v.value));
    } else {
        // Offsets are stored modulo 64 KB, so -65535 gives the same word as 1.
        out.push_back(static_cast<uint8_t>(0x89 | reg | indirect));
        pushWord(v.value, out);
    }
    return true;
}
