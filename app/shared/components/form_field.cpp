/*
 * Stacks a label, an editor, an error line and an optional help line in one column. The
 * constructor reparents the editor it is given, so the field owns it from then on and the pointer
 * must not be null. The error line exists from the start but stays hidden, while the help line is
 * made on first use. Whether each of the two is hidden doubles as the record of whether there is a
 * message, and error() and help() read it back.
 */
#include "shared/components/form_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

FormField::FormField(const QString& label, QWidget* editor, QWidget* parent, LabelStyle style)
    : QWidget(parent), label_(new QLabel(label, this)), editor_(editor), error_(new QLabel(this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    if (style == LabelStyle::muted) {
        label_->setProperty("tone", QStringLiteral("muted"));
        label_->setProperty("textStyle", QStringLiteral("labelLarge"));
    } else {
        label_->setProperty("role", QStringLiteral("fieldLabel"));
    }
    label_->setBuddy(editor);
    editor->setParent(this);
    editor->setAccessibleName(label);
    error_->setProperty("role", QStringLiteral("fieldError"));
    error_->setWordWrap(true);
    error_->hide();
    column->addWidget(label_);
    column->addWidget(editor);
    column->addWidget(error_);
}

FormField* FormField::line(const QString& label, const QString& name, const QString& text,
                           Qt::InputMethodHints hints) {
    auto* edit = new QLineEdit(text);
    edit->setObjectName(name);
    edit->setInputMethodHints(hints);
    return new FormField(label, edit);
}

void FormField::setHelp(const QString& help) {
    // The help label is created only for the first text that isn't empty, and goes last in the
    // column, below the error line. Later calls reuse it, and an empty text merely hides it.
    if (!help_) {
        if (help.isEmpty()) {
            return;
        }
        help_ = new QLabel(this);
        help_->setObjectName(QStringLiteral("fieldHelp"));
        help_->setTextFormat(Qt::PlainText);
        help_->setWordWrap(true);
        help_->setProperty("textStyle", QStringLiteral("bodySmall"));
        help_->setProperty("tone", QStringLiteral("muted"));
        layout()->addWidget(help_);
    }
    help_->setText(help);
    help_->setVisible(!help.isEmpty());
}

QString FormField::help() const {
    // isHidden() reports an explicit hide, whereas isVisible() would also be false while the page
    // itself isn't on screen yet, losing the text.
    return help_ && !help_->isHidden() ? help_->text() : QString();
}

QLineEdit* FormField::lineEdit() const {
    return qobject_cast<QLineEdit*>(editor_);
}

void FormField::setError(const QString& message) {
    const bool failed = !message.isEmpty();
    error_->setText(message);
    error_->setVisible(failed);
    editor_->setAccessibleDescription(message);
    // The style reads the property as it paints the editor's border.
    if (editor_->property("error").toBool() != failed) {
        // A property never set reads as false, so clearing a field that never failed skips the
        // repaint.
        editor_->setProperty("error", failed);
        editor_->update();
    }
}

QString FormField::error() const {
    return error_->isHidden() ? QString() : error_->text();
}
