/*
 * Lets page tests read navigation as plain data: go and push log to separate lists and both update
 * the current location, while pop only counts and leaves that location unchanged. The std::any
 * argument is dropped.
 */
#pragma once

#include "core/router/navigator.h"

#include <QString>
#include <QStringList>

// A navigator that only remembers where the page asked to go.
class RecordingNavigator final : public Navigator {
  public:
    void go(const QString& location, std::any) override {
        gone.append(location);
        here = location;
    }
    void push(const QString& location, std::any) override {
        pushed.append(location);
        here = location;
    }
    void pop() override { ++pops; }
    bool canPop() const override { return poppable; }
    QString currentLocation() const override { return here; }

    QStringList gone;
    QStringList pushed;
    int pops = 0;
    bool poppable = false;
    QString here = QStringLiteral("/login");
};
