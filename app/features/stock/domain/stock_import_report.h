#pragma once

#include <QList>
#include <QString>

// One line of an imported file that the server refused.
struct StockImportError {
    QString ligne;  // the line number as the server gave it
    QString message;

    bool operator==(const StockImportError&) const = default;
};

// What the server reports after importing a spreadsheet of articles or stores.
struct StockImportReport {
    int crees = 0;
    int misAJour = 0;
    QList<StockImportError> erreurs;  // in the server's order
    int totalLignes = 0;
    int limite = 0;        // the lines the server accepted to read
    bool tronque = false;  // only the first `limite` of `totalLignes` lines were read

    bool operator==(const StockImportReport&) const = default;

    bool hasErrors() const { return !erreurs.isEmpty(); }
};
