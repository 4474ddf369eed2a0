// The help window's list of monitor commands against the built-in monitor's own list: the
// monitor is asked with H, and the help must name the same commands in both languages, with
// the same forms in English.
#include <sstream>

#include "monitor_fixture.h"
#include "frontend/help_text.h"

namespace {
// Command lines start with the letter, a blank and the word ("D DUMP start [end]  ...");
// each gives its form, the text before the first run of two blanks.
std::vector<std::string> commandForms(const std::vector<std::string>& lines) {
    std::vector<std::string> forms;
    for (std::string line : lines) {
        line.erase(0, line.find_first_not_of(' '));
        const bool command = line.size() > 3 && line[0] >= 'A' && line[0] <= 'Z' &&
                             line[1] == ' ' && line[2] == line[0] && line[3] >= 'A' &&
                             line[3] <= 'Z';
        if (command) forms.push_back(line.substr(0, line.find("  ")));
    }
    return forms;
}

std::string wordOf(const std::string& form) {
    return form.substr(0, form.find(' ', 2));
}

std::vector<std::string> helpMonitorLines() {
    std::vector<std::string> lines;
    std::istringstream body(helpSections().at(2).body);
    for (std::string line; std::getline(body, line);)
        lines.push_back(line);
    return lines;
}

TEST_F(MonitorTest, HelpNamesEveryCommandTheMonitorListsAndNoOther) {
    boot();
    run("H\r");
    const std::vector<std::string> monitor = commandForms(lines());
    ASSERT_GE(monitor.size(), 9u); // D M F G S L T C H

    machine.settings.language = 1;
    EXPECT_EQ(commandForms(helpMonitorLines()), monitor);

    machine.settings.language = 0; // the arguments are translated, the command words are not
    const std::vector<std::string> french = commandForms(helpMonitorLines());
    ASSERT_EQ(french.size(), monitor.size());
    for (size_t i = 0; i < monitor.size(); ++i)
        EXPECT_EQ(wordOf(french[i]), wordOf(monitor[i])) << monitor[i];
}
} // namespace
