// Directives that read no bytes from their operand (line_reading.cpp has the others):
// INCLUDE (USE), INCBIN (INCLUDEBIN), END; PRAGMA, OPT and the listing controls NAM, TTL,
// PAGE, PAG and SPC, which Motorola sources often carry; asm6809's sections (SECTION, CODE,
// DATA, BSS, RAM, AUTO), PUT and EXPORT; lwasm's STRUCT ... ENDSTRUCT and REORG.
#include "asm/assembler.h"
#include "asm/instruction_encoder.h"
#include "asm/line_reading.h"

bool Assembler::switchCompat(std::string_view item) {
    std::string upper = toUpper(trim(item));
    if (upper.rfind("COMPAT=", 0) != 0) return false;
    Dialect d;
    if (!dialectFromName(upper.substr(7), d)) {
        error("unknown dialect '" + std::string(trim(item).substr(7)) +
              "' (qorva, lwasm or asm6809)");
        return true;
    }
    startDialect(d);
    return true;
}

bool Assembler::runPragmas(const std::string& kind, std::string_view list) {
    if (list.empty() && kind == "PRAGMA") {
        error("PRAGMA needs a name");
        return true;
    }
    for (std::string_view item : splitItems(list, rules)) {
        // lwasm's list ends at a blank: "cescapes, condundefzero" leaves an empty name.
        if (item.empty()) {
            if (kind == "PRAGMA") error("missing pragma name (a blank ends the list)");
            continue;
        }
        if (switchCompat(item)) continue;
        if (rules.is(Dialect::Asm6809)) {
            // asm6809 has no pragmas; its "*PRAGMA" is a comment.
            if (kind == "PRAGMA") error("asm6809 has no PRAGMA directive");
            continue;
        }
        PragmaResult result = applyPragma(rules, item);
        // The comparisons follow the source's lwasm pragmas too.
        applyPragma(others[static_cast<int>(Dialect::Lwasm)], item);
        applyPragma(others[static_cast<int>(Dialect::Qorva)], item);
        if (toUpper(item) == "6309")
            warning("6309 code is not assembled: qorva-asm takes the 6809's instructions only");
        // lwasm refuses a PRAGMA it does not know; here it is said, and the line goes on.
        else if (result == PragmaResult::Unknown && kind == "PRAGMA")
            warning("pragma '" + std::string(item) + "' is unknown here: ignored");
    }
    return true;
}

void Assembler::switchSection(const std::string& name) {
    sections[section].pc = location;
    const std::string upper = toUpper(name);
    size_t found = 0;
    while (found < sections.size() && toUpper(sections[found].name) != upper)
        ++found;
    if (found == sections.size()) {
        // A new section follows the one first used before it, where that one ended in the
        // previous pass (or, in the first pass, where it is now).
        const Section& before = sections.back();
        SymbolValue end;
        int64_t start =
            table.lookup("#end " + toUpper(before.name), end) && end.known ? end.value : before.pc;
        sections.push_back({name, start});
    }
    section = found;
    location = sections[section].pc;
    putOffset = 0;
}

void Assembler::closeSections() {
    if (sections.size() < 2) return;
    sections[section].pc = location;
    // Where each ended, for the next pass to place the ones after it; '#' keeps these names
    // out of the symbol file.
    for (const Section& s : sections)
        table.define("#end " + toUpper(s.name), {s.pc, true}, false, file, line);
}

bool Assembler::runStructure(const std::string& name, const std::string& label) {
    if (name == "STRUCT") {
        if (label.empty()) {
            error("STRUCT needs a label");
        } else if (building) {
            error("STRUCT inside a STRUCT");
        } else {
            Structure& s = structures[toUpper(label)];
            s = Structure{label, 0, {}};
            building = &s;
            structOuter = location;
            location = 0;
        }
        return true;
    }
    if (name != "ENDSTRUCT" && name != "ENDS") return false;
    if (!building) {
        error(name + " without STRUCT");
        return true;
    }
    building->size = location;
    table.define(building->name, {location, true}, false, file, line);
    location = structOuter;
    building = nullptr;
    return true;
}

bool Assembler::runDirective(const std::string& name, const std::string& label,
                             std::string_view rest, ListingEntry& entry) {
    const bool asm6809 = rules.is(Dialect::Asm6809);
    const bool lwasm = rules.is(Dialect::Lwasm);
    std::string_view field = operandFieldFor(rest, rules, false);
    ExprValue v;
    if (name == "INCLUDE") {
        include(rest, entry);
        return true;
    }
    if ((name == "INCBIN" && !asm6809) || name == "INCLUDEBIN") {
        includeBinary(rest, entry);
        return true;
    }
    if (name == "END") {
        // Its operand, if any, is where the program starts.
        if (!field.empty() && evaluate(field, v)) {
            if (v.known && (v.value < 0 || v.value > 0xFFFF))
                error("address " + hexText(v.value) + " is outside $0000-$FFFF");
            else
                entryPoint = v.value;
        }
        // asm6809's END in an included file ends that file only.
        if (asm6809 && includeStack.size() > 1)
            fileEnded = true;
        else
            ended = true;
        return true;
    }
    if (name == "NAM" || name == "TTL" || name == "OPT" || name == "PAGE" || name == "PAG" ||
        name == "SPC") {
        entry.address = -1;
        std::vector<std::string_view> items = splitItems(field, rules);
        if (name == "OPT" && !asm6809) {
            // lwasm's OPT takes pragmas, and ignores the listing options it does not know.
            for (std::string_view item :
                 splitItems(operandFieldFor(rest, rulesFor(Dialect::Lwasm), false), rules))
                if (!switchCompat(item)) {
                    applyPragma(rules, item);
                    applyPragma(others[static_cast<int>(Dialect::Lwasm)], item);
                }
            return true;
        }
        // asm6809 reads their operand as values and strings.
        if (asm6809 && !field.empty())
            for (std::string_view item : items) {
                if (name == "OPT" && switchCompat(item)) continue;
                if (item.empty() || item[0] == '"' || item[0] == '/') continue;
                if (evaluate(item, v) && !v.known && undefinedName.empty())
                    undefinedName = std::string(item);
            }
        return true;
    }
    if (name == "PRAGMA") {
        entry.address = -1;
        runPragmas(name, operandFieldFor(rest, rulesFor(Dialect::Lwasm), false));
        return true;
    }
    if (!lwasm && (name == "SECTION" || name == "CODE" || name == "DATA" || name == "BSS" ||
                   name == "RAM" || name == "AUTO")) {
        if (name == "SECTION" && field.empty()) {
            error("SECTION needs a name");
            return true;
        }
        switchSection(name == "SECTION" ? std::string(field) : name);
        entry.address = location;
        return true;
    }
    if (!lwasm && name == "PUT") {
        // The bytes after it go there, assembled for the address they had.
        if (evaluate(field, v)) {
            if (v.known && (v.value < 0 || v.value > 0xFFFF))
                error("address " + hexText(v.value) + " is outside $0000-$FFFF");
            else
                putOffset = v.value - location;
        }
        entry.address = location + putOffset;
        return true;
    }
    if (!lwasm && name == "EXPORT") {
        entry.address = -1;
        return true;
    }
    if (!asm6809 && runStructure(name, label)) {
        entry.address = -1;
        return true;
    }
    if (!asm6809 && name == "REORG") {
        // Back to the address the last ORG left.
        location = beforeOrg;
        entry.address = location;
        return true;
    }
    return false;
}
