/*
 * Builds the column list in display order from the table's width and the right to manage. The
 * limits are inclusive: 1040 without the right gives code, libelle, structure, region and status.
 */
#include "features/services/presentation/service_columns.h"

QList<ServiceColumns::Id> ServiceColumns::visible(int tableWidth, bool manage) {
    QList<Id> ids;
    if (tableWidth >= 720) {
        ids.append(Id::code);
    }
    ids.append({Id::libelle, Id::structure});
    if (tableWidth >= 1040) {
        ids.append(Id::region);
    }
    if (tableWidth >= 1260) {
        ids.append(Id::responsable);
    }
    ids.append(Id::status);
    if (manage) {
        ids.append(Id::actions);
    }
    return ids;
}
