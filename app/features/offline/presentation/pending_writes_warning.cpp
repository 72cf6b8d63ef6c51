/*
 * Builds the sign-out sentence from a count of queued writes and a language flag.
 */
#include "features/offline/presentation/pending_writes_warning.h"

QString offlinePendingWritesWarning(int pendingWrites, bool french) {
    // A negative count is treated like zero, and the returned QString is empty, so a caller can
    // test isEmpty() before showing anything.
    if (pendingWrites <= 0) {
        return {};
    }
    const QString count = QString::number(pendingWrites);
    // The singular has its own sentence because noun, verb and pronoun all change with the number;
    // 3 takes the wording below and begins "3 changes made offline have".
    if (pendingWrites == 1) {
        return french ? QStringLiteral(
                            "1 modification faite hors ligne n'a pas encore été "
                            "envoyée. Elle le sera à votre prochaine connexion.")
                      : QStringLiteral(
                            "1 change made offline has not been sent yet. It will be "
                            "sent the next time you sign in.");
    }
    return french ? count + QStringLiteral(
                                " modifications faites hors ligne n'ont pas encore été "
                                "envoyées. Elles le seront à votre prochaine connexion.")
                  : count + QStringLiteral(
                                " changes made offline have not been sent yet. They "
                                "will be sent the next time you sign in.");
}
