// One running program per settings folder: a lock on a file in the folder, held for the life
// of the program. The system drops it however the program ends (a crash, a kill), so it never
// goes stale and needs no cleaning up.
#pragma once

#include <string>

inline constexpr char FOLDER_LOCK_FILE[] = "qorva.lock";

enum class FolderLock {
    Held,    // this program holds the folder now
    Taken,   // another running program holds it
    Missing, // the lock file could not be made or opened (a read-only or missing folder)
};

// Takes the lock on `folder` (ending with the separator) without waiting. While held, the
// descriptor behind it stays open; `lockFolder` again first gives up the one held before.
FolderLock lockFolder(const std::string& folder);
// Gives the lock up (nothing when none is held).
void unlockFolder();
