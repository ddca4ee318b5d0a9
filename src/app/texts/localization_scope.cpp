#include "app/texts/localization_scope.h"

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
