#pragma once

#include <QString>

// Where the sky report holder's last load stands. The order is kept: pages
// tell the values apart by position.
enum class FortuneState { idle, loading, loaded, notGenerated, error };

// "FortuneState.loaded"
QString fortuneStateText(FortuneState state);
