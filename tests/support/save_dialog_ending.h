#pragma once

#include "shared/components/save_progress_dialog.h"

#include <QString>
#include <QTest>
#include <QWidget>

#include <optional>

// What a save dialog over `parent` says once it reaches `phase` (its title and message), or
// nothing when none does within `timeoutMs`.
struct SaveDialogEnding {
    QString title;
    QString message;
};

inline std::optional<SaveDialogEnding> waitForSaveDialogEnding(const QWidget* parent,
                                                               SaveProgressDialog::Phase phase,
                                                               int timeoutMs = 5000) {
    std::optional<SaveDialogEnding> ending;
    const bool reached = QTest::qWaitFor(
        [&] {
            for (const SaveProgressDialog* dialog : parent->findChildren<SaveProgressDialog*>()) {
                if (dialog->phase() == phase) {
                    ending = SaveDialogEnding{dialog->title(), dialog->message()};
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    return reached ? ending : std::nullopt;
}
