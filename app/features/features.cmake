# Every feature of the application, one per line. A feature is a folder app/features/<f>/ with its
# own CMakeLists.txt (and, when it has tests, tests/features/<f>/CMakeLists.txt); its module file
# is listed once more, in app/app/feature_modules.cpp.
set(KORVANE_FEATURES
    auth
    offline
    notifications
    messagerie
    users
    maintenances
    interventions
    dashboard
    equipments
    structures
    map
    services
    stock
    tickets
    suppliers
    software
)
