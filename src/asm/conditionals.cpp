// Conditional assembly: IF/IFEQ/IFNE/IFGT/IFGE/IFLT/IFLE expr, IFDEF/IFNDEF name, ELSE,
// ENDIF (or ENDC), nested; and the author's own ERROR/ERR/FAIL and WARNING/WARN texts.
#include "asm/assembler.h"

namespace {

// A new condition needs its name here and a test in runConditional; without the test it would
// behave like IF.
bool isConditionStart(const std::string& name) {
    return name == "IF" || name == "IFEQ" || name == "IFNE" || name == "IFGT" || name == "IFGE" ||
           name == "IFLT" || name == "IFLE" || name == "IFDEF" || name == "IFNDEF";
}

// The author's text: the rest of the line, without its quotes when it is quoted.
std::string authorText(std::string_view rest) {
    // A comment is not cut off, so text after a closing quote keeps the quotes and becomes part of
    // the message.
    std::string_view text = trim(rest);
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
        text.back() == text.front())
        text = text.substr(1, text.size() - 2);
    return std::string(text);
}

} // namespace

// The innermost condition can answer alone, because one opened inside skipped lines is never made
// active.
bool Assembler::assembling() const {
    return conditions.empty() || conditions.back().active;
}

bool Assembler::runConditional(const std::string& name, std::string_view rest) {
    if (isConditionStart(name)) {
        // Skipped IFs are pushed as well, so that their ENDIF pairs up, but their operands are not
        // evaluated and cannot raise errors.
        Condition condition{assembling(), false, false, false, file, line};
        if (condition.parentActive) {
            bool holds = false;
            std::string_view field = stripComment(rest);
            if (name == "IFDEF" || name == "IFNDEF") {
                if (field.empty() || !isIdentStart(field[0])) {
                    error(name + " needs a symbol name");
                } else {
                    bool defined = table.definedNow(qualifyName(std::string(field), scope));
                    // For IFNDEF the right side is false, so an undefined name gives false ==
                    // false and the condition holds.
                    holds = defined == (name == "IFDEF");
                }
            } else {
                ExprValue v;
                if (evaluate(field, v)) {
                    int64_t x = v.value;
                    holds = name == "IFEQ"   ? x == 0
                            : name == "IFGT" ? x > 0
                            : name == "IFGE" ? x >= 0
                            : name == "IFLT" ? x < 0
                            : name == "IFLE" ? x <= 0
                                             : x != 0;
                }
            }
            // An operand in error leaves both false, so an ELSE branch would then be assembled.
            condition.active = condition.taken = holds;
        }
        conditions.push_back(condition);
        return true;
    }
    if (name == "ELSE") {
        if (conditions.empty()) {
            error("ELSE without IF");
        } else if (conditions.back().inElse) {
            error("second ELSE for the IF at line " + std::to_string(conditions.back().line));
        } else {
            Condition& top = conditions.back();
            // After a false IF, taken is still false and ELSE turns active; after a true one it
            // stays off. An IF in skipped lines was never taken either, which is why parentActive
            // is tested.
            top.active = top.parentActive && !top.taken;
            top.taken = true;
            top.inElse = true;
        }
        return true;
    }
    if (name == "ENDIF" || name == "ENDC") {
        if (conditions.empty())
            error(name + " without IF");
        else
            conditions.pop_back();
        return true;
    }
    return false;
}

void Assembler::closeConditions() {
    // Report the outermost unclosed IF, where it was opened.
    if (conditions.empty()) return;
    // One message covers all the open conditions. errorAt is used because the current line is no
    // longer the one at fault.
    errorAt(conditions.front().file, conditions.front().line, "IF without ENDIF");
    conditions.clear();
}

bool Assembler::runMessage(const std::string& name, std::string_view rest) {
    if (name == "ERROR" || name == "ERR" || name == "FAIL") {
        std::string text = authorText(rest);
        // The text goes through error(), so the assembly fails, yet the passes continue as after
        // other errors. Without a text, the directive's name is the message.
        error(text.empty() ? name : text);
        return true;
    }
    if (name == "WARNING" || name == "WARN") {
        std::string text = authorText(rest);
        warning(text.empty() ? name : text);
        return true;
    }
    return false;
}
