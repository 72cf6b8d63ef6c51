#pragma once

#include <QString>

class QWidget;

// One line describing the first frame: how long it took from the start of main, the peak memory of
// the process, and the window's title and size. Printed when KORVANE_STARTUP_REPORT is set, for the
// start-up benchmark and the smoke test.
QString startupReport(qint64 firstFrameMs, const QWidget& window);

// Peak resident set size of this process in kibibytes (VmHWM), or -1 when unknown.
qint64 peakRssKib();
