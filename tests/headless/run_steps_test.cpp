// The steps model: how a script's lines read, and that a step written out reads back the same.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless/run_steps.h"

namespace {

// Parses a whole script under the fixed name t.qs, which the tests expect back in each step's
// source. A parse failure is recorded with EXPECT, because ASSERT cannot be used in a function
// that returns a value; the steps are still returned, so callers check their number before
// indexing.
std::vector<Step> parsed(const std::string& text) {
    std::vector<Step> steps;
    std::string error;
    EXPECT_TRUE(parseScript(text, "t.qs", steps, error)) << error;
    return steps;
}

// What each kind of argument becomes.
TEST(RunSteps, LinesReadAsTheirVerbs) {
    // The literals join into one script of 13 lines. A doubled backslash leaves an escape for the
    // parser to read, while \r\n is a real line end.
    const std::vector<Step> steps =
        parsed("TYPE G 1000\\r\r\n"           // a verb in any case, a CR LF line end
               "type \"  two  \"\n"           // quotes keep the blanks
               "key ctrl-c\n"                 //
               "  break  $1017  \n"           // blanks around
               "watch-read 2000-20FF\n"       //
               "wait-text \"Type H\" 250\n"   //
               "wait-text READY\n"            //
               "expect-memory 1000 = 86 2a\n" //
               "expect-register pc=1017\n"    //
               "expect-stop Watch-Write\n"    //
               "dump 0-F out file.bin\n"      //
               "until-idle\n"                 //
               "screen");                     // no line break at the end
    // Stops the test here on a wrong count, since the checks below index up to steps[12].
    ASSERT_EQ(steps.size(), 13u);
    EXPECT_EQ(steps[0].verb, Verb::Type);
    // The written escape became one carriage return, and the CR of the line end was dropped.
    EXPECT_EQ(steps[0].text, "G 1000\r");
    EXPECT_EQ(steps[0].source, "t.qs:1");
    EXPECT_EQ(steps[1].text, "  two  ");
    EXPECT_EQ(steps[2].text, "\x03");
    // Addresses stay text as written, the $ included; only the blanks around them go.
    EXPECT_EQ(steps[3].address, "$1017");
    EXPECT_EQ(steps[4].address, "2000");
    EXPECT_EQ(steps[4].address2, "20FF");
    EXPECT_EQ(steps[5].text, "Type H");
    EXPECT_EQ(steps[5].number, 250);
    EXPECT_EQ(steps[6].text, "READY");
    // A negative number marks a wait given without a limit.
    EXPECT_LT(steps[6].number, 0);
    EXPECT_EQ(steps[7].address, "1000");
    EXPECT_EQ(steps[7].bytes, (std::vector<uint8_t>{0x86, 0x2A}));
    // The register's name is put in capitals, while its value stays text.
    EXPECT_EQ(steps[8].text, "PC");
    EXPECT_EQ(steps[8].value, "1017");
    EXPECT_EQ(steps[9].stop, EndedBy::WatchWrite);
    // The file name runs to the end of the line, so its blank needs no quotes.
    EXPECT_EQ(steps[10].text, "out file.bin");
    EXPECT_EQ(steps[11].verb, Verb::UntilIdle);
    EXPECT_EQ(steps[12].verb, Verb::Screen);
    EXPECT_EQ(steps[12].source, "t.qs:13");
}

// A script line written out from its step reads back as the same step, and so does the
// command line made from it.
TEST(RunSteps, WrittenOutStepsReadBack) {
    // Each line is already spelled as scriptLine writes it, since the comparison is exact: quotes
    // where leading blanks must survive, no blanks around an equals sign.
    const char* const lines[] = {"type \"  G 1000\\r\"",
                                 "key Esc",
                                 "break 1017",
                                 "watch-write 2000-2001",
                                 "until-text PASSED",
                                 "until-idle 30",
                                 "stop-on-invalid",
                                 "exit-port BFFF",
                                 "print-port BFFE",
                                 "wait-ms 12.5",
                                 "wait-cycles 99",
                                 "expect-text a \"b\"",
                                 "expect-memory 10=01",
                                 "expect-register D=0102",
                                 "expect-stop timeout",
                                 "screenshot a.png",
                                 "screen"};
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        const std::vector<Step> steps = parsed(line);
        ASSERT_EQ(steps.size(), 1u);
        EXPECT_EQ(scriptLine(steps[0]), line);
        const std::vector<std::string> words = optionWords(steps[0]);
        ASSERT_FALSE(words.empty());
        Verb verb;
        // --ms, --cycles and --settle are the older names of three verbs.
        if (words[0] != "--ms" && words[0] != "--cycles" && words[0] != "--settle") {
            ASSERT_TRUE(stepOptionVerb(words[0], verb));
            EXPECT_EQ(verb, steps[0].verb);
        }
        // Rebuilds the step from the option words alone. The verb is copied rather than looked up,
        // so the three older names take this path too.
        Step again;
        again.verb = steps[0].verb;
        again.source = words[0];
        // A single word means the verb came without an argument, which is parsed as empty text.
        again.argument = words.size() > 1 ? words[1] : "";
        std::string error;
        ASSERT_TRUE(parseStepArgument(again, error)) << error;
        EXPECT_EQ(again.text, steps[0].text);
        EXPECT_EQ(again.address, steps[0].address);
        EXPECT_EQ(again.bytes, steps[0].bytes);
        EXPECT_EQ(again.number, steps[0].number);
    }
}

TEST(RunSteps, BadLinesNameTheLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"# fine\n\nfly away\n", "t.qs:3: unknown verb fly"},
        {"type\n", "t.qs:1: type needs a text to type"},
        {"wait-cycles 1.5\n", "t.qs:1: wait-cycles needs a whole number of cycles, not 1.5"},
        {"wait-ms -1\n", "t.qs:1: wait-ms needs a number of milliseconds, not -1"},
        {"expect-register X\n", "t.qs:1: expect-register needs NAME=VALUE with a value"},
        {"expect-memory 10=0G\n", "t.qs:1: expect-memory needs the bytes as pairs of hex digits"},
        {"screenshot\n", "t.qs:1: screenshot needs a file name"},
        {"key Ctrl-1\n", "t.qs:1: key does not know the key Ctrl-1"},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so an earlier message cannot satisfy a later check.
        std::vector<Step> steps;
        std::string error;
        EXPECT_FALSE(parseScript(c.text, "t.qs", steps, error)) << c.text;
        // A search with rfind from position 0 matches only at the start, so the message may go on
        // after the expected text.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

} // namespace
