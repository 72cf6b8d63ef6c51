/*
 * Builds the column list in a fixed order, inserting the optional ones by width: 1100 gives code,
 * name, type, locality, agent, status, actions.
 */
#include "features/structures/presentation/structure_columns.h"

QList<StructureColumns::Id> StructureColumns::visible(int tableWidth) {
    QList<Id> ids;
    if (tableWidth >= 760) {
        ids.append(Id::code);
    }
    ids.append({Id::name, Id::type});
    if (tableWidth >= 1060) {
        ids.append(Id::locality);
    }
    ids.append(Id::agent);
    if (tableWidth >= 1300) {
        ids.append(Id::head);
    }
    ids.append({Id::status, Id::actions});
    return ids;
}

int StructureColumns::actionsWidth(bool canEdit, bool canDelete) {
    // Both rights give 3 × 48 + 2 × 8 = 160, none gives 48.
    const int n = (canEdit ? 1 : 0) + (canDelete ? 1 : 0);
    return (n + 1) * 48 + n * 8;
}
