#include "asm/opcode_lookup.h"

#include <string>
#include <unordered_map>

#include "cpu/opcode_table.h"

namespace {

struct Alias {
    const char* name;
    const char* same;
};

// Second names for the same instructions; the table holds the first ones.
constexpr Alias aliases[] = {
    {"LSL", "ASL"}, {"LSLA", "ASLA"}, {"LSLB", "ASLB"}, {"BHS", "BCC"},
    {"BLO", "BCS"}, {"LBHS", "LBCC"}, {"LBLO", "LBCS"},
};

struct FormsTable {
    InstructionForms forms[256];
    // Every line asks, some several times: a map rather than the table's search.
    std::unordered_map<std::string, const InstructionForms*> byName;
    FormsTable() {
        for (int m = 0; m < mnemonicCount && m < 256; ++m)
            for (int format = 0; format < FORMAT_COUNT; ++format) {
                int index = m == 0 ? -1 : findOpcode(m, format);
                // Index page 1 and 2 are the $10 and $11 prefixes.
                forms[m].code[format] = index < 0 ? -1 : ((index >> 8) ? 0x0F00 : 0) + index;
            }
        for (int m = 1; m < mnemonicCount && m < 256; ++m)
            byName[mnemonicTable[m]] = &forms[m];
        for (const Alias& alias : aliases)
            byName[alias.name] = byName.at(alias.same);
    }
};

} // namespace

const InstructionForms* findInstruction(std::string_view upperName) {
    static const FormsTable table;
    auto found = table.byName.find(std::string(upperName));
    return found == table.byName.end() ? nullptr : found->second;
}
