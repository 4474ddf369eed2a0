// Conditional assembly, nested, and the author's own ERROR/ERR/FAIL and WARNING/WARN texts.
// - qorva: IF/IFEQ/IFNE/IFGT/IFGE/IFLT/IFLE expr, IFDEF/IFNDEF name, IFPRAGMA name, ELSIF,
//   ELSE, ENDIF (or ENDC); an undefined symbol in a condition is an error, a forward one
//   settles over the passes.
// - lwasm: the same without ELSIF; IFP1 and IFP2 keep their lines (with a warning); a
//   condition must be known at its line (condundefzero makes what is not 0); ENDC or ENDIF
//   without IF is accepted.
// - asm6809: IF, ELSIF, ELSE and ENDIF only; an undefined symbol is 0.
#include "asm/assembler.h"
#include "asm/instruction_encoder.h"
#include "asm/line_reading.h"

namespace {

bool isConditionStart(const std::string& name, const Rules& rules) {
    if (name == "IF") return true;
    if (rules.is(Dialect::Asm6809)) return false;
    return name == "IFEQ" || name == "IFNE" || name == "IFGT" || name == "IFGE" || name == "IFLT" ||
           name == "IFLE" || name == "IFDEF" || name == "IFNDEF" || name == "IFPRAGMA" ||
           name == "IFP1" || name == "IFP2";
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

bool Assembler::conditionHolds(const std::string& name, std::string_view rest) {
    std::string_view field = operandFieldFor(rest, rules, false);
    if (name == "IFDEF" || name == "IFNDEF") {
        if (field.empty() || !isNameStart(field[0], rules.dialect)) {
            error(name + " needs a symbol name");
            return false;
        }
        const Names n = names();
        const std::string symbol(field);
        const std::string other = n.fallbackKey(symbol);
        bool defined =
            table.definedNow(n.key(symbol)) || (!other.empty() && table.definedNow(other));
        return defined == (name == "IFDEF");
    }
    if (name == "IFPRAGMA") {
        Rules probe = rules;
        std::string pragma = toUpper(field);
        bool negated = !pragmaFlag(probe, pragma) && pragma.rfind("NO", 0) == 0;
        bool* flag = pragmaFlag(probe, negated ? pragma.substr(2) : pragma);
        return flag && *flag != negated;
    }
    if (name == "IFP1" || name == "IFP2") {
        // lwasm keeps the lines of both, and says so.
        warning(name + " is taken as true (its lines are kept, as lwasm does)");
        return true;
    }
    EncodeEnv env = encodeEnv(rules, directPage);
    Reading reading;
    readCondition(name == "ELSIF" ? "IF" : name, rest, env, reading);
    if (!reading.error.empty()) {
        error(reading.error);
        return false;
    }
    if (undefinedName.empty()) undefinedName = env.eval.undefined;
    compareReadings(name == "ELSIF" ? "IF" : name, rest, reading, env, true);
    return reading.value.value != 0;
}

bool Assembler::runConditional(const std::string& name, std::string_view rest) {
    if (isConditionStart(name, rules)) {
        Condition condition{assembling(), false, false, false, file, line};
        if (condition.parentActive) condition.active = condition.taken = conditionHolds(name, rest);
        conditions.push_back(condition);
        return true;
    }
    if (name == "ELSIF" && !rules.is(Dialect::Lwasm)) {
        if (conditions.empty()) {
            error("ELSIF without IF");
        } else if (conditions.back().inElse) {
            error("ELSIF after the ELSE of the IF at line " +
                  std::to_string(conditions.back().line));
        } else {
            Condition& top = conditions.back();
            top.active = false;
            if (top.parentActive && !top.taken) top.active = top.taken = conditionHolds(name, rest);
        }
        return true;
    }
    if (name == "ELSE") {
        if (conditions.empty()) {
            error("ELSE without IF");
        } else if (conditions.back().inElse) {
            error("second ELSE for the IF at line " + std::to_string(conditions.back().line));
        } else {
            Condition& top = conditions.back();
            top.active = top.parentActive && !top.taken;
            top.taken = true;
            top.inElse = true;
        }
        return true;
    }
    if (name == "ENDIF" || (name == "ENDC" && !rules.is(Dialect::Asm6809))) {
        // lwasm takes an ENDC without IF silently.
        if (conditions.empty() && !rules.is(Dialect::Lwasm))
            error(name + " without IF");
        else if (!conditions.empty())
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
    if (rules.is(Dialect::Asm6809)) return false;
    if (name == "ERROR" || name == "ERR" || name == "FAIL") {
        std::string text = authorText(rest);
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
