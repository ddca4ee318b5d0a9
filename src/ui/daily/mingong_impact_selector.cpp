/*
 * Turns the report's life-palace impacts into the items of a ChoiceChipCard, which the constructor
 * hands to that base class with the localized texts.
 */
#include "ui/daily/mingong_impact_selector.h"

#include "app/texts/app_localizations.h"

namespace {

QList<ChoiceItem> choicesOf(const QList<MingongImpact> &impacts)
{
    // The values go in by position: palace name, impact, later palaces. An empty list gives a card
    // without items.
    QList<ChoiceItem> items;
    for (const MingongImpact &impact : impacts)
        items.append({impact.mingong, impact.impact, impact.palaces});
    return items;
}

}  // namespace

MingongImpactSelector::MingongImpactSelector(const QList<MingongImpact> &impacts, const AppLocalizations &texts,
                                             QWidget *parent)
    : ChoiceChipCard(texts.mingPalaceImpactAnalysis(), texts.selectMingPalaceHint(), texts.laterPalaces(),
                     choicesOf(impacts), parent)
{
    setObjectName(QStringLiteral("MingongImpactSelector"));
}
