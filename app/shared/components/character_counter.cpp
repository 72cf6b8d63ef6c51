/*
 * Recounts the edit's text on each change, cutting it to the limit or writing the count into the
 * label.
 */
#include "shared/components/character_counter.h"

#include <QPlainTextEdit>
#include <QTextCursor>

CharacterCounter::CharacterCounter(QPlainTextEdit* edit, int limit, QWidget* parent)
    : QLabel(parent), edit_(edit), limit_(limit) {
    setObjectName(QStringLiteral("characterCounter"));
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignRight);
    setProperty("textStyle", QStringLiteral("bodySmall"));
    setProperty("tone", QStringLiteral("muted"));
    connect(edit_, &QPlainTextEdit::textChanged, this, [this] { count(); });
    // Shows the count for text the edit already holds.
    count();
}

void CharacterCounter::count() {
    QString text = edit_->toPlainText();
    if (text.size() > limit_) {
        text.truncate(limit_);
        edit_->setPlainText(text);  // counts again through textChanged
        edit_->moveCursor(QTextCursor::End);
        // The nested call has already written the label from the shortened text. setPlainText()
        // puts the cursor at the start, hence the move to the end.
        return;
    }
    setText(QStringLiteral("%1/%2").arg(text.size()).arg(limit_));
}
