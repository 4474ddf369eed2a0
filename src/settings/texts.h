// The bilingual text table: number n in the current language (0 French, 1 English).
#pragma once

const char* textOf(int n);
