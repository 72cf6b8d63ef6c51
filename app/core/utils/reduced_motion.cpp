/*
 * Compares the trimmed, lower-cased variable with three accepted words at each call.
 */
#include "core/utils/reduced_motion.h"

#include <QByteArray>
#include <QtGlobal>

bool ReducedMotion::isRequested() {
    const QByteArray value = qgetenv(kVariable).trimmed().toLower();
    return value == "1" || value == "true" || value == "yes";
}
