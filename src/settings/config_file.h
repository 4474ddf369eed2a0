// The Settings record's defaults and its binary file "qorva.ini" in programDir.
#pragma once

void loadSettings();
void readConfigFile();
void writeConfigFile();
void measureWindowPercent();
