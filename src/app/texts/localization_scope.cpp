/*
 * Finds the texts for an object by climbing its parents and taking the first scope among each
 * one's direct children, so an inner scope hides an outer one. The returned texts live only as
 * long as their scope keeps them.
 */
#include "app/texts/localization_scope.h"

#include "app/texts/app_localizations_delegate.h"

LocalizationScope::LocalizationScope(std::shared_ptr<const AppLocalizations> texts, QObject *root)
    : QObject(root), m_texts(std::move(texts))
{
}

const AppLocalizations *AppLocalizations::of(const QObject *context)
{
    for (const QObject *object = context; object; object = object->parent()) {
        if (const auto *scope = object->findChild<const LocalizationScope *>(QString(), Qt::FindDirectChildrenOnly))
            return &scope->texts();
    }
    return nullptr;
}

const AppLocalizations &textsOf(const QObject *context)
{
    if (const AppLocalizations *texts = AppLocalizations::of(context))
        return *texts;
    // Built on the first call that needs it, then shared until the program ends.
    static const std::unique_ptr<AppLocalizations> fallback = resolveAppLocalizations(AppLocale(QStringLiteral("zh")));
    return *fallback;
}
