/*
 * Looks a type style up by its exact, case-sensitive name, scanning the table in order.
 */
#include "core/theme/app_text_styles.h"

std::optional<TextStyle> AppTextStyles::byName(QStringView name) {
    for (const NamedTextStyle& named : all) {
        if (name == QLatin1String(named.name)) {
            return named.style;
        }
    }
    return std::nullopt;
}
