// The ACIA keyboard: a host character becomes the received character.
#pragma once

void keyCharacter(int c);
