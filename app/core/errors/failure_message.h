#pragma once

#include <QString>

class AppLocalizations;
class Failure;

// The text a user sees for a failure, French or English by the current localisations.
QString failureMessage(const AppLocalizations& l10n, const Failure& failure);
