#pragma once

#include "shared/kit/field_spec.h"

#include <QList>
#include <QWidget>

class FormField;
class FormModel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;

// The fields of a form, made from their descriptions: each editor of its kind (named by the
// field's name) in a FormField, bound into the form's model with its rules, so that the rules'
// and the server's messages show under it. Rows place fields side by side by their spans;
// sections, notes and the page's own widgets go between them.
//
//   FormBody* body = new FormBody(form_);
//   body->addRow({codeSpec, typeSpec});
//   body->addSection(l10n.twin(u"AGENT QELT", u"QELT AGENT"));
class FormBody : public QWidget {
    Q_OBJECT
  public:
    explicit FormBody(FormModel& model, QWidget* parent = nullptr);

    // One row of fields, as wide as their spans share; answers their FormFields in order.
    QList<FormField*> addRow(const QList<FieldSpec>& fields);
    // A section's heading, in the theme's accent.
    QLabel* addSection(const QString& title);
    // A quiet paragraph.
    QLabel* addNote(const QString& text);
    // Any other widget the form holds (a button beside the fields), taken over.
    void addWidget(QWidget* widget, Qt::Alignment alignment = {});

    // The editor of `spec`'s kind inside its field, unbound.
    static FormField* makeField(const FieldSpec& spec);

    FormModel& model() const { return model_; }
    FormField* field(const QString& name) const;
    QWidget* editor(const QString& name) const;
    QLineEdit* lineEdit(const QString& name) const;
    QComboBox* choice(const QString& name) const;
    QCheckBox* toggle(const QString& name) const;

    // A choice's options once loaded, `selected` chosen (invalid: nothing); enables it again.
    void setOptions(const QString& name, const QList<FieldOption>& options,
                    const QVariant& selected = {});
    // A choice waiting for its list: emptied, disabled, saying `text`.
    void setLoading(const QString& name, const QString& text);

  private:
    FormModel& model_;
    QVBoxLayout* column_;
};
