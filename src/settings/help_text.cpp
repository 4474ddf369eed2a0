/*
 * Builds the help texts from numbered entries of the text table, looked up anew at each call.
 */
#include "settings/help_text.h"

#include "machine/machine_state.h"
#include "settings/texts.h"

namespace {
// The version text holds one "%s" for the version string.
std::string withVersion(const char* format) {
    std::string text = format;
    const size_t at = text.find("%s");
    // Plain replacement, not printf: other percent signs in the text stay as they are.
    if (at != std::string::npos) text.replace(at, 2, machine.versionString);
    return text;
}
} // namespace

std::string helpVersionLine() {
    return withVersion(textOf(221));
}

std::vector<HelpSection> helpSections() {
    return {
        {textOf(222), textOf(223)},
        {textOf(224), textOf(225)},
        {textOf(226), textOf(227)},
    };
}
