/*
 * Builds the table of command-line options shared by the programs that run the machine. Each row
 * pairs an option's help lines with the place or the function that takes its value, and the
 * results gather in one MachineOptions. A value's function returns false with a message in `error`
 * to refuse it, and true once it is stored.
 */
#include "frontend/machine_options.h"

#include "support/net_address.h"

// The rows' functions hold `options` by reference, so it must outlive the returned table.
OptionTable machineOptionTable(MachineOptions& options) {
    OptionRow load = valueOption({"--load"}, "FILE@ADDR",
                                 {"after the first cold start, put FILE into bank 0 RAM at hex",
                                  "ADDR (within $0000-$3FFF or $8000-$DFFF), or at a name of",
                                  "the --symbols files (NAME, NAME+$10)"},
                                 [&options](const std::string& text, std::string& error) {
                                     // Both lists grow together and only after a successful parse,
                                     // so loads[i] and loadNames[i] belong to the same --load.
                                     ProgramLoad load;
                                     LoadAddressName name;
                                     if (!parseProgramLoad(text, load, name, error)) return false;
                                     options.loads.push_back(load);
                                     options.loadNames.push_back(name);
                                     return true;
                                 });
    // Set before `load` is put in the table below, which takes a copy of the row.
    load.otherForms = {
        {"FILE",
         {"the same for S-records (.s19 .srec .mot), Intel HEX (.hex)",
          "and the first binary file of a K7 tape (.k7), at their own", "addresses"}}};
    return {
        textOption({"--rom"}, "FILE", {"the monitor ROM image"}, options.romPath),
        textOption({"--font"}, "FILE", {"the font image (character generator, 4096 bytes)"},
                   options.fontPath),
        textOption({"--tape"}, "FILE", {"the K7 tape image, or a .txt text file that becomes one"},
                   options.tapePath),
        load,
        valueOption({"--lang"}, "fr|en", {"the language of the program's messages"},
                    [&options](const std::string& text, std::string& error) {
                        // The match is exact: "FR" or "french" is refused, and the language keeps
                        // its earlier value.
                        if (text != "fr" && text != "en") {
                            error = "--lang takes fr or en, not " + text;
                            return false;
                        }
                        options.language = text == "fr" ? 0 : 1;
                        return true;
                    }),
        valueOption({"--gdb"}, "[HOST:]PORT",
                    {"wait, paused, for a GDB client on PORT (127.0.0.1 unless HOST",
                     "is named: anyone who reaches the port controls the machine)"},
                    [&options](const std::string& text, std::string& error) {
                        // One value fills three fields: the host, the port and whether the address
                        // lies beyond loopback. The parser's reason gets the option's name in
                        // front.
                        if (!parseGdbAddress(text, options.gdbHost, options.gdbPort,
                                             options.gdbBeyondLoopback, error)) {
                            error = "--gdb: " + error;
                            return false;
                        }
                        return true;
                    }),
        valueOption({"--symbols"}, "FILE",
                    {"load a symbol file for the debugger: qorva-asm -s, lwasm",
                     "--symbol-dump or asm6809 -s output; may be given again"},
                    [&options](const std::string& path, std::string&) {
                        // Only the path is noted here, in the order given; the file is not opened,
                        // so this function has no error to report.
                        options.symbolFiles.push_back(path);
                        return true;
                    }),
    };
}
