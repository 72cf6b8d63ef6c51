#pragma once
// The headers nearly every translation unit includes. Module headers (<QtWidgets>) are avoided on
// purpose: they cost seconds per unit even when precompiled.
#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <QCoroTask>
#include <tl/expected.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>
