/*
 * Keeps one process-wide handler behind a function-local static and sends every missing-part
 * report to it. require() passes a failed check to report(), which calls the handler that
 * setHandler() installed last, or the logging one by default.
 */
#include "core/utils/dependency_check.h"

#include "core/logging/app_logger.h"

namespace {

void logMissingDependency(const QString& part, const QString& missing) {
    AppLogger::instance().error(part + QStringLiteral(" construit sans ") + missing +
                                    QStringLiteral(" : l'action ne fait rien"),
                                QStringLiteral("KIT"));
}

DependencyCheck::Handler& currentDependencyHandler() {
    static DependencyCheck::Handler handler = logMissingDependency;
    return handler;
}

}  // namespace

namespace DependencyCheck {

Handler setHandler(Handler handler) {
    Handler previous = std::move(currentDependencyHandler());
    // An empty handler is replaced by the logging one, so the stored one is callable again as soon
    // as this line ends; calling an empty std::function would throw.
    currentDependencyHandler() = handler ? std::move(handler) : Handler(logMissingDependency);
    return previous;
}

void report(const QString& part, const QString& missing) {
    // A copy: the handler may install another while it runs.
    const Handler handler = currentDependencyHandler();
    handler(part, missing);
}

bool require(bool present, const char* part, const char* missing) {
    if (!present) {
        report(QString::fromLatin1(part), QString::fromLatin1(missing));
    }
    return present;
}

}  // namespace DependencyCheck
