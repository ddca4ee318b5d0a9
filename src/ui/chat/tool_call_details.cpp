/*
 * Builds the widgets that show a turn's tool calls, all of them inside the constructors. The list
 * draws a frame with a heading and a step count and adds one card per step. Each card stacks a
 * title row, the time and the parameters, then the result or the error where the step has one to
 * show. The helper functions each build one piece, and texts for values come from the preview
 * functions, so shortening rules do not belong here.
 */
#include "ui/chat/tool_call_details.h"

#include "app/texts/localization_scope.h"
#include "app/theme/app_theme.h"
#include "ui/widgets/text_labels.h"
#include "ui/chat/chat_message_metadata.h"
#include "ui/chat/tool_call_previews.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Fill of the parameter and result boxes.
QColor tintOf(const AppTheme &theme)
{
    // The tint comes from the text colour, so it darkens a light surface and lightens a dark one;
    // the dark theme gets the stronger share, 0.07 against 0.045.
    return withAlpha(theme.onSurface, theme.dark ? 0.07 : 0.045);
}

QWidget *categoryBadge(const CategoryStyle &category, QWidget *parent)
{
    // Fill, border and text share the category colour at rising strength: 0.1, 0.3 and full.
    auto *badge = new RoundedBox(withAlpha(category.color, 0.1), withAlpha(category.color, 0.3), 4, parent);
    auto *layout = new QHBoxLayout(badge);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->addWidget(textLabel(category.label, 10, QFont::Medium, category.color, badge));
    return badge;
}

QWidget *detailSection(char32_t icon, const QString &title, QWidget *content, const AppTheme &theme,
                       QWidget *parent)
{
    auto *section = new QWidget(parent);
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *header = new QHBoxLayout;
    header->setSpacing(4);
    // The last argument is true only for icon 0xE33E, the one of the parameters section, and only
    // under a right-to-left parent.
    header->addWidget(iconLabel(icon, 12, theme.onSurfaceVariant, section,
                                icon == 0xE33E && parent->isRightToLeft()));
    header->addWidget(textLabel(title, 11, QFont::Medium, theme.onSurfaceVariant, section));
    header->addStretch(1);
    column->addLayout(header);
    // The parameter and result views are created without a parent. From here the section owns the
    // content and deletes it with itself.
    content->setParent(section);
    column->addWidget(content);
    return section;
}

QWidget *parametersView(const Json &parameters, const AppLocalizations &texts, const AppTheme &theme)
{
    // True for an empty map and also for JSON null. The label has no parent yet; detailSection()
    // adopts it.
    if (parameters.empty()) {
        QLabel *none = textLabel(texts.noParameters(), 11, QFont::Normal, theme.onSurfaceVariant, nullptr);
        QFont font = none->font();
        font.setItalic(true);
        none->setFont(font);
        return none;
    }
    auto *box = new RoundedBox(tintOf(theme), QColor(), 4);
    auto *rows = new QVBoxLayout(box);
    rows->setContentsMargins(8, 8, 8, 6);
    rows->setSpacing(2);
    for (const auto &[key, value] : parameters.items()) {
        auto *row = new QHBoxLayout;
        row->setSpacing(0);
        QLabel *name = textLabel(json::toQString(key) + QStringLiteral(": "), 11, QFont::Medium, theme.primary, box);
        name->setAlignment(Qt::AlignTop);
        // Top alignment keeps the name beside the first line when a long value wraps, and the
        // stretch of 1 gives the value the remaining width.
        row->addWidget(name, 0, Qt::AlignTop);
        row->addWidget(textLabel(parameterPreview(value), 11, QFont::Normal, theme.onSurface, box, true), 1);
        rows->addLayout(row);
    }
    return box;
}

QWidget *resultView(const Json &data, const AppLocalizations &texts, const AppTheme &theme)
{
    auto *box = new RoundedBox(tintOf(theme), QColor(), 4);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(8, 8, 8, 8);
    // The label holds the preview only, so selecting and copying yields the shortened text, not
    // the step's full data.
    QLabel *text = textLabel(resultPreview(data, texts), 11, QFont::Normal, theme.onSurface, box, true);
    QFont mono = text->font();
    // The second family can supply Chinese glyphs the first lacks, and the style hint steers Qt to
    // a fixed-pitch font when neither family is installed.
    mono.setFamilies({QStringLiteral("monospace"), QStringLiteral("Noto Sans Mono CJK SC")});
    mono.setStyleHint(QFont::Monospace);
    text->setFont(mono);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(text);
    return box;
}

QWidget *errorBox(const QString &error, const AppTheme &theme, QWidget *parent)
{
    auto *box = new RoundedBox(withAlpha(theme.error, 0.1), QColor(), 4, parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(6);
    // Aligned to the top so that the icon stays at the first line of a wrapped error.
    row->addWidget(iconLabel(0xE238, 14, theme.error, box), 0, Qt::AlignTop);
    row->addWidget(textLabel(error, 11, QFont::Normal, theme.error, box, true), 1);
    return box;
}

QWidget *stepNumber(int position, const QColor &status, QWidget *parent)
{
    // A radius of 10 is half the fixed side of 20, which turns the rounded box into a circle.
    auto *circle = new RoundedBox(withAlpha(status, 0.1), QColor(), 10, parent);
    circle->setFixedSize(20, 20);
    auto *layout = new QHBoxLayout(circle);
    layout->setContentsMargins(0, 0, 0, 0);
    QLabel *number = textLabel(QString::number(position), 11, QFont::DemiBold, status, circle);
    number->setAlignment(Qt::AlignCenter);
    layout->addWidget(number);
    return circle;
}

}  // namespace

ToolCallDetailsList::ToolCallDetailsList(const QList<ToolExecutionStep> &steps, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ToolCallDetailsList"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, steps.isEmpty() ? 0 : 12);
    // Without steps the widget shrinks to nothing, so it takes no room of its own in the
    // surrounding layout, and none of the child widgets below exist.
    if (steps.isEmpty()) {
        setFixedSize(0, 0);
        return;
    }
    const AppTheme theme = themeOf(palette());
    const AppLocalizations &texts = textsOf(this);
    auto *box = new RoundedBox(theme.surface, theme.outlineVariant, 8, this);
    outer->addWidget(box);
    auto *column = new QVBoxLayout(box);
    // No bottom margin here: the loop adds 12 pixels after every card, and the gap after the last
    // one serves as the lower padding.
    column->setContentsMargins(12, 12, 12, 0);
    column->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->setSpacing(0);
    header->addWidget(iconLabel(0xEF05, 16, theme.primary, box));
    header->addSpacing(6);
    header->addWidget(textLabel(texts.toolCallDetails(), 12, QFont::DemiBold, theme.primary, box));
    header->addStretch(1);
    auto *pill = new RoundedBox(withAlpha(theme.primary, 0.12), QColor(), 10, box);
    auto *pillLayout = new QHBoxLayout(pill);
    pillLayout->setContentsMargins(8, 2, 8, 2);
    // Three steps give "3", a space and the localized unit.
    QLabel *count = textLabel(QString::number(steps.size()) + QLatin1Char(' ') + texts.stepUnit(), 10,
                              QFont::DemiBold, theme.primary, pill);
    count->setObjectName(QStringLiteral("StepCount"));
    pillLayout->addWidget(count);
    header->addWidget(pill);
    column->addLayout(header);
    column->addSpacing(12);
    for (int i = 0; i < steps.size(); ++i) {
        column->addWidget(new ToolStepCard(steps[i], i + 1, box));
        column->addSpacing(12);
    }
}

// The base starts without a border colour because that colour depends on the theme and on the
// step's success, which the body works out before calling setBorder().
ToolStepCard::ToolStepCard(const ToolExecutionStep &step, int position, QWidget *parent)
    : RoundedBox(Qt::NoBrush, QColor(), 6, parent)
{
    setObjectName(QStringLiteral("ToolStepCard"));
    const AppTheme theme = themeOf(palette());
    const AppLocalizations &texts = textsOf(this);
    // One colour marks the outcome in both the number circle and the status icon.
    const QColor status = step.success ? theme.primary : theme.error;
    setBorder(step.success ? withAlpha(theme.outline, 0.5) : withAlpha(theme.error, 0.3));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(8);

    auto *title = new QHBoxLayout;
    title->setSpacing(0);
    title->addWidget(stepNumber(position, status, this));
    title->addSpacing(8);
    title->addWidget(iconLabel(step.success ? 0xE15A : 0xE238, 18, status, this));
    title->addSpacing(6);
    QLabel *name = textLabel(toolDisplayName(step.tool, texts), 13, QFont::DemiBold, theme.onSurface, this);
    name->setObjectName(QStringLiteral("ToolName"));
    // The name takes all spare width, which pushes an optional category badge to the far end of
    // the row.
    title->addWidget(name, 1);
    if (step.toolCategory)
        title->addWidget(categoryBadge(categoryStyle(*step.toolCategory, texts), this));
    column->addLayout(title);

    auto *time = new QHBoxLayout;
    time->setSpacing(4);
    time->addWidget(iconLabel(0xE03A, 12, theme.onSurfaceVariant, this));
    time->addWidget(textLabel(formatClockTime(step.timestamp), 10, QFont::Normal, theme.onSurfaceVariant, this));
    time->addStretch(1);
    column->addLayout(time);

    // This section is added even when there are no parameters; parametersView() then shows a short
    // note in it.
    column->addWidget(detailSection(0xE33E, texts.parameters(), parametersView(step.parameters, texts, theme), theme,
                                    this));
    // A result needs all three conditions, so data that came with a failed step is not shown.
    if (step.data && !step.data->is_null() && step.success)
        column->addWidget(detailSection(0xF0543, texts.result(), resultView(*step.data, texts, theme), theme, this));
    // Tested apart from `success`: a successful step that carries an error text shows both boxes.
    if (step.error)
        column->addWidget(errorBox(*step.error, theme, this));
}
