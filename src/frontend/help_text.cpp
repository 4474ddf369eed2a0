/*
 * Assembles the help window's strings from the text table at each call, so a later call follows a
 * change of language.
 */
#include "frontend/help_text.h"

#include "machine/machine_state.h"
#include "settings/current_texts.h"
#include "texts/text_ids.h"

namespace {
// The version text holds one "%s" for the version string.
std::string withVersion(const char* format) {
    std::string text = format;
    // A plain replacement, not printf: other percent signs stay as they are, and a text without
    // "%s" is returned unchanged.
    const size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, machine.versionString);
    return text;
}
} // namespace

std::string helpVersionLine() {
    return withVersion(textOf(TEXT_HELP_VERSION));
}

std::vector<HelpSection> helpSections() {
    return {
        {textOf(TEXT_HELP_KEYS_TITLE), textOf(TEXT_HELP_KEYS)},
        {textOf(TEXT_HELP_MENUS_TITLE), textOf(TEXT_HELP_MENUS)},
        {textOf(TEXT_HELP_MONITOR_TITLE), textOf(TEXT_HELP_MONITOR)},
    };
}
