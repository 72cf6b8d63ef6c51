#pragma once

#include <QString>

// How the dashboard writes its figures. The decimal point is "." in every language.
class DashboardFormats {
  public:
    // 1.3M from a million up, 1.5k from a thousand up (999,999 gives 1000.0k), plain below
    // (negative numbers stay plain). One decimal, rounded.
    static QString compact(qint64 n);
    // The shortest decimal text that reads back as the same number, always with a decimal point:
    // 2 gives "2.0", 3.25 gives "3.25".
    static QString shortestDecimal(double value);
};
