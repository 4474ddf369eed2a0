/*
 * Builds rows that describe command-line options and runs a command line through them. Each maker
 * gives its row a take callback, often holding a reference to the caller's variable, which must
 * therefore outlive the table. placeSharedOptions merges a common table into a program's own and
 * has to run before parsing. parseOptions then finds the row by name, fetches and checks its value
 * and calls take, while optionHelp prints the same rows in table order. Parsing stops at the first
 * error, and what earlier options stored stays stored.
 */
#include "support/option_table.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

std::string filled(const std::string& message, const std::string& word) {
    std::string text = message;
    const size_t at = text.find("{}");
    if (at != std::string::npos) text.replace(at, 2, word);
    return text;
}

// A row as sharedOption makes it. A help line has no names and a working option has take, so
// neither is mistaken for a placeholder.
bool placesShared(const OptionRow& row) {
    return !row.names.empty() && !row.take && row.help.empty();
}

bool named(const OptionRow& row, const std::string& name) {
    return std::find(row.names.begin(), row.names.end(), name) != row.names.end();
}

// The first match wins. Rows without take are passed over, so a placeholder that nothing replaced
// still counts as an unknown option.
const OptionRow* rowNamed(const OptionTable& table, const std::string& name) {
    for (const OptionRow& row : table)
        if (row.take && named(row, name)) return &row;
    return nullptr;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Larger than either base, so the caller's digit >= base test rejects it, just as it rejects
    // "A" in a decimal number.
    return 99;
}

bool readHexOrDecimal(std::string_view text, double& value) {
    int base = 10;
    if (!text.empty() && text[0] == '$') {
        base = 16;
        text.remove_prefix(1);
    } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    // Eight digits at most keep the sum far from overflow: FFFFFFFF gives 4294967295, which a
    // double holds exactly. A lone "$" is empty here and fails.
    if (text.empty() || text.size() > 8) return false;
    long long number = 0;
    for (char c : text) {
        const int digit = hexDigit(c);
        if (digit >= base) return false;
        number = number * base + digit;
    }
    value = double(number);
    return true;
}

void appendForm(std::string& out, const OptionRow& row, const std::string& placeholder,
                const std::vector<std::string>& help, size_t column) {
    std::string label = "  ";
    for (size_t i = 0; i < row.names.size(); ++i)
        label += (i ? ", " : "") + row.names[i];
    if (!placeholder.empty()) label += " " + placeholder;
    const std::string indent(column, ' ');
    if (help.empty()) {
        out += label + "\n";
        return;
    }
    // At least two blanks separate label and help. With column 20, a label of 18 characters shares
    // its line with the help, while one of 19 pushes the help to the next line.
    if (label.size() + 2 <= column)
        out += label + std::string(column - label.size(), ' ');
    else
        out += label + "\n" + indent;
    for (size_t i = 0; i < help.size(); ++i)
        out += (i ? indent : "") + help[i] + "\n";
}

} // namespace

OptionRow flagOption(std::vector<std::string> names, std::vector<std::string> help, bool& on) {
    OptionRow row;
    row.names = std::move(names);
    row.help = std::move(help);
    row.take = [&on](const std::string&, double, std::string&) {
        on = true;
        return true;
    };
    return row;
}

OptionRow valueOption(std::vector<std::string> names, std::string placeholder,
                      std::vector<std::string> help,
                      std::function<bool(const std::string& text, std::string& error)> take) {
    OptionRow row;
    row.names = std::move(names);
    row.value = OptionValue::Text;
    row.placeholder = std::move(placeholder);
    row.help = std::move(help);
    row.take = [take = std::move(take)](const std::string& text, double, std::string& error) {
        return take(text, error);
    };
    return row;
}

OptionRow textOption(std::vector<std::string> names, std::string placeholder,
                     std::vector<std::string> help, std::string& value) {
    return valueOption(std::move(names), std::move(placeholder), std::move(help),
                       [&value](const std::string& text, std::string&) {
                           value = text;
                           return true;
                       });
}

OptionRow numberOption(std::vector<std::string> names, std::string placeholder,
                       std::vector<std::string> help, NumberRange range, std::string bad,
                       std::function<void(double number)> set) {
    OptionRow row;
    row.names = std::move(names);
    row.value = OptionValue::Number;
    row.placeholder = std::move(placeholder);
    row.help = std::move(help);
    row.range = range;
    row.badNumber = std::move(bad);
    // The number arrives already parsed and range-checked by parseOptions, so set cannot refuse
    // it.
    row.take = [set = std::move(set)](const std::string&, double number, std::string&) {
        set(number);
        return true;
    };
    return row;
}

OptionRow helpOption(bool& asked) {
    return flagOption({"-h", "--help"}, {"this text"}, asked);
}

OptionRow versionOption(bool& asked) {
    return flagOption({"--version"}, {"the version"}, asked);
}

OptionRow helpLine(std::string text) {
    OptionRow row;
    row.help = {std::move(text)};
    return row;
}

OptionRow sharedOption(std::string name) {
    OptionRow row;
    row.names = {std::move(name)};
    return row;
}

void placeSharedOptions(OptionTable& table, const OptionTable& shared) {
    std::vector<bool> placed(shared.size(), false);
    for (OptionRow& row : table) {
        if (!placesShared(row)) continue;
        for (size_t i = 0; i < shared.size(); ++i)
            if (named(shared[i], row.names.front())) {
                // The whole row is replaced, so the shared option appears in the help where its
                // placeholder stood.
                row = shared[i];
                placed[i] = true;
                break;
            }
    }
    // Unclaimed shared rows go to the end in their own order. Appending waits for the loop above
    // to finish, since push_back may invalidate its row reference.
    for (size_t i = 0; i < shared.size(); ++i)
        if (!placed[i]) table.push_back(shared[i]);
}

bool readOptionNumber(std::string_view text, NumberSyntax syntax, double& value) {
    if (syntax == NumberSyntax::HexOrDecimal) return readHexOrDecimal(text, value);
    if (text.empty()) return false;
    const std::string whole(text);
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old value would
    // look like a failure.
    errno = 0;
    value = std::strtod(whole.c_str(), &end);
    // The whole text must be used up: "12x" stops at the x and fails.
    return errno == 0 && *end == '\0';
}

bool parseOptions(int argc, const char* const* argv, const OptionTable& table,
                  const OptionRules& rules, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i];
        std::string text;
        bool inline_ = false;
        const size_t equals = word.find('=');
        // The first "=" splits the word, so "--name=a=b" gives the value "a=b". Words with a
        // single dash are not split.
        if (rules.inlineValues && word.rfind("--", 0) == 0 && equals != std::string::npos) {
            text = word.substr(equals + 1);
            word.resize(equals);
            inline_ = true;
        }
        const OptionRow* row = rowNamed(table, word);
        if (!row) {
            const int taken = rules.foreign ? rules.foreign(word) : 0;
            if (taken > 0) {
                // The count includes the current word, and the loop's own ++i supplies one step: a
                // count of 2 skips one further argument.
                i += taken - 1;
                continue;
            }
            // A lone "-" is an operand, not an option.
            const bool option = word.size() > 1 && word[0] == '-';
            if (option || !rules.operand) {
                error = filled(rules.unknownOption, word);
                return false;
            }
            if (!rules.operand(word, error)) return false;
            continue;
        }
        double number = 0;
        if (row->value != OptionValue::None && !inline_) {
            // The next argument is the value whatever it looks like, even with a leading dash. An
            // empty inline value, as in "--name=", does not come through here and is not reported
            // as missing.
            if (i + 1 >= argc || (rules.emptyValueIsMissing && argv[i + 1][0] == '\0')) {
                error = filled(rules.missingValue, word);
                return false;
            }
            text = argv[++i];
        }
        const NumberRange& range = row->range;
        // The comparisons are negated so that NaN, which strtod accepts and which compares false
        // with everything, is refused too.
        if (row->value == OptionValue::Number &&
            (!readOptionNumber(text, range.syntax, number) || !(number >= range.low) ||
             !(number <= range.high) || (range.whole && number != std::trunc(number)))) {
            error = filled(row->badNumber, text);
            return false;
        }
        // Called only after the checks above, so a refused number leaves the caller's variable
        // alone.
        if (!row->take(text, number, error)) return false;
    }
    return true;
}

std::string optionHelp(const OptionTable& table, size_t column) {
    std::string out;
    for (const OptionRow& row : table) {
        // A row without names is free text, printed as it stands without indent or column.
        if (row.names.empty()) {
            for (const std::string& line : row.help)
                out += line + "\n";
            continue;
        }
        appendForm(out, row, row.placeholder, row.help, column);
        for (const OptionForm& form : row.otherForms)
            appendForm(out, row, form.placeholder, form.help, column);
    }
    return out;
}
