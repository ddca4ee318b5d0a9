#include "services/backend/help_content.h"

#include "core/json.h"
#include "services/backend/backend_client.h"

namespace {

QString textOrEmpty(const Json &object, const char *key)
{
    return json::stringAt(object, key).value_or(QString());
}

}  // namespace

bool applyHelpConfig(const QMap<QString, QString> &config, HelpContent &content)
{
    bool changed = false;
    if (config.contains(QStringLiteral("help_examples"))) {
        const auto decoded = json::parse(config.value(QStringLiteral("help_examples")).toUtf8());
        if (decoded && decoded->is_array()) {
            QList<HelpExample> examples;
            for (const Json &element : *decoded)
                examples.append({textOrEmpty(element, "label"), textOrEmpty(element, "example")});
            if (!examples.isEmpty()) {
                content.examples = examples;
                changed = true;
            }
        }
    }
    if (config.contains(QStringLiteral("contact_info"))) {
        const auto decoded = json::parse(config.value(QStringLiteral("contact_info")).toUtf8());
        if (decoded) {
            const auto text = json::stringAt(*decoded, "text");
            if (text && !text->isEmpty()) {
                content.contactText = *text;
                changed = true;
            }
        }
    }
    return changed;
}

void loadHelpContent(BackendClient &backend, QObject *page, HelpContent &content, std::function<void()> redraw)
{
    backend.getPublicConfig({QStringLiteral("help_examples"), QStringLiteral("contact_info")}, page,
                            [&content, redraw = std::move(redraw)](const QMap<QString, QString> &config) {
                                if (applyHelpConfig(config, content))
                                    redraw();
                            });
}
