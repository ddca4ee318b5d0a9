#pragma once

#include <QString>

// The greeting that opens a new conversation when the server sets none; the
// same in every language.
QString defaultGreeting();
