#pragma once

#include "features/offline/presentation/snack_bar_presenter.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// Keeps every snack bar a page asks for, in order, instead of showing it.
class RecordingSnackBars final : public SnackBarPresenter {
  public:
    void showSnackBar(const QString& text, SnackBarKind kind) override {
        shown.append({text, kind});
    }
    QStringList texts() const {
        QStringList out;
        for (const auto& [text, kind] : shown) {
            out.append(text);
        }
        return out;
    }
    QList<std::pair<QString, SnackBarKind>> shown;
};
