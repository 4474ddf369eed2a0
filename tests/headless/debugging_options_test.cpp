// qorva-headless with the debugging tools: --symbols in the three formats, a --load address
// by name, and the --trace and --profile files of one run, which agree with each other.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "asm/assembler.h"
#include "asm/output_image.h"
#include "support/temp_dir.h"

namespace {

// Called by the monitor's G: OUTER calls INNER twice, then back to the monitor.
const char* const PROGRAM = R"(
        ORG $1000
MAIN    JSR OUTER
        RTS
OUTER   BSR INNER
        BSR INNER
        RTS
INNER   NOP
        RTS
)";

class DebuggingOptions : public ::testing::Test {
  protected:
    TempDir dir;

    void SetUp() override {
        Assembler assembler;
        ASSERT_TRUE(assembler.assembleText("p.asm", PROGRAM));
        std::vector<uint8_t> image;
        std::vector<std::string> errors;
        ASSERT_TRUE(buildImage(assembler.listing(), {}, 0xFF, image, errors));
        dir.write("p.bin", image);
        dir.write("qorva.sym", formatSymbols(assembler.symbols()));
        // The same names as lwasm and asm6809 write them.
        dir.write("lwasm.sym", "INNER EQU $1009\nMAIN EQU $1000\nOUTER EQU $1004\n");
        dir.write("asm6809.sym", "OUTER\tequ\t4100\nINNER\tequ\t4105\n.exec\tequ\t4096\n"
                                 "MAIN\tequ\t4096\n");
    }
    static std::string slurp(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    int run(const std::string& arguments, std::string& err) const {
        const std::string command = "cd '" + dir.path + "' && '" QORVA_HEADLESS_PROGRAM "' " +
                                    arguments + " >out.txt 2>err.txt";
        const int raw = std::system(command.c_str());
        err = slurp(dir.file("err.txt"));
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
};

TEST_F(DebuggingOptions, TraceAndProfileOfOneRunAgree) {
    for (const char* symbols : {"qorva.sym", "lwasm.sym", "asm6809.sym"}) {
        SCOPED_TRACE(symbols);
        std::string err;
        ASSERT_EQ(run(std::string("--symbols ") + symbols +
                          " --load p.bin@MAIN --type 'G 1000\\r' --trace t.txt --profile p.csv",
                      err),
                  0)
            << err;
        // The trace: a line per instruction, cycles adding up, operands by name.
        std::istringstream trace(slurp(dir.file("t.txt")));
        unsigned long long cycles = 0, lines = 0, callsOfInner = 0;
        for (std::string line; std::getline(trace, line);) {
            if (line[0] == '#') continue;
            ASSERT_EQ(std::stoull(line.substr(0, 10)), cycles) << line;
            cycles += std::stoull(line.substr(12, 3));
            ++lines;
            if (line.find("BSR    INNER ") != std::string::npos) ++callsOfInner;
        }
        EXPECT_EQ(callsOfInner, 2u);
        // The profile counts the same run.
        std::istringstream profile(slurp(dir.file("p.csv")));
        std::string line;
        std::getline(profile, line);
        EXPECT_EQ(line, "kind,address,symbol,executed,calls,cycles,inclusive_cycles,share");
        std::map<std::string, std::string> routines;
        unsigned long long executed = 0, spent = 0;
        while (std::getline(profile, line)) {
            std::vector<std::string> f;
            std::istringstream fields(line);
            for (std::string field; std::getline(fields, field, ',');)
                f.push_back(field);
            ASSERT_GE(f.size(), 7u) << line;
            // By address: the monitor has a MAIN of its own.
            if (f[0] == "routine") routines[f[1] + " " + f[2]] = f[4] + " " + f[5] + " " + f[6];
            if (f[0] == "address") {
                executed += std::stoull(f[3]);
                spent += std::stoull(f[5]);
            }
        }
        EXPECT_EQ(executed, lines);
        EXPECT_EQ(spent, cycles);
        // calls, exclusive and inclusive: INNER NOP 2 + RTS 5; OUTER BSR 7 twice, RTS 5.
        EXPECT_EQ(routines["1009 INNER"], "2 14 14");
        EXPECT_EQ(routines["1004 OUTER"], "1 19 33");
        EXPECT_EQ(routines["1000 MAIN"], "1 13 46"); // JSR 8, RTS 5
    }
}

TEST_F(DebuggingOptions, BadSymbolsAndNamesStopBeforeRunning) {
    dir.write("bad.sym", "MAIN $1000\nOUTER is $1004\n");
    const struct {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"--symbols bad.sym", "qorva-headless: --symbols bad.sym:2: not a symbol line"},
        {"--symbols missing.sym", "qorva-headless: --symbols missing.sym: cannot be read"},
        // The built-in monitor's names are there, but not the program's.
        {"--load p.bin@OUTER", "qorva-headless: --load p.bin@OUTER: unknown name \"OUTER\""},
        {"--symbols qorva.sym --load p.bin@MAINS",
         "qorva-headless: --load p.bin@MAINS: unknown name \"MAINS\""},
        {"--trace no/such/folder/t.txt", "qorva-headless: cannot write the trace"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        std::string err;
        EXPECT_EQ(run(std::string(c.arguments) + " --cycles 100", err), 1);
        EXPECT_EQ(err.substr(0, std::string(c.message).size()), c.message) << err;
    }
    // A name that reads as hex is hex when no symbol has it.
    std::string err;
    EXPECT_EQ(run("--load p.bin@ABC --cycles 100", err), 0) << err;
}

} // namespace
