/*
 * Turns a finished test run into report text for CI systems and hands it back as strings, with
 * nothing written to disk here. Texts taken from the run pass through reportText first and are
 * then escaped for JSON or XML, so the escapers see only valid UTF-8. Both reports also read the
 * global machine: the JSON one its registers, the JUnit one its clock frequency. They must
 * therefore be built while the machine still holds the state the run ended in.
 */
#include "headless/run_report.h"

#include <cstdio>

#include "machine/machine_state.h"

namespace {

const std::string REPLACEMENT = "\xEF\xBF\xBD";

// Returns the text with its surrounding quotes. Tab, LF and CR are the only control characters
// reportText lets through, so these five escapes are enough for JSON. The bytes of a multi-byte
// character take the default branch unchanged.
std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (char c : reportText(text)) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: out += c;
        }
    }
    return out + "\"";
}

// Escapes both kinds of quote, so the result fits attributes as well as element content. Line
// breaks and tabs become character references because an XML parser would turn raw ones in an
// attribute into spaces.
std::string xmlText(const std::string& text) {
    std::string out;
    for (char c : reportText(text)) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        case '\n': out += "&#10;"; break;
        case '\r': out += "&#13;"; break;
        case '\t': out += "&#9;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string number(long long value) {
    return std::to_string(value);
}

// Emulated time, not time on the host: at 2000 kHz, 1,000,000 cycles give "0.500000".
std::string seconds(long long cycles) {
    const double s = double(cycles) / (1000.0 * machine.settings.cpuFrequencyKHz);
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", s);
    return text;
}

std::string failureLine(const CheckResult& check) {
    return check.source + ": " + check.check + ": expected " + check.expected + ", found " +
           check.found;
}

} // namespace

std::string reportText(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length, and 0 marks a byte that cannot start a character. For C3
        // A9, C3 >> 5 is 6, so the length is 2 and code starts as 3; the second byte makes it 3 <<
        // 6 | 0x29 = 0xE9.
        int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        bool valid = length > 0 && i + size_t(length) <= text.size();
        unsigned code = length == 1 ? c : length == 2 ? c & 0x1F : length == 3 ? c & 0x0F : c & 7;
        for (int k = 1; valid && k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + size_t(k)]);
            valid = (next & 0xC0) == 0x80;
            code = code << 6 | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are no UTF-8 either.
        static const unsigned least[] = {0, 0, 0x80, 0x800, 0x10000};
        // The test of valid must come first: it keeps a length of 0 away from the table. C0 80
        // decodes to 0, below the 0x80 that two bytes must reach, and is refused as overlong.
        if (valid &&
            (code < least[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF))
            valid = false;
        if (valid && length == 1 && c < 0x20 && c != '\t' && c != '\n' && c != '\r') valid = false;
        if (valid && (c == 0x7F)) valid = false;
        if (!valid) {
            // Only one byte is skipped, so a good character right after a broken one survives: E2
            // 82 41 becomes two replacements and then "A".
            out += REPLACEMENT;
            ++i;
            continue;
        }
        out.append(text, i, size_t(length));
        i += size_t(length);
    }
    return out;
}

// Addresses and registers are written in decimal, since JSON has no hex numbers: $C000 appears as
// 49152.
std::string jsonReport(const TestRun& run, const ReportFacts& facts) {
    const CpuState& c = machine.cpu;
    std::string out = "{\n";
    out += "  \"exit_code\": " + number(facts.exitCode) + ",\n";
    out += "  \"cycles\": " + number(run.cycles) + ",\n";
    out += "  \"stop\": {\"kind\": " + jsonString(endedByName(run.lastStop.kind)) +
           ", \"address\": " + number(run.lastStop.address) +
           ", \"pc\": " + number(run.lastStop.pc) + ", \"value\": " + number(run.lastStop.value) +
           ", \"cycles\": " + number(run.lastStopCycles) +
           ", \"text\": " + jsonString(stopText(run.lastStop, run.lastStopCycles)) + "},\n";
    // Null tells a run that did not exit through the port from one that exited with the value 0.
    out += "  \"exit_port_value\": " + (run.exited ? number(run.exitValue) : "null") + ",\n";
    out += "  \"registers\": {\"A\": " + number(c.A) + ", \"B\": " + number(c.B) +
           ", \"X\": " + number(c.X) + ", \"Y\": " + number(c.Y) + ", \"U\": " + number(c.U) +
           ", \"S\": " + number(c.S) + ", \"PC\": " + number(c.PC) + ", \"DP\": " + number(c.DP) +
           ", \"CC\": " + number(c.CC) + "},\n";
    out += "  \"typed_unread\": " + number((long long)facts.typedUnread) + ",\n";
    out += "  \"cases\": [";
    for (size_t i = 0; i < run.cases.size(); ++i) {
        const TestCase& t = run.cases[i];
        // The comma goes before each element but the first, because JSON allows none after the
        // last.
        out += i ? ",\n    {" : "\n    {";
        out += "\"name\": " + jsonString(t.name) + ", \"ran\": " + (t.ran ? "true" : "false") +
               ", \"cycles\": " + number(t.cycles) +
               ",\n     \"error\": " + (t.error.empty() ? "null" : jsonString(t.error)) +
               ", \"timed_out\": " + (t.timedOut ? "true" : "false") +
               ", \"timeout\": " + (t.timedOut ? jsonString(t.timeoutMessage) : "null") +
               ",\n     \"expectations\": [";
        for (size_t k = 0; k < t.checks.size(); ++k) {
            const CheckResult& check = t.checks[k];
            out += k ? ",\n       {" : "\n       {";
            out += "\"check\": " + jsonString(check.check) +
                   ", \"source\": " + jsonString(check.source) +
                   ", \"passed\": " + (check.passed ? "true" : "false") +
                   ", \"expected\": " + jsonString(check.expected) +
                   ", \"found\": " + jsonString(check.found) + "}";
        }
        out += t.checks.empty() ? "]}" : "\n     ]}";
    }
    out += run.cases.empty() ? "]\n" : "\n  ]\n";
    out += "}\n";
    return out;
}

// The totals are attributes of the opening tags, so the cases are counted in full before any
// element is written.
std::string junitReport(const TestRun& run, const ReportFacts&) {
    int failed = 0, errors = 0, skipped = 0;
    for (const TestCase& t : run.cases) {
        // A case counts once at most: one with a script error and two failed checks adds 1 to
        // errors and nothing to failures. Starting from timedOut also counts a timeout that no
        // check recorded.
        bool failing = t.timedOut;
        for (const CheckResult& check : t.checks)
            if (!check.passed) failing = true;
        if (!t.error.empty())
            ++errors;
        else if (failing)
            ++failed;
        if (!t.ran) ++skipped;
    }
    long long total = 0;
    for (const TestCase& t : run.cases)
        total += t.cycles;
    const std::string counts = " tests=\"" + number((long long)run.cases.size()) +
                               "\" failures=\"" + number(failed) + "\" errors=\"" + number(errors) +
                               "\"";
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<testsuites name=\"qorva-headless\"" + counts + " time=\"" + seconds(total) + "\">\n";
    out += "  <testsuite name=\"qorva-headless\"" + counts + " skipped=\"" + number(skipped) +
           "\" time=\"" + seconds(total) + "\">\n";
    for (const TestCase& t : run.cases) {
        out += "    <testcase classname=\"qorva-headless\" name=\"" + xmlText(t.name) +
               "\" time=\"" + seconds(t.cycles) + "\">\n";
        if (!t.ran) out += "      <skipped message=\"an earlier script ended the run\"/>\n";
        for (const CheckResult& check : t.checks)
            if (!check.passed) {
                // The type is the check's first word: "expect-text READY" gives "expect-text".
                // Without a blank, find returns npos and substr takes the whole text.
                const std::string type = check.check.substr(0, check.check.find(' '));
                out += "      <failure type=\"" + xmlText(type) + "\" message=\"" +
                       xmlText(failureLine(check)) + "\">" + xmlText(failureLine(check)) +
                       "</failure>\n";
            }
        // A timeout that no check recorded (the run's budget) is a failure of its own.
        bool told = false;
        for (const CheckResult& check : t.checks)
            if (!check.passed) told = true;
        if (t.timedOut && !told)
            out += "      <failure type=\"timeout\" message=\"" + xmlText(t.timeoutMessage) +
                   "\">" + xmlText(t.timeoutMessage) + "</failure>\n";
        if (!t.error.empty())
            out += "      <error type=\"script\" message=\"" + xmlText(t.error) + "\">" +
                   xmlText(t.error) + "</error>\n";
        out += "    </testcase>\n";
    }
    out += "  </testsuite>\n</testsuites>\n";
    return out;
}
