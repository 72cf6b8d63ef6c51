#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// One rejected line of an imported file, as the server reports it.
struct ImportReportLine {
    QString line;  // the line's number, as text
    QString message;

    bool operator==(const ImportReportLine&) const = default;
};

// What an import report dialog shows, in the feature's words. The counts and the truncation note
// are the feature's sentences; the error lines are written "Ligne 7 : message".
//
//   ImportReportView view;
//   view.title = l10n.twin(u"Import terminé", u"Import complete");
//   view.summary = {QString::number(r.crees) + l10n.twin(u" structure(s) créée(s)", …), …};
//   if (r.tronque) view.notice = l10n.twin(u"Fichier limité aux ", …) + …;
//   view.errorsHeading = l10n.twin(u"Lignes en erreur", u"Lines with errors");
//   view.errors = lines;  // the first 30 are shown
struct ImportReportView {
    QString title;
    QStringList summary;            // bold lines under the title
    std::optional<QString> notice;  // a highlighted note (the file was cut at the server's limit)
    QString errorsHeading;          // above the error lines; empty: none
    QList<ImportReportLine> errors;
    int shownErrors = 30;  // the first ones, in the server's order
    // Below the shown lines when some are left out ("...et 2 autre(s)"); none: not counted.
    std::function<QString(int more)> moreText;
    // Without errors, a green "Aucune erreur détectée" line; off for dialogs opened only on
    // errors.
    bool showNoErrors = true;

    bool hasErrors() const { return !errors.isEmpty(); }
};
