#pragma once

#include <QObject>
#include <memory>

#include "app/texts/app_localizations.h"

// Holds the text set loaded for a part of the object tree. Created as a child
// of the scope's root object; AppLocalizations::of finds it from the root and
// from every object below it.
class LocalizationScope : public QObject {
    Q_OBJECT
public:
    LocalizationScope(std::shared_ptr<const AppLocalizations> texts, QObject *root);

    const AppLocalizations &texts() const { return *m_texts; }

private:
    std::shared_ptr<const AppLocalizations> m_texts;
};

// The text set for context: its scope's, or the application locale's ("zh")
// when context lies outside every scope.
const AppLocalizations &textsOf(const QObject *context);
