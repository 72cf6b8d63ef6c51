#pragma once

#include "features/structures/domain/structure.h"
#include "shared/components/entity_form.h"

#include <QString>

#include <optional>

// The structure form's fields that take more than a line to describe.

// A coordinate typed with six decimals, refused with `message` outside ±`bound`. "Latitude" and
// "Longitude" are the labels in both languages; the wire names are in lower case.
EntityField<Structure> structureCoordinateField(const QString& label,
                                                std::optional<double> Structure::*member,
                                                double bound, const QString& placeholder,
                                                QString message);

// The type as the table knows it, whatever the case the server wrote it in; a new structure, or
// one of a type the table lacks, starts as an establishment.
EntityField<Structure> structureTypeField();
