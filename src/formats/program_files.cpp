/*
 * Converts programs between address-tagged segments and their S-record, Intel HEX and K7 forms.
 * The writers cut segments into pieces, each with its own address and checksum; the readers verify
 * these and pass the data to one helper that rebuilds the segments. Loading a file reads it whole,
 * picks the format from its extension and hands the bytes to the matching reader. The format
 * readers reset their output first and fill it as they go, so after a failure it may hold part of
 * a program. The reasons for failure come from one word table, which a process-wide function
 * pointer can override.
 */
#include "formats/program_files.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iterator>

#include "support/regular_file.h"

namespace {

std::string lower(std::string text) {
    // tolower needs a value in unsigned char range, so a negative char is converted first.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Prints only the low eight bits of `value`, so callers can pass a whole address to get its low
// byte.
void hexByte(std::string& out, unsigned value) {
    static const char digits[] = "0123456789ABCDEF";
    out += digits[(value >> 4) & 15];
    out += digits[value & 15];
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The record's bytes after its first characters; false on an odd count or a bad digit.
bool recordBytes(std::string_view hex, std::vector<uint8_t>& bytes) {
    // The odd count is refused first because the loop reads digits in pairs; an empty string
    // passes and leaves `bytes` empty.
    if (hex.size() % 2) return false;
    bytes.clear();
    for (size_t i = 0; i < hex.size(); i += 2) {
        int high = hexDigit(hex[i]), low = hexDigit(hex[i + 1]);
        if (high < 0 || low < 0) return false;
        bytes.push_back(static_cast<uint8_t>(high << 4 | low));
    }
    return true;
}

// Splits at LF and trims trailing CR, blanks and tabs, so files with CR LF ends parse alike. Blank
// lines are kept, because the index into the result is what the error messages turn into a line
// number. The views point into `text`, which must outlive them.
std::vector<std::string_view> textLines(const std::string& text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// Adds bytes at an address to the program, joining them to the segment they continue.
bool addBytes(ProgramFile& out, unsigned address, const uint8_t* data, size_t size) {
    // The end may be exactly $10000: one byte at $FFFF fits, two do not. This also keeps the
    // narrowing to 16 bits below from losing anything.
    if (address + size > 0x10000) return false;
    if (size == 0) return true;
    if (!out.segments.empty()) {
        ProgramSegment& last = out.segments.back();
        // Only the latest segment is tried. After 32 bytes at $1000, a record at $1020 extends it;
        // a record anywhere else opens a new segment, so segments stay in file order and may
        // overlap.
        if (last.address + last.bytes.size() == address) {
            last.bytes.insert(last.bytes.end(), data, data + size);
            return true;
        }
    }
    out.segments.push_back({static_cast<uint16_t>(address), {data, data + size}});
    return true;
}

// Indexed by ProgramWord, so the order must match that enum. The assertion below catches a missing
// or extra entry but not two that are swapped.
const char* const ENGLISH_WORDS[] = {
    "line %d: ",
    "not an S-record",
    "the record's length is wrong",
    "bad checksum",
    "unknown record type S%c",
    "data beyond address $FFFF",
    "start address beyond $FFFF",
    "no S-records",
    "not an Intel HEX record",
    "an address beyond $FFFF",
    "unknown record type",
    "no end-of-file record",
    "bad checksum in the block at byte %d",
    "the block at byte %d is cut short",
    "no binary file on the tape",
    "the binary file has no end block",
    "a bad block in the binary file",
    "larger than 64 KB",
    "cannot read the file",
    "the file is too large",
};
static_assert(std::size(ENGLISH_WORDS) == PROGRAM_WORD_COUNT);

const char* (*givenWords)(ProgramWord) = nullptr;

// A reason in the words given, its "%d" taking `number` and its "%c" `letter`.
std::string word(ProgramWord which, long long number = 0, char letter = 0) {
    // Asked anew for each message, so a change of words takes effect from the next error on.
    const char* given = givenWords ? givenWords(which) : nullptr;
    std::string text = given && *given ? given : ENGLISH_WORDS[which];
    // A given text may leave the placeholder out; the number is then simply not shown. Only the
    // first "%d" is replaced.
    if (const size_t at = text.find("%d"); at != std::string::npos)
        text.replace(at, 2, std::to_string(number));
    if (const size_t at = text.find("%c"); at != std::string::npos) text.replace(at, 2, 1, letter);
    return text;
}

// Lines are counted from 0 in the readers and from 1 in the message.
std::string where(size_t line) {
    return word(LINE, (long long)(line + 1));
}

// Lays out one block: 15 leader bytes, the two sync bytes, type, length, data, checksum. The
// length byte counts two more than the data and wraps at 256, so the largest data block, 2 address
// bytes and 252 of program, is written as 254 + 2 = 0. `data` must not exceed 254 bytes.
void k7Block(std::vector<uint8_t>& tape, uint8_t type, const std::vector<uint8_t>& data) {
    tape.insert(tape.end(), 15, 0x01);
    tape.insert(tape.end(), {0x3C, 0x5A, type, static_cast<uint8_t>(data.size() + 2)});
    unsigned sum = 0;
    for (uint8_t b : data)
        sum += b;
    tape.insert(tape.end(), data.begin(), data.end());
    // The negated sum makes data and checksum add up to 0 modulo 256, which is what TapeReader
    // tests. Type and length are not covered by it.
    tape.push_back(static_cast<uint8_t>(-sum));
}

} // namespace

ProgramFormat programFormatOf(const std::string& path) {
    size_t dot = path.rfind('.');
    size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a directory: "out.k7/prog" has no extension and is
    // Raw.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return ProgramFormat::Raw;
    std::string ext = lower(path.substr(dot + 1));
    if (ext == "s19" || ext == "s28" || ext == "s37" || ext == "srec" || ext == "mot")
        return ProgramFormat::SRecords;
    if (ext == "hex" || ext == "ihx") return ProgramFormat::IntelHex;
    if (ext == "k7") return ProgramFormat::K7;
    return ProgramFormat::Raw;
}

std::string k7Name(const std::string& name) {
    std::string field(8, ' ');
    for (size_t i = 0; i < name.size() && i < 8; ++i) {
        // Upper case comes before the range test, and the result is always 8 characters, padded or
        // cut. "my-game" becomes "MY GAME " because '-' lies below '0'.
        unsigned char c =
            static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(name[i])));
        field[i] = c >= '0' && c <= '~' ? static_cast<char>(c) : ' ';
    }
    return field;
}

std::string writeSRecords(const ProgramFile& program, const std::string& name) {
    std::string out;
    auto record = [&](char type, unsigned address, const uint8_t* data, size_t size) {
        out += 'S';
        out += type;
        // The count covers two address bytes, the data and the checksum, so a full 32-byte record
        // has 35, written "23". It must fit one byte, which is why the header name below is cut to
        // 60 characters.
        unsigned count = static_cast<unsigned>(size) + 3;
        unsigned sum = count + (address >> 8) + (address & 0xFF);
        hexByte(out, count);
        hexByte(out, address >> 8);
        hexByte(out, address);
        for (size_t i = 0; i < size; ++i) {
            hexByte(out, data[i]);
            sum += data[i];
        }
        // The complement makes the sum of every byte from the count to the checksum end in $FF.
        // With start 0 the last record is "S9030000FC": 03 + 00 + 00 + FC = FF.
        hexByte(out, ~sum & 0xFF);
        out += '\n';
    };
    std::string header = name.substr(0, 60);
    record('0', 0, reinterpret_cast<const uint8_t*>(header.data()), header.size());
    // Each segment is cut on its own, so no record spans a gap between two segments, and a segment
    // without bytes writes nothing.
    for (const ProgramSegment& segment : program.segments)
        for (size_t i = 0; i < segment.bytes.size(); i += 32)
            record('1', segment.address + static_cast<unsigned>(i), segment.bytes.data() + i,
                   std::min<size_t>(32, segment.bytes.size() - i));
    // The S9 record is written even when the program has no start; its address is then 0.
    unsigned start = program.start >= 0 ? static_cast<unsigned>(program.start) : 0;
    record('9', start, nullptr, 0);
    return out;
}

std::string writeIntelHex(const ProgramFile& program) {
    std::string out;
    for (const ProgramSegment& segment : program.segments)
        for (size_t i = 0; i < segment.bytes.size(); i += 16) {
            size_t size = std::min<size_t>(16, segment.bytes.size() - i);
            unsigned address = segment.address + static_cast<unsigned>(i);
            // The record type is left out of the sum because it is 0 for data records.
            unsigned sum = static_cast<unsigned>(size) + (address >> 8) + (address & 0xFF);
            out += ':';
            hexByte(out, static_cast<unsigned>(size));
            hexByte(out, address >> 8);
            hexByte(out, address);
            hexByte(out, 0x00);
            for (size_t j = 0; j < size; ++j) {
                hexByte(out, segment.bytes[i + j]);
                sum += segment.bytes[i + j];
            }
            // Here the negated sum makes the whole record add up to 0 modulo 256, unlike the
            // S-record complement.
            hexByte(out, -sum & 0xFF);
            out += '\n';
        }
    out += ":00000001FF\n";
    return out;
}

std::vector<uint8_t> writeK7Binary(const ProgramFile& program, const std::string& name) {
    std::vector<uint8_t> tape;
    std::string field = k7Name(name) + "BIN";
    std::vector<uint8_t> header(field.begin(), field.end());
    // Without a start of its own the program gets the address of its first segment, or 0 when it
    // has none, since the header always carries this field.
    unsigned start = program.start >= 0         ? static_cast<unsigned>(program.start)
                     : program.segments.empty() ? 0
                                                : program.segments.front().address;
    // These three bytes land at offsets 11 to 13, after the 8 + 3 characters of the name;
    // readK7Binary looks for them there.
    header.insert(header.end(),
                  {K7_KIND_BINARY, static_cast<uint8_t>(start >> 8), static_cast<uint8_t>(start)});
    k7Block(tape, 0x00, header);
    for (const ProgramSegment& segment : program.segments)
        for (size_t i = 0; i < segment.bytes.size(); i += K7_CHUNK) {
            unsigned address = segment.address + static_cast<unsigned>(i);
            std::vector<uint8_t> data = {static_cast<uint8_t>(address >> 8),
                                         static_cast<uint8_t>(address)};
            size_t size = std::min<size_t>(K7_CHUNK, segment.bytes.size() - i);
            data.insert(data.end(), segment.bytes.begin() + static_cast<long>(i),
                        segment.bytes.begin() + static_cast<long>(i + size));
            k7Block(tape, 0x01, data);
        }
    // The end block carries no data, yet readK7Binary succeeds only on reaching it.
    k7Block(tape, 0xFF, {});
    return tape;
}

bool readSRecords(const std::string& text, ProgramFile& out, std::string& error) {
    out = ProgramFile{};
    std::vector<std::string_view> lines = textLines(text);
    std::vector<uint8_t> bytes;
    bool any = false;
    for (size_t n = 0; n < lines.size(); ++n) {
        std::string_view line = lines[n];
        if (line.empty()) continue;
        // The size test comes first so that indexing and substr(2) stay inside the line. Hex
        // digits start after the 'S' and the type character.
        if (line.size() < 4 || line[0] != 'S' || !recordBytes(line.substr(2), bytes) ||
            bytes.empty()) {
            error = where(n) + word(NOT_AN_S_RECORD);
            return false;
        }
        // The first byte counts those that follow it, so the record holds one more than it says.
        if (bytes[0] + 1u != bytes.size()) {
            error = where(n) + word(RECORD_LENGTH);
            return false;
        }
        unsigned sum = 0;
        for (uint8_t b : bytes)
            sum += b;
        if ((sum & 0xFF) != 0xFF) {
            error = where(n) + word(BAD_CHECKSUM);
            return false;
        }
        char type = line[1];
        // The type decides how many address bytes follow the count; 0 marks a type that is not
        // handled, such as S4.
        int addressSize = type == '0' || type == '1' || type == '5' || type == '9' ? 2
                          : type == '2' || type == '6' || type == '8'              ? 3
                          : type == '3' || type == '7'                             ? 4
                                                                                   : 0;
        // Besides the address there must be at least the count and the checksum; this keeps the
        // data size computed below from going under zero.
        if (addressSize == 0 || bytes.size() < static_cast<size_t>(addressSize) + 2) {
            error = where(n) + word(UNKNOWN_S_TYPE, 0, type);
            return false;
        }
        unsigned long address = 0;
        for (int i = 1; i <= addressSize; ++i)
            address = address << 8 | bytes[static_cast<size_t>(i)];
        const uint8_t* data = bytes.data() + 1 + addressSize;
        size_t size = bytes.size() - 2 - static_cast<size_t>(addressSize);
        any = true;
        // S1 to S3 carry data and S7 to S9 the start address. S0, S5 and S6 are verified like the
        // rest, but their contents are not used.
        if (type >= '1' && type <= '3') {
            if (address + size > 0x10000 ||
                !addBytes(out, static_cast<unsigned>(address), data, size)) {
                error = where(n) + word(DATA_BEYOND_FFFF);
                return false;
            }
        } else if (type >= '7') {
            if (address > 0xFFFF) {
                error = where(n) + word(START_BEYOND_FFFF);
                return false;
            }
            out.start = static_cast<int>(address);
        }
    }
    if (!any) {
        error = word(NO_S_RECORDS);
        return false;
    }
    return true;
}

bool readIntelHex(const std::string& text, ProgramFile& out, std::string& error) {
    out = ProgramFile{};
    std::vector<std::string_view> lines = textLines(text);
    std::vector<uint8_t> bytes;
    bool ended = false;
    // Reading stops at the end-of-file record; lines after it are not looked at.
    for (size_t n = 0; n < lines.size() && !ended; ++n) {
        std::string_view line = lines[n];
        if (line.empty()) continue;
        // Five bytes is the least a record can have: count, two address bytes, type and checksum.
        // ":00000001FF" is exactly that, and its bytes add up to $100.
        if (line[0] != ':' || !recordBytes(line.substr(1), bytes) || bytes.size() < 5) {
            error = where(n) + word(NOT_A_HEX_RECORD);
            return false;
        }
        if (bytes[0] + 5u != bytes.size()) {
            error = where(n) + word(RECORD_LENGTH);
            return false;
        }
        unsigned sum = 0;
        for (uint8_t b : bytes)
            sum += b;
        if (sum & 0xFF) {
            error = where(n) + word(BAD_CHECKSUM);
            return false;
        }
        unsigned address = static_cast<unsigned>(bytes[1] << 8 | bytes[2]);
        const uint8_t* data = bytes.data() + 4;
        size_t size = bytes[0];
        switch (bytes[3]) {
        case 0x00:
            if (!addBytes(out, address, data, size)) {
                error = where(n) + word(DATA_BEYOND_FFFF);
                return false;
            }
            break;
        case 0x01: ended = true; break;
        case 0x02:
        case 0x04:
            // Only the first 64 KB exist here.
            if (size != 2 || data[0] || data[1]) {
                error = where(n) + word(ADDRESS_BEYOND_FFFF);
                return false;
            }
            break;
        // A start counts only when its upper two bytes are 0; otherwise `start` keeps its earlier
        // value. Type 05 below follows the same rule.
        case 0x03:
            if (size == 4 && !data[0] && !data[1]) out.start = data[2] << 8 | data[3];
            break;
        case 0x05:
            if (size == 4 && !data[0] && !data[1]) out.start = data[2] << 8 | data[3];
            break;
        default: error = where(n) + word(UNKNOWN_TYPE); return false;
        }
    }
    if (!ended) {
        error = word(NO_END_OF_FILE);
        return false;
    }
    return true;
}

namespace {

// Walks a tape block by block. It holds a reference, so the tape must outlive it.
struct TapeReader {
    const std::vector<uint8_t>& tape;
    size_t pos = 0;

    // The next block; false at the end of the tape.
    bool next(uint8_t& type, std::vector<uint8_t>& data, std::string& error) {
        // Skips whatever precedes the sync pair, so the length of the leader does not matter.
        while (pos + 1 < tape.size() && !(tape[pos] == 0x3C && tape[pos + 1] == 0x5A))
            ++pos;
        // Leaves `error` untouched, which is how a caller tells the plain end of the tape from a
        // damaged block. The caller must therefore clear it beforehand.
        if (pos + 1 >= tape.size()) return false;
        size_t at = pos;
        pos += 2;
        if (pos + 2 > tape.size()) return truncated(at, error);
        type = tape[pos];
        // Undoes the writer's length in eight bits: 16 gives a 14-byte header, and 0 wraps to 254.
        size_t size = static_cast<uint8_t>(tape[pos + 1] - 2);
        pos += 2;
        if (pos + size + 1 > tape.size()) return truncated(at, error);
        data.assign(tape.begin() + static_cast<long>(pos),
                    tape.begin() + static_cast<long>(pos + size));
        unsigned sum = tape[pos + size];
        for (uint8_t b : data)
            sum += b;
        // Moves past the block before the checksum is judged, so `pos` is beyond it in either
        // case.
        pos += size + 1;
        if (sum & 0xFF) {
            error = word(BLOCK_CHECKSUM, (long long)at);
            return false;
        }
        return true;
    }

    bool truncated(size_t at, std::string& error) {
        error = word(BLOCK_CUT_SHORT, (long long)at);
        // Going to the end makes a further call report the end of the tape.
        pos = tape.size();
        return false;
    }
};

} // namespace

bool readK7Binary(const std::vector<uint8_t>& tape, ProgramFile& out, std::string& error) {
    out = ProgramFile{};
    TapeReader reader{tape};
    uint8_t type = 0;
    std::vector<uint8_t> data;
    // A reason left from an earlier call would otherwise be taken for a damaged block in the tests
    // below.
    error.clear();
    for (;;) {
        // Other files are passed over until a binary header turns up, but a damaged block among
        // them ends the search with its own reason.
        if (!reader.next(type, data, error)) {
            if (error.empty()) error = word(NO_BINARY_FILE);
            return false;
        }
        // The size is tested first because the kind and the start address are read at offsets 11
        // to 13.
        if (type == 0x00 && data.size() >= 14 && data[11] == K7_KIND_BINARY) break;
    }
    out.start = data[12] << 8 | data[13];
    for (;;) {
        if (!reader.next(type, data, error)) {
            if (error.empty()) error = word(NO_END_BLOCK);
            return false;
        }
        // The only successful way out; whatever follows on the tape is not read.
        if (type == 0xFF) return true;
        // Two bytes of address are required; a block with nothing after them is accepted and adds
        // nothing.
        if (type != 0x01 || data.size() < 2) {
            error = word(BAD_BLOCK);
            return false;
        }
        unsigned address = static_cast<unsigned>(data[0] << 8 | data[1]);
        if (!addBytes(out, address, data.data() + 2, data.size() - 2)) {
            error = word(DATA_BEYOND_FFFF);
            return false;
        }
    }
}

bool readProgram(ProgramFormat format, const std::vector<uint8_t>& bytes, ProgramFile& out,
                 std::string& error) {
    std::string text(bytes.begin(), bytes.end());
    switch (format) {
    case ProgramFormat::SRecords: return readSRecords(text, out, error);
    case ProgramFormat::IntelHex: return readIntelHex(text, out, error);
    case ProgramFormat::K7: return readK7Binary(bytes, out, error);
    case ProgramFormat::Raw: break;
    }
    out = ProgramFile{};
    if (bytes.size() > 0x10000) {
        error = word(LARGER_THAN_64K);
        return false;
    }
    // An empty raw file succeeds with no segments rather than one empty segment.
    if (!bytes.empty()) out.segments.push_back({0, bytes});
    return true;
}

bool readProgramFile(const std::string& path, ProgramFile& out, std::string& error) {
    long long size = 0;
    std::FILE* file = openRegularFile(path, size);
    if (!file) {
        error = word(CANNOT_READ);
        return false;
    }
    // Records of a 64 KB program take about three times its size; a tape may carry more.
    if (size > 64 * 1024 * 1024) {
        std::fclose(file);
        error = word(TOO_LARGE);
        return false;
    }
    // The size limit is checked before this, as the buffer takes the whole file at once.
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    // A short read counts as failure, so a partly read file never reaches the parsers.
    if (got != bytes.size()) {
        error = word(CANNOT_READ);
        return false;
    }
    return readProgram(programFormatOf(path), bytes, out, error);
}

// Only the pointer is kept, so the function must stay callable as long as readers may report
// errors.
void setProgramWords(const char* (*words)(ProgramWord)) {
    givenWords = words;
}
