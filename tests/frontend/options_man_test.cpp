// Each program's option table against its man page: every option --help shows is in the man
// page's OPTIONS, written the same way (names and placeholder), and every option the man page
// documents is in the table.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "asm/asm_options.h"
#include "headless/headless_options.h"
#include "support/option_table.h"
#ifdef QORVA_WITH_WINDOW
#include "host/base/window_options.h"
#endif

namespace {

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The words of a macro line; a quoted word keeps its blanks.
std::vector<std::string> macroWords(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, any = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (c == ' ' && !quoted) {
            if (any) words.push_back(word);
            word.clear();
            any = false;
        } else {
            word += c;
            any = true;
        }
    }
    if (any) words.push_back(word);
    return words;
}

// The tag line of a .TP entry as it reads: ".BR \-i \", \" \-\-interactive" is
// "-i, --interactive", ".BI \-\-rom \" FILE\"" is "--rom FILE".
std::string tagText(const std::string& line) {
    std::string text = line;
    if (!line.empty() && line[0] == '.') {
        std::vector<std::string> words = macroWords(line);
        const std::string macro = words.front();
        words.erase(words.begin());
        // .B and .I join their words with blanks, the alternating macros without.
        const std::string joint = macro.size() == 2 ? " " : "";
        text.clear();
        for (size_t i = 0; i < words.size(); ++i)
            text += (i ? joint : "") + words[i];
    }
    for (const char* font : {"\\fB", "\\fI", "\\fR", "\\fP"})
        replaceAll(text, font, "");
    replaceAll(text, "\\-", "-");
    replaceAll(text, "\\e", "\\");
    return text;
}

// The tags of the entries of the man page's OPTIONS section.
std::multiset<std::string> manOptions(const std::string& page) {
    std::ifstream in(std::string(QORVA_MAN_DIR) + "/" + page);
    EXPECT_TRUE(in) << page;
    std::multiset<std::string> tags;
    std::string line;
    bool inOptions = false, tagNext = false;
    while (std::getline(in, line)) {
        if (line.rfind(".SH", 0) == 0) inOptions = line == ".SH OPTIONS";
        if (!inOptions) continue;
        if (tagNext) tags.insert(tagText(line));
        tagNext = line == ".TP";
    }
    return tags;
}

// Each row's names and placeholder, once for every form the help shows.
std::multiset<std::string> tableOptions(const OptionTable& table) {
    std::multiset<std::string> tags;
    for (const OptionRow& row : table) {
        if (row.names.empty()) continue;
        std::string names;
        for (const std::string& name : row.names)
            names += (names.empty() ? "" : ", ") + name;
        tags.insert(row.placeholder.empty() ? names : names + " " + row.placeholder);
        for (const OptionForm& form : row.otherForms)
            tags.insert(names + " " + form.placeholder);
    }
    return tags;
}

std::string listed(const std::multiset<std::string>& tags) {
    std::string text;
    for (const std::string& tag : tags)
        text += "\n  " + tag;
    return text;
}

TEST(OptionsManPages, EachTableAndItsManPageNameTheSameOptions) {
    HeadlessOptions headless;
    AsmOptions assembler;
    struct Program {
        const char* page;
        OptionTable table;
    };
    std::vector<Program> programs = {{"qorva-headless.1", headlessOptionTable(headless)},
                                     {"qorva-asm.1", asmOptionTable(assembler)}};
#ifdef QORVA_WITH_WINDOW
    WindowOptions window;
    programs.push_back({"qorva.1", windowOptionTable(window)});
#endif
    for (const Program& program : programs) {
        SCOPED_TRACE(program.page);
        const std::multiset<std::string> documented = manOptions(program.page);
        const std::multiset<std::string> taken = tableOptions(program.table);
        ASSERT_FALSE(taken.empty());
        std::multiset<std::string> undocumented, unknown;
        for (const std::string& tag : taken)
            if (!documented.count(tag)) undocumented.insert(tag);
        for (const std::string& tag : documented)
            if (!taken.count(tag)) unknown.insert(tag);
        EXPECT_TRUE(undocumented.empty()) << "not in the man page:" << listed(undocumented);
        EXPECT_TRUE(unknown.empty()) << "in the man page but not in the table:" << listed(unknown);
        EXPECT_EQ(documented.size(), taken.size()) << "documented:" << listed(documented);
    }
}

} // namespace
