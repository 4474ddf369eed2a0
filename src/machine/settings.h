// The persisted user settings. Numeric fields are plain ints; flags hold exactly 0 or 1.
// Each file slot is a directory (ending with the path separator) and a file name; an
// empty name means the slot holds no file.
#pragma once

#include <string>

struct Settings {
    int language = 0; // 0 French, 1 English
    int diskDriveConnected[4] = {1, 1, 1, 1};
    int tapeUnitConnected = 1;
    int cpuFrequencyKHz = 2000;
    int reservedFlagA = 0;
    int reservedFlagB = 0;
    int windowWidthPercent = 100;
    int windowHeightPercent = 100;
    int diskWriteProtect[4] = {1, 1, 1, 1};
    int tapeWriteProtect = 1;
    int stopOnInvalidOpcode = 0;
    int reservedChoice = 3;
    int displayColor = 0; // 0 green, 2 amber, anything else white
    int reservedLevel = 15;
    int soundVolume = 2;
    int reservedStep = 2;
    int breakAddress = 0;
    int memoryViewAddress = 0xF000;
    int binaryLoadAddress = 0;

    std::string diskImageDir[4], diskImageName[4];
    std::string tapeImageDir, tapeImageName;
    std::string romImageDir, romImageName;
    std::string fontImageDir, fontImageName;
};

// File slots, in the order the configuration file stores them.
enum FileSlot : int {
    SLOT_DISK0 = 0,
    SLOT_DISK1 = 1,
    SLOT_DISK2 = 2,
    SLOT_DISK3 = 3,
    SLOT_TAPE = 4,
    SLOT_ROM = 5,
    SLOT_FONT = 6,
};
