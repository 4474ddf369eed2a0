// qorva-headless as the test runner of a CI: stop conditions, checks, scripts, ports, exit
// codes and reports, each through a real run of the real program on a small assembled program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "asm/asm_support.h"
#include "headless/program_run.h"
#include "support/report_readers.h"
#include "support/temp_dir.h"

namespace {

// At $1000. Addresses: $1002 STA $2000, $1005 LDA $2001, $100B loop, $100F JSR PUTCH, $1012
// STA $3F00 (the print port in the tests), $1017 shown, $1019 STB $3F01 (the exit port), $101E
// STB $2002, $1021 RTS back to the monitor.
const char* const PROGRAM = R"(
        ORG     $1000
start   LDA     #$2A
        STA     $2000
        LDA     $2001
        LDX     #msg
loop    LDA     ,X+
        BEQ     shown
        JSR     $F800
        STA     $3F00
        BRA     loop
shown   LDB     #7
        STB     $3F01
        LDB     #9
        STB     $2002
        RTS
msg     FCC     "PASSED"
        FCB     0
)";

// One command line and what its run must give: the exact exit status, texts that must each occur
// somewhere in stderr, in no set order, and one text for stdout. A case that leaves out inOut
// checks nothing there, since an empty string is found at position 0 of whatever was printed.
struct RunCase {
    std::string arguments;
    int status;
    std::vector<std::string> inErr;
    std::string inOut = "";
};

// GoogleTest builds a new fixture for each test, so files written by one test are not there for
// the next. Within a test the folder is shared by the runs: scripts and reports stay in it until
// they are overwritten.
class TestRunner : public ::testing::Test {
  protected:
    TempDir dir;

    // A failed ASSERT here makes GoogleTest skip the test body, so a program that does not
    // assemble shows its first error instead of a row of odd run results. The addresses in
    // prog.sym are written by hand and must move with PROGRAM: an instruction added before the
    // loop would shift both loop and shown.
    void SetUp() override {
        ASSERT_FALSE(dir.path.empty());
        const Assembled program = assembleSource(PROGRAM);
        ASSERT_TRUE(program.ok) << (program.errors.empty() ? "" : program.errors[0]);
        dir.write("prog.bin", program.bytes);
        dir.write("inv.bin", std::vector<uint8_t>{0x12, 0x87}); // NOP, then no such code
        write("prog.sym", "start $1000\nloop $100B\nshown $1017\n");
    }
    // Binary mode keeps line ends and bytes as given on every platform. The stream is a temporary,
    // closed at the end of the statement, so a run started on the next line reads the complete
    // file. Writing a name again replaces its old content.
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(dir.file(name), std::ios::binary) << text;
    }
    // The language is fixed to English because the tests compare message texts. A double backslash
    // before r in these C++ strings hands over a backslash and an r, not a carriage return.
    Outcome run(const std::string& arguments) const {
        return runHeadlessProgram(dir, "--lang en " + arguments);
    }
    // Starts one separate run per case. The checks are EXPECTs, so a failing case does not hide
    // the ones after it, and the trace names the command line that failed.
    void expectRuns(const std::vector<RunCase>& cases) const {
        for (const RunCase& c : cases) {
            SCOPED_TRACE(c.arguments);
            const Outcome outcome = run(c.arguments);
            EXPECT_EQ(outcome.status, c.status) << outcome.err;
            for (const std::string& text : c.inErr)
                EXPECT_NE(outcome.err.find(text), std::string::npos) << outcome.err;
            EXPECT_NE(outcome.out.find(c.inOut), std::string::npos) << outcome.out;
        }
    }
};

// Loads the program and types the monitor command that starts it. The trailing space matters:
// tests append further options directly to this string.
const std::string GO = "--load prog.bin@1000 --type 'G 1000\\r' ";

// Each stop condition ends the run and says so; the first that happens wins.
TEST_F(TestRunner, EachStopConditionEndsTheRunAndIsNamed) {
    // Which stop wins follows from the program's order. The write to $2000 at $1002 comes before
    // the break at $1017, but the write to $2002 at $101E comes after it, so the same break loses
    // to a watch on 2000 and wins over one on 2001-2002. Timeouts are matched by their leading
    // digits only: 5 ms at 2000 cycles per ms is 10000 cycles, and "1000" leaves room for a run
    // that ends a few cycles later.
    expectRuns({
        {GO + "--break 1017 --expect-stop break", 0, {"stopped by break at $1017"}},
        {GO + "--break \\$1017 --expect-register PC=0x1017", 0, {"break at $1017"}},
        // Addresses by name: the program's symbols, the built-in monitor's.
        {GO + "--symbols prog.sym --break shown --expect-register PC=shown",
         0,
         {"stopped by break at $1017 (shown)"}},
        {GO + "--symbols prog.sym --break 'shown+2' --watch-read 'loop+10'", 0, {"break at $1019"}},
        {"--break GETCH --expect-stop break", 0, {"break at $F988 (GETCH)"}},
        {GO + "--watch-write 2000 --expect-stop watch-write",
         0,
         {"stopped by watch-write of $2000 (value $2A) by the instruction at $1002"}},
        {GO + "--watch-read 2001-2003 --expect-stop watch-read",
         0,
         {"watch-read of $2001", "by the instruction at $1005"}},
        // The range holds $2002, written late in the program, after the $2000 write.
        {GO + "--watch-write 2001-2002 --break 1017 --expect-stop break", 0, {"break at $1017"}},
        {GO + "--watch-write 2000 --break 1017 --expect-stop watch-write",
         0,
         {"watch-write of $2000"}},
        {GO + "--until-text PASSED --expect-stop text", 0, {"stopped by text on"}},
        {"--type 'xyz\\r' --until-idle --expect-stop idle", 0, {"stopped by idle"}},
        {"--until-idle --expect-stop idle", 0, {"stopped by idle"}},
        {"--stop-on-invalid --load inv.bin@1000 --type 'G 1000\\r' --expect-stop "
         "invalid",
         0,
         {"stopped by invalid operation code at $1001"}},
        {GO + "--exit-port 3F01 --expect-stop exit",
         7,
         {"stopped by exit port $3F01 written with $07 after"}},
        {"--ms 5 --expect-stop timeout", 0, {"stopped by timeout after 1000"}},
        {"--cycles 1234 --expect-stop timeout", 0, {"timeout after 123"}},
    });
}

// Each check: met, it says nothing more; not met, one line with what it expected and found.
TEST_F(TestRunner, EachCheckSaysWhatItExpectedAndFound) {
    // At $1021 the stores are done: A holds the zero that ended the text, B holds 9, and D is the
    // two together, $0009. X starts at msg, $1022, and steps over six letters and the zero, which
    // gives $1029. The bytes from $1FFF are 00, 2A and 00, as the program only reads $2001. The
    // flags in CC are not pinned to a value. A failed check gives status 3.
    expectRuns({
        {GO + "--break 1021 --expect-memory 2000=2A --expect-memory '2000 = 2A 00 09'"
              " --expect-register A=00 --expect-register B=09 --expect-register D=0009 "
              "--expect-text PASSED --expect-stop break",
         0,
         {"stopped by break at $1021"}},
        {GO + "--expect-memory 2000=2B",
         3,
         {"--expect-memory: expect-memory 2000=2B: expected $2000 = 2B, found 2A\n"}},
        {GO + "--expect-memory 1FFF=002A01", 3, {"expected $1FFF = 00 2A 01, found 00 2A 00"}},
        {GO + "--break 1017 --expect-register X=1000", 3, {"expected X = $1000, found $1029"}},
        {GO + "--break 1017 --expect-register cc=0", 3, {"expected CC = $00, found $"}},
        {GO + "--expect-text FAILED",
         3,
         {"expected the screen to show \"FAILED\", found a screen ending"}},
        {GO + "--break 1017 --expect-stop exit",
         3,
         {"expected a stop by exit, found break at $1017"}},
        // Two failures, two lines; the timeout decides the code.
        {"--ms 5 --until-text never --expect-stop text --expect-text never",
         4,
         {"expected a stop by text, found timeout after 1000",
          "expected the screen to show \"never\""}},
    });
}

// The same program is run with and without the two port options, so the only difference between
// the runs is what a store to $3F00 or $3F01 does.
TEST_F(TestRunner, ThePortsExistOnlyWhenAsked) {
    Outcome outcome = run(GO + "--print-port 3F00 --exit-port 3F01");
    EXPECT_EQ(outcome.status, 7) << outcome.err;
    // The match is exact: the terminating zero must not be printed, because BEQ leaves the loop
    // before the store to $3F00. It also shows that the screen is not written to stdout unasked.
    EXPECT_EQ(outcome.out, "PASSED");
    // Without them the same writes are memory like any other.
    outcome = run(GO + "--expect-memory 3F00=44 --expect-memory 3F01=07");
    // As plain memory, $3F00 keeps the last letter stored, the D of PASSED ($44), and $3F01 keeps
    // the 7. That 7 no longer sets the exit status.
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "");
    // The exit port's value is the program's verdict, 0 included.
    write("zero.bin", std::string("\xC6\x00\xF7\x3F\x01\x20\xFE", 7)); // LDB #0, STB $3F01, BRA *
    // The program ends in a branch to itself, so without the port the run would go on to its 2000
    // ms limit. Reaching that limit can also give status 0, which is why the stop message is
    // checked as well as the status.
    outcome = run("--load zero.bin@1000 --type 'G 1000\\r' --exit-port 3F01 --ms 2000");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_NE(outcome.err.find("stopped by exit port $3F01 written with $00"), std::string::npos);
}

// Every bad option refuses to run, with status 1 and what was wrong.
TEST_F(TestRunner, BadStepOptionsStopBeforeRunning) {
    // Addresses are resolved before the run: shown is a label in the assembled source, yet it is
    // unknown without --symbols. FFFF=0102 is refused because its second byte would lie at $10000,
    // and A=123 because A is 8 bits wide. A report path that cannot be written is also status 1,
    // unlike a script verb's output file, which gives 5.
    expectRuns({
        {"--break", 1, {"--break needs a value"}},
        {"--break nosuch", 1, {"--break: no address nosuch (unknown name \"nosuch\""}},
        {GO + "--break shown", 1, {"--break: no address shown"}},
        {"--symbols missing.sym", 1, {"missing.sym: cannot be read"}},
        // Another ROM has none of the built-in monitor's names.
        {"--rom prog.bin --break GETCH", 1, {"--break: no address GETCH"}},
        {"--break 'a b'", 1, {"--break needs an address"}},
        {"--watch-read 2000-1000", 1, {"the range 2000-1000 ends before it starts"}},
        {"--watch-write 2000-zz", 1, {"no address zz"}},
        {"--expect-memory 2000", 1, {"--expect-memory needs ADDR=HEXBYTES"}},
        {"--expect-memory 2000=2", 1, {"pairs of hex digits"}},
        {"--expect-memory FFFF=0102", 1, {"the bytes run past $FFFF"}},
        {"--expect-register Q=1", 1, {"NAME one of A B D X Y U S PC DP CC"}},
        {"--expect-register A=123", 1, {"A holds one byte"}},
        {"--expect-register PC=", 1, {"needs NAME=VALUE with a value"}},
        {"--expect-stop soon", 1, {"--expect-stop needs one of timeout, break"}},
        {"--key Hyper", 1, {"--key does not know the key Hyper"}},
        {"--until-text ''", 1, {"--until-text needs a text"}},
        {"--script missing.qs", 1, {"cannot read the script missing.qs"}},
        {"--script .", 1, {"cannot read the script ."}},
        {"-i --break 1000", 1, {"stop conditions, checks, scripts and reports do not"}},
        {"-i --junit j.xml", 1, {"stop conditions, checks, scripts and reports do not"}},
        {"--ms 1 --report no/such/dir.json", 1, {"cannot write the report no/such"}},
        {"--ms 1 --junit no/such/dir.xml", 1, {"cannot write the report no/such"}},
    });
}

// Keys by name go in their place among the typed text.
TEST_F(TestRunner, KeysByName) {
    // Typed texts and named keys that follow each other are joined into a single type line, in the
    // order of the options. Printing the script shows that order directly: Return and enter both
    // become \r, Ctrl-] becomes \x1D and Esc becomes \e.
    const Outcome outcome =
        run("--type 'M 1000 41' --key Return --type 'D 1000 1000' --key enter --key Tab "
            "--key Backspace --key x --key Ctrl-A --key Ctrl-] --key Esc --print-script");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_NE(outcome.out.find("type M 1000 41\\rD 1000 1000\\r\\t\\bx\\x01\\x1D\\e\n"),
              std::string::npos)
        << outcome.out;
}

// Every verb a script has, in one script against the monitor and the program.
TEST_F(TestRunner, EveryScriptVerb) {
    // insert-tape needs a file that exists, even an empty one; a missing tape is a script error
    // with status 5.
    std::ofstream(dir.file("blank.k7")).close();
    // The order of the lines carries the test. The state is saved before M changes $2100, so
    // loading it must bring back 0000. The three stops are set before G, and each wait then runs
    // on to the next one: the read of $2001 at $1005, the break at $1017, the write to $2002 at
    // $101E. The three verbs before the last screen have no wait after them, so here it is only
    // checked that they are accepted.
    write("all.qs", "# every verb once\n"
                    "\n"
                    "   # an indented comment\n"
                    "wait-text \"Type H\" 500\n"
                    "save-state start.qst\n"
                    "type M 2100 55 66\n"
                    "key Return\n"
                    "wait-idle\n"
                    "wait-ms 10\n"
                    "wait-cycles 1000\n"
                    "expect-memory 2100=5566\n"
                    "dump 2100-2101 bytes.bin\n"
                    "screen screen.txt\n"
                    "screenshot shot.png\n"
                    "load-state start.qst\n"
                    "expect-memory 2100=0000\n"
                    "break 1017\n"
                    "watch-read 2001\n"
                    "watch-write 2002\n"
                    "type G 1000\\r\n"
                    "wait-ms 2000\n"
                    "expect-stop watch-read\n"
                    "wait-ms 2000\n"
                    "expect-stop break\n"
                    "expect-register PC=1017\n"
                    "wait-ms 2000\n"
                    "expect-stop watch-write\n"
                    "expect-memory 2002=09\n"
                    "until-text B=09\n"
                    "wait-ms 2000\n"
                    "expect-stop text\n"
                    "until-idle 5\n"
                    "wait-ms 2000\n"
                    "expect-stop idle\n"
                    "expect-text PASSED\n"
                    "insert-tape blank.k7\n"
                    "rewind\n"
                    "type L\\r\n"
                    "wait-ms 50\n"
                    "reset\n"
                    "wait-text Reset 500\n"
                    "cold-start\n"
                    "expect-memory 2100=0000\n"
                    "wait-text QORVA 500\n"
                    "stop-on-invalid\n"
                    "exit-port 3F01\n"
                    "print-port 3F00\n"
                    "screen\n");
    const Outcome outcome = run("--load prog.bin@1000 --script all.qs --report r.json");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    // A dump range includes both ends, so 2100-2101 gives two bytes.
    EXPECT_EQ(slurp(dir.file("bytes.bin")), "\x55\x66");
    EXPECT_NE(slurp(dir.file("screen.txt")).find("> M 2100 55 66\n"), std::string::npos);
    // A PNG file starts with the byte $89 followed by the letters PNG, hence the offset of 1.
    EXPECT_EQ(slurp(dir.file("shot.png")).substr(1, 3), "PNG");
    // A search from the back limited to position 0 succeeds only if the output starts with the
    // text. The last verb, screen without a file name, writes to stdout, and after the cold start
    // the screen begins with the monitor's name.
    EXPECT_EQ(outcome.out.rfind("QORVA", 0), 0u) << outcome.out;
    JsonValue report;
    ASSERT_TRUE(JsonReader::read(slurp(dir.file("r.json")), report));
    const JsonValue& checks = report["cases"].items.at(0)["expectations"];
    // Counts the script's expect- lines. The wait-text lines that were met add no entry, so a new
    // expect- line in the script raises this number and a new wait does not.
    EXPECT_EQ(checks.items.size(), 11u);
    for (const JsonValue& check : checks.items)
        EXPECT_TRUE(check["passed"].boolean) << check["check"].text << ": " << check["found"].text;
}

// A script's errors name the file and the line and end the run with status 5.
TEST_F(TestRunner, ScriptErrorsNameTheFileAndTheLine) {
    const struct {
        const char* script;
        int status;
        const char* message;
    } cases[] = {
        {"wait-ms 1\nfrobnicate 3\n", 5, "s.qs:2: unknown verb frobnicate"},
        {"break 1000\nbreak xyz!\n", 5, "s.qs:2: break: no address xyz!"},
        {"\n\nwatch-read 3000-2000\n", 5, "s.qs:3: watch-read: the range 3000-2000 ends before"},
        {"wait-ms soon\n", 5, "s.qs:1: wait-ms needs a number of milliseconds, not soon"},
        {"wait-text Type H\n", 5, "s.qs:1: wait-text takes TEXT then MS; quote a text"},
        {"wait-text \"Type H\n", 5, "s.qs:1: wait-text has a text with no closing quote"},
        {"rewind now\n", 5, "s.qs:1: rewind takes nothing after it"},
        {"dump 2000 out.bin\n", 5, "s.qs:1: dump needs a range ADDR-ADDR"},
        {"type \\q\n", 5, "s.qs:1: type unknown escape \\q"},
        {"key Hyper\n", 5, "s.qs:1: key does not know the key Hyper"},
        {"expect-stop soon\n", 5, "s.qs:1: expect-stop needs one of"},
        {"wait-ms 1\ninsert-tape none.k7\n", 5,
         "s.qs:2: insert-tape: cannot load the tape none.k7"},
        {"wait-ms 1\nload-state none.qst\nwait-ms 1\n", 5, "s.qs:2: load-state: none.qst"},
        {"screenshot no/such/x.png\n", 5, "s.qs:1: screenshot: cannot write the screenshot"},
        {"screen no/such/x.txt\n", 5, "s.qs:1: screen: cannot write the screen to no/such"},
        {"dump 0-1 no/such/x.bin\n", 5, "s.qs:1: dump: cannot write the dump no/such/x.bin"},
        {"save-state no/such/x.qst\n", 5, "s.qs:1: save-state: no/such/x.qst"},
        // Waits that time out are no script errors.
        {"wait-text never 300\nexpect-text never\n", 4,
         "s.qs:1: wait-text never 300: expected the screen to show \"never\" within 300 ms, found "
         "timeout after 600"},
        {"type x\nwait-idle 0\n", 4, "s.qs:2: wait-idle 0: expected the program to wait for a key"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // The same file name serves for each case, so the messages can all name s.qs. Opening the
        // file cuts the old content, and a shorter script leaves no lines of a longer one behind.
        write("s.qs", c.script);
        const Outcome outcome = run("--script s.qs");
        EXPECT_EQ(outcome.status, c.status) << outcome.err;
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
    }
}

// Every exit code from a real run, in the order a run decides between them.
TEST_F(TestRunner, EveryExitCode) {
    // Each script leads to one outcome: a failed check, a wait that runs out, an unknown verb, and
    // a wait of 100 ms that is longer than the 10 ms budget given to it below (20000 cycles).
    write("fail.qs", "wait-ms 1\nexpect-text nothing\n");
    write("slow.qs", "wait-text nothing 10\n");
    write("bad.qs", "bogus\n");
    write("long.qs", "wait-ms 100\n");
    // The cases with several causes at once fix the ranking. A script error (5) wins over the exit
    // port's value, that value (7) wins over a failed check (3), and a failed check wins over
    // typed characters left unread (2). Reaching a plain --ms limit with nothing expected is a
    // success.
    expectRuns({
        {"--ms 1", 0, {}},
        {"--bogus", 1, {"unknown option --bogus"}},
        {"--ms 1 --type 'H\\r'", 2, {"2 typed characters were not read"}},
        {"--script fail.qs", 3, {"fail.qs:2:"}},
        {"--script slow.qs", 4, {"slow.qs:1:"}},
        // The whole run's budget is a timeout too.
        {"--ms 10 --script long.qs", 4, {"the run's budget of 20000 cycles ran out"}},
        {"--script bad.qs", 5, {"bad.qs:1: unknown verb bogus"}},
        {GO + "--exit-port 3F01", 7, {}},
        // A script error outranks the program's own verdict and a failed check.
        {GO + "--exit-port 3F01 --expect-text nothing --script bad.qs", 5, {}},
        {GO + "--exit-port 3F01 --expect-text nothing", 7, {}},
        {"--ms 1 --type 'H\\r' --expect-text nothing", 3, {}},
    });
}

// The reports read back by strict readers, as a CI system reads them.
TEST_F(TestRunner, ReportsReadBack) {
    write("one.qs", "type G 1000\\r\nbreak 1017\nwait-ms 2000\nexpect-stop break\n"
                    "expect-memory 2000=2A\nexpect-memory 2000=2B\n"
                    "expect-text <&> \"'\n");
    // This wait runs out and ends the scripts, so three.qs after it must be reported as not run.
    write("two.qs", "wait-text nothing 10\n");
    write("three.qs", "wait-ms 1\n");
    // The check given as an option forms a case of its own, judged although a script timed out. It
    // finds the $2A stored during one.qs, so the scripts share one machine rather than each
    // starting afresh.
    const Outcome outcome = run("--load prog.bin@1000 --script one.qs --script two.qs --script "
                                "three.qs --expect-memory 2000=2A --report r.json --junit "
                                "j.xml");
    // There are failed checks as well as a timeout, and the timeout decides the status.
    EXPECT_EQ(outcome.status, 4) << outcome.err;

    JsonValue json;
    ASSERT_TRUE(JsonReader::read(slurp(dir.file("r.json")), json)) << slurp(dir.file("r.json"));
    EXPECT_EQ(json["exit_code"].number, 4);
    EXPECT_EQ(json["stop"]["kind"].text, "timeout");
    EXPECT_GT(json["cycles"].number, 0);
    for (const char* name : {"A", "B", "X", "Y", "U", "S", "PC", "DP", "CC"})
        EXPECT_EQ(json["registers"][name].kind, JsonValue::Number) << name;
    // Null stands for no verdict. A 0 would look like a program that had reported success through
    // the port.
    EXPECT_EQ(json["exit_port_value"].kind, JsonValue::Null);
    const std::vector<JsonValue>& cases = json["cases"].items;
    // Three scripts and the command line's own check.
    ASSERT_EQ(cases.size(), 4u);
    EXPECT_EQ(cases[0]["name"].text, "one.qs");
    const std::vector<JsonValue>& checks = cases[0]["expectations"].items;
    ASSERT_EQ(checks.size(), 4u);
    EXPECT_TRUE(checks[0]["passed"].boolean);
    // Only the start is compared, as the cycle count follows it.
    EXPECT_EQ(checks[0]["found"].text.rfind("break at $1017 after ", 0), 0u);
    EXPECT_TRUE(checks[1]["passed"].boolean);
    EXPECT_FALSE(checks[2]["passed"].boolean);
    EXPECT_EQ(checks[2]["source"].text, "one.qs:6");
    EXPECT_EQ(checks[2]["expected"].text, "$2000 = 2B");
    EXPECT_EQ(checks[2]["found"].text, "2A");
    EXPECT_EQ(checks[3]["expected"].text, "the screen to show \"<&> \"'\"");
    EXPECT_TRUE(cases[1]["timed_out"].boolean);
    // A skipped script keeps its place in the list, so the cases still match the order of the
    // command line.
    EXPECT_FALSE(cases[2]["ran"].boolean);
    EXPECT_EQ(cases[3]["name"].text, "command line");
    EXPECT_TRUE(cases[3]["expectations"].items.at(0)["passed"].boolean);

    XmlElement junit;
    ASSERT_TRUE(XmlReader::read(slurp(dir.file("j.xml")), junit)) << slurp(dir.file("j.xml"));
    EXPECT_EQ(junit.name, "testsuites");
    const std::vector<const XmlElement*> suites = junit.all("testsuite");
    ASSERT_EQ(suites.size(), 1u);
    EXPECT_EQ(suites[0]->attribute("tests"), "4");
    // Counts failed cases, not failed checks. one.qs has two failure elements and two.qs has one,
    // three in all, but the suite reports 2.
    EXPECT_EQ(suites[0]->attribute("failures"), "2");
    EXPECT_EQ(suites[0]->attribute("errors"), "0");
    EXPECT_EQ(suites[0]->attribute("skipped"), "1");
    const std::vector<const XmlElement*> tests = suites[0]->all("testcase");
    ASSERT_EQ(tests.size(), 4u);
    EXPECT_EQ(tests[0]->attribute("name"), "one.qs");
    const std::vector<const XmlElement*> failures = tests[0]->all("failure");
    ASSERT_EQ(failures.size(), 2u); // one per failed expectation
    EXPECT_EQ(failures[0]->attribute("type"), "expect-memory");
    EXPECT_EQ(failures[0]->attribute("message"),
              "one.qs:6: expect-memory 2000=2B: expected $2000 = 2B, found 2A");
    // The reader gives back the original characters, so this holds only if the writer escaped them
    // properly.
    EXPECT_NE(failures[1]->text.find("<&> \"'"), std::string::npos);
    EXPECT_EQ(tests[1]->all("failure").size(), 1u);
    EXPECT_EQ(tests[2]->all("skipped").size(), 1u);
    EXPECT_TRUE(tests[3]->all("failure").empty());

    // A script error is an error of its case.
    write("bad.qs", "wait-ms 1\ndump 0-1 no/such/x.bin\n");
    // The reports of the run before are overwritten under the same names. The script's second line
    // fails while it is carried out, so the case counts as an error and not as a failure.
    EXPECT_EQ(run("--script bad.qs --junit j.xml --report r.json").status, 5);
    ASSERT_TRUE(XmlReader::read(slurp(dir.file("j.xml")), junit));
    EXPECT_EQ(junit.all("testsuite").at(0)->attribute("errors"), "1");
    ASSERT_TRUE(JsonReader::read(slurp(dir.file("r.json")), json));
    EXPECT_EQ(json["cases"].items.at(0)["error"].text,
              "bad.qs:2: dump: cannot write the dump no/such/x.bin");
}

// A command line written out as a script runs the same; a one-run script written out as options
// too; a script of several runs has no command line.
TEST_F(TestRunner, CommandLinesAndScriptsTurnIntoEachOther) {
    // The options must stand in the order and with the quoting that --print-options writes,
    // because the way back is compared character by character. --load is left out of the string
    // and given to both real runs below.
    const std::string line = "--type 'G 1000\\r' --break 1017 --watch-write 2002-2003 "
                             "--until-text '  PASS' --ms 500 --expect-stop break --expect-memory "
                             "2000=2A --expect-register PC=1017 --expect-text '\"quoted\"' "
                             "--screen";
    Outcome outcome = run(line + " --print-script");
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    // Scripts run from top to bottom, so the stops come before the wait made from --ms 500, and
    // the checks come after it. A text with leading spaces or quotes is wrapped in quotes; quotes
    // inside it are left as they are, so "quoted" ends up with two on each side.
    EXPECT_EQ(outcome.out, "type G 1000\\r\nbreak 1017\nwatch-write 2002-2003\n"
                           "until-text \"  PASS\"\nwait-ms 500\nexpect-stop break\n"
                           "expect-memory 2000=2A\nexpect-register PC=1017\n"
                           "expect-text \"\"quoted\"\"\nscreen\n");
    write("s.qs", outcome.out);
    outcome = run("--script s.qs --print-options");
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, line + "\n");

    // Comparing the printed forms is not enough: both are also run, and must agree in status and
    // in the screen they print.
    const Outcome direct = run("--load prog.bin@1000 " + line);
    const Outcome scripted = run("--load prog.bin@1000 --script s.qs");
    EXPECT_EQ(direct.status, 3) << direct.err; // the quoted text is not there
    EXPECT_EQ(scripted.status, direct.status);
    EXPECT_EQ(scripted.out, direct.out);

    // The defaults of the older options are written out too.
    outcome = run("--type 'H\\r' --stop-on-invalid --print-script");
    // With no idle time or limit given, the script spells out an idle stop of 200 and a limit of
    // 600000 ms, so it behaves the same if the defaults are not known to its reader.
    EXPECT_EQ(outcome.out, "type H\\r\nstop-on-invalid\nuntil-idle 200\nwait-ms 600000\n");
    // --until-idle stops at once: no settle of the older default after it.
    outcome = run("--type 'H\\r' --until-idle --print-script");
    EXPECT_EQ(outcome.out, "type H\\r\nuntil-idle\nwait-ms 600000\n");
    outcome = run("--settle 30 --cycles 100 --screenshot a.png --print-script");
    // --settle becomes the number after until-idle, and --cycles takes the place of the default
    // time limit instead of adding a second wait.
    EXPECT_EQ(outcome.out, "until-idle 30\nwait-cycles 100\nscreenshot a.png\n");

    write("two.qs", "wait-ms 1\nwait-ms 2\n");
    // Each wait is a run of its own and a command line holds one, so the second wait is what gets
    // named. The script itself is valid, so the status is 1 for a refused request and not 5.
    outcome = run("--script two.qs --print-options");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find("two.qs:2: wait-ms 2 has no place on one command line"),
              std::string::npos)
        << outcome.err;
    write("dump.qs", "wait-ms 1\ndump 0-1 x.bin\n");
    // A single run can be refused too: the dump verb is reported as having no place among the
    // options.
    EXPECT_NE(run("--script dump.qs --print-options")
                  .err.find("dump.qs:2: dump 0-1 x.bin has no place on one command line"),
              std::string::npos);
}

} // namespace
