// The debugger fixture with programs assembled by qorva-asm's assembler: the bytes go to
// bank 15 RAM (which the fixture's map shows at the same addresses) and the symbols to a
// "NAME $HHHH" file in a temporary folder, as `qorva-asm -s` writes it.
#pragma once

#include <fstream>
#include <string>

#include "asm/assembler.h"
#include "asm/output_image.h"
#include "debugger/execution_state.h"
#include "debugger_fixture.h"
#include "support/temp_dir.h"

class ToolsTest : public DebuggerTest {
  protected:
    void SetUp() override {
        DebuggerTest::SetUp();
        executionState().reset();
    }
    void TearDown() override {
        executionState().reset();
        DebuggerTest::TearDown();
    }

    // Assembles `source` into memory; its symbols go to `symbolsPath` (empty: nowhere).
    void assemble(const std::string& source, const std::string& symbolsPath = {}) {
        Assembler assembler;
        ASSERT_TRUE(assembler.assembleText("test.asm", source)) << joined(assembler.errors());
        for (const ListingEntry& entry : assembler.listing())
            for (size_t i = 0; entry.address >= 0 && i < entry.bytes.size(); ++i)
                machine.bankedRam[15][uint16_t(entry.address + i)] = entry.bytes[i];
        if (!symbolsPath.empty()) {
            std::ofstream(symbolsPath) << formatSymbols(assembler.symbols());
        }
    }
    // Assembles and loads the symbols.
    void assembleWithSymbols(const std::string& source) {
        const std::string path = dir.file("test.sym");
        assemble(source, path);
        std::string error;
        ASSERT_TRUE(executionState().loadSymbolFile(path, error)) << error;
    }
    std::string write(const std::string& name, const std::string& text) {
        return dir.write(name, text);
    }
    static std::string joined(const std::vector<std::string>& lines) {
        std::string all;
        for (const std::string& line : lines)
            all += line + "\n";
        return all;
    }
    static uint16_t valueOf(const std::string& name) {
        uint16_t value = 0;
        EXPECT_TRUE(executionState().symbols().valueOf(name, value)) << name;
        return value;
    }

    TempDir dir;
};
