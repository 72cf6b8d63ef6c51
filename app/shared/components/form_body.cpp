/*
 * Builds a form column from field descriptions. addRow turns each description into an editor
 * inside a FormField and binds it to the model under its name; later lookups by name go back
 * through the model, and the typed accessors narrow the editor found. Choices whose options arrive
 * later go through setLoading, then setOptions.
 */
#include "shared/components/form_body.h"

#include "shared/components/character_counter.h"
#include "shared/components/form_field.h"
#include "shared/kit/form_model.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

constexpr int kFormBodyRowGap = 12;
constexpr int kFormBodyColumnGap = 10;

// Typed letters show in capitals, as the value is sent.
void typeInCapitals(QLineEdit* edit) {
    // textEdited is not emitted by setText, so the rewrite below does not call this handler again.
    // setText moves the cursor to the end, hence the saved position: typing "b" inside "AC" gives
    // "ABC" with the cursor still after the B.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        const QString upper = text.toUpper();
        if (upper != text) {
            const int cursor = edit->cursorPosition();
            edit->setText(upper);
            edit->setCursorPosition(cursor);
        }
    });
}

// The description's own editor factory is tried first; when it is unset or returns null, the kind
// decides. Text and number share the line edit at the end and differ only by what the description
// sets, such as its input hints.
QWidget* formBodyEditor(const FieldSpec& spec) {
    if (spec.editor) {
        if (QWidget* own = spec.editor()) {
            return own;
        }
    }
    switch (spec.kind) {
        case FieldKind::multiLine: {
            auto* edit = new QPlainTextEdit;
            edit->setPlaceholderText(spec.placeholder);
            // Tab moves to the next field instead of being typed into the text.
            edit->setTabChangesFocus(true);
            // The height follows the font: 3 lines at a spacing of 20 give 3 * 20 + 16 = 76.
            edit->setFixedHeight(edit->fontMetrics().lineSpacing() * spec.lines + 16);
            return edit;
        }
        case FieldKind::choice: {
            auto* box = new QComboBox;
            for (const FieldOption& option : spec.options) {
                box->addItem(option.label, option.value);
            }
            box->setPlaceholderText(spec.placeholder);
            // A second copy of the placeholder, because setLoading overwrites the visible one and
            // setOptions restores it from here.
            box->setProperty("fieldPlaceholder", spec.placeholder);
            // Index -1 selects nothing, so the placeholder shows instead of the first option.
            box->setCurrentIndex(-1);
            return box;
        }
        case FieldKind::date: {
            auto* edit = new QDateEdit;
            edit->setCalendarPopup(true);
            edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
            return edit;
        }
        case FieldKind::time: {
            auto* edit = new QTimeEdit;
            edit->setDisplayFormat(QStringLiteral("HH:mm"));
            return edit;
        }
        case FieldKind::toggle:
            return new QCheckBox(spec.label);
        case FieldKind::text:
        case FieldKind::number:
            break;
    }
    auto* edit = new QLineEdit;
    edit->setPlaceholderText(spec.placeholder);
    edit->setInputMethodHints(spec.hints);
    // Zero or less leaves the line edit's own default limit in place.
    if (spec.maxLength > 0) {
        edit->setMaxLength(spec.maxLength);
    }
    if (spec.capitals) {
        typeInCapitals(edit);
    }
    return edit;
}

}  // namespace

// The model is kept by reference and used by later calls, so it must outlive their use of this
// form.
FormBody::FormBody(FormModel& model, QWidget* parent)
    : QWidget(parent), model_(model), column_(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("formBody"));
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(kFormBodyColumnGap);
}

// The editor takes the field's name and its wrapper adds a suffix: "city" gives "city" and
// "cityField".
FormField* FormBody::makeField(const FieldSpec& spec) {
    QWidget* editor = formBodyEditor(spec);
    editor->setObjectName(spec.name);
    auto* field = new FormField(spec.label, editor);
    field->setObjectName(spec.name + QStringLiteral("Field"));
    if (spec.kind == FieldKind::toggle) {
        field->label()->hide();  // the box says what it is
    }
    field->setHelp(spec.help);
    // QLineEdit enforces a maximum length itself; QPlainTextEdit has no such property, so a
    // multi-line field gets a counter.
    if (spec.kind == FieldKind::multiLine && spec.maxLength > 0) {
        field->layout()->addWidget(
            new CharacterCounter(qobject_cast<QPlainTextEdit*>(editor), spec.maxLength));
    }
    return field;
}

QList<FormField*> FormBody::addRow(const QList<FieldSpec>& fields) {
    QList<FormField*> made;
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kFormBodyRowGap);
    for (const FieldSpec& spec : fields) {
        FormField* field = makeField(spec);
        // Binding is what lets field(), editor() and the typed accessors find this field by name
        // later.
        model_.bind(spec.name, field, spec.rules);
        // The span is a stretch factor: spans of 2 and 1 share the row's width about two to one.
        // Top alignment keeps fields level when one is taller than its neighbours.
        row->addWidget(field, spec.span, Qt::AlignTop);
        made.append(field);
    }
    column_->addLayout(row);
    return made;
}

QLabel* FormBody::addSection(const QString& title) {
    auto* heading = new QLabel(title);
    // Plain text shows characters such as "<" literally, where the automatic format could read
    // them as markup.
    heading->setTextFormat(Qt::PlainText);
    heading->setProperty("textStyle", QStringLiteral("labelMedium"));
    heading->setProperty("tone", QStringLiteral("primary"));
    column_->addSpacing(4);
    column_->addWidget(heading);
    return heading;
}

QLabel* FormBody::addNote(const QString& text) {
    auto* note = new QLabel(text);
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    note->setProperty("textStyle", QStringLiteral("bodySmall"));
    note->setProperty("tone", QStringLiteral("muted"));
    column_->addWidget(note);
    return note;
}

void FormBody::addWidget(QWidget* widget, Qt::Alignment alignment) {
    column_->addWidget(widget, 0, alignment);
}

FormField* FormBody::field(const QString& name) const {
    return model_.field(name);
}

QWidget* FormBody::editor(const QString& name) const {
    // An unknown name gives null here, and the typed accessors pass that on; they also give null
    // when the editor is of another type, so callers must check.
    FormField* f = field(name);
    return f ? f->editor() : nullptr;
}

QLineEdit* FormBody::lineEdit(const QString& name) const {
    return qobject_cast<QLineEdit*>(editor(name));
}

QComboBox* FormBody::choice(const QString& name) const {
    return qobject_cast<QComboBox*>(editor(name));
}

QCheckBox* FormBody::toggle(const QString& name) const {
    return qobject_cast<QCheckBox*>(editor(name));
}

// Replaces a choice's entries and ends its loading state. A name that is not a combo box is
// ignored.
void FormBody::setOptions(const QString& name, const QList<FieldOption>& options,
                          const QVariant& selected) {
    QComboBox* box = choice(name);
    if (!box) {
        return;
    }
    box->clear();
    for (const FieldOption& option : options) {
        box->addItem(option.label, option.value);
    }
    box->setPlaceholderText(box->property("fieldPlaceholder").toString());
    // Set after filling, since adding entries can change the index. Without a selection, or with
    // one that findData does not find, the index is -1 and the placeholder shows.
    box->setCurrentIndex(selected.isValid() ? box->findData(selected) : -1);
    box->setEnabled(true);
}

// Empties and disables the choice while its options are awaited, showing `text` in place of the
// placeholder. The earlier selection is lost, so setOptions must be given the one to show.
void FormBody::setLoading(const QString& name, const QString& text) {
    QComboBox* box = choice(name);
    if (!box) {
        return;
    }
    box->clear();
    box->setPlaceholderText(text);
    box->setCurrentIndex(-1);
    box->setEnabled(false);
}
