#pragma once

#include "ui/daily/sky_report.h"
#include "ui/widgets/choice_chip_card.h"

class AppLocalizations;

// The sky report's life-palace section: one chip per palace; the chosen
// one's later palaces and today's impact show below, a hint while none is
// chosen. The choice starts empty.
class MingongImpactSelector : public ChoiceChipCard
{
    Q_OBJECT
public:
    MingongImpactSelector(const QList<MingongImpact> &impacts, const AppLocalizations &texts,
                          QWidget *parent = nullptr);
};
