#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>

class QWidget;

// A yes-or-no question before an action that cannot be undone. Every text is plain text: it may
// carry names typed by people or sent by the server.
struct ConfirmQuestion {
    QString title;
    QString text;
    QString confirmText;      // the yes button, e.g. "Supprimer"
    bool destructive = true;  // the yes button in the error red
    QString cancelText;       // empty: "Annuler"

    bool operator==(const ConfirmQuestion&) const = default;
};

// Asks a question and answers yes (true) or no. Pages hold one and tests replace it.
using ConfirmSeam = std::function<QCoro::Task<bool>(QWidget* parent, ConfirmQuestion question)>;

// The real question: a window-modal message box over `parent`, answered when it closes. No when
// the parent (and the box with it) is destroyed first.
QCoro::Task<bool> askConfirmation(QWidget* parent, ConfirmQuestion question);
