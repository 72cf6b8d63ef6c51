#pragma once

#include <QStringView>

#include <array>
#include <cstddef>

// What a feature lets a user do, as an enumeration with the permission code the server grants
// for each. Pages, navigation entries, settings shortcuts and the test server all read the one
// table:
//
//   enum class EquipmentAbility { create, edit, remove, import, exportList };
//   inline constexpr AbilityTable<EquipmentAbility, 5> equipmentAbilities{{{
//       {EquipmentAbility::create, u"equipements.creer"}, …
//   }}};
//   inline QStringView permissionOf(EquipmentAbility a) { return equipmentAbilities.code(a); }
//   if (policy.may(EquipmentAbility::remove)) { … }
template <typename Ability>
struct AbilityCode {
    Ability ability;
    QStringView code;
};

template <typename Ability, std::size_t N>
class AbilityTable {
  public:
    constexpr explicit AbilityTable(std::array<AbilityCode<Ability>, N> rows) : rows_(rows) {}

    // The permission code of an ability; empty for one the table lacks (which no one is granted).
    constexpr QStringView code(Ability ability) const {
        for (const AbilityCode<Ability>& row : rows_) {
            if (row.ability == ability) {
                return row.code;
            }
        }
        return {};
    }
    constexpr auto begin() const { return rows_.begin(); }
    constexpr auto end() const { return rows_.end(); }

  private:
    std::array<AbilityCode<Ability>, N> rows_;
};
