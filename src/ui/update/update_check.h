#pragma once

#include "ui/update/update_dialog.h"

// Asks the server for a newer version and opens the update dialog when there
// is one. A manual check also says when there is none, or that the check
// failed. Nothing is shown once `home` is gone.
void runUpdateCheck(QWidget *home, bool manual, UpdateDialogServices services);
