/*
 * An application-wide event filter that switches labels to plain text as they are polished, unless
 * a property marks them as exempt. Labels polished before install keep their format.
 */
#include "shared/components/plain_text_labels.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>

namespace {

const char* const kRichTextProperty = "korvaneRichText";

}  // namespace

void PlainTextLabels::install(QCoreApplication* application) {
    // Becomes null when the application deletes its child filter, so a later application gets a
    // new one.
    static QPointer<PlainTextLabels> installed;
    if (!application || installed) {
        return;
    }
    installed = new PlainTextLabels(application);
    application->installEventFilter(installed);
}

void PlainTextLabels::allowRichText(QLabel* label) {
    // Without this mark, the label's next Polish event would undo the format set below.
    label->setProperty(kRichTextProperty, true);
    label->setTextFormat(Qt::RichText);
}

bool PlainTextLabels::allowsRichText(const QLabel* label) {
    return label->property(kRichTextProperty).toBool();
}

bool PlainTextLabels::eventFilter(QObject* watched, QEvent* event) {
    // Polish comes before a label is first shown, whatever text it gets later.
    if (event->type() == QEvent::Polish) {
        if (auto* label = qobject_cast<QLabel*>(watched)) {
            if (!allowsRichText(label) && label->textFormat() != Qt::PlainText) {
                label->setTextFormat(Qt::PlainText);
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
