// What the status bar's last part says while the machine stands still for a reason the user
// may not see, in every front end.
#pragma once

// The text number of the note: the pause first, then a tape routine waiting on an empty unit,
// then a write waiting on a protected or full tape; -1 when the machine runs normally.
int statusNote();
