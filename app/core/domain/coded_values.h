#pragma once

#include "core/domain/tone.h"
#include "l10n/app_localizations.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <optional>

// One value of a coded field: what the server writes, what a person reads in either language,
// and the tone it is shown in.
template <typename Enum>
struct CodedValue {
    Enum value;
    QStringView wire;
    QStringView french;
    QStringView english;
    Tone tone = Tone::neutral;
};

// A coded field declared once, in its domain; filters, badges, forms, exports and the test server
// all read it:
//
//   inline constexpr CodedValues<MaintenancePriority, 4> maintenancePriorities{{{
//       {MaintenancePriority::basse, u"basse", u"Basse", u"Low", Tone::neutral},
//       …
//   }}, MaintenancePriority::normale};
//   maintenancePriorities.fromWire(u"haute");     // MaintenancePriority::haute
//   maintenancePriorities.label(p);               // "Haute" or "High"
//
// The rows are in the order lists and drop-downs show them. A text the table does not know reads
// as the fallback with fromWire, or as none with find.
template <typename Enum, std::size_t N>
class CodedValues {
  public:
    using Row = CodedValue<Enum>;

    constexpr CodedValues(std::array<Row, N> rows, Enum fallback)
        : rows_(rows), fallback_(fallback) {}

    constexpr const std::array<Row, N>& rows() const { return rows_; }
    constexpr auto begin() const { return rows_.begin(); }
    constexpr auto end() const { return rows_.end(); }
    constexpr std::size_t size() const { return N; }
    constexpr Enum fallback() const { return fallback_; }

    constexpr const Row& row(Enum value) const {
        for (const Row& r : rows_) {
            if (r.value == value) {
                return r;
            }
        }
        return row(fallback_);
    }

    QString wire(Enum value) const { return row(value).wire.toString(); }
    QString label(Enum value, const AppLocalizations& l10n = AppLocalizations::current()) const {
        const Row& r = row(value);
        return l10n.twin(r.french, r.english);
    }
    constexpr Tone tone(Enum value) const { return row(value).tone; }

    // The value written exactly so, or none.
    std::optional<Enum> find(QStringView wire) const {
        for (const Row& r : rows_) {
            if (r.wire == wire) {
                return r.value;
            }
        }
        return std::nullopt;
    }
    Enum fromWire(QStringView wire) const { return find(wire).value_or(fallback_); }

    // The label of a text from the server: the table's label for a known value, the text as
    // written for any other (a value added on the server still reads as something).
    QString labelOfWire(QStringView wire,
                        const AppLocalizations& l10n = AppLocalizations::current()) const {
        const std::optional<Enum> known = find(wire);
        return known ? label(*known, l10n) : wire.toString();
    }

  private:
    std::array<Row, N> rows_;
    Enum fallback_;
};
