/*
 * Translates the steps of a test run between script lines, command line options and filled-in Step
 * values. One table gives each verb its script name, its option and the kind of argument it takes,
 * and the parsing and writing functions look verbs up there. parseScript splits a text into steps
 * and has parseStepArgument check each argument and store it in the fields its kind uses. The way
 * back starts from the kept argument text: stepsAsScript writes lines, and stepsAsOptions writes
 * words if the steps fit one command line. A step's source, a file and line or a text starting
 * with "--", tells the writers whether quotes in the argument are script syntax.
 */
#include "headless/run_steps.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "headless/typed_text.h"

namespace {

// The syntax of an argument, shared by verbs that read alike. parseStepArgument switches on it to
// choose a reader, so a new kind needs a case there, and one in verbTakesValue if its value can be
// left out.
enum class Argument {
    None,    // nothing
    Text,    // the rest of the line, or quoted
    Keys,    // typed text, escapes decoded
    Key,     // a key's name
    Address, // one address
    Range,   // ADDR or ADDR-ADDR
    Ms,      // a number of milliseconds
    OptionalMs,
    Cycles,    // a whole number
    WordAndMs, // TEXT (one word or quoted) then an optional MS
    Memory,    // ADDR=HEXBYTES
    Register,  // NAME=VALUE
    Stop,      // a stop's name
    File,
    OptionalFile,
    RangeAndFile,
};

struct VerbRow {
    Verb verb;
    // Must be lower case: parseScript lowers the verb it read before looking it up.
    const char* name;
    const char* option; // "" for a verb only a script has
    Argument argument;
};

// Every verb once: its script name, its option and what it takes.
const VerbRow VERBS[] = {
    {Verb::Type, "type", "--type", Argument::Keys},
    {Verb::Key, "key", "--key", Argument::Key},
    {Verb::Break, "break", "--break", Argument::Address},
    {Verb::WatchRead, "watch-read", "--watch-read", Argument::Range},
    {Verb::WatchWrite, "watch-write", "--watch-write", Argument::Range},
    {Verb::UntilText, "until-text", "--until-text", Argument::Text},
    {Verb::UntilIdle, "until-idle", "--until-idle", Argument::OptionalMs},
    {Verb::StopOnInvalid, "stop-on-invalid", "--stop-on-invalid", Argument::None},
    {Verb::ExitPort, "exit-port", "--exit-port", Argument::Address},
    {Verb::PrintPort, "print-port", "--print-port", Argument::Address},
    {Verb::WaitMs, "wait-ms", "--ms", Argument::Ms},
    {Verb::WaitCycles, "wait-cycles", "--cycles", Argument::Cycles},
    {Verb::WaitText, "wait-text", "", Argument::WordAndMs},
    {Verb::WaitIdle, "wait-idle", "", Argument::OptionalMs},
    {Verb::ExpectText, "expect-text", "--expect-text", Argument::Text},
    {Verb::ExpectMemory, "expect-memory", "--expect-memory", Argument::Memory},
    {Verb::ExpectRegister, "expect-register", "--expect-register", Argument::Register},
    {Verb::ExpectStop, "expect-stop", "--expect-stop", Argument::Stop},
    {Verb::Screenshot, "screenshot", "--screenshot", Argument::File},
    {Verb::Screen, "screen", "--screen", Argument::OptionalFile},
    {Verb::Dump, "dump", "", Argument::RangeAndFile},
    {Verb::SaveState, "save-state", "", Argument::File},
    {Verb::LoadState, "load-state", "", Argument::File},
    {Verb::InsertTape, "insert-tape", "", Argument::File},
    {Verb::Rewind, "rewind", "", Argument::None},
    {Verb::ColdStart, "cold-start", "", Argument::None},
    {Verb::Reset, "reset", "", Argument::None},
};

// A verb with no row would get the first one, so the result is always a valid reference. A new
// verb needs its row in the table, or it would be treated as "type".
const VerbRow& rowOf(Verb verb) {
    for (const VerbRow& row : VERBS)
        if (row.verb == verb) return row;
    return VERBS[0];
}

const VerbRow* rowNamed(const std::string& name) {
    for (const VerbRow& row : VERBS)
        if (name == row.name) return &row;
    return nullptr;
}

struct StopRow {
    EndedBy kind;
    const char* name;
};
// Used in both directions: endedByName turns a kind into its name, and expect-stop turns a name
// into its kind. The names must be lower case to match. The error text in parseStepArgument lists
// them again and has to be kept in step.
const StopRow STOPS[] = {
    {EndedBy::Timeout, "timeout"},
    {EndedBy::Break, "break"},
    {EndedBy::WatchRead, "watch-read"},
    {EndedBy::WatchWrite, "watch-write"},
    {EndedBy::Text, "text"},
    {EndedBy::Idle, "idle"},
    {EndedBy::Invalid, "invalid"},
    {EndedBy::Exit, "exit"},
};

// Upper case, as readRegister raises the given name before comparing. Its error message repeats
// this list.
const char* const REGISTERS[] = {"A", "B", "D", "X", "Y", "U", "S", "PC", "DP", "CC"};

// The keys a script names that are no printable character.
struct KeyRow {
    // Must be lower case, since readKey lowers the given name before comparing.
    const char* name;
    int code;
};
const KeyRow KEYS[] = {
    {"return", 0x0D}, {"enter", 0x0D},     {"esc", 0x1B},   {"escape", 0x1B},
    {"tab", 0x09},    {"backspace", 0x08}, {"space", 0x20}, {"delete", 0x7F},
};

// The cast matters: std::tolower is undefined for negative values, which bytes from 0x80 up are
// where char is signed.
std::string lower(std::string text) {
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Carriage returns count as blanks, so script files with CR LF line ends read like those with LF
// alone.
std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// A text argument without its quotes, when it has them at both ends.
std::string unquoted(const std::string& text) {
    // The size test keeps a lone quote, which is first and last character at once. Only the outer
    // pair goes; quotes inside the text stay as they are.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return text.substr(1, text.size() - 2);
    return text;
}

// Blanks at either end need quotes in a script, because parseScript trims each line and would drop
// them.
bool needsQuotes(const std::string& text) {
    return text.empty() || text.front() == ' ' || text.back() == ' ' || text.front() == '\t' ||
           text.back() == '\t' || (text.front() == '"' && text.back() == '"' && text.size() >= 2);
}

// The whole text must be one number from 0 to 1e9. Leading blanks are refused by hand because
// strtod would skip them; trailing characters are caught by the end pointer. NaN fails the
// comparison with 0, and infinity the upper limit.
bool readNumber(const std::string& text, double& value) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    return errno == 0 && *end == '\0' && value >= 0 && value <= 1e9;
}

bool readMs(const std::string& text, double& value, std::string& error) {
    if (readNumber(text, value)) return true;
    error = "needs a number of milliseconds, not " + text;
    return false;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Checks only that there is exactly one word. The address stays a text here, so an unknown label
// is not noticed at this point.
bool readAddressWord(const std::string& text, std::string& address, std::string& error) {
    if (text.empty() || text.find_first_of(" \t") != std::string::npos) {
        error = "needs an address (hex, $hex, 0xhex, label or label+offset), not '" + text + "'";
        return false;
    }
    address = text;
    return true;
}

bool readRange(const std::string& text, Step& step, std::string& error) {
    // The search starts at the second character, so a dash in first place does not split the text.
    // "C000-C0FF" gives address C000 and address2 C0FF; a single address leaves address2
    // untouched, and dump relies on that to refuse it.
    const size_t dash = text.find('-', 1);
    if (dash == std::string::npos) return readAddressWord(text, step.address, error);
    return readAddressWord(text.substr(0, dash), step.address, error) &&
           readAddressWord(text.substr(dash + 1), step.address2, error);
}

// Tries the named keys, then the Ctrl keys, then a single character. The first two ignore case,
// while the last uses the name as given, so "a" and "A" stay different keys.
bool readKey(const std::string& name, std::string& keys, std::string& error) {
    const std::string key = lower(name);
    for (const KeyRow& row : KEYS)
        if (key == row.name) {
            keys = std::string(1, char(row.code));
            return true;
        }
    // Ctrl-A to Ctrl-Z are $01-$1A; Ctrl-\ ] ^ _ the four after them.
    if (key.size() == 6 && key.rfind("ctrl-", 0) == 0) {
        const char c = key[5];
        if (c >= 'a' && c <= 'z') {
            // Ctrl-C gives 'c' - 'a' + 1 = 3.
            keys = std::string(1, char(c - 'a' + 1));
            return true;
        }
        const std::string after = "\\]^_";
        if (after.find(c) != std::string::npos) {
            // The position in the list is the offset from 0x1C: "]" is at 1, so Ctrl-] gives 0x1D.
            keys = std::string(1, char(0x1C + after.find(c)));
            return true;
        }
    }
    // One character stands for itself (UTF-8 within Latin-1).
    std::string decoded, message;
    // The decoder also understands escapes, so the result is tested for being exactly one byte and
    // not the name for being one character. A lone backslash is kept from the decoder and ends in
    // the error below.
    if (name != "\\" && decodeTypedText(name, decoded, message) && decoded.size() == 1) {
        keys = decoded;
        return true;
    }
    error = "does not know the key " + name +
            " (Return, Esc, Tab, Backspace, Space, Delete, Ctrl-A to Ctrl-Z, Ctrl-\\, Ctrl-], "
            "Ctrl-^, Ctrl-_ or one character)";
    return false;
}

bool readMemory(const std::string& text, Step& step, std::string& error) {
    // Splits at the last equals sign, as the hex digits cannot hold one.
    const size_t equals = text.rfind('=');
    if (equals == std::string::npos) {
        error = "needs ADDR=HEXBYTES, not " + text;
        return false;
    }
    if (!readAddressWord(trimmed(text.substr(0, equals)), step.address, error)) return false;
    std::string digits;
    // Blanks between digits are dropped before pairing, so "C000=12 AB" and "C000=12AB" both give
    // the bytes 0x12 and 0xAB.
    for (char c : text.substr(equals + 1))
        if (c != ' ' && c != '\t') digits += c;
    if (digits.empty() || digits.size() % 2 != 0) {
        error = "needs the bytes as pairs of hex digits after =, not " + text.substr(equals + 1);
        return false;
    }
    for (size_t i = 0; i < digits.size(); i += 2) {
        const int high = hexDigit(digits[i]), low = hexDigit(digits[i + 1]);
        if (high < 0 || low < 0) {
            error =
                "needs the bytes as pairs of hex digits after =, not " + text.substr(equals + 1);
            return false;
        }
        step.bytes.push_back(uint8_t(high * 16 + low));
    }
    return true;
}

// Stores the name in upper case and the value as text: "pc = C000" gives PC and C000. The value is
// only checked for being one word. A known name without an equals sign is reported as lacking its
// value, an unknown one with the list of names.
bool readRegister(const std::string& text, Step& step, std::string& error) {
    const size_t equals = text.find('=');
    const std::string name = equals == std::string::npos ? text : trimmed(text.substr(0, equals));
    std::string upper;
    for (char c : name)
        upper += char(std::toupper(static_cast<unsigned char>(c)));
    for (const char* known : REGISTERS)
        if (upper == known) {
            step.text = upper;
            step.value = equals == std::string::npos ? "" : trimmed(text.substr(equals + 1));
            if (step.value.empty() || step.value.find_first_of(" \t") != std::string::npos) {
                error = "needs NAME=VALUE with a value (hex, or an address for a 16-bit "
                        "register), not " +
                        text;
                return false;
            }
            return true;
        }
    error = "needs NAME=VALUE with NAME one of A B D X Y U S PC DP CC, not " + text;
    return false;
}

} // namespace

const char* verbName(Verb verb) {
    return rowOf(verb).name;
}

const char* endedByName(EndedBy kind) {
    for (const StopRow& row : STOPS)
        if (row.kind == kind) return row.name;
    // Reached for a kind without a row; the JSON report then shows "none" as the kind of stop.
    return "none";
}

std::string verbOption(Verb verb) {
    return rowOf(verb).option;
}

bool stepOptionVerb(const std::string& option, Verb& verb) {
    // Rows without an option are passed over, so an empty string never matches a verb that only
    // scripts have.
    for (const VerbRow& row : VERBS)
        if (row.option[0] != '\0' && option == row.option) {
            verb = row.verb;
            return true;
        }
    return false;
}

// Tells whether the option must be followed by a value. Verbs whose value may be left out answer
// false: as options they stand alone, and their value has to come another way, as --settle does
// for until-idle.
bool verbTakesValue(Verb verb) {
    switch (rowOf(verb).argument) {
    case Argument::None:
    case Argument::OptionalMs:
    case Argument::OptionalFile: return false;
    default: return true;
    }
}

// Reads step.argument according to the verb and fills the other fields, leaving the argument
// itself as given for the writers below. Messages leave out the verb and the place, which
// parseScript puts in front: "demo.txt:3: wait-ms needs a number of milliseconds, not abc". After
// a failure the step may be partly filled and should not be used.
bool parseStepArgument(Step& step, std::string& error) {
    const std::string& given = step.argument;
    const std::string word = trimmed(given);
    const Argument kind = rowOf(step.verb).argument;
    switch (kind) {
    case Argument::None:
        if (!word.empty()) {
            error = "takes nothing after it, not " + word;
            return false;
        }
        return true;
    case Argument::Text:
        // An option's text is exact; a script's line has lost its blanks at both ends already.
        step.text = unquoted(given);
        if (step.text.empty()) {
            error = "needs a text";
            return false;
        }
        return true;
    case Argument::Keys:
        // The quotes go before the escapes are decoded, so a quote that an escape produces is not
        // taken for a closing one.
        if (!decodeTypedText(unquoted(given), step.text, error)) return false;
        if (step.text.empty()) {
            error = "needs a text to type";
            return false;
        }
        return true;
    case Argument::Key: return readKey(word, step.text, error);
    case Argument::Address: return readAddressWord(word, step.address, error);
    case Argument::Range: return readRange(word, step, error);
    case Argument::Ms: return readMs(word, step.number, error);
    // With no value, step.number keeps what it held before the call.
    case Argument::OptionalMs: return word.empty() || readMs(word, step.number, error);
    case Argument::Cycles:
        // The cast to long long drops any fraction, so 1.5 becomes 1 and is refused, while 1e6
        // passes as 1,000,000. readNumber runs first and has limited the value, which keeps the
        // cast in range.
        if (!readNumber(word, step.number) || step.number != double((long long)step.number) ||
            step.number > 1e15) {
            error = "needs a whole number of cycles, not " + word;
            return false;
        }
        return true;
    // For "READY OK" 500 in quotes, the closing quote is at index 9, so the text is the 8
    // characters between and the rest is 500. Without quotes the first blank ends the text: READY
    // OK leaves "OK" as the time, which is no number, and the message suggests quoting.
    case Argument::WordAndMs: {
        std::string rest;
        if (!word.empty() && word[0] == '"') {
            const size_t close = word.find('"', 1);
            if (close == std::string::npos) {
                error = "has a text with no closing quote: " + word;
                return false;
            }
            step.text = word.substr(1, close - 1);
            rest = trimmed(word.substr(close + 1));
        } else {
            const size_t blank = word.find_first_of(" \t");
            step.text = word.substr(0, blank);
            rest = blank == std::string::npos ? "" : trimmed(word.substr(blank));
        }
        if (step.text.empty()) {
            error = "needs a text";
            return false;
        }
        if (!rest.empty() && !readNumber(rest, step.number)) {
            error = "takes TEXT then MS; quote a text with blanks (\"" + word + "\"), not " + word;
            return false;
        }
        return true;
    }
    case Argument::Memory: return readMemory(word, step, error);
    case Argument::Register: return readRegister(word, step, error);
    case Argument::Stop:
        for (const StopRow& row : STOPS)
            if (lower(word) == row.name) {
                step.stop = row.kind;
                return true;
            }
        error = "needs one of timeout, break, watch-read, watch-write, text, idle, invalid, "
                "exit, not " +
                word;
        return false;
    case Argument::File:
        step.text = unquoted(word);
        if (step.text.empty()) {
            error = "needs a file name";
            return false;
        }
        return true;
    case Argument::OptionalFile: step.text = unquoted(word); return true;
    case Argument::RangeAndFile: {
        // Only the first blank separates, so the file name may hold blanks without quotes, but the
        // range may not.
        const size_t blank = word.find_first_of(" \t");
        if (blank == std::string::npos) {
            error = "needs ADDR-ADDR FILE, not " + word;
            return false;
        }
        if (!readRange(word.substr(0, blank), step, error)) return false;
        if (step.address2.empty()) {
            error = "needs a range ADDR-ADDR before the file, not " + word.substr(0, blank);
            return false;
        }
        step.text = unquoted(trimmed(word.substr(blank)));
        return true;
    }
    }
    return true;
}

// Adds to steps without clearing it, and stops at the first bad line; steps read before that line
// stay in the list. Blank lines and lines starting with # give no step but still count, so the
// numbers in messages match the file.
bool parseScript(const std::string& text, const std::string& fileName, std::vector<Step>& steps,
                 std::string& error) {
    size_t start = 0;
    // The test for number 1 lets an empty text through once; it finds an empty line and leaves
    // with no steps and no error.
    for (int number = 1; start < text.size() || number == 1; ++number) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = trimmed(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line[0] == '#') {
            if (end >= text.size()) break;
            continue;
        }
        const size_t blank = line.find_first_of(" \t");
        const std::string verb = line.substr(0, blank);
        const std::string where = fileName + ":" + std::to_string(number);
        const VerbRow* row = rowNamed(lower(verb));
        if (!row) {
            error = where + ": unknown verb " + verb;
            return false;
        }
        Step step;
        step.verb = row->verb;
        // Also read later by scriptLine and optionWords, which take a source starting with "--"
        // for an option and any other for a script.
        step.source = where;
        // The rest of the line after one run of blanks, kept as written: typed text may end
        // with blanks it means.
        if (blank != std::string::npos) {
            const size_t from = line.find_first_not_of(" \t", blank);
            step.argument = from == std::string::npos ? "" : line.substr(from);
        }
        std::string message;
        if (!parseStepArgument(step, message)) {
            error = where + ": " + verb + " " + message;
            return false;
        }
        steps.push_back(step);
        if (end >= text.size()) break;
    }
    return true;
}

// A script step's argument still has the quotes it was written with, so only an option's text gets
// new ones. An option's text of two blanks and "hi" is written inside quotes, or the blanks would
// be lost when the line is read back.
std::string scriptLine(const Step& step) {
    const std::string name = verbName(step.verb);
    if (step.argument.empty()) return name;
    const Argument kind = rowOf(step.verb).argument;
    // A text as the option gave it keeps its blanks and quotes in the line's quotes.
    if ((kind == Argument::Text || kind == Argument::Keys) && needsQuotes(step.argument) &&
        step.source.rfind("--", 0) == 0)
        return name + " \"" + step.argument + "\"";
    return name + " " + step.argument;
}

// An empty result means that the step cannot be written as an option; stepsAsOptions reports that
// as an error.
std::vector<std::string> optionWords(const Step& step) {
    const std::string option = verbOption(step.verb);
    if (option.empty()) return {};
    // until-idle's MS is the older --settle.
    if (step.verb == Verb::UntilIdle && !step.argument.empty())
        return {"--settle", trimmed(step.argument)};
    // --screen stands alone, so a screen step that names a file has no option form.
    if (step.verb == Verb::Screen && !step.text.empty()) return {};
    if (!verbTakesValue(step.verb)) return {option};
    const Argument kind = rowOf(step.verb).argument;
    // A script's quotes were there to keep blanks; the shell's words keep them anyway.
    if (kind == Argument::Text || kind == Argument::Keys || kind == Argument::File) {
        const bool fromScript = step.source.rfind("--", 0) != 0;
        return {option, fromScript ? unquoted(kind == Argument::Keys ? step.argument
                                                                     : trimmed(step.argument))
                                   : step.argument};
    }
    return {option, trimmed(step.argument)};
}

std::string stepsAsScript(const std::vector<Step>& steps) {
    std::string out;
    for (const Step& step : steps)
        out += scriptLine(step) + "\n";
    return out;
}

// Accepts input and stop verbs, then at most one wait, then the rest. "type, wait-ms, expect-text"
// passes; a second wait, a break after the wait or a check before it is refused. On failure words
// holds those of the steps before the refused one.
bool stepsAsOptions(const std::vector<Step>& steps, std::vector<std::string>& words,
                    std::string& error) {
    // The command line's one run: inputs and stops, one wait, then checks and pictures.
    bool waited = false;
    words.clear();
    for (const Step& step : steps) {
        const std::vector<std::string> own = optionWords(step);
        const bool isWait = step.verb == Verb::WaitMs || step.verb == Verb::WaitCycles;
        // Compares positions in the Verb enumeration, so every input and stop verb has to be
        // declared no later than PrintPort, and the waits, checks and pictures after it.
        const bool before = step.verb <= Verb::PrintPort;
        if (own.empty() || (waited && (before || isWait)) || (!waited && !before && !isWait)) {
            error = step.source + ": " + scriptLine(step) + " has no place on one command line";
            return false;
        }
        if (isWait) waited = true;
        words.insert(words.end(), own.begin(), own.end());
    }
    return true;
}
