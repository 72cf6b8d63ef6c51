#pragma once

#include "shared/kit/import_report.h"

#include <QCoroTask>
#include <QDialog>

class QLabel;
class QPushButton;

// The server's verdict on an imported file: a title with a warning (errors) or a tick (none), the
// feature's counts, an optional note, the first error lines in a scrolling box and one "Fermer"
// button. Every text is plain text: messages come from the server.
class ImportReportDialog : public QDialog {
    Q_OBJECT
  public:
    ImportReportDialog(ImportReportView view, QWidget* parent = nullptr);

    // Opens the dialog over `parent` and completes when it is closed (or `parent` goes).
    static QCoro::Task<void> showReport(QWidget* parent, ImportReportView view);

    // "Ligne 7 : message" / "Line 7: message".
    static QString lineText(const ImportReportLine& line);

    const ImportReportView& view() const { return view_; }
    QStringList shownLines() const;
    QLabel* moreLabel() const { return more_; }      // none unless lines were left out
    QLabel* noticeLabel() const { return notice_; }  // none without a notice
    QPushButton* closeButton() const { return close_; }

  private:
    ImportReportView view_;
    QList<QLabel*> lines_;
    QLabel* more_ = nullptr;
    QLabel* notice_ = nullptr;
    QPushButton* close_ = nullptr;
};
