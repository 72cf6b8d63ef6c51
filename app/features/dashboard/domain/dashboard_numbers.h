#pragma once

#include <QtGlobal>

// Reals as 64-bit whole numbers for the dashboard's figures, whatever the server sent: a value
// beyond the range is the nearest end of it and one that is not finite is 0, so that no
// conversion is ever undefined.
class DashboardNumbers {
  public:
    // Toward zero: 7.9 gives 7, -7.9 gives -7.
    static qint64 truncated(double value);
    // To the nearest, halves away from zero: 79.5 gives 80, -2.5 gives -3.
    static qint64 rounded(double value);
};
