#pragma once

#include <QString>

#include <any>

// What a page may ask of navigation. Pages see only this, never the router's internals.
class Navigator {
  public:
    virtual ~Navigator() = default;

    // Replaces the visible stack by the pages of the location (its parents under it).
    virtual void go(const QString& location, std::any extra = {}) = 0;
    // Puts the location's page on top of the current one.
    virtual void push(const QString& location, std::any extra = {}) = 0;
    virtual void pop() = 0;
    virtual bool canPop() const = 0;
    virtual QString currentLocation() const = 0;
};
