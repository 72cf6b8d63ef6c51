#pragma once

#include "core/network/multipart_form.h"

#include <QJsonObject>

#include <variant>

// The body of a creation or update as the form builds it: plain fields, or a form carrying the
// photo file.
using UserPayload = std::variant<QJsonObject, MultipartForm>;
