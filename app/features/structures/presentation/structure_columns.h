#pragma once

#include <QList>

// Which columns the structures' table shows for the width it has: the code from 760 pixels, the
// locality from 1060, the head of structure from 1300; the others always. The actions column
// holds "Détails" and one button per write the person may do.
struct StructureColumns {
    enum class Id { code, name, type, locality, agent, head, status, actions };

    static QList<Id> visible(int tableWidth);
    // (n + 1) × 48 + n × 8 for n allowed writes (edit, delete).
    static int actionsWidth(bool canEdit, bool canDelete);
};
