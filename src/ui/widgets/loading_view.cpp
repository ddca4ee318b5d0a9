/*
 * Builds the view as a child of the parent, which then owns it; the 0 to 0 range makes Qt run the
 * bar without a percentage.
 */
#include "ui/widgets/loading_view.h"

#include <QProgressBar>
#include <QVBoxLayout>

QWidget *loadingView(QWidget *parent)
{
    auto *view = new QWidget(parent);
    auto *layout = new QVBoxLayout(view);
    auto *spinner = new QProgressBar(view);
    spinner->setObjectName(QStringLiteral("loadingIndicator"));
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedWidth(160);
    layout->addWidget(spinner, 0, Qt::AlignCenter);
    return view;
}
