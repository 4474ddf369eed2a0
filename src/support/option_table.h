// Command-line options as tables. A program lists each option once, as a row: its names,
// the kind of value it takes, the value's placeholder, its lines of --help and what it does.
// The same rows read argv and print --help, and the tests hold them against the man pages.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class OptionValue { None, Text, Number };

enum class NumberSyntax {
    Decimal,     // what strtod reads
    HexOrDecimal // $hex, 0xhex or decimal digits, at most 8 of them
};

// Another way of writing the option, shown in --help under the first ("--load FILE" after
// "--load FILE@ADDR").
struct OptionForm {
    std::string placeholder;
    std::vector<std::string> help;
};

// The numbers a Number row takes.
struct NumberRange {
    double low = 0, high = 0;
    bool whole = false;
    NumberSyntax syntax = NumberSyntax::Decimal;
};

struct OptionRow {
    // As written: "-i", "--interactive". None: the help lines are a line of the --help text
    // (a heading or a note), printed as they are.
    std::vector<std::string> names;
    OptionValue value = OptionValue::None;
    std::string placeholder;       // the value in --help: FILE, N
    std::vector<std::string> help; // the first beside the names, the others under it
    std::vector<OptionForm> otherForms;
    // A number out of range is refused with `badNumber`, where {} stands for the value given.
    NumberRange range;
    std::string badNumber;
    // What the option does, with its value as given and, for a number, as read. False with
    // `error` set refuses it. None: a line of text, or the place of a shared option (see
    // placeSharedOptions).
    std::function<bool(const std::string& text, double number, std::string& error)> take;
};

using OptionTable = std::vector<OptionRow>;

// The kinds of row: a switch that sets `on`; a value kept as given in `value`; a value that
// `take` checks and keeps (false with `error` set refuses it); a number in `range`, refused
// with `bad` ({} the value) when it is not one.
OptionRow flagOption(std::vector<std::string> names, std::vector<std::string> help, bool& on);
OptionRow textOption(std::vector<std::string> names, std::string placeholder,
                     std::vector<std::string> help, std::string& value);
OptionRow valueOption(std::vector<std::string> names, std::string placeholder,
                      std::vector<std::string> help,
                      std::function<bool(const std::string& text, std::string& error)> take);
OptionRow numberOption(std::vector<std::string> names, std::string placeholder,
                       std::vector<std::string> help, NumberRange range, std::string bad,
                       std::function<void(double number)> set);
// The options every program has.
OptionRow helpOption(bool& asked);
OptionRow versionOption(bool& asked);
// A line of --help text in a table.
OptionRow helpLine(std::string text);

// Where a program's --help shows an option several programs share: placeSharedOptions puts
// the shared row there.
OptionRow sharedOption(std::string name);
// Replaces each sharedOption(name) of `table` with the row of `shared` that has the name;
// shared rows the table does not place go at its end, so a new shared option works in every
// program that takes the shared table, documented or not.
void placeSharedOptions(OptionTable& table, const OptionTable& shared);

// How a program's command line differs from the others'. In the messages {} is the word.
struct OptionRules {
    std::string missingValue = "{} needs a value";
    std::string unknownOption = "unknown option {} (see --help)";
    bool emptyValueIsMissing = false;
    bool inlineValues = false; // --name=VALUE as well as --name VALUE
    // Words the table does not have that another reader takes (the toolkit's own options):
    // how many words it takes from this one on, 0 when the word is not its.
    std::function<int(const std::string& word)> foreign;
    // Words that are no option ("-" alone or not starting with '-'). None: they are unknown
    // options too.
    std::function<bool(const std::string& word, std::string& error)> operand;
};

// Reads argv[1] on, in order. False with `error` set at the first word refused.
bool parseOptions(int argc, const char* const* argv, const OptionTable& table,
                  const OptionRules& rules, std::string& error);

// The table as --help shows it: each row's names and placeholder indented by two, its help
// from `column` on (on the next line when the names reach it).
std::string optionHelp(const OptionTable& table, size_t column);

// Reads a number written in `syntax`, whole text only.
bool readOptionNumber(std::string_view text, NumberSyntax syntax, double& value);
