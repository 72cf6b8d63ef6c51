#pragma once

#include <QIcon>
#include <QString>

class QPushButton;

// A button of a stock list's hero banner: icon and label on a wide window, the icon alone
// otherwise (the page sets the text); the first of the row filled in the orange accent, the
// others outlined in white; a small spinner in place of the icon while its work runs.
class StockHeaderButton {
  public:
    static QPushButton* make(const QIcon& icon, const QString& objectName, bool filled);
    static void setSpinning(QPushButton* button, bool spinning);
    static bool isSpinning(const QPushButton* button);
};
