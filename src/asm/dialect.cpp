#include "asm/dialect.h"

#include "asm/text_scan.h"

const char* dialectName(Dialect dialect) {
    switch (dialect) {
    case Dialect::Lwasm: return "lwasm";
    case Dialect::Asm6809: return "asm6809";
    case Dialect::Qorva: break;
    }
    return "qorva";
}

// Compares with the spellings dialectName gives, so the two stay in step; on failure `dialect`
// keeps its value.
bool dialectFromName(std::string_view name, Dialect& dialect) {
    const std::string upper = toUpper(name);
    for (Dialect d : {Dialect::Qorva, Dialect::Lwasm, Dialect::Asm6809})
        if (upper == toUpper(dialectName(d))) {
            dialect = d;
            return true;
        }
    return false;
}

Rules rulesFor(Dialect dialect) {
    Rules rules;
    rules.dialect = dialect;
    rules.forwardRefMax = dialect == Dialect::Lwasm;
    return rules;
}

// The pointer leads into the caller's `rules`: writing through it changes that object, and it
// lives no longer than that object.
bool* pragmaFlag(Rules& rules, std::string_view name) {
    const std::string lower = toUpper(name);
    const struct {
        const char* name;
        bool Rules::*flag;
    } flags[] = {
        {"FORWARDREFMAX", &Rules::forwardRefMax},
        {"INDEX0TONONE", &Rules::index0ToNone},
        {"CESCAPES", &Rules::cEscapes},
        {"CONDUNDEFZERO", &Rules::condUndefZero},
        {"DOLLARLOCAL", &Rules::dollarLocal},
        {"PCASPCR", &Rules::pcAsPcr},
        {"M80EXT", &Rules::m80ext},
        {"AUTOBRANCHLENGTH", &Rules::autoBranchLength},
        {"SYMBOLNOCASE", &Rules::symbolNoCase},
        {"6809CONV", &Rules::conv6809},
        {"6800COMPAT", &Rules::compat6800},
    };
    for (const auto& f : flags)
        if (lower == f.name) return &(rules.*f.flag);
    return nullptr;
}

PragmaResult applyPragma(Rules& rules, std::string_view name) {
    std::string upper = toUpper(name);
    // Other spellings lwasm takes for the same switches.
    if (upper == "DOLLARNOTLOCAL") upper = "NODOLLARLOCAL";
    // Must precede the NO test, which would leave SYMBOLCASE, a name not in the table.
    if (upper == "NOSYMBOLCASE") upper = "SYMBOLNOCASE";
    bool on = true;
    std::string base = upper;
    // The whole name is tried before NO is cut off: "nocescapes" is no flag itself, so it becomes
    // CESCAPES with `on` false.
    if (!pragmaFlag(rules, base) && base.size() > 2 && base.compare(0, 2, "NO") == 0) {
        on = false;
        base = base.substr(2);
    }
    if (bool* flag = pragmaFlag(rules, base)) {
        *flag = on;
        return PragmaResult::Applied;
    }
    // Pragmas that change the listing, cycle counts, object files or the processor, not
    // the bytes of a 6809 program.
    static const char* const quiet[] = {"6809",        "6309",        "6309CONV",
                                        "EMUEXT",      "EXPORT",      "IMPORTUNDEFINED",
                                        "UNDEFEXTERN", "NEWSOURCE",   "OPERANDSIZEWARNING",
                                        "QRTS",        "SHADOW",      "TESTMODE",
                                        "C",           "CD",          "CT",
                                        "CC",          "LIST",        "NOLIST",
                                        "EXPANDCOND",  "EXPANDMACRO", "FULLCYCLE",
                                        "CYCLECOUNT"};
    // `base` has lost its NO by now, so "noshadow" matches SHADOW; `rules` stays unchanged from
    // here on.
    for (const char* known : quiet)
        if (base == known) return PragmaResult::NoEffect;
    return PragmaResult::Unknown;
}
