/*
 * Chooses the addressing form of one 6809 instruction and appends its opcode and operand bytes to
 * `out`. encodeInstruction cuts the operand field, then looks at the formats the mnemonic has and
 * at how the field begins, and hands over to the encoder for branches, register pairs, register
 * lists, immediates, indexed operands or addresses. Values come from evaluateText through
 * EncodeEnv, whose `eval` carries the location and the dialect's rules; the encoders write
 * `operand`, `note` and `warning` back into it. A false return comes with a text in `error`, and
 * `out` may already hold bytes by then so that the line keeps its size.
 */
#include "asm/instruction_encoder.h"

#include "asm/indexed_operand.h"
#include "cpu/opcode_table.h"

// A byte may be meant as signed or unsigned, so the range joins both: -1 and 255 pass and both
// give $FF, while -129 and 256 fail.
bool fitsByte(const ExprValue& v) {
    return !v.known || (v.value >= -128 && v.value <= 255);
}

bool fitsWord(const ExprValue& v) {
    return !v.known || (v.value >= -32768 && v.value <= 65535);
}

bool fitsOffset(const ExprValue& v) {
    return !v.known || (v.value >= -65535 && v.value <= 65535);
}

// The sign goes before the dollar: -3 gives "-$3" and 255 gives "$FF".
std::string hexText(int64_t value) {
    char text[24];
    if (value < 0)
        snprintf(text, sizeof text, "-$%llX", static_cast<unsigned long long>(-value));
    else
        snprintf(text, sizeof text, "$%llX", static_cast<unsigned long long>(value));
    return text;
}

// The default set is a function-local static, so the returned reference stays valid for the rest
// of the program. A set named by env must itself outlive the reference.
const Rules& rulesOf(const EvalEnv& env) {
    static const Rules qorva;
    return env.rules ? *env.rules : qorva;
}

namespace {

// A code above $FF has a prefix in its high byte: $108E takes two bytes, $8E one. This must agree
// with emitCode, because branch distances are computed from the length before the code is written.
int codeLength(int code) {
    return code > 0xFF ? 2 : 1;
}

void emitCode(int code, std::vector<uint8_t>& out) {
    if (code > 0xFF) out.push_back(static_cast<uint8_t>(code >> 8));
    out.push_back(static_cast<uint8_t>(code));
}

// High byte first, the 6809's order. Higher bits are dropped, so -2 becomes FF FE and $12345
// becomes 23 45.
void emitWord(int64_t value, std::vector<uint8_t>& out) {
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

// Returns false so that a caller can report and leave in one statement.
bool badMode(std::string_view name, const char* mode, std::string& error) {
    error = std::string(mode) + " is not a mode of " + std::string(name);
    return false;
}

bool evaluate(std::string_view text, EncodeEnv& env, ExprValue& v, std::string& error) {
    if (text.empty()) {
        error = "missing operand";
        return false;
    }
    return evaluateText(text, env.eval, v, error);
}

bool encodeBranch(std::string_view name, const InstructionForms& forms, std::string_view field,
                  EncodeEnv& env, std::vector<uint8_t>& out, std::string& error) {
    const Rules& rules = rulesOf(env.eval);
    bool isLong = forms.has(FMT_REL16);
    int code = forms.code[isLong ? FMT_REL16 : FMT_REL8];
    ExprValue target;
    if (!evaluate(field, env, target, error)) return false;
    // lwasm's autobranchlength: a branch goes long when it has to (or, with forwardrefmax,
    // when its target is a forward reference).
    if (!isLong && rules.autoBranchLength) {
        const InstructionForms* longForms = findInstruction("L" + std::string(name));
        // The distance the short form would have, counted from the byte after the branch. At $1000
        // a one-byte code and its offset end at $1002, so target $1081 gives 127 and stays short,
        // while $1082 gives 128 and goes long.
        int64_t near = (target.value - (env.eval.location + codeLength(code) + 1)) & 0xFFFF;
        if (near >= 0x8000) near -= 0x10000;
        bool far =
            !target.known || (rules.forwardRefMax && env.eval.forward) || near < -128 || near > 127;
        // A mnemonic with no "L" twin in the table stays short, and the range check at the end
        // then decides.
        if (longForms && longForms->has(FMT_REL16) && far) {
            isLong = true;
            code = longForms->code[FMT_REL16];
            env.note = "autobranchlength makes it long";
        }
    }
    // The long form has another length, so the distance is computed afresh instead of reusing
    // `near`. A short branch at $FFF0 to $0010 gives $0010 - $FFF2, which wraps to $1E, 30 bytes
    // forward.
    int length = codeLength(code) + (isLong ? 2 : 1);
    // The processor wraps the target at $10000, so distances are taken modulo 64 KB.
    int64_t distance = (target.value - (env.eval.location + length)) & 0xFFFF;
    if (distance >= 0x8000) distance -= 0x10000;
    // An unknown target gets 0 as a placeholder, which also passes the range check below.
    if (!target.known) distance = 0;
    // The bytes are kept even out of range, so the lines after keep their addresses.
    emitCode(code, out);
    // After the wrap a 16-bit distance reaches the whole 64 KB, so the long form needs no range
    // check.
    if (isLong) {
        emitWord(distance, out);
        return true;
    }
    out.push_back(static_cast<uint8_t>(distance));
    if (distance < -128 || distance > 127) {
        error =
            "branch out of range (" + std::to_string(distance) + " bytes) for " + std::string(name);
        return false;
    }
    return true;
}

// The index in the table is the four-bit register code. Empty strings mark codes without a
// register, and the test of names[i][0] keeps an empty operand from matching one of them. Codes
// below 8 are the 16-bit registers and the rest the 8-bit ones, which encodePair relies on for its
// warning.
int transferCode(std::string_view upper) {
    static const char* names[16] = {"D", "X", "Y",  "U",  "S", "PC", "", "",
                                    "A", "B", "CC", "DP", "",  "",   "", ""};
    for (int i = 0; i < 16; ++i)
        if (names[i][0] && upper == names[i]) return i;
    // The longer names some assemblers use.
    if (upper == "PCR") return 5;
    if (upper == "CCR") return 10;
    if (upper == "DPR") return 11;
    return -1;
}

bool encodePair(std::string_view name, int code, std::string_view field, EncodeEnv& env,
                std::vector<uint8_t>& out, std::string& error) {
    std::vector<std::string_view> parts = splitTopLevel(field);
    if (parts.size() != 2) {
        error = "expected two registers, as in A,B";
        return false;
    }
    int first = transferCode(toUpper(parts[0]));
    int second = transferCode(toUpper(parts[1]));
    if (first < 0 || second < 0) {
        error = "unknown register '" + std::string(first < 0 ? parts[0] : parts[1]) + "'";
        return false;
    }
    // Valid, with a defined result, but rarely what was meant.
    if ((first < 8) != (second < 8))
        env.warning = std::string(name) + " " + std::string(parts[0]) + "," +
                      std::string(parts[1]) + " mixes an 8-bit and a 16-bit register";
    emitCode(code, out);
    // The first register goes into the high half: "A,B" is 8 and 9, hence $89. Nothing is written
    // until both names are accepted, so an error leaves `out` as it was.
    out.push_back(static_cast<uint8_t>(first << 4 | second));
    return true;
}

// Bit $40 stands for the other stack pointer: U when the S stack is used, S when the U stack is.
// Bits are ORed, so order and repeats do not matter: "A,B,X" gives 02, 04 and 10, together $16,
// and "D,A" stays $06. An empty field is accepted and gives mask 0.
bool encodeList(std::string_view name, int code, bool userStack, std::string_view field,
                std::vector<uint8_t>& out, std::string& error) {
    int mask = 0;
    if (!field.empty()) {
        for (std::string_view part : splitTopLevel(field)) {
            std::string reg = toUpper(part);
            // Dropping the final R turns PCR, CCR and DPR into the names tested below.
            if (reg == "PCR" || reg == "CCR" || reg == "DPR") reg.pop_back();
            int bit = reg == "PC"   ? 0x80
                      : reg == "Y"  ? 0x20
                      : reg == "X"  ? 0x10
                      : reg == "DP" ? 0x08
                      : reg == "B"  ? 0x04
                      : reg == "A"  ? 0x02
                      : reg == "D"  ? 0x06
                      : reg == "CC" ? 0x01
                                    : 0;
            if (reg == (userStack ? "S" : "U"))
                bit = 0x40;
            else if (reg == (userStack ? "U" : "S")) {
                error = std::string(name) + " cannot name its own stack pointer " + reg;
                return false;
            }
            if (bit == 0) {
                error = "unknown register '" + std::string(part) + "' in list";
                return false;
            }
            mask |= bit;
        }
    }
    emitCode(code, out);
    out.push_back(static_cast<uint8_t>(mask));
    return true;
}

// The operand size comes from the instruction's forms, not from the value. The bytes are written
// before the range check, so a line that fails it keeps its length. For an 8-bit immediate, #300
// leaves $2C: an error for qorva and lwasm, a note for asm6809.
bool encodeImmediate(std::string_view name, const InstructionForms& forms, std::string_view text,
                     EncodeEnv& env, std::vector<uint8_t>& out, std::string& error) {
    const Rules& rules = rulesOf(env.eval);
    bool isWord = forms.has(FMT_IMM16);
    if (!isWord && !forms.has(FMT_IMM8)) return badMode(name, "immediate", error);
    ExprValue v;
    if (!evaluate(text, env, v, error)) return false;
    emitCode(forms.code[isWord ? FMT_IMM16 : FMT_IMM8], out);
    if (isWord)
        emitWord(v.value, out);
    else
        out.push_back(static_cast<uint8_t>(v.value));
    // asm6809 keeps the low bits of anything; lwasm of a 16-bit value, not of an 8-bit one.
    bool checked = rules.is(Dialect::Qorva) || (rules.is(Dialect::Lwasm) && !isWord);
    if (checked && (isWord ? !fitsWord(v) : !fitsByte(v))) {
        error = "value " + hexText(v.value) + " does not fit in " + (isWord ? "16" : "8") + " bits";
        return false;
    }
    if (v.known && (isWord ? !fitsWord(v) : !fitsByte(v))) env.note = "it keeps the low bits";
    return true;
}

// Chooses between the one-byte direct and the two-byte extended form. A forcing character decides
// first, then the forward-reference rule, then a comparison with the direct page. Bytes are
// written last, so a failure leaves `out` unchanged.
bool encodeAddress(std::string_view name, const InstructionForms& forms, std::string_view field,
                   EncodeEnv& env, std::vector<uint8_t>& out, std::string& error) {
    const Rules& rules = rulesOf(env.eval);
    // '<' (qorva also '/') asks for direct, '>' for extended. lwasm reads a leading '*' as a
    // '<' ("jmp *" is "jmp <0").
    char force = field.empty() ? '\0' : field[0];
    if (force == '<' || force == '>' || (force == '/' && rules.is(Dialect::Qorva)))
        field = trim(field.substr(1));
    else if (force == '*' && rules.is(Dialect::Lwasm)) {
        force = '<';
        field = trim(field.substr(1));
        env.note = "a leading '*' asks for the direct page";
    } else
        force = '\0';
    ExprValue v;
    if (force == '<' && field.empty() && rules.is(Dialect::Lwasm))
        v.value = 0;
    else if (!evaluate(field, env, v, error))
        return false;
    // lwasm and asm6809 take the low byte of anything forced direct ("inc *-3").
    if (force == '<' && !rules.is(Dialect::Qorva) && (v.value < 0 || v.value > 0xFFFF))
        v.value &= 0xFF;
    // From here on a known address lies in $0000-$FFFF, so its high byte can be compared with the
    // direct page.
    if (v.known && (v.value < 0 || v.value > 0xFFFF)) {
        error = "address " + hexText(v.value) + " is outside $0000-$FFFF";
        return false;
    }
    bool direct;
    if (force == '<' || force == '/') {
        if (!forms.has(FMT_DIRECT)) return badMode(name, "direct", error);
        // A value up to $FF counts as an offset within the page and is not compared. With page
        // $20, "<$34" and "<$2034" both give 34; "<$3034" is an error for qorva and gives 34 with
        // a note for the others.
        if (v.known && v.value > 0xFF && (v.value >> 8) != env.directPage) {
            if (rules.is(Dialect::Qorva)) {
                error = "address " + hexText(v.value) + " is not in the direct page";
                return false;
            }
            env.note = "'<' keeps the low byte";
        }
        direct = true;
    } else if (force == '>') {
        direct = false;
    } else if (rules.forwardRefMax && env.eval.forward) {
        direct = false;
        if (forms.has(FMT_DIRECT)) env.note = "a forward reference takes the largest form";
    } else {
        // With page $20, $2034 goes direct as 34 while $0034 goes extended as 00 34. An unknown
        // value goes extended because its page cannot be compared yet.
        direct = forms.has(FMT_DIRECT) && v.known && env.directPage >= 0 &&
                 (v.value >> 8) == env.directPage;
        if (!direct && env.directPage < 0 && v.known && v.value <= 0xFF && forms.has(FMT_DIRECT))
            env.note = "no direct page is assumed without SETDP";
    }
    // An instruction without an extended form, such as LEAX, ends here when given a plain address.
    if (!direct && !forms.has(FMT_EXTENDED)) return badMode(name, "extended", error);
    emitCode(forms.code[direct ? FMT_DIRECT : FMT_EXTENDED], out);
    if (direct)
        out.push_back(static_cast<uint8_t>(v.value));
    else
        emitWord(v.value, out);
    return true;
}

// Separates instructions that need an operand from those after which text is a comment. It leaves
// out branches, register pairs and lists, so encodeInstruction must deal with those before asking.
bool hasMemoryForm(const InstructionForms& forms) {
    return forms.has(FMT_IMM8) || forms.has(FMT_IMM16) || forms.has(FMT_DIRECT) ||
           forms.has(FMT_INDEXED) || forms.has(FMT_EXTENDED);
}

} // namespace

// SWI counts for qorva alone, which reads "SWI #n"; for the other dialects encodeInstruction takes
// the text after SWI as a comment.
bool takesOperand(const InstructionForms& forms, Dialect dialect) {
    return hasMemoryForm(forms) || forms.has(FMT_REL8) || forms.has(FMT_REL16) ||
           (forms.has(FMT_SWI_BYTE) && dialect == Dialect::Qorva);
}

// The comparison is exact, so `upper` must be in upper case. An empty result means there is no
// such instruction, and isReadLine and readLine use it as that test, so an entry must not have an
// empty byte list.
std::vector<uint8_t> pseudoInstruction(std::string_view upper, const Rules& rules) {
    struct Pseudo {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    static const Pseudo conv6809[] = {
        {"CLRD", {0x4F, 0x5F}}, {"TSTD", {0xED, 0x7E}},
        {"ASLD", {0x58, 0x49}}, {"LSLD", {0x58, 0x49}},
        {"ASRD", {0x47, 0x56}}, {"LSRD", {0x44, 0x56}},
        {"COMD", {0x43, 0x53}}, {"NEGD", {0x40, 0x50, 0x82, 0x00}},
    };
    static const Pseudo compat6800[] = {
        {"CLC", {0x1C, 0xFE}},  {"SEC", {0x1A, 0x01}},  {"CLI", {0x1C, 0xEF}},
        {"SEI", {0x1A, 0x10}},  {"CLV", {0x1C, 0xFD}},  {"SEV", {0x1A, 0x02}},
        {"INX", {0x30, 0x01}},  {"DEX", {0x30, 0x1F}},  {"INS", {0x32, 0x61}},
        {"DES", {0x32, 0x7F}},  {"PSHA", {0x34, 0x02}}, {"PSHB", {0x34, 0x04}},
        {"PULA", {0x35, 0x02}}, {"PULB", {0x35, 0x04}}, {"TAP", {0x1F, 0x8A}},
        {"TPA", {0x1F, 0xA8}},  {"TSX", {0x1F, 0x41}},  {"TXS", {0x1F, 0x14}},
    };
    if (rules.conv6809)
        for (const Pseudo& p : conv6809)
            if (upper == p.name) return p.bytes;
    if (rules.compat6800)
        for (const Pseudo& p : compat6800)
            if (upper == p.name) return p.bytes;
    return {};
}

bool encodeInstruction(std::string_view name, const InstructionForms& forms, std::string_view rest,
                       EncodeEnv& env, std::vector<uint8_t>& out, std::string& error,
                       const std::string_view* given) {
    const Rules& rules = rulesOf(env.eval);
    std::string_view field = given ? *given : operandFieldFor(rest, rules, false);
    env.operand = std::string(field);
    if (forms.has(FMT_REL8) || forms.has(FMT_REL16))
        return encodeBranch(name, forms, field, env, out, error);
    if (forms.has(FMT_REG_PAIR))
        return encodePair(name, forms.code[FMT_REG_PAIR], field, env, out, error);
    // The loop and the comparison with FMT_PUSH_U need the push and pull formats to be
    // consecutive, those of the S stack first.
    for (int format = FMT_PUSH_S; format <= FMT_PULL_U; ++format)
        if (forms.has(format))
            return encodeList(name, forms.code[format], format >= FMT_PUSH_U, field, out, error);
    if (forms.has(FMT_SWI_BYTE) && rules.is(Dialect::Qorva)) {
        // SWI alone is one byte; "SWI #n" adds the byte that a monitor call reads after it.
        emitCode(forms.code[FMT_SWI_BYTE], out);
        // Text that does not start with '#' is taken as a comment, so "SWI exit" is still one
        // byte.
        if (field.empty() || field[0] != '#') return true;
        ExprValue v;
        if (!evaluate(trimItem(field.substr(1)), env, v, error)) return false;
        if (!fitsByte(v)) {
            error = "value " + hexText(v.value) + " does not fit in 8 bits";
            return false;
        }
        out.push_back(static_cast<uint8_t>(v.value));
        return true;
    }
    if (!hasMemoryForm(forms)) {
        // No operand: whatever follows the mnemonic is a comment, except for asm6809, which
        // wants a ';' before it.
        env.operand.clear();
        // SWI also arrives here for lwasm and asm6809, and its code comes from FMT_SWI_BYTE when
        // it has no inherent form. The operand is cleared above because the field was only comment
        // text.
        emitCode(forms.code[forms.has(FMT_INHERENT) ? FMT_INHERENT : FMT_SWI_BYTE], out);
        std::string_view after = trim(rest);
        if (rules.is(Dialect::Asm6809) && !after.empty() && after[0] != ';') {
            error = "unexpected text after " + std::string(name) + " (asm6809 wants ';' first)";
            return false;
        }
        return true;
    }
    if (field.empty()) {
        error = "missing operand for " + std::string(name);
        return false;
    }
    if (field[0] == '#')
        return encodeImmediate(name, forms, trimItem(field.substr(1)), env, out, error);
    // A bracket or a comma outside parentheses marks an indexed operand; without either the field
    // is read as an address.
    if (field[0] == '[' || lastTopLevelComma(field) != std::string_view::npos) {
        if (!forms.has(FMT_INDEXED)) return badMode(name, "indexed", error);
        int code = forms.code[FMT_INDEXED];
        // The operand is built in its own buffer because the opcode must precede it but is written
        // only if encodeIndexed succeeds. The opcode length is passed on because PC-relative
        // offsets count from the end of the instruction.
        std::vector<uint8_t> operand;
        if (!encodeIndexed(field, codeLength(code), env, operand, error)) return false;
        emitCode(code, out);
        out.insert(out.end(), operand.begin(), operand.end());
        return true;
    }
    return encodeAddress(name, forms, field, env, out, error);
}
