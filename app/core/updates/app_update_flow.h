#pragma once

#include "core/updates/app_update_checker.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

// The whole update check as the shell runs it after its first frame and when the connection comes
// back. It never fails and says nothing unless there is a release to announce.
class AppUpdateFlow {
  public:
    using AskUser =
        std::function<QCoro::Task<std::optional<bool>>(QWidget* parent, AppUpdateInfo info)>;
    using OpenLink = std::function<bool(const QString& link)>;
    using ShowError = std::function<void(const QString& text)>;

    AppUpdateFlow(std::shared_ptr<AppUpdateChecker> checker, AskUser ask, OpenLink open,
                  ShowError showError)
        : checker_(std::move(checker)),
          ask_(std::move(ask)),
          open_(std::move(open)),
          showError_(std::move(showError)) {}

    // With the dialog, the browser and no error presenter (the shell passes its snack bar).
    static std::shared_ptr<AppUpdateFlow> standard(std::shared_ptr<AppUpdateChecker> checker,
                                                   ShowError showError);

    QCoro::Task<void> run(QPointer<QWidget> shell);

  private:
    std::shared_ptr<AppUpdateChecker> checker_;
    AskUser ask_;
    OpenLink open_;
    ShowError showError_;
};
