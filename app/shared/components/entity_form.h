#pragma once

#include "shared/components/form_body.h"
#include "shared/kit/field_spec.h"
#include "shared/kit/form_model.h"

#include <QHash>
#include <QPointer>

// A form over one kind of entity, described field by field: the page lists its rows, sections
// and notes; the form makes the editors (FormBody), binds them into its FormModel under the
// server's names, fills them from an entity and writes them back onto one.
//
//   EntityForm<Site> form_;   // a member of the page or dialog
//   using Field = EntityField<Site>;
//   form_.row({Field::text(QStringLiteral("nom"), l10n.twin(u"Nom", u"Name"), &Site::nom)
//                  .required(…)});
//   form_.note(l10n.twin(u"…", u"…"));
//   layout->addWidget(form_.body());
//   form_.load(site);
//   const Site sent = form_.apply(keptFields);   // on save
template <typename Entity>
class EntityForm {
  public:
    using Field = EntityField<Entity>;

    EntityForm() : body_(new FormBody(model_)) {}
    ~EntityForm() {
        // A body never placed in a window is the form's own.
        if (body_ && !body_->parent()) {
            delete body_.data();
        }
    }
    EntityForm(const EntityForm&) = delete;
    EntityForm& operator=(const EntityForm&) = delete;

    FormModel& model() { return model_; }
    const FormModel& model() const { return model_; }
    // The widget holding the fields; the page places it.
    FormBody* body() const { return body_; }

    EntityForm& row(const QList<Field>& fields) {
        QList<FieldSpec> specs;
        for (const Field& field : fields) {
            specs.append(field.spec);
            access_.insert(field.spec.name, field);
            order_.append(field.spec.name);
        }
        body_->addRow(specs);
        return *this;
    }
    EntityForm& section(const QString& title) {
        body_->addSection(title);
        return *this;
    }
    EntityForm& note(const QString& text) {
        body_->addNote(text);
        return *this;
    }
    EntityForm& widget(QWidget* widget, Qt::Alignment alignment = {}) {
        body_->addWidget(widget, alignment);
        return *this;
    }

    // Every field's editor shows the entity's value.
    void load(const Entity& entity) {
        for (const QString& name : order_) {
            model_.setValue(name, access_.value(name).read(entity));
        }
    }
    // `base` with every field's value written onto it.
    Entity apply(Entity base) const {
        for (const QString& name : order_) {
            access_.value(name).write(base, model_.value(name));
        }
        return base;
    }

  private:
    FormModel model_;
    QPointer<FormBody> body_;
    QHash<QString, Field> access_;
    QStringList order_;
};
