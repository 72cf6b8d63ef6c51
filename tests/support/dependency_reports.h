#pragma once

#include "core/utils/dependency_check.h"

#include <QString>
#include <QStringList>

// While it lives, the gaps parts report ("FileImport.picker") are collected here instead of
// failing the running test: for the tests of the check itself.
class DependencyReports {
  public:
    DependencyReports()
        : previous_(
              DependencyCheck::setHandler([this](const QString& part, const QString& missing) {
                  reports.append(part + QLatin1Char('.') + missing);
              })) {}
    ~DependencyReports() { DependencyCheck::setHandler(std::move(previous_)); }
    DependencyReports(const DependencyReports&) = delete;
    DependencyReports& operator=(const DependencyReports&) = delete;

    QStringList reports;

  private:
    DependencyCheck::Handler previous_;
};
