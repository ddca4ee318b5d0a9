#pragma once

#include <QString>

// A new identifier for a session, message or memory: a random (version 4)
// UUID as text without braces.
QString newRecordId();
