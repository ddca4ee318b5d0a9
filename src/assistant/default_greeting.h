#pragma once

#include <QString>

// The markdown text that opens every new conversation when the server
// supplies no greeting of its own. The same in every language.
QString defaultGreeting();
