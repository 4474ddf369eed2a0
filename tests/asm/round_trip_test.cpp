// Every operation code, disassembled and assembled again from the listing's own text,
// gives back its bytes: the assembler, the disassembler and the processor's table agree.
#include <cstdio>
#include <memory>
#include <string>

#include "asm_support.h"
#include "machine/flat_bus.h"
#include "debugger/disassembler.h"
#include "cpu/opcode_table.h"

namespace {

std::string column(const char* line, size_t from, size_t to) {
    std::string text(line);
    text = from < text.size() ? text.substr(from, to - from) : std::string();
    size_t first = text.find_first_not_of(' ');
    size_t last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// Byte sequences whose listing text rightly reads back as something else.
// - $01: the processor's second BRN encoding; BRN assembles to $21.
// - indexed post-bytes the processor calls invalid: the listing says "invalid".
// - an offset of 0 in a 5- or 8-bit form: the assembler uses the shorter, faster ,R form.
// - an 8-bit offset that fits in 5 bits: printed as for the 5-bit form, which it becomes.
// - an 8-bit offset of $80-$FF: printed unsigned, so it reads back as +128..+255 (16 bits).
// - a 16-bit offset (PC-relative or not) that fits in 8 bits: the assembler picks the 8-bit
//   form.
// - an extended address in the direct page ($00xx, the page being 0): the assembler picks
//   the shorter direct form, as sizes follow values.
// - PC-relative and extended indirect post-bytes with register bits set: the processor
//   ignores those bits; the assembler writes them as 0.
// - EXG/TFR naming an unused register code: the listing shows "?".
const char* exclusion(const std::vector<uint8_t>& bytes, int opcodeLength, int format) {
    if (bytes[0] == 0x01) return "second BRN encoding";
    if (format == FMT_REG_PAIR) {
        auto named = [](int code) { return code <= 5 || (code >= 8 && code <= 11); };
        uint8_t pair = bytes[opcodeLength];
        return named(pair >> 4) && named(pair & 15) ? nullptr : "unnamed register";
    }
    if (format == FMT_EXTENDED && bytes[opcodeLength] == 0x00) return "in the direct page";
    if (format != FMT_INDEXED) return nullptr;
    uint8_t post = bytes[opcodeLength];
    if (!(post & 0x80)) return (post & 0x1F) == 0 ? "zero offset" : nullptr;
    int mode = post & 0x9F;
    bool ignoresRegister =
        mode == 0x8C || mode == 0x8D || mode == 0x9C || mode == 0x9D || mode == 0x9F;
    if (ignoresRegister && (post & 0x60)) return "register bits unused";
    switch (mode) {
    case 0x87:
    case 0x8A:
    case 0x8E:
    case 0x8F:
    case 0x90:
    case 0x92:
    case 0x97:
    case 0x9A:
    case 0x9E: return "invalid post-byte";
    case 0x88:
    case 0x98: {
        uint8_t offset = bytes[opcodeLength + 1];
        if (offset == 0) return "zero offset";
        if (mode == 0x88 && offset < 16) return "fits in 5 bits";
        return offset >= 0x80 ? "printed unsigned" : nullptr;
    }
    case 0x89:
    case 0x99:
    case 0x8D:
    case 0x9D: {
        int offset = static_cast<int16_t>(bytes[opcodeLength + 1] << 8 | bytes[opcodeLength + 2]);
        return offset >= -128 && offset <= 127 ? "fits in 8 bits" : nullptr;
    }
    default: return nullptr;
    }
}

std::vector<std::vector<uint8_t>> operandsFor(int format, int post) {
    const std::vector<uint8_t> bytes = {0x00, 0x12, 0x7F, 0x80, 0xFF};
    const std::vector<int> words = {0x0000, 0x0012, 0x7FFF, 0x8000, 0xFFFD};
    std::vector<std::vector<uint8_t>> out;
    auto addWords = [&](std::vector<uint8_t> head) {
        for (int w : words) {
            std::vector<uint8_t> v = head;
            v.push_back(static_cast<uint8_t>(w >> 8));
            v.push_back(static_cast<uint8_t>(w));
            out.push_back(v);
        }
    };
    switch (format) {
    case FMT_NONE:
    case FMT_INHERENT: out.push_back({}); break;
    case FMT_DIRECT:
    case FMT_IMM8:
    case FMT_REL8:
    case FMT_SWI_BYTE:
        for (uint8_t b : bytes)
            out.push_back({b});
        break;
    case FMT_IMM16:
    case FMT_REL16:
    case FMT_EXTENDED: addWords({}); break;
    case FMT_INDEXED: {
        uint8_t p = static_cast<uint8_t>(post);
        int mode = p & 0x9F;
        bool byteExtension =
            (p & 0x80) && (mode == 0x88 || mode == 0x8C || mode == 0x98 || mode == 0x9C);
        bool wordExtension = (p & 0x80) && (mode == 0x89 || mode == 0x8D || mode == 0x99 ||
                                            mode == 0x9D || mode == 0x9F);
        if (byteExtension)
            for (uint8_t b : bytes)
                out.push_back({p, b});
        else if (wordExtension)
            addWords({p});
        else
            out.push_back({p});
        break;
    }
    default: // register pairs and lists: every post-byte
        for (int b = 0; b < 256; ++b)
            out.push_back({static_cast<uint8_t>(b)});
    }
    return out;
}

class RoundTrip : public ::testing::Test {
  protected:
    void SetUp() override { bus->install(); }

    // Disassembles bytes at address and assembles the text again; returns a failure text.
    std::string check(int address, const std::vector<uint8_t>& bytes) {
        for (size_t i = 0; i < 8; ++i)
            bus->memory[(address + i) & 0xFFFF] = i < bytes.size() ? bytes[i] : 0x12;
        char line[64] = {};
        int next = disassembleLine(line, address);
        std::string mnemonic = column(line, 16, 23);
        std::string operand = column(line, 23, 42);
        char source[96];
        std::snprintf(source, sizeof source, "  ORG $%04X\n  %s %s\n", address, mnemonic.c_str(),
                      operand.c_str());
        Assembled result = assembleSource(source);
        std::vector<uint8_t> expected(bytes.begin(), bytes.begin() + (next - address));
        if (result.ok && result.bytes == expected) return {};
        std::string text = std::string("'") + line + "' -> ";
        for (const std::string& e : result.errors)
            text += e + " ";
        for (uint8_t b : result.bytes) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%02X ", b);
            text += hex;
        }
        return text;
    }

    // Every operand variant of one table entry, at two addresses (one where targets wrap).
    void checkEntry(int index, int posts, std::vector<std::string>& failures) {
        const OpcodeEntry& entry = opcodeTable[index];
        if (entry.mnemonic == 0) return;
        std::vector<uint8_t> code;
        if (index >= 256) code.push_back(index < 512 ? 0x10 : 0x11);
        code.push_back(static_cast<uint8_t>(index));
        int step = entry.format == FMT_INDEXED ? 256 / posts : 256;
        for (int post = 0; post < 256; post += step)
            for (const auto& operand : operandsFor(entry.format, post)) {
                std::vector<uint8_t> bytes = code;
                bytes.insert(bytes.end(), operand.begin(), operand.end());
                if (exclusion(bytes, static_cast<int>(code.size()), entry.format)) continue;
                for (int address : {0x2000, 0xFFF0}) {
                    std::string failure = check(address, bytes);
                    if (!failure.empty() && failures.size() < 20) failures.push_back(failure);
                }
            }
    }

    std::unique_ptr<FlatBus> bus = std::make_unique<FlatBus>();
};

TEST_F(RoundTrip, EveryOperationCodeReadsBackFromItsListing) {
    std::vector<std::string> failures;
    for (int index = 0; index < 768; ++index)
        checkEntry(index, 8, failures); // 8 post-bytes of each indexed opcode
    for (const std::string& f : failures)
        ADD_FAILURE() << f;
}

TEST_F(RoundTrip, EveryIndexedPostByteReadsBack) {
    // LDA (page 0) and LDY (page $10) through all 256 post-bytes.
    std::vector<std::string> failures;
    checkEntry(0xA6, 256, failures);
    checkEntry(256 + 0xAE, 256, failures);
    for (const std::string& f : failures)
        ADD_FAILURE() << f;
}

} // namespace
