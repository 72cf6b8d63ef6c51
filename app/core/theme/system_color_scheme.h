#pragma once

#include <QObject>

// The desktop's light or dark preference, followed while the theme mode is "system".
class SystemColorScheme : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    virtual bool prefersDark() const = 0;

  Q_SIGNALS:
    void changed(bool prefersDark);
};
