#pragma once

#include <QString>

// What signing out says about the user's offline changes still queued: they are sent on this
// user's next sign-in, never under another account. Empty when nothing waits.
QString offlinePendingWritesWarning(int pendingWrites, bool french);
