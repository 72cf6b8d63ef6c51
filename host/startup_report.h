#pragma once

#include <QString>

class QWidget;

// One line describing the first frame: how long it took from the start of main, the peak memory of
// the process, and the window's title and size. Printed when KORVANE_STARTUP_REPORT is set, for the
// start-up benchmark and the smoke test.
QString startupReport(qint64 firstFrameMs, const QWidget& window);

// The shared libraries mapped at this moment, by file name, on one line: read by the process itself
// at its first frame, as a process looking from outside would see the modules loaded just after.
QString startupLibrariesReport();

// Peak resident set size of this process in kibibytes (VmHWM), or -1 when unknown.
qint64 peakRssKib();
