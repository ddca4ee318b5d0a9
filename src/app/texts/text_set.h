#pragma once

#include <memory>

#include "app/texts/app_localizations.h"

// The five languages of the catalogue; makeTextSet is generated with the texts.
enum class TextSet { english, japanese, korean, simplifiedChinese, traditionalChinese };

std::unique_ptr<AppLocalizations> makeTextSet(TextSet set);
