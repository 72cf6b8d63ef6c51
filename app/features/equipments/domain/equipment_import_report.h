#pragma once

#include <QList>
#include <QString>

// A line of an imported file that the server refused, and why.
struct EquipmentImportError {
    QString ligne;  // the file's line number, as the server wrote it
    QString message;

    bool operator==(const EquipmentImportError&) const = default;
};

// What the server did with an imported file: the equipment it created and the lines it refused,
// in its order.
struct EquipmentImportReport {
    int crees = 0;
    QList<EquipmentImportError> erreurs;

    bool operator==(const EquipmentImportReport&) const = default;
};
