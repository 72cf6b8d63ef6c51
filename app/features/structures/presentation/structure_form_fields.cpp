/*
 * Builds the coordinate and type fields, each tying a Structure member to the form with handling
 * of its own.
 */
#include "features/structures/presentation/structure_form_fields.h"

#include "features/structures/data/structure_model.h"
#include "features/structures/domain/structure_coded_values.h"

// The lower-cased label becomes the field's name. One parser serves both the reading and the range
// check, so they judge the same number; a `bound` of 90 accepts -90 to 90.
EntityField<Structure> structureCoordinateField(const QString& label,
                                                std::optional<double> Structure::*member,
                                                double bound, const QString& placeholder,
                                                QString message) {
    return EntityField<Structure>::number(label.toLower(), label, member, 6,
                                          &StructureModel::parseDecimal)
        .placeholder(placeholder)
        .rule(FormRules::within(-bound, bound, &StructureModel::parseDecimal, std::move(message)));
}

EntityField<Structure> structureTypeField() {
    EntityField<Structure> field = EntityField<Structure>::coded(
        QStringLiteral("type"), QStringLiteral("Type"), structureTypes, &Structure::type);
    // Replaces the stock reader so that the choice receives a code from the table, not the stored
    // spelling.
    field.read = [](const Structure& s) {
        return QVariant(
            structureTypes.wire(findStructureType(s.type).value_or(structureTypes.fallback())));
    };
    return field.span(3);
}
