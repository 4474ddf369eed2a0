/*
 * Builds the title by replacing two marks in the translated text, the version's "%s" and the
 * standard frequency. A mark that the text lacks is skipped.
 */
#include "frontend/window_title.h"

#include "machine/machine_state.h"
#include "settings/current_texts.h"
#include "texts/text_ids.h"

std::string megahertzText(int kiloHertz, int language) {
    std::string text = std::to_string(kiloHertz / 1000);
    // Adding 1000 keeps the leading zeros: 1050 kHz leaves 50, "1050" cut to "050", then trimmed
    // to "05", hence "1.05" in English. For whole megahertz, "000" trims away to nothing and no
    // separator is added.
    std::string fraction = std::to_string(1000 + kiloHertz % 1000).substr(1);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (!fraction.empty()) text += (language == 1 ? "." : ",") + fraction;
    return text;
}

std::string windowTitle() {
    std::string title = textOf(TEXT_WINDOW_TITLE);
    if (const size_t at = title.find("%s"); at != std::string::npos)
        title.replace(at, 2, machine.versionString);
    // The text names the standard 2 MHz; the title says the frequency the machine runs at.
    const std::string standard = "(2 Mhz)";
    if (const size_t at = title.find(standard); at != std::string::npos)
        title.replace(
            at, standard.size(),
            "(" + megahertzText(machine.settings.cpuFrequencyKHz, machine.settings.language) +
                " MHz)");
    return title;
}
