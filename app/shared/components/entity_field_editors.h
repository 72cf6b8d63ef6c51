#pragma once

#include "shared/components/password_edit.h"
#include "shared/components/photo_field.h"
#include "shared/components/picker_field.h"
#include "shared/kit/field_spec.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <utility>

// Fields whose editors are the kit's own widgets: a picture, a password with its confirmation, a
// choice among items the page loads. Each is an EntityField, listed in a form's rows as any other.
namespace FieldEditors {

// A picture to send: the picked file written onto the entity, nothing written when none is
// picked (the stored picture stays the server's).
template <typename Entity>
EntityField<Entity> photo(QString name, QString label, std::optional<PickedImage> Entity::*member,
                          PhotoField::Options options) {
    FieldSpec spec{std::move(name), FieldKind::text, std::move(label)};
    spec.editor = [options] {
        return new PhotoField(options);
    };
    return EntityField<Entity>::custom(
        std::move(spec), [](const Entity&) { return QVariant(); },
        [member](Entity& e, const QVariant& v) {
            if (v.canConvert<PickedImage>()) {
                e.*member = v.value<PickedImage>();
            } else {
                (e.*member).reset();
            }
        });
}

// A new password, written as typed (spaces belong to it), and its confirmation, checked by
// `confirm(password, confirmation)` (its message, or an empty text when they agree). Both lines
// hide what is typed, each with its eye. List them in a row each, or side by side.
template <typename Entity>
std::pair<EntityField<Entity>, EntityField<Entity>> password(
    QString name, QString label, std::optional<QString> Entity::*member, QString confirmationName,
    QString confirmationLabel, std::function<QString(const QString&, const QString&)> confirm) {
    auto typed = std::make_shared<QPointer<PasswordEdit>>();
    FieldSpec first{std::move(name), FieldKind::text, std::move(label)};
    first.editor = [typed] {
        return *typed = new PasswordEdit;
    };
    FieldSpec second{std::move(confirmationName), FieldKind::text, std::move(confirmationLabel)};
    second.editor = [] {
        return new PasswordEdit;
    };
    second.rules.append([typed, confirm](const QVariant& value) {
        return confirm(*typed ? (*typed)->text() : QString(), value.toString());
    });
    const auto blank = [](const Entity&) {
        return QVariant(QString());
    };
    return {EntityField<Entity>::custom(
                std::move(first), blank,
                [member](Entity& e, const QVariant& v) { e.*member = v.toString(); }),
            EntityField<Entity>::custom(std::move(second), blank, [](Entity&, const QVariant&) {})};
}

// An id chosen in `picker`, the page's PickerField (it fills it as its lists load); while no
// choice is on screen the member stays as it was.
template <typename Entity>
EntityField<Entity> picker(QString name, QString label, std::optional<int> Entity::*member,
                           PickerField* picker) {
    return EntityField<Entity>::choice(std::move(name), std::move(label), member).editor([picker] {
        return picker;
    });
}

}  // namespace FieldEditors
