#pragma once

#include <QList>

// Which columns the services' table shows for the width it has (not the window's): the code from
// 720 pixels, the region from 1040, the manager from 1260; name, structure and status always;
// the actions only for people who manage services.
struct ServiceColumns {
    enum class Id { code, libelle, structure, region, responsable, status, actions };

    static QList<Id> visible(int tableWidth, bool manage);
};
