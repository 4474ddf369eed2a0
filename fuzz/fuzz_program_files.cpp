// Program files a user hands --load: S-records, Intel HEX, K7 binaries and raw bytes. What
// a reader takes, written in its format and read again, is the same program.
#include <string>

#include "fuzz_support.h"
#include "formats/program_files.h"

namespace {
bool sameProgram(const ProgramFile& a, const ProgramFile& b) {
    if (a.segments.size() != b.segments.size()) return false;
    for (size_t i = 0; i < a.segments.size(); ++i)
        if (a.segments[i].address != b.segments[i].address ||
            a.segments[i].bytes != b.segments[i].bytes)
            return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputReader in{data, size};
    const ProgramFormat format = ProgramFormat(in.byte() & 3);
    const std::vector<uint8_t> bytes(in.data, in.data + in.size);
    ProgramFile program;
    std::string error;
    if (!readProgram(format, bytes, program, error)) {
        if (error.empty()) finding("a refused program file without a reason");
        return 0;
    }
    for (const ProgramSegment& segment : program.segments)
        if (segment.address + segment.bytes.size() > 0x10000) finding("a segment past $FFFF");

    // The writers lay the program out in address order, one run per segment.
    std::string written;
    std::vector<uint8_t> again;
    ProgramFile reread;
    switch (format) {
    case ProgramFormat::SRecords:
        written = writeSRecords(program, "fuzz");
        again.assign(written.begin(), written.end());
        break;
    case ProgramFormat::IntelHex:
        written = writeIntelHex(program);
        again.assign(written.begin(), written.end());
        break;
    case ProgramFormat::K7:
        again = writeK7Binary(program, "fuzz");
        break;
    case ProgramFormat::Raw:
        return 0;
    }
    if (!readProgram(format, again, reread, error)) finding("a written program does not read back");
    if (!sameProgram(program, reread)) finding("a written program reads back changed");
    return 0;
}
