#pragma once

#include <QObject>

// Whether the device has a network at all (not whether the server answers). Tests drive their own.
class Connectivity : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    ~Connectivity() override = default;

    // False only when the platform reports no network; an unknown state counts as online.
    virtual bool isOnline() const = 0;

  Q_SIGNALS:
    // Each status the platform reports, repeated ones included.
    void statusReported(bool online);
};
