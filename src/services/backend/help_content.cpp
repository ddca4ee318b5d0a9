/*
 * Fills the help page's examples and contact text from two public configuration values.
 * loadHelpContent asks the backend for both, and applyHelpConfig decodes the answer into the
 * page's content and reports whether a redraw is needed. Each value is handled on its own, so a
 * bad one does not stop the other. A failed request arrives as an empty map, which leaves the
 * content alone.
 */
#include "services/backend/help_content.h"

#include "core/json.h"
#include "services/backend/backend_client.h"

namespace {

// A member read as text: missing or null is the empty text; any other kind
// of value makes the element unreadable.
std::optional<QString> textOrEmpty(const Json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return QString();
    if (!it->is_string())
        return std::nullopt;
    return json::toQString(it->get<std::string>());
}

// The examples of a "help_examples" value; none when it is not an array of
// objects whose members are texts.
std::optional<QList<HelpExample>> examplesOf(const Json &value)
{
    if (!value.is_array())
        return std::nullopt;
    QList<HelpExample> examples;
    for (const Json &element : value) {
        // One bad element rejects the whole list, so the page never shows part of it:
        // [{"label":"a"},5] gives none, while [{"label":"a"}] gives one example with an empty
        // text.
        if (!element.is_object())
            return std::nullopt;
        const auto label = textOrEmpty(element, "label");
        const auto example = textOrEmpty(element, "example");
        if (!label || !example)
            return std::nullopt;
        examples.append({*label, *example});
    }
    return examples;
}

}  // namespace

bool applyHelpConfig(const QMap<QString, QString> &config, HelpContent &content)
{
    bool changed = false;
    if (config.contains(QStringLiteral("help_examples"))) {
        // The map holds JSON as text, so the value needs a parse of its own after the answer
        // itself was decoded.
        const auto decoded = json::parse(config.value(QStringLiteral("help_examples")).toUtf8());
        const auto examples = decoded ? examplesOf(*decoded) : std::nullopt;
        // An empty list is ignored, so the server cannot blank the examples this way.
        if (examples && !examples->isEmpty()) {
            content.examples = *examples;
            // Means that a usable value was taken; it is not compared with the old one, so equal
            // content also causes a redraw.
            changed = true;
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
    // content is captured by reference, so it must live as long as page, the context that ends
    // delivery.
    backend.getPublicConfig({QStringLiteral("help_examples"), QStringLiteral("contact_info")}, page,
                            [&content, redraw = std::move(redraw)](const QMap<QString, QString> &config) {
                                if (applyHelpConfig(config, content))
                                    redraw();
                            });
}
