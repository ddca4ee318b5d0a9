#pragma once

#include "assistant/tool_execution_step.h"
#include "ui/widgets/rounded_box.h"

#include <QList>
#include <QWidget>

// What the assistant did during one turn: a card per tool call with its
// tool, category, time, arguments and a short preview of the result or the
// error. Read-only.
class ToolCallDetailsList : public QWidget
{
    Q_OBJECT
public:
    explicit ToolCallDetailsList(const QList<ToolExecutionStep> &steps, QWidget *parent = nullptr);
};

// One step, numbered from 1.
class ToolStepCard : public RoundedBox
{
    Q_OBJECT
public:
    ToolStepCard(const ToolExecutionStep &step, int position, QWidget *parent = nullptr);
};
