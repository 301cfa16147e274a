// Where the window's history is kept between runs: the SQLite file or the PostgreSQL server the
// user chose last (in the settings file, QSettings()), the server's password in the desktop's
// keyring (QtKeychain), never in the settings.
#pragma once

#include "history_location.h"

namespace vorn::ui {

// The place chosen last, its password read from the keyring (waiting a few seconds at the most;
// none where there is no keyring); the default file before any choice.
HistoryLocation keptHistoryLocation();
// Keeps the choice; false where the keyring took no password (it then lasts for this run only).
bool keepHistoryLocation(const HistoryLocation& location);

}  // namespace vorn::ui
