/*
 * Keeps a list of open pages beside the stacked widget, with the topmost last. Each way of closing
 * ends in the page's destroyed signal, where its entry is removed, the page below is shown and the
 * result is handed on. Helpers find the stack by walking up the parents of a widget.
 */
#include "ui/widgets/page_stack.h"

#include "ui/widgets/window_cover.h"

#include <QTimer>

#include <algorithm>

PageStack::PageStack(QWidget *parent) : QStackedWidget(parent)
{
    setObjectName(QStringLiteral("PageStack"));
}

PageStack::~PageStack()
{
    // The pages are deleted after this destructor has run, as children of
    // the widget part; they must not reach pageGone then.
    for (const Entry &entry : std::as_const(entries_))
        disconnect(entry.page, &QObject::destroyed, this, &PageStack::pageGone);
    entries_.clear();
}

void PageStack::push(QWidget *page, Result done)
{
    // Without this, close() would only hide the page, and the destroyed signal that drives the
    // stack would not come.
    page->setAttribute(Qt::WA_DeleteOnClose);
    entries_.append({page, std::move(done), std::nullopt});
    connect(page, &QObject::destroyed, this, &PageStack::pageGone);
    addWidget(page);
    setCurrentWidget(page);
    page->setFocus();
}

void PageStack::back(const std::optional<QString> &result)
{
    if (entries_.isEmpty())
        return;
    // Stored before closing, since pageGone reads it from the entry once the page is destroyed.
    entries_.last().result = result;
    entries_.last().page->close();
}

// The page is already partly destroyed here, so its pointer is only compared, never used. If a
// page under the top one goes, the last entry is unchanged and stays in view.
void PageStack::pageGone(QObject *page)
{
    const auto it = std::find_if(entries_.begin(), entries_.end(), [page](const Entry &e) { return e.page == page; });
    if (it == entries_.end())
        return;
    Entry entry = *it;
    entries_.erase(it);
    // The stacked layout forgets the page itself; the page below shows.
    setCurrentWidget(entries_.isEmpty() ? widget(0) : entries_.last().page);
    // The callback runs after the entry is gone, so it can push another page; the timer drops it
    // if the stack is destroyed first.
    if (entry.done)
        QTimer::singleShot(0, this, [done = std::move(entry.done), result = entry.result] { done(result); });
}

void openPage(QWidget *from, QWidget *page)
{
    for (QWidget *w = from; w; w = w->parentWidget()) {
        if (auto *stack = qobject_cast<PageStack *>(w)) {
            stack->push(page);
            return;
        }
    }
    page->setAttribute(Qt::WA_DeleteOnClose);
    page->setAutoFillBackground(true);
    coverWindow(page, from);
}

void closePageWith(QWidget *page, const QString &result)
{
    auto *stack = qobject_cast<PageStack *>(page->parentWidget());
    // back() closes whatever is on top, so a page that is not on top is closed directly, without
    // the result.
    if (stack && stack->currentWidget() == page)
        stack->back(result);
    else
        page->close();
}
