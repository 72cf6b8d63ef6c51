#pragma once

#include "core/domain/coded_values.h"
#include "shared/kit/form_rules.h"

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>
#include <QTime>
#include <QVariant>

#include <functional>
#include <optional>
#include <utility>

class QWidget;

// What a form field is, apart from any widget: the server's name for it, the editor it takes, its
// label, rules and texts. FormBody makes the editor from it and binds it into a FormModel.
enum class FieldKind {
    text,       // one line
    multiLine,  // a few lines of free text
    number,     // a number typed as text (read by the field's own rule)
    choice,     // one of its options: a coded field's table, or a list loaded later
    date,
    time,
    toggle,  // a check box that says what it is (no label above it)
};

struct FieldOption {
    QString label;
    QVariant value;  // what value() answers and the entity receives

    bool operator==(const FieldOption&) const = default;
};

struct FieldSpec {
    QString name;  // the server's name: its field messages show under this field
    FieldKind kind = FieldKind::text;
    QString label;
    QList<FormRule> rules;
    QString placeholder;
    QString help;           // a quiet line under the editor
    int maxLength = 0;      // 0: unbounded; a multi-line field counts its characters against it
    bool capitals = false;  // typed letters shown (and so sent) in capitals
    Qt::InputMethodHints hints = Qt::ImhNone;
    QList<FieldOption> options;  // a choice's items, in the order shown
    int lines = 3;               // a multi-line editor's height, in lines
    int span = 1;                // its share of the row's width
    // The feature's own editor (a picker) in place of the kind's; the form reads it as it reads
    // a Qt editor, or through FormValueEditor.
    std::function<QWidget*()> editor;
};

// A coded field's options, from its one table: each label with its wire text as the value.
template <typename Enum, std::size_t N>
QList<FieldOption> codedFieldOptions(const CodedValues<Enum, N>& values) {
    QList<FieldOption> options;
    options.reserve(static_cast<qsizetype>(N));
    for (const CodedValue<Enum>& row : values) {
        options.append({values.label(row.value), row.wire.toString()});
    }
    return options;
}

// A field of an entity: its description, and how it is read from and written to the entity.
// The value is the editor's (text, a choice's value, a date, a time, a flag). A form lists them:
//
//   using Field = EntityField<Site>;
//   form.row({Field::text(QStringLiteral("code"), l10n.twin(u"Code", u"Code"), &Site::code)
//                 .capitals().required(l10n.twin(u"Le code est requis", u"Code is required")),
//             Field::coded(QStringLiteral("type"), QStringLiteral("Type"), siteTypes,
//                          &Site::type)});
//
// The builders answer a copy, so a description reads as one expression.
template <typename Entity>
struct EntityField {
    using Read = std::function<QVariant(const Entity&)>;
    using Write = std::function<void(Entity&, const QVariant&)>;
    using Parse = std::function<std::optional<double>(const QString&)>;

    // What a blank optional text becomes: no value (left out of the body), or an empty text.
    enum class Blank { absent, empty };

    FieldSpec spec;
    Read read;
    Write write;

    // Any field: the description and its two accessors.
    static EntityField custom(FieldSpec spec, Read read, Write write) {
        return EntityField{std::move(spec), std::move(read), std::move(write)};
    }

    // A text member, written trimmed (in capitals when the field asks for them).
    static EntityField text(QString name, QString label, QString Entity::*member) {
        FieldSpec spec{std::move(name), FieldKind::text, std::move(label)};
        return custom(
            std::move(spec), [member](const Entity& e) { return QVariant(e.*member); },
            [member](Entity& e, const QVariant& v) { e.*member = v.toString().trimmed(); });
    }

    // A text member written as typed, spaces kept (a form whose server reads the raw text); in
    // one line or, with FieldKind::multiLine, a few.
    static EntityField typed(QString name, QString label, QString Entity::*member,
                             FieldKind kind = FieldKind::text) {
        FieldSpec spec{std::move(name), kind, std::move(label)};
        return custom(
            std::move(spec), [member](const Entity& e) { return QVariant(e.*member); },
            [member](Entity& e, const QVariant& v) { e.*member = v.toString(); });
    }

    // An optional text member: trimmed, a blank one written as `blank` says.
    static EntityField optionalText(QString name, QString label,
                                    std::optional<QString> Entity::*member,
                                    Blank blank = Blank::absent) {
        FieldSpec spec{std::move(name), FieldKind::text, std::move(label)};
        return custom(
            std::move(spec),
            [member](const Entity& e) { return QVariant((e.*member).value_or(QString())); },
            [member, blank](Entity& e, const QVariant& v) {
                const QString typed = v.toString().trimmed();
                if (typed.isEmpty() && blank == Blank::absent) {
                    (e.*member).reset();
                } else {
                    e.*member = typed;
                }
            });
    }

    // An optional text of a few lines (notes, a description).
    static EntityField notes(QString name, QString label, std::optional<QString> Entity::*member,
                             int lines = 3) {
        EntityField field = optionalText(std::move(name), std::move(label), member);
        field.spec.kind = FieldKind::multiLine;
        field.spec.lines = lines;
        return field;
    }

    // An optional number typed as text, shown with `decimals` decimals and read by `parse`
    // (none: unreadable or blank, written as no value; by default the C locale's reading).
    static EntityField number(QString name, QString label, std::optional<double> Entity::*member,
                              int decimals, Parse parse = {}) {
        const Parse read = parse ? parse : Parse(cLocaleNumber);
        return typedNumber(
            std::move(name), std::move(label),
            [member, decimals](const Entity& e) {
                const std::optional<double> value = e.*member;
                return QVariant(value ? QString::number(*value, 'f', decimals) : QString());
            },
            [member, read](Entity& e, const QVariant& v) { e.*member = read(v.toString()); });
    }

    // A number member (a quantity) typed as text, read by `parse` as above, 0 when left blank
    // or unreadable; shown with `decimals` decimals, or, with `shown` false, not at all (a new
    // item's field starts empty).
    static EntityField number(QString name, QString label, double Entity::*member, int decimals,
                              Parse parse = {}, bool shown = true) {
        const Parse read = parse ? parse : Parse(cLocaleNumber);
        return typedNumber(
            std::move(name), std::move(label),
            [member, decimals, shown](const Entity& e) {
                return QVariant(shown ? QString::number(e.*member, 'f', decimals) : QString());
            },
            [member, read](Entity& e, const QVariant& v) {
                e.*member = read(v.toString()).value_or(0.0);
            });
    }

    // A coded field held as its wire text: the table's labels as options; a value the table
    // lacks shows as the table's fallback.
    template <typename Enum, std::size_t N>
    static EntityField coded(QString name, QString label, const CodedValues<Enum, N>& values,
                             QString Entity::*member) {
        FieldSpec spec{std::move(name), FieldKind::choice, std::move(label)};
        spec.options = codedFieldOptions(values);
        return custom(
            std::move(spec),
            [member, &values](const Entity& e) {
                return QVariant(values.wire(values.find(e.*member).value_or(values.fallback())));
            },
            [member](Entity& e, const QVariant& v) {
                if (v.isValid()) {
                    e.*member = v.toString();
                }
            });
    }

    // The same held as an optional wire text; a value the table lacks, or none, shows as the
    // table's fallback.
    template <typename Enum, std::size_t N>
    static EntityField coded(QString name, QString label, const CodedValues<Enum, N>& values,
                             std::optional<QString> Entity::*member) {
        FieldSpec spec{std::move(name), FieldKind::choice, std::move(label)};
        spec.options = codedFieldOptions(values);
        return custom(
            std::move(spec),
            [member, &values](const Entity& e) {
                const QString wire = (e.*member).value_or(QString());
                return QVariant(values.wire(values.find(wire).value_or(values.fallback())));
            },
            [member](Entity& e, const QVariant& v) {
                if (v.isValid()) {
                    e.*member = v.toString();
                }
            });
    }

    // A coded field held as its enumeration: the table's labels as options, its wire texts
    // between the editor and the entity; nothing chosen (or a text the table does not know)
    // leaves the member as it was.
    template <typename Enum, std::size_t N>
    static EntityField coded(QString name, QString label, const CodedValues<Enum, N>& values,
                             Enum Entity::*member) {
        FieldSpec spec{std::move(name), FieldKind::choice, std::move(label)};
        spec.options = codedFieldOptions(values);
        return custom(
            std::move(spec),
            [member, &values](const Entity& e) { return QVariant(values.wire(e.*member)); },
            [member, &values](Entity& e, const QVariant& v) {
                if (const std::optional<Enum> chosen = values.find(v.toString())) {
                    e.*member = *chosen;
                }
            });
    }

    // A choice of ids from a list the page loads (FormBody::setOptions); nothing chosen leaves
    // the member as it was.
    static EntityField choice(QString name, QString label, std::optional<int> Entity::*member) {
        FieldSpec spec{std::move(name), FieldKind::choice, std::move(label)};
        return custom(
            std::move(spec),
            [member](const Entity& e) {
                const std::optional<int> id = e.*member;
                return id ? QVariant(*id) : QVariant();
            },
            [member](Entity& e, const QVariant& v) {
                if (v.isValid()) {
                    e.*member = v.toInt();
                }
            });
    }

    static EntityField date(QString name, QString label, std::optional<QDate> Entity::*member) {
        FieldSpec spec{std::move(name), FieldKind::date, std::move(label)};
        return custom(
            std::move(spec),
            [member](const Entity& e) { return QVariant((e.*member).value_or(QDate())); },
            [member](Entity& e, const QVariant& v) {
                const QDate date = v.toDate();
                e.*member = date.isValid() ? std::optional<QDate>(date) : std::nullopt;
            });
    }

    static EntityField time(QString name, QString label, std::optional<QTime> Entity::*member) {
        FieldSpec spec{std::move(name), FieldKind::time, std::move(label)};
        return custom(
            std::move(spec),
            [member](const Entity& e) { return QVariant((e.*member).value_or(QTime())); },
            [member](Entity& e, const QVariant& v) {
                const QTime time = v.toTime();
                e.*member = time.isValid() ? std::optional<QTime>(time) : std::nullopt;
            });
    }

    static EntityField toggle(QString name, QString label, bool Entity::*member) {
        FieldSpec spec{std::move(name), FieldKind::toggle, std::move(label)};
        return custom(
            std::move(spec), [member](const Entity& e) { return QVariant(e.*member); },
            [member](Entity& e, const QVariant& v) { e.*member = v.toBool(); });
    }

    // The description's details, each answering the field changed.
    EntityField required(QString message) const {
        return with([&](FieldSpec& s) { s.rules.prepend(FormRules::required(message)); });
    }
    EntityField rule(FormRule rule) const {
        return with([&](FieldSpec& s) { s.rules.append(rule); });
    }
    EntityField maxLength(int max) const {
        return with([&](FieldSpec& s) { s.maxLength = max; });
    }
    EntityField placeholder(QString text) const {
        return with([&](FieldSpec& s) { s.placeholder = text; });
    }
    EntityField help(QString text) const {
        return with([&](FieldSpec& s) { s.help = text; });
    }
    EntityField hints(Qt::InputMethodHints hints) const {
        return with([&](FieldSpec& s) { s.hints = hints; });
    }
    EntityField span(int share) const {
        return with([&](FieldSpec& s) { s.span = share; });
    }
    EntityField options(QList<FieldOption> options) const {
        return with([&](FieldSpec& s) { s.options = options; });
    }
    // A few lines of text (a text field only).
    EntityField lines(int count) const {
        return with([&](FieldSpec& s) {
            s.kind = FieldKind::multiLine;
            s.lines = count;
        });
    }
    // The feature's own editor, made when the form is laid out.
    EntityField editor(std::function<QWidget*()> make) const {
        return with([&](FieldSpec& s) { s.editor = make; });
    }
    // Shown and written in capitals (a code).
    EntityField capitals() const {
        EntityField field = with([](FieldSpec& s) { s.capitals = true; });
        field.write = [write = write](Entity& e, const QVariant& v) {
            write(e, QVariant(v.toString().toUpper()));
        };
        return field;
    }

  private:
    static EntityField typedNumber(QString name, QString label, Read read, Write write) {
        FieldSpec spec{std::move(name), FieldKind::number, std::move(label)};
        spec.hints = Qt::ImhFormattedNumbersOnly;
        return custom(std::move(spec), std::move(read), std::move(write));
    }

    static std::optional<double> cLocaleNumber(const QString& text) {
        bool ok = false;
        const double read = QLocale::c().toDouble(text.trimmed(), &ok);
        return ok ? std::optional<double>(read) : std::nullopt;
    }

    template <typename Change>
    EntityField with(Change change) const {
        EntityField field = *this;
        change(field.spec);
        return field;
    }
};
