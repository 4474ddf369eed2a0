// The option tables: how a table reads a command line under each program's rules, and how it
// prints --help.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/option_table.h"

namespace {

// Receives what the rows of table() read. The -1 defaults lie outside both numeric ranges (1 to 10
// and 0 to 0xFFFF), so they cannot be mistaken for a parsed number.
struct Parsed {
    bool flag = false;
    std::string text;
    double number = -1, address = -1;
    std::vector<std::string> operands, foreign;
};

// One row for each kind of option, bound to `p`. The setters capture it by reference, so `p` has
// to outlive the returned table. In the messages, {} stands for the refused word.
OptionTable table(Parsed& p) {
    return {
        flagOption({"-f", "--flag"}, {"a switch"}, p.flag),
        textOption({"--text"}, "TEXT", {"a text"}, p.text),
        numberOption({"--number"}, "N", {"whole, 1 to 10"}, {1, 10, true}, "--number, not {}",
                     [&p](double n) { p.number = n; }),
        numberOption({"--address"}, "ADDR", {"$hex, 0xhex or decimal"},
                     {0, 0xFFFF, true, NumberSyntax::HexOrDecimal}, "bad address '{}'",
                     [&p](double n) { p.address = n; }),
        valueOption({"--even"}, "N", {"refuses odd lengths"},
                    [](const std::string& text, std::string& error) {
                        // This row words its own error: "abc" has 3 characters, so the parse must
                        // report "odd abc" unchanged, while "ab" passes.
                        if (text.size() % 2) error = "odd " + text;
                        return text.size() % 2 == 0;
                    }),
    };
}

// Parses `words` after a program name; the error, or "ok".
std::string parse(std::vector<const char*> words, Parsed& p, const OptionRules& rules = {}) {
    // The words go in as main() would get them, with the program's name at index 0 and the options
    // from index 1. The table is new for each call but writes to the caller's `p`, so values from
    // an earlier call stay until overwritten.
    words.insert(words.begin(), "program");
    std::string error;
    return parseOptions(int(words.size()), words.data(), table(p), rules, error) ? "ok" : error;
}

TEST(OptionTable, ReadsEachKindOfValueAndRefusesWhatDoesNotFit) {
    Parsed p;
    EXPECT_EQ(parse({"-f", "--text", "-x", "--number", "7", "--address", "$1F", "--even", "ab"}, p),
              "ok");
    EXPECT_TRUE(p.flag);
    EXPECT_EQ(p.text, "-x"); // the word after an option that takes a value is its value
    EXPECT_EQ(p.number, 7);
    EXPECT_EQ(p.address, 0x1F);
    for (const char* address : {"0x1f", "31"}) {
        EXPECT_EQ(parse({"--address", address}, p), "ok") << address;
        EXPECT_EQ(p.address, 31) << address;
    }

    // A value is refused when it is absent, out of range, fractional, followed by letters or no
    // number at all. 0x10000 is one past the 0xFFFF limit; 1e3 is refused for its form, as 1000
    // would be in range. Without inlineValues, --text=a is looked up as a whole and matches no
    // row.
    const struct {
        std::vector<const char*> words;
        const char* error;
    } refused[] = {
        {{"--text"}, "--text needs a value"},
        {{"-f", "--number"}, "--number needs a value"},
        {{"--number", "11"}, "--number, not 11"},
        {{"--number", "0"}, "--number, not 0"},
        {{"--number", "2.5"}, "--number, not 2.5"},
        {{"--number", "7x"}, "--number, not 7x"},
        {{"--number", "nan"}, "--number, not nan"},
        {{"--number", ""}, "--number, not "},
        {{"--address", "0x10000"}, "bad address '0x10000'"},
        {{"--address", "1e3"}, "bad address '1e3'"},
        {{"--address", "$"}, "bad address '$'"},
        {{"--even", "abc"}, "odd abc"},
        {{"--bogus"}, "unknown option --bogus (see --help)"},
        {{"file.txt"}, "unknown option file.txt (see --help)"},
        {{"--text=a"}, "unknown option --text=a (see --help)"},
    };
    for (const auto& c : refused) {
        Parsed q;
        EXPECT_EQ(parse(c.words, q), c.error) << c.words.front();
    }
}

TEST(OptionTable, EachProgramsRulesAreItsOwn) {
    OptionRules window;
    window.emptyValueIsMissing = true;
    Parsed p;
    // Answers how many words the toolkit takes, 0 for a word that is not its own. -style takes 2,
    // so the --flag after it is swallowed and p.flag stays false.
    window.foreign = [&p](const std::string& word) {
        p.foreign.push_back(word);
        return word == "-style" ? 2 : word == "-reverse" ? 1 : 0;
    };
    // A lone "-" arrives here as an operand, just like a.k7, whereas -x below is refused as an
    // unknown option.
    window.operand = [&p](const std::string& word, std::string&) {
        p.operands.push_back(word);
        return true;
    };
    EXPECT_EQ(parse({"-style", "--flag", "-reverse", "a.k7", "-", "--text", "t"}, p, window), "ok");
    EXPECT_FALSE(p.flag); // the toolkit's value
    EXPECT_EQ(p.text, "t");
    EXPECT_EQ(p.operands, (std::vector<std::string>{"a.k7", "-"}));
    EXPECT_EQ(parse({"--text", ""}, p, window), "--text needs a value");
    EXPECT_EQ(parse({"-x"}, p, window), "unknown option -x (see --help)");
    // Under the default rules an empty value is accepted; emptyValueIsMissing above is what turned
    // it into a missing one.
    Parsed empty;
    EXPECT_EQ(parse({"--text", ""}, empty), "ok");

    OptionRules assembler;
    assembler.missingValue = "option {} needs a value";
    assembler.unknownOption = "unknown option {}";
    // A long option is split at its first '=', so --text=a=b gives "a=b", and --bogus=1 is
    // reported without its value. The short -f=1 is not split and is reported whole.
    assembler.inlineValues = true;
    Parsed q;
    EXPECT_EQ(parse({"--text=a=b", "--number=3", "--flag=ignored"}, q, assembler), "ok");
    EXPECT_EQ(q.text, "a=b");
    EXPECT_EQ(q.number, 3);
    EXPECT_TRUE(q.flag);
    // Nothing after the '=' still counts as a value, an empty one, and replaces the earlier "a=b".
    EXPECT_EQ(parse({"--text="}, q, assembler), "ok");
    EXPECT_EQ(q.text, "");
    EXPECT_EQ(parse({"--number"}, q, assembler), "option --number needs a value");
    EXPECT_EQ(parse({"--bogus=1"}, q, assembler), "unknown option --bogus");
    EXPECT_EQ(parse({"-f=1"}, q, assembler), "unknown option -f=1");
}

TEST(OptionTable, SharedRowsGoWhereATableNamesThemAndTheOthersAtItsEnd) {
    std::string a, b;
    bool help = false;
    const OptionTable shared = {textOption({"--a"}, "A", {"shared a"}, a),
                                textOption({"--b"}, "B", {"shared b"}, b)};
    // sharedOption("--a") marks where that shared row goes. --b is not named, so it lands after
    // -h: heading, --a, -h, --b.
    OptionTable own = {helpLine("Heading:"), sharedOption("--a"), helpOption(help)};
    placeSharedOptions(own, shared);
    ASSERT_EQ(own.size(), 4u);
    EXPECT_EQ(own[1].names.front(), "--a");
    EXPECT_EQ(own[2].names.front(), "-h");
    EXPECT_EQ(own[3].names.front(), "--b");
    // Parsing with the merged table shows that the placed rows still write to `a` and `b`.
    const char* words[] = {"program", "--b", "x", "--a", "y", "-h"};
    std::string error;
    EXPECT_TRUE(parseOptions(6, words, own, {}, error)) << error;
    EXPECT_EQ(a, "y");
    EXPECT_EQ(b, "x");
    EXPECT_TRUE(help);
}

TEST(OptionTable, HelpPutsEachOptionsTextInTheColumn) {
    Parsed p;
    bool version = false;
    OptionTable rows = table(p);
    rows.resize(2);
    rows[1].help.push_back("and a second line");
    rows[1].otherForms = {{"T@N", {"the other form"}}};
    rows.insert(rows.begin(), helpLine("Heading:"));
    rows.push_back(textOption({"-l", "--long-name"}, "PLACEHOLDER", {"wide"}, p.text));
    rows.push_back(versionOption(version));
    rows.push_back(helpLine("  A note."));
    // Texts start at column 16: "  -f, --flag" is 12 characters and gets 4 spaces. "  -l,
    // --long-name PLACEHOLDER" is 29, past the column, so its text moves to the next line.
    EXPECT_EQ(optionHelp(rows, 16), "Heading:\n"
                                    "  -f, --flag    a switch\n"
                                    "  --text TEXT   a text\n"
                                    "                and a second line\n"
                                    "  --text T@N    the other form\n"
                                    "  -l, --long-name PLACEHOLDER\n"
                                    "                wide\n"
                                    "  --version     the version\n"
                                    "  A note.\n");
}

} // namespace
