/*
 * Words two texts for the settings page, the initials and the connection line, from the passed
 * values alone.
 */
#include "features/users/presentation/settings_catalog.h"

#include "features/offline/presentation/offline_state.h"

#include <QStringList>

// "Jean  Paul" with two spaces splits into "Jean", "" and "Paul"; the first two count, giving "J".
// A blank name gives an empty string.
QString SettingsCatalog::initials(const QString& fullName) {
    const QStringList words = fullName.trimmed().split(u' ');
    QString letters;
    for (qsizetype i = 0; i < words.size() && i < 2; ++i) {
        // An empty word (two spaces in a row) still counts as one of the two.
        if (!words[i].isEmpty()) {
            letters += words[i].at(0);
        }
    }
    return letters.toUpper();
}

QString SettingsCatalog::connectionLine(const AppLocalizations& l10n, const OfflineState& offline) {
    QStringList parts;
    parts.append(offline.isOnline ? l10n.twin(u"En ligne", u"Online")
                                  : l10n.twin(u"Hors ligne", u"Offline"));
    // A count of 0 adds nothing, so without a past synchronization either, the line is just the
    // online state.
    if (offline.pendingCount > 0) {
        parts.append(QString::number(offline.pendingCount) +
                     l10n.twin(u" élément(s) en attente de synchronisation",
                               u" item(s) awaiting synchronization"));
    }
    if (offline.lastSyncAt) {
        parts.append(
            l10n.twin(u"Dernière sync : ", u"Last sync: ") +
            offline.lastSyncAt->toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    }
    return parts.join(QStringLiteral(" · "));
}
